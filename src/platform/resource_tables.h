// The module's resources as plain tables: menus, accelerator tables, icon groups, dialog
// templates in dialog units, the version block's string tables and help documents. The
// program describes them once (static arrays) and registers them with its module before
// it loads anything; the platform keeps the spans, so the arrays must outlive the run.
// Resource names are matched without regard to case.
#pragma once

#include <cstdint>
#include <span>

#include "platform/windows_api.h"

// A menu item; a null text is a separator. Texts carry "&" mnemonics and may end in a tab
// followed by the shortcut's text.
struct MenuItemResource {
    UINT id = 0;
    const char* text = nullptr;
    bool grayed = false;
};

struct MenuPopupResource {
    const char* text = nullptr;
    std::span<const MenuItemResource> items;
};

struct MenuResource {
    const char* name = nullptr;
    std::span<const MenuPopupResource> popups;
};

// key is a virtual key with FVIRTKEY, otherwise a character (matched on WM_CHAR, or on
// WM_SYSCHAR when FALT is given).
struct AcceleratorResource {
    BYTE flags = 0;
    WORD key = 0;
    WORD command = 0;
};

struct AcceleratorTableResource {
    const char* name = nullptr;
    std::span<const AcceleratorResource> entries;
};

// One image of an icon group: top-down rows of 0xAARRGGBB pixels.
struct IconImageResource {
    int width = 0;
    int height = 0;
    std::span<const uint32_t> pixels;
};

struct IconResource {
    const char* name = nullptr;
    std::span<const IconImageResource> images;
};

enum class DialogControlKind {
    DefaultPushButton,
    PushButton,
    LeftText,  // static text, left-aligned, wrapping at word breaks
    Icon,      // static icon; its text names an icon group of the module
    BlackRect, // static black rectangle
};

// Positions and sizes are in dialog units (x: quarters of the dialog font's average
// character width, y: eighths of its height), relative to the dialog's client area.
struct DialogControlResource {
    DialogControlKind kind = DialogControlKind::LeftText;
    int id = 0;
    const char* text = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The dialog's position is relative to its owner's client area. The dialog font is the
// system font unless a face is given.
struct DialogResource {
    const char* name = nullptr;
    const char* caption = nullptr;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::span<const DialogControlResource> controls;
    const char* fontFace = nullptr;
    int fontPointSize = 0;
};

struct VersionStringResource {
    const char* key = nullptr;
    const char* value = nullptr; // UTF-8
};

// languageAndCodePage is the eight hex digits of the path, e.g. "040904E4".
struct VersionStringTableResource {
    const char* languageAndCodePage = nullptr;
    std::span<const VersionStringResource> strings;
};

struct HelpKeywordResource {
    const char* keyword = nullptr;
    const char* page = nullptr; // file name inside the document's directory
};

// A help document is a directory of HTML pages. fileName is the name WinHelpA is given
// ("TESSARY.HLP"); helpOnHelpPage, when set, serves HELP_HELPONHELP.
struct HelpDocumentResource {
    const char* fileName = nullptr;
    const char* directory = nullptr;
    const char* title = nullptr;
    const char* contentsPage = nullptr;
    const char* helpOnHelpPage = nullptr;
    std::span<const HelpKeywordResource> keywords;
};

struct ModuleResources {
    std::span<const MenuResource> menus;
    std::span<const AcceleratorTableResource> acceleratorTables;
    std::span<const IconResource> icons;
    std::span<const DialogResource> dialogs;
    std::span<const VersionStringTableResource> versionStrings;
};

// Replaces the module's resources (the spans are kept, not copied).
void RegisterModuleResources(HINSTANCE instance, const ModuleResources& resources);
// Copies the record's texts; a later document with the same file name replaces the earlier.
void RegisterHelpDocument(const HelpDocumentResource& document);
