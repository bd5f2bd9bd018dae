// The program's resource tables. They are static arrays, since the platform keeps only
// spans of them for the whole run.
#include "app/resources/module_resources.h"

#include <array>

#include "app/resources/icon_images.h"
#include "app/resources/resource_ids.h"
#include "shell/version.h"

namespace {

constexpr MenuItemResource kFileItems[] = {
    {kCommandNew, "&New", true},
    {kCommandOpen, "&Open...", false},
    {kCommandSave, "&Save", true},
    {kCommandSaveAs, "Save &As...", true},
    {0, nullptr, false},
    {kCommandPrint, "&Print...", true},
    {kCommandPrintSetup, "P&rint Setup...", true},
    {0, nullptr, false},
    {kCommandExit, "E&xit\tCtrl+Q", false},
};

// The text after a tab is only shown beside the item; keys are bound in kAccelerators. The letter
// after each ampersand is the item's mnemonic and has to stay unique within its popup, which is
// why Cut uses t and Links uses k.
constexpr MenuItemResource kEditItems[] = {
    {kCommandUndo, "&Undo\tCtrl+Z", true},
    {0, nullptr, false},
    {kCommandCut, "Cu&t\tCtrl+X", true},
    {kCommandCopy, "&Copy\tCtrl+C", true},
    {kCommandPaste, "&Paste\tCtrl+V", true},
    {kCommandPasteLink, "Paste &Link", true},
    {0, nullptr, false},
    {kCommandLinks, "Lin&ks...", true},
};

constexpr MenuItemResource kHelpItems[] = {
    {kCommandHelpContents, "&Contents\tF1", false},
    {kCommandHelpSearch, "&Search for Help On...", false},
    {kCommandHelpOnHelp, "&How to Use Help", false},
    {0, nullptr, false},
    {kCommandAbout, "&About Tessary...\tAlt+?", false},
};

constexpr MenuItemResource kViewItems[] = {
    {kCommandReload, "&Reload\tF5", false},
    {kCommandReloadAtStart, "Reload at the &Start Cell\tShift+F5", false},
    {kCommandWatch, "&Watch the Content Files", false},
    {0, nullptr, false},
    {kCommandFindings, "&Findings...", false},
    {kCommandOverlay, "&Overlay\tF3", false},
    {0, nullptr, false},
    {kCommandFullScreen, "F&ull Screen\tF11", false},
    {kCommandScreenshot, "Save &Picture\tF12", false},
    {0, nullptr, false},
    {kCommandHoldCamera, "&Hold the camera when the cursor is away", false},
};

constexpr MenuPopupResource kPopups[] = {
    {"&File", kFileItems},
    {"&Edit", kEditItems},
    {"&View", kViewItems},
    {"&Help", kHelpItems},
};

constexpr MenuResource kMenus[] = {{kTessaryResourceName, kPopups}};

constexpr AcceleratorResource kAccelerators[] = {
    {FVIRTKEY, VK_F1, kCommandHelpContents},
    {FALT, '?', kCommandAbout},
    {FALT, '/', kCommandAbout},
    // The author's keys are taken here, before they reach the window as keys that put the
    // camera back at its start.
    {FVIRTKEY, VK_F5, kCommandReload},
    {FVIRTKEY | FSHIFT, VK_F5, kCommandReloadAtStart},
    {FVIRTKEY, VK_F3, kCommandOverlay},
    {FVIRTKEY | FCONTROL, 'Q', kCommandExit},
};

constexpr AcceleratorTableResource kAcceleratorTables[] = {{kTessaryResourceName, kAccelerators}};

// The sizes must agree with the arrays' lengths, since pixels are found by row and column: 32 x 32
// needs 1,024 entries and 32 x 16 needs 512.
const IconImageResource kIconImages[] = {
    {kIconSize, kIconSize, kColourIconPixels},
    {kIconSize, kIconSize, kMonoIconPixels},
    {kIconSize, kSmallIconHeight, kMonoSmallIconPixels},
};

const IconResource kIcons[] = {{kTessaryResourceName, kIconImages}};

using Kind = DialogControlKind;

constexpr DialogControlResource kAboutControls[] = {
    {Kind::DefaultPushButton, IDOK, "OK", 132, 2, 32, 14},
    {Kind::Icon, kStaticControl, "Tessary", 3, 2, 16, 16},
    {Kind::LeftText, 400, "CompanyName", 30, 2, 100, 8},
    {Kind::LeftText, 401, "FileDescription", 30, 10, 82, 8},
    {Kind::LeftText, 402, "ProductVersion", 114, 10, 16, 8},
    {Kind::LeftText, 403, "LegalCopyright", 30, 18, 137, 8},
    {Kind::LeftText, 404, "LegalTrademarks", 30, 34, 136, 27},
    {Kind::BlackRect, kAboutRuleControl, nullptr, 28, 31, 138, 1},
};

constexpr DialogResource kDialogs[] = {
    {"ABOUTBOX", "About Quarvelin", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 22, 17, 167, 64,
     kAboutControls, nullptr, 0},
};

// Both version numbers come from the version header, so a new release needs no edit here. Renaming
// a key that the About box uses means changing its control text as well.
constexpr VersionStringResource kVersionStrings[] = {
    {"CompanyName", "The Quarvelin developers"},
    {"FileDescription", "Quarvelin cube world"},
    {"FileVersion", kProgramVersion},
    {"InternalName", "quarvelin"},
    {"LegalCopyright", "Copyright \u00A9 the Quarvelin developers"},
    {"LegalTrademarks", "Quarvelin is a work in progress. No trademarks are claimed."},
    {"OriginalFilename", "quarvelin"},
    {"ProductName", "Quarvelin"},
    {"ProductVersion", kProductVersion},
};

constexpr VersionStringTableResource kVersionTables[] = {{kVersionLanguage, kVersionStrings}};

// In index order; "Contents" is also the key the Contents command asks for.
constexpr HelpKeywordResource kHelpKeywords[] = {
    {"About box", "contents.html#menu"},
    {"animation", "flights.html#headless"},
    {"camera", "flying.html"},
    {"content tree", "levels.html#content-tree"},
    {"Contents", "contents.html"},
    {"cube types", "levels.html#commands"},
    {"definition files", "levels.html#statements"},
    {"expressions", "levels.html#expressions"},
    {"flight file", "flights.html#format"},
    {"flights", "flights.html"},
    {"findings", "authoring.html#findings"},
    {"flying", "flying.html"},
    {"full screen", "authoring.html"},
    {"help", "using_help.html"},
    {"hold the camera", "flying.html#hold"},
    {"images", "levels.html#content-tree"},
    {"index", "using_help.html"},
    {"INSERTDEFINITIONFILE", "levels.html#statements"},
    {"keyboard", "flying.html"},
    {"keywords", "language.html"},
    {"language reference", "language.html"},
    {"layout sheet", "levels.html#layout-sheet"},
    {"left button", "flying.html"},
    {"levels", "levels.html"},
    {"mouse", "flying.html"},
    {"Open", "authoring.html#open"},
    {"overlay", "authoring.html#overlay"},
    {"palettes", "levels.html#commands"},
    {"PRINT", "levels.html#printing"},
    {"quitting", "flying.html"},
    {"recording", "flights.html#recording"},
    {"replaying", "flights.html#recording"},
    {"reload", "authoring.html#reload"},
    {"right button", "flying.html"},
    {"searching", "using_help.html"},
    {"start cell", "flying.html#tips"},
    {"statements", "levels.html#statements"},
    {"textures", "levels.html#commands"},
    {"WAITCLICK", "levels.html#printing"},
    {"watch", "authoring.html#watch"},
    {"window size", "authoring.html#window"},
    {"world layout", "levels.html#world-layout"},
};

} // namespace

// The object is built on the first call and shared by later ones, so the returned reference stays
// valid for the rest of the run.
const ModuleResources& QuarvelinModuleResources() {
    static const ModuleResources resources{kMenus, kAcceleratorTables, kIcons, kDialogs,
                                           kVersionTables};
    return resources;
}

HelpDocumentResource QuarvelinHelpDocument(const char* directory) {
    return HelpDocumentResource{kHelpFileName,   directory,         "Quarvelin Help",
                                "contents.html", "using_help.html", kHelpKeywords};
}
