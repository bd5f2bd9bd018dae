// Names and numbers shared by the window procedure, the About box and the resource tables:
// menu commands, About box controls and the module's resource names.
#pragma once

// The menu, the accelerator table and the icon group share one name.
constexpr const char* kTessaryResourceName = "TESSARY";
constexpr const char* kAboutBoxName = "AboutBox";
constexpr const char* kHelpFileName = "TESSARY.HLP";
// The language and code page of the version block's one string table.
constexpr const char* kVersionLanguage = "040904E4";

// Menu commands.
constexpr int kCommandNew = 100;
constexpr int kCommandOpen = 101;
constexpr int kCommandSave = 102;
constexpr int kCommandSaveAs = 103;
constexpr int kCommandPrint = 104;
constexpr int kCommandPrintSetup = 105;
constexpr int kCommandExit = 106;
constexpr int kCommandUndo = 200;
constexpr int kCommandCut = 201;
constexpr int kCommandCopy = 202;
constexpr int kCommandPaste = 203;
constexpr int kCommandPasteLink = 204;
constexpr int kCommandLinks = 205;
constexpr int kCommandHelpContents = 300;
constexpr int kCommandHelpSearch = 301;
constexpr int kCommandHelpOnHelp = 302;
constexpr int kCommandAbout = 303;
// The View menu: the author's workbench.
constexpr int kCommandReload = 600;
constexpr int kCommandReloadAtStart = 601;
constexpr int kCommandWatch = 602;
constexpr int kCommandFindings = 603;
constexpr int kCommandOverlay = 604;
constexpr int kCommandFullScreen = 605;
constexpr int kCommandScreenshot = 606;
constexpr int kCommandHoldCamera = 607;
// File > Open's recent content directories follow the Open item, newest first.
constexpr int kCommandFirstRecent = 110;
constexpr int kMostRecentDirectories = 8;
// Posted by the watch on the content tree once it has been quiet.
constexpr unsigned kContentChangedMessage = 0x0400 + 19; // WM_USER + 19

// About box controls 400 to 404 start out holding the version keys they show.
constexpr int kFirstVersionControl = 400;
constexpr int kLastVersionControl = 404;
constexpr int kAboutRuleControl = 501;
constexpr int kStaticControl = -1;
