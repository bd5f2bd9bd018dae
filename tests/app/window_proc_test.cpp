// Every row of the main window's message table, and its menu commands, called directly on
// a real window.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/resources/module_resources.h"
#include "app/resources/resource_ids.h"
#include "app/window_proc.h"
#include "app_fixture.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "shell/app_state.h"

namespace {

// Sends MainWindowProc one message at a time and reads what it changed: the shared camera,
// MainInput, QuitRequested, a quit waiting in the queue, or a dialog, help page or message box
// caught by a hook. Each test starts with the camera at this place, which differs from the
// expected destinations, so both a move and a failure to move show. Hooks have to be set before
// the message that opens something, because they run inside that call.
const Vector3 kSomewhere{IntToFixed(3), IntToFixed(5), IntToFixed(7)};

bool SamePosition(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Peeks without removing, so a pending quit stays in the queue and a later call sees it again. The
// exit code is copied out only when a quit is found; otherwise the caller's variable keeps its
// value.
bool QuitPending(int* code = nullptr) {
    MSG quit;
    const bool pending = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    if (pending && code != nullptr)
        *code = static_cast<int>(quit.wParam);
    return pending;
}

class WindowProcTest : public ShellTest {
  protected:
    // The base set-up runs first, and only then are the camera's place and heading overwritten
    // with values the tests can recognise.
    void SetUp() override {
        ShellTest::SetUp();
        window = MakeMainWindow();
        camera.position = kSomewhere;
        camera.heading = 0x1234;
    }
    HWND window = nullptr;
};

TEST_F(WindowProcTest, SwallowedMessagesDoNothing) {
    const UINT swallowed[] = {WM_PAINT,   WM_KEYUP,   WM_CHAR,      WM_TIMER,
                              WM_HSCROLL, WM_VSCROLL, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    // These values differ from the message's coordinates (1, 2), and the button is held down, so a
    // swallowed message that was taken for mouse input would change at least one field.
    MainInput = InputState{10, 20, 1};
    for (UINT message : swallowed) {
        SCOPED_TRACE(message);
        EXPECT_EQ(MainWindowProc(window, message, 'A', MAKELPARAM(1, 2)), 0);
        EXPECT_EQ(MainInput.mouseX, 10);
        EXPECT_EQ(MainInput.mouseY, 20);
        EXPECT_EQ(MainInput.leftButton, 1);
        EXPECT_TRUE(SamePosition(camera.position, kSomewhere));
        EXPECT_EQ(QuitRequested, 0);
        EXPECT_FALSE(QuitPending());
    }
    // WM_PAINT does not validate the window, so the desktop keeps handing it out.
    EXPECT_TRUE(PeekPending(window, WM_PAINT));
}

// A result of 0 could not tell a forwarded message from a swallowed one, so the test asks for the
// window's title, which the default procedure answers with real data.
TEST_F(WindowProcTest, OtherMessagesGoToTheDefaultProcedure) {
    const LRESULT length = MainWindowProc(window, WM_GETTEXTLENGTH, 0, 0);
    EXPECT_EQ(length, static_cast<LRESULT>(std::string(kMainWindowTitle).size()));
    char title[64] = {};
    MainWindowProc(window, WM_GETTEXT, sizeof title, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, kMainWindowTitle);
}

TEST_F(WindowProcTest, DestroyPostsQuitWithCodeZero) {
    EXPECT_EQ(MainWindowProc(window, WM_DESTROY, 0, 0), 0);
    // Starting from -1 shows that the 0 checked below was read from the quit message and is not
    // left over.
    int code = -1;
    EXPECT_TRUE(QuitPending(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(QuitRequested, 0) << "only the right button asks the loop to stop early";
}

TEST_F(WindowProcTest, AnyKeyPutsTheCameraAtItsStartKeepingTheHeading) {
    const WPARAM keys[] = {'A', VK_SPACE, VK_TAB, VK_F1 + 1, VK_LEFT};
    for (WPARAM key : keys) {
        SCOPED_TRACE(key);
        camera.position = kSomewhere;
        EXPECT_EQ(MainWindowProc(window, WM_KEYDOWN, key, 1), 0);
        // No layout: the fallback start (16, 4, 4).
        EXPECT_TRUE(SamePosition(camera.position, {IntToFixed(16), IntToFixed(4), IntToFixed(4)}));
        EXPECT_EQ(camera.heading, 0x1234);
    }
    // Auto-repeat keeps putting it back.
    camera.position = kSomewhere;
    MainWindowProc(window, WM_KEYDOWN, 'A', kKeyWasDownBit | 5);
    EXPECT_TRUE(SamePosition(camera.position, {IntToFixed(16), IntToFixed(4), IntToFixed(4)}));
}

TEST_F(WindowProcTest, FullScreenKeysLeaveTheCameraWhereItIs) {
    const struct {
        WPARAM key;
        bool fullScreenAfter;
    } presses[] = {
        {VK_F11, true}, {VK_ESCAPE, false}, {VK_ESCAPE, false}, {VK_F11, true}, {VK_F11, false}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        EXPECT_EQ(MainWindowProc(window, WM_KEYDOWN, press.key, 1), 0);
        EXPECT_EQ(IsFullScreen(window) != 0, press.fullScreenAfter);
        EXPECT_TRUE(SamePosition(camera.position, kSomewhere));
    }
}

TEST_F(WindowProcTest, MouseMessagesKeepTheInputState) {
    // The y coordinate travels as the 16-bit word 0xFFFB and has to be read back as signed: -5,
    // where an unsigned reading would give 65531.
    EXPECT_EQ(MainWindowProc(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, static_cast<WORD>(-5))), 0);
    EXPECT_EQ(GetMousePosition().x, 100);
    EXPECT_EQ(GetMousePosition().y, -5);
    EXPECT_EQ(MainWindowProc(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8)), 0);
    EXPECT_EQ(IsLeftButtonDown(), 1);
    EXPECT_EQ(GetMousePosition().x, 100) << "a button press does not move the mouse";
    EXPECT_EQ(MainWindowProc(window, WM_LBUTTONUP, 0, MAKELPARAM(7, 8)), 0);
    EXPECT_EQ(IsLeftButtonDown(), 0);
    EXPECT_TRUE(SamePosition(camera.position, kSomewhere));
}

// Two signals are expected from one press: the flag that the loop reads and a quit message with
// code 0.
TEST_F(WindowProcTest, RightButtonPressEndsTheProgram) {
    EXPECT_EQ(MainWindowProc(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1)), 0);
    EXPECT_EQ(QuitRequested, 1);
    int code = -1;
    EXPECT_TRUE(QuitPending(&code));
    EXPECT_EQ(code, 0);
}

// This place differs from the one a key press gives only in z, 16 instead of 4, so the two moves
// cannot be mistaken for each other.
TEST_F(WindowProcTest, DoubleClickAnswerSendsTheCameraToItsFixedPlace) {
    EXPECT_EQ(MainWindowProc(window, WM_LBUTTONDBLCLK, MK_LBUTTON, 0), 0);
    EXPECT_TRUE(SamePosition(camera.position, {IntToFixed(16), IntToFixed(4), IntToFixed(16)}));
}

// Destroying a window sends it WM_DESTROY, which posts a quit by itself, so both the window and
// the queue are checked.
TEST_F(WindowProcTest, ExitDestroysTheWindowAndQuits) {
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, kCommandExit, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(QuitPending());
}

TEST_F(WindowProcTest, UnhandledCommandsPassToTheDefaultProcedure) {
    bool dialogShown = false;
    bool helpShown = false;
    bool boxShown = false;
    SetDialogShownHook([&](HWND dialog) {
        dialogShown = true;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SetHelpShownHook([&](const HelpRequest&) { helpShown = true; });
    SetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
        boxShown = true;
        return IDOK;
    });
    const int ids[] = {kCommandNew,        kCommandSave,      kCommandSaveAs, kCommandPrint,
                       kCommandPrintSetup, kCommandUndo,      kCommandCut,    kCommandCopy,
                       kCommandPaste,      kCommandPasteLink, kCommandLinks,  999};
    for (int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MainWindowProc(window, WM_COMMAND, static_cast<WPARAM>(id), 0),
                  DefWindowProcA(window, WM_COMMAND, static_cast<WPARAM>(id), 0));
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(QuitPending());
    EXPECT_FALSE(dialogShown || helpShown || boxShown);
}

// One menu command with the request it should make. The test of help that cannot open reuses the
// rows but reads only the name and the command.
struct HelpCase {
    const char* name;
    int command;
    UINT helpCommand;
    const char* fileName; // null: no file is named
    const char* page;     // null: the index
};

const HelpCase kHelpCases[] = {
    {"contents", kCommandHelpContents, HELP_KEY, "TESSARY.HLP", "contents.html"},
    {"search", kCommandHelpSearch, HELP_PARTIALKEY, "TESSARY.HLP", nullptr},
    {"help on help", kCommandHelpOnHelp, HELP_HELPONHELP, nullptr, "using_help.html"},
};

TEST_F(WindowProcTest, HelpCommandsOpenTheHelpDocument) {
    RegisterHelpDocument(QuarvelinHelpDocument(QUARVELIN_HELP_DIRECTORY));
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(c.name);
        std::vector<HelpRequest> seen;
        std::vector<std::string> pages;
        SetHelpShownHook([&](const HelpRequest& request) {
            seen.push_back(request);
            // A string cannot be built from a null pointer, so a request without a page is kept as
            // an empty string; the comparison below maps the expected page the same way.
            pages.push_back(request.page != nullptr ? request.page : "");
        });
        bool boxShown = false;
        SetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
            boxShown = true;
            return IDOK;
        });
        EXPECT_EQ(MainWindowProc(window, WM_COMMAND, static_cast<WPARAM>(c.command), 0), 0);
        // Stops here on a wrong count, since the lines below read the first element.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].command, c.helpCommand);
        if (c.fileName != nullptr) {
            ASSERT_NE(seen[0].fileName, nullptr);
            EXPECT_STREQ(seen[0].fileName, c.fileName);
        } else {
            EXPECT_EQ(seen[0].fileName, nullptr);
        }
        EXPECT_EQ(pages[0], c.page != nullptr ? c.page : "");
        EXPECT_FALSE(boxShown);
    }
}

TEST_F(WindowProcTest, HelpThatCannotOpenSaysSo) {
    RegisterHelpDocument(QuarvelinHelpDocument("/nonexistent/quarvelin/help"));
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(c.name);
        // Keeps its own copies of the texts, so they can be compared after the hook has returned.
        struct Box {
            std::string text, caption;
            UINT type;
        };
        std::vector<Box> boxes;
        SetMessageBoxHook([&](HWND, const char* text, const char* caption, UINT type) {
            boxes.push_back({text, caption, type});
            return IDOK;
        });
        EXPECT_EQ(MainWindowProc(window, WM_COMMAND, static_cast<WPARAM>(c.command), 0), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Unable to activate help");
        EXPECT_EQ(boxes[0].caption, "Quarvelin");
        EXPECT_EQ(boxes[0].type, MB_SYSTEMMODAL | MB_ICONHAND);
    }
    EXPECT_TRUE(IsWindow(window)) << "the program goes on";
}

// Each index keyword of the shipped help leads to a page that is there, and to a place on
// it that the page marks.
TEST_F(WindowProcTest, EveryHelpKeywordLeadsToAShippedPlace) {
    const HelpDocumentResource document = QuarvelinHelpDocument(QUARVELIN_HELP_DIRECTORY);
    for (const HelpKeywordResource& keyword : document.keywords) {
        SCOPED_TRACE(keyword.keyword);
        const std::string page = keyword.page;
        const size_t mark = page.find('#');
        // With "a.html#b" the mark is at 6, so the file is "a.html" and the place is "b". Without
        // a '#', find gives npos and substr takes the whole name.
        std::ifstream file(std::string(QUARVELIN_HELP_DIRECTORY) + "/" + page.substr(0, mark));
        ASSERT_TRUE(file.good());
        if (mark != std::string::npos) {
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            EXPECT_NE(text.find("<a name=\"" + page.substr(mark + 1) + "\">"), std::string::npos);
        }
    }
}

// The box is modal, so the call returns only once it has closed. The hook therefore reads the
// owner and caption while the dialog exists, then posts the IDOK that lets the call finish.
TEST_F(WindowProcTest, AboutOpensTheModalBoxOwnedByTheWindow) {
    HWND shownOwner = nullptr;
    std::string caption;
    SetDialogShownHook([&](HWND dialog) {
        shownOwner = GetWindow(dialog, GW_OWNER);
        char text[64] = {};
        GetWindowTextA(dialog, text, sizeof text);
        caption = text;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(MainWindowProc(window, WM_COMMAND, kCommandAbout, 0), 0);
    EXPECT_EQ(shownOwner, window);
    EXPECT_EQ(caption, "About Quarvelin");
}

} // namespace
