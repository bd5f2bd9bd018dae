// The message semantics the frame loop relies on: WM_PAINT whenever the queue is otherwise
// empty until the window is validated, coalesced mouse moves over the client area only,
// merged key repeats, accelerators that consume their key, menus that pause the loop.
#include "test_window.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

namespace {

class MessageLoopTest : public TestWindowFixture {};

TEST_F(MessageLoopTest, PaintIsHandedOutWhileTheWindowStaysInvalid) {
    HWND window = MakeTestWindow("PaintClass");
    ASSERT_NE(window, nullptr);
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, WM_PAINT);
        EXPECT_EQ(msg.hwnd, window);
        // The default procedure would validate; answering 0 leaves the window invalid.
    }
    // A queued message comes before the paint.
    PostMessageA(window, WM_USER, 1, 2);
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER);

    ValidateRect(window, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);

    // Dispatching it to a procedure that uses the default answer validates the window.
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageLoopTest, HiddenWindowIsNotPainted) {
    HWND window = MakeTestWindow("HiddenClass");
    ShowWindow(window, SW_HIDE);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageLoopTest, MouseMovesCoalesceAndKeepTheirPlaceAmongButtons) {
    HWND window = MakeTestWindow("MouseClass");
    SendMouse(window, QEvent::MouseMove, {10, 20}, Qt::NoButton, Qt::NoButton);
    SendMouse(window, QEvent::MouseMove, {11, 21}, Qt::NoButton, Qt::NoButton);
    SendMouse(window, QEvent::MouseMove, {12, 22}, Qt::NoButton, Qt::NoButton);
    SendMouse(window, QEvent::MouseButtonPress, {12, 22}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::LeftButton);

    const std::vector<MSG> taken = TakeQueuedInput(window);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(taken[0].lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(taken[0].lParam), 22);
    EXPECT_EQ(taken[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[1].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(taken[2].message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(taken[2].lParam), 30);
    EXPECT_EQ(taken[2].wParam & MK_LBUTTON, MK_LBUTTON);
}

TEST_F(MessageLoopTest, MouseOutsideTheClientAreaIsNotDelivered) {
    HWND window = MakeTestWindow("OutsideClass");
    RECT client;
    GetClientRect(window, &client);
    SendMouse(window, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // Held outside: no capture, so neither the moves nor the release arrive.
    SendMouse(window, QEvent::MouseMove, {-3, 5}, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseMove, {5, qreal(client.bottom)}, Qt::NoButton, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, {qreal(client.right) + 4, 5}, Qt::LeftButton,
              Qt::NoButton);
    SendMouse(window, QEvent::MouseMove, {qreal(client.right) - 1, qreal(client.bottom) - 1},
              Qt::NoButton, Qt::NoButton);

    const std::vector<MSG> taken = TakeQueuedInput(window);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(taken[1].lParam), client.right - 1);
    EXPECT_EQ(GET_Y_LPARAM(taken[1].lParam), client.bottom - 1);
}

TEST_F(MessageLoopTest, DoubleClickIsASecondPressUnlessTheClassAsksForDoubleClicks) {
    struct Case {
        const char* className;
        UINT style;
        UINT second;
    };
    const Case cases[] = {
        {"PlainClicks", CS_HREDRAW | CS_VREDRAW, WM_LBUTTONDOWN},
        {"DoubleClicks", CS_DBLCLKS, WM_LBUTTONDBLCLK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        HWND window = MakeTestWindow(c.className, c.style);
        SendMouse(window, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
        SendMouse(window, QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton, Qt::NoButton);
        SendMouse(window, QEvent::MouseButtonDblClick, {8, 8}, Qt::LeftButton, Qt::LeftButton);
        const std::vector<MSG> taken = TakeQueuedInput(window);
        ASSERT_EQ(taken.size(), 3u);
        EXPECT_EQ(taken[0].message, WM_LBUTTONDOWN);
        EXPECT_EQ(taken[1].message, WM_LBUTTONUP);
        EXPECT_EQ(taken[2].message, c.second);
        DestroyWindow(window);
    }
}

TEST_F(MessageLoopTest, PendingKeyRepeatsMergeIntoOneMessageWithACount) {
    HWND window = MakeTestWindow("RepeatClass");
    QWidget* client = ClientWidgetOf(window);
    SendKey(client, QEvent::KeyPress, Qt::Key_F5);
    for (int i = 0; i < 3; ++i) {
        // A desktop's auto-repeat sends release and press pairs, both marked as repeats.
        SendKey(client, QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, {}, true);
        SendKey(client, QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, {}, true);
    }
    SendKey(client, QEvent::KeyRelease, Qt::Key_F5);

    const std::vector<MSG> taken = TakeQueuedInput(window);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_KEYDOWN);
    EXPECT_EQ(taken[0].wParam, VK_F1 + 4);
    EXPECT_EQ(LOWORD(taken[0].lParam), 1);
    EXPECT_EQ(taken[0].lParam & kKeyWasDownBit, 0);
    EXPECT_EQ(taken[1].message, WM_KEYDOWN);
    EXPECT_EQ(LOWORD(taken[1].lParam), 3);
    EXPECT_NE(taken[1].lParam & kKeyWasDownBit, 0);
    EXPECT_EQ(taken[2].message, WM_KEYUP);
}

TEST_F(MessageLoopTest, KeysBecomeKeyMessagesAndCharacters) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        UINT keyMessage;
        WPARAM virtualKey;
        UINT charMessage; // 0: no character follows
        WPARAM character;
    };
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", WM_KEYDOWN, 'A', WM_CHAR, 'a'},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", WM_KEYDOWN, 'A', WM_CHAR, 'A'},
        {"function key", Qt::Key_F2, Qt::NoModifier, "", WM_KEYDOWN, VK_F1 + 1, 0, 0},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", WM_KEYDOWN, VK_LEFT, 0, 0},
        {"Alt alone", Qt::Key_Alt, Qt::NoModifier, "", WM_SYSKEYDOWN, VK_MENU, 0, 0},
        {"Alt with ?", Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier, "?", WM_SYSKEYDOWN,
         VK_OEM_2, WM_SYSCHAR, '?'},
        {"Tab stays the program's", Qt::Key_Tab, Qt::NoModifier, "\t", WM_KEYDOWN, VK_TAB, WM_CHAR,
         '\t'},
    };
    HWND window = MakeTestWindow("KeyClass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendKey(ClientWidgetOf(window), QEvent::KeyPress, c.key, c.modifiers, c.text);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, c.keyMessage);
        EXPECT_EQ(msg.wParam, c.virtualKey);
        TranslateMessage(&msg);
        ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
        if (c.charMessage == 0) {
            EXPECT_EQ(msg.message, WM_PAINT);
            continue;
        }
        EXPECT_EQ(msg.message, c.charMessage);
        EXPECT_EQ(msg.wParam, c.character);
    }
}

const AcceleratorResource kAccelerators[] = {
    {FVIRTKEY, WORD(VK_F1), 300},
    {FALT, '?', 303},
    {FVIRTKEY | FCONTROL, 'S', 310},
};
const AcceleratorTableResource kAcceleratorTables[] = {{"KEYS", kAccelerators}};

TEST_F(MessageLoopTest, AnAcceleratorConsumesItsKey) {
    RegisterModuleResources(GetModuleHandleA(nullptr),
                            ModuleResources{{}, kAcceleratorTables, {}, {}, {}});
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "keys");
    ASSERT_NE(table, nullptr);
    HWND window = MakeTestWindow("AcceleratorClass");
    QWidget* client = ClientWidgetOf(window);

    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int command; // -1: none
        std::vector<UINT> reachingProcedure;
    };
    const Case cases[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, "", 300, {}},
        // The key itself is no accelerator; the character it types is.
        {"Alt with ?",
         Qt::Key_Question,
         Qt::AltModifier | Qt::ShiftModifier,
         "?",
         303,
         {WM_SYSKEYDOWN}},
        {"Control S", Qt::Key_S, Qt::ControlModifier, "\x13", 310, {}},
        {"S alone", Qt::Key_S, Qt::NoModifier, "s", -1, {WM_KEYDOWN, WM_CHAR}},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", -1, {WM_KEYDOWN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivedMessages().clear();
        SendKey(client, QEvent::KeyPress, c.key, c.modifiers, c.text);
        MSG msg;
        // The program's loop: translate and dispatch unless the accelerator took the message.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_PAINT) {
            PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            if (!TranslateAcceleratorA(window, table, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        int command = -1;
        std::vector<UINT> reaching;
        for (const Received& r : ReceivedMessages()) {
            if (r.message == WM_COMMAND) {
                command = LOWORD(r.wParam);
                EXPECT_EQ(HIWORD(r.wParam), 1); // from an accelerator
            } else {
                reaching.push_back(r.message);
            }
        }
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(reaching, c.reachingProcedure);
    }
}

TEST_F(MessageLoopTest, QuitComesAfterPostedMessagesAndBeforeInput) {
    HWND window = MakeTestWindow("QuitClass");
    SendMouse(window, QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
    PostMessageA(window, WM_USER, 0, 0);
    PostQuitMessage(7);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
}

TEST_F(MessageLoopTest, DestroyingAWindowSendsDestroyAndDropsItsMessages) {
    HWND window = MakeTestWindow("DestroyClass");
    PostMessageA(window, WM_USER, 0, 0);
    SendMouse(window, QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(DestroyWindow(window));
    ASSERT_FALSE(ReceivedMessages().empty());
    EXPECT_EQ(ReceivedMessages().back().message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(MessageLoopTest, CloseBoxReachesTheProcedureAsAQueuedClose) {
    HWND window = MakeTestWindow("CloseClass");
    TopLevelWidgetOf(window)->close();
    EXPECT_TRUE(IsWindow(window));
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_CLOSE);
    DispatchMessageA(&msg); // the default answer destroys the window
    EXPECT_FALSE(IsWindow(window));
}

const MenuItemResource kFileItems[] = {
    {100, "&New", true},
    {101, "&Open...", false},
    {0, nullptr, false},
    {106, "E&xit", false},
};
const MenuItemResource kHelpItems[] = {{300, "&Contents\tF1", false}};
const MenuPopupResource kPopups[] = {{"&File", kFileItems}, {"&Help", kHelpItems}};
const MenuResource kMenus[] = {{"MAINMENU", kPopups}};

class MenuTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        ModuleResources resources;
        resources.menus = kMenus;
        RegisterModuleResources(GetModuleHandleA(nullptr), resources);
    }
};

TEST_F(MenuTest, TheClassMenuBecomesAMenuBarAboveTheClientArea) {
    HWND window = MakeTestWindow("MenuClass", CS_HREDRAW, "MainMenu");
    QMenuBar* bar = MenuBarOf(window);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    const QList<QAction*> items = bar->actions()[0]->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(bar->actions()[1]->menu()->actions()[0]->text(), "&Contents\tF1");

    RECT client;
    GetClientRect(window, &client);
    const QWidget* frame = TopLevelWidgetOf(window);
    EXPECT_EQ(client.right, frame->width());
    EXPECT_EQ(client.bottom, frame->height() - bar->height());
    EXPECT_GT(bar->height(), 0);
}

TEST_F(MenuTest, ChoosingAnItemPostsItsCommand) {
    HWND window = MakeTestWindow("CommandClass", CS_HREDRAW, "MAINMENU");
    MenuBarOf(window)->actions()[0]->menu()->actions()[3]->trigger();
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.wParam, 106u);
}

TEST_F(MenuTest, NothingIsTakenWhileAMenuIsOpen) {
    HWND window = MakeTestWindow("OpenMenuClass", CS_HREDRAW, "MAINMENU");
    PostMessageA(window, WM_USER, 0, 0);
    QMenu* file = MenuBarOf(window)->actions()[0]->menu();
    file->popup(TopLevelWidgetOf(window)->mapToGlobal(QPoint(0, 0)));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    file->close();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
}

TEST_F(MenuTest, AltPressedAndReleasedAloneLeavesKeysToTheProgram) {
    // A style that hands the keyboard to the menu bar on a lone Alt, as some desktops do.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    HWND window = MakeTestWindow("AltClass", CS_HREDRAW, "MAINMENU");
    QWidget* frame = TopLevelWidgetOf(window);
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    ClientWidgetOf(window)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ClientWidgetOf(window));

    SendKey(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SendKey(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(MenuBarOf(window)->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ClientWidgetOf(window));

    SendKey(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Down);
    const std::vector<MSG> taken = TakeQueuedInput(window);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(taken[1].message, WM_SYSKEYUP);
    EXPECT_EQ(taken[2].message, WM_KEYDOWN);
    EXPECT_EQ(taken[2].wParam, VK_DOWN);
}

} // namespace
