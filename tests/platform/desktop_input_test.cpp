// The desktop's key and mouse events as queued messages: which message, wParam and lParam bit
// for bit, the input state and the character, and the events that give no message at all.
#include "platform/desktop_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace platform;

namespace {

// Handles are only carried, never looked into.
const HWND kWindow = reinterpret_cast<HWND>(uintptr_t{0x1230});
constexpr DWORD kTime = 4321;
constexpr POINT kCursor{812, -40};

HeldInput Held(bool shift, bool control, bool alt) {
    HeldInput held;
    held.shift = shift;
    held.control = control;
    held.alt = alt;
    return held;
}

HeldInput Buttons(bool left, bool right, bool middle) {
    HeldInput held;
    held.leftButton = left;
    held.rightButton = right;
    held.middleButton = middle;
    return held;
}

DesktopKeyEvent Key(UINT virtualKey, uint32_t scanCode, bool pressed, bool autoRepeat,
                    HeldInput held, uint32_t character) {
    return DesktopKeyEvent{virtualKey, scanCode, pressed, autoRepeat, held, character, kCursor};
}

struct Expected {
    bool queued;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint8_t inputState;
    uint32_t character;
};

const Expected kDropped{false, 0, 0, 0, 0, 0};

void ExpectMessage(const std::optional<QueuedMessage>& queued, const Expected& expected) {
    ASSERT_EQ(queued.has_value(), expected.queued);
    if (!queued) {
        return;
    }
    EXPECT_EQ(queued->msg.hwnd, kWindow);
    EXPECT_EQ(queued->msg.message, expected.message);
    EXPECT_EQ(queued->msg.wParam, expected.wParam);
    EXPECT_EQ(queued->msg.lParam, expected.lParam);
    EXPECT_EQ(queued->msg.time, kTime);
    EXPECT_EQ(queued->msg.pt.x, kCursor.x);
    EXPECT_EQ(queued->msg.pt.y, kCursor.y);
    EXPECT_EQ(queued->inputState, expected.inputState);
    EXPECT_EQ(queued->character, expected.character);
}

TEST(DesktopInputTest, KeysBecomeKeyMessages) {
    struct Case {
        const char* name;
        DesktopKeyEvent event;
        Expected expected;
    };
    const HeldInput none;
    const Case cases[] = {
        // Ordinary keys: repeat count 1, the scan code's low byte in bits 16 to 23.
        {"letter",
         Key('A', 0x26, true, false, none, 'a'),
         {true, WM_KEYDOWN, 'A', 0x00260001, 0, 'a'}},
        {"scan code beyond a byte",
         Key('A', 0x1A5, true, false, none, 'a'),
         {true, WM_KEYDOWN, 'A', 0x00A50001, 0, 'a'}},
        {"shifted letter",
         Key('A', 0x26, true, false, Held(true, false, false), 'A'),
         {true, WM_KEYDOWN, 'A', 0x00260001, kShiftHeld, 'A'}},
        {"Control letter",
         Key('C', 0x36, true, false, Held(false, true, false), 0x03),
         {true, WM_KEYDOWN, 'C', 0x00360001, kControlHeld, 0x03}},
        {"buttons held",
         Key(VK_SPACE, 0x41, true, false, Buttons(true, false, true), ' '),
         {true, WM_KEYDOWN, VK_SPACE, 0x00410001, kLeftButtonHeld | kMiddleButtonHeld, ' '}},
        {"unknown key",
         Key(VK_UNKNOWN_KEY, 0x00, true, false, none, 0),
         {true, WM_KEYDOWN, VK_UNKNOWN_KEY, 0x00000001, 0, 0}},
        // Releases carry the previous-state and transition bits and never a character.
        {"letter released",
         Key('A', 0x26, false, false, none, 'a'),
         {true, WM_KEYUP, 'A', LPARAM(0xC0260001), 0, 0}},
        // Auto-repeat: further key-downs marked as already down, their key-ups dropped.
        {"repeated key-down",
         Key(VK_LEFT, 0x71, true, true, none, 0),
         {true, WM_KEYDOWN, VK_LEFT, 0x40710001, 0, 0}},
        {"repeated key-up", Key(VK_LEFT, 0x71, false, true, none, 0), kDropped},
        // Keys with Alt are system keys and carry the context bit.
        {"Alt with letter",
         Key('X', 0x35, true, false, Held(false, false, true), 'x'),
         {true, WM_SYSKEYDOWN, 'X', 0x20350001, kAltHeld, 'x'}},
        {"Alt with letter released",
         Key('X', 0x35, false, false, Held(false, false, true), 'x'),
         {true, WM_SYSKEYUP, 'X', LPARAM(0xE0350001), kAltHeld, 0}},
        {"Alt pressed alone",
         Key(VK_MENU, 0x40, true, false, none, 0),
         {true, WM_SYSKEYDOWN, VK_MENU, 0x20400001, 0, 0}},
        {"Alt repeated",
         Key(VK_MENU, 0x40, true, true, Held(false, false, true), 0),
         {true, WM_SYSKEYDOWN, VK_MENU, 0x60400001, kAltHeld, 0}},
        {"Shift Alt with ?",
         Key(VK_OEM_2, 0x3D, true, false, Held(true, false, true), '?'),
         {true, WM_SYSKEYDOWN, VK_OEM_2, 0x203D0001, kShiftHeld | kAltHeld, '?'}},
        // Alt with Control types characters on some layouts: an ordinary key, Alt bit kept.
        {"Control Alt with letter",
         Key('Q', 0x18, true, false, Held(false, true, true), '@'),
         {true, WM_KEYDOWN, 'Q', 0x20180001, kControlHeld | kAltHeld, '@'}},
        {"Control Alt released",
         Key('Q', 0x18, false, false, Held(false, true, true), '@'),
         {true, WM_KEYUP, 'Q', LPARAM(0xE0180001), kControlHeld | kAltHeld, 0}},
        // F10 is the menu key: a system key without Alt, and with Control too.
        {"F10",
         Key(VK_F10, 0x4C, true, false, none, 0),
         {true, WM_SYSKEYDOWN, VK_F10, 0x004C0001, 0, 0}},
        {"F10 released",
         Key(VK_F10, 0x4C, false, false, none, 0),
         {true, WM_SYSKEYUP, VK_F10, LPARAM(0xC04C0001), 0, 0}},
        {"Control F10",
         Key(VK_F10, 0x4C, true, false, Held(false, true, false), 0),
         {true, WM_SYSKEYDOWN, VK_F10, 0x004C0001, kControlHeld, 0}},
        {"F9 stays ordinary",
         Key(VK_F10 - 1, 0x4B, true, false, none, 0),
         {true, WM_KEYDOWN, VK_F10 - 1, 0x004B0001, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMessage(KeyMessageOf(kWindow, c.event, kTime), c.expected);
    }
}

DesktopMouseEvent Mouse(MouseAction action, MouseButton button, double x, double y,
                        HeldInput held = {}) {
    return DesktopMouseEvent{action, button, x, y, 100, 50, held, kCursor};
}

TEST(DesktopInputTest, MouseEventsBecomeMouseMessagesOverTheClientAreaOnly) {
    struct Case {
        const char* name;
        DesktopMouseEvent event;
        bool classWantsDoubleClicks;
        Expected expected;
    };
    using enum MouseAction;
    using enum MouseButton;
    HeldInput leftAndShift = Buttons(true, false, false);
    leftAndShift.shift = true;
    HeldInput allHeld = Buttons(true, true, true);
    allHeld.shift = allHeld.control = allHeld.alt = true;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // Positions are floored to client pixels, x in the low word of lParam, y in the high.
        {"move", Mouse(Move, None, 10.7, 20.2), false, {true, WM_MOUSEMOVE, 0, 0x0014000A, 0, 0}},
        {"move holding left and Shift",
         Mouse(Move, None, 3, 4, leftAndShift),
         false,
         {true, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 0x00040003, kLeftButtonHeld | kShiftHeld, 0}},
        // Alt has no MK_ bit but is in the input state.
        {"everything held",
         Mouse(Move, None, 0, 0, allHeld),
         false,
         {true, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL, 0, 0x3F,
          0}},
        {"move with an unnamed button",
         Mouse(Move, Other, 1, 1),
         false,
         {true, WM_MOUSEMOVE, 0, 0x00010001, 0, 0}},
        {"left press",
         Mouse(Press, Left, 5, 6, Buttons(true, false, false)),
         false,
         {true, WM_LBUTTONDOWN, MK_LBUTTON, 0x00060005, kLeftButtonHeld, 0}},
        {"left release",
         Mouse(Release, Left, 5, 6),
         false,
         {true, WM_LBUTTONUP, 0, 0x00060005, 0, 0}},
        {"right press",
         Mouse(Press, Right, 7, 8, Buttons(false, true, false)),
         false,
         {true, WM_RBUTTONDOWN, MK_RBUTTON, 0x00080007, kRightButtonHeld, 0}},
        {"right release with Control",
         Mouse(Release, Right, 7, 8, Held(false, true, false)),
         false,
         {true, WM_RBUTTONUP, MK_CONTROL, 0x00080007, kControlHeld, 0}},
        {"middle press",
         Mouse(Press, Middle, 9, 1, Buttons(false, false, true)),
         false,
         {true, WM_MBUTTONDOWN, MK_MBUTTON, 0x00010009, kMiddleButtonHeld, 0}},
        {"middle release",
         Mouse(Release, Middle, 9, 1),
         false,
         {true, WM_MBUTTONUP, 0, 0x00010009, 0, 0}},
        {"press of an unnamed button", Mouse(Press, Other, 5, 5), false, kDropped},
        {"release of an unnamed button", Mouse(Release, Other, 5, 5), false, kDropped},
        {"press of no button", Mouse(Press, None, 5, 5), false, kDropped},
        // The second press of a double-click, by the class's CS_DBLCLKS.
        {"left double-click, plain class",
         Mouse(DoubleClick, Left, 8, 8),
         false,
         {true, WM_LBUTTONDOWN, 0, 0x00080008, 0, 0}},
        {"left double-click, CS_DBLCLKS",
         Mouse(DoubleClick, Left, 8, 8),
         true,
         {true, WM_LBUTTONDBLCLK, 0, 0x00080008, 0, 0}},
        {"right double-click, plain class",
         Mouse(DoubleClick, Right, 8, 8),
         false,
         {true, WM_RBUTTONDOWN, 0, 0x00080008, 0, 0}},
        {"right double-click, CS_DBLCLKS",
         Mouse(DoubleClick, Right, 8, 8),
         true,
         {true, WM_RBUTTONDBLCLK, 0, 0x00080008, 0, 0}},
        {"middle double-click, CS_DBLCLKS",
         Mouse(DoubleClick, Middle, 8, 8),
         true,
         {true, WM_MBUTTONDBLCLK, 0, 0x00080008, 0, 0}},
        {"double-click of an unnamed button", Mouse(DoubleClick, Other, 8, 8), true, kDropped},
        // The client area is 100 x 50: its last pixel counts, anything beyond it does not.
        {"last pixel",
         Mouse(Move, None, 99.9, 49.9),
         false,
         {true, WM_MOUSEMOVE, 0, 0x00310063, 0, 0}},
        {"just left of the area", Mouse(Move, None, -0.5, 5), false, kDropped},
        {"just above the area", Mouse(Move, None, 5, -0.01), false, kDropped},
        {"right edge", Mouse(Move, None, 100, 5), false, kDropped},
        {"bottom edge", Mouse(Release, Left, 5, 50), false, kDropped},
        {"press outside", Mouse(Press, Left, 120, 5), false, kDropped},
        {"double-click outside", Mouse(DoubleClick, Left, 5, 70), true, kDropped},
        {"no position", Mouse(Move, None, kNaN, 5), false, kDropped},
        {"far away", Mouse(Move, None, 1e300, -1e300), false, kDropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMessage(MouseMessageOf(kWindow, c.event, c.classWantsDoubleClicks, kTime),
                      c.expected);
    }
}

TEST(DesktopInputTest, AnEmptyClientAreaTakesNoMouseInput) {
    DesktopMouseEvent event = Mouse(MouseAction::Press, MouseButton::Left, 0, 0);
    event.clientWidth = 0;
    event.clientHeight = 0;
    EXPECT_FALSE(MouseMessageOf(kWindow, event, false, kTime).has_value());
}

TEST(DesktopInputTest, AHeldKeyQueuesItsRepeatsAndOneKeyUp) {
    MessageQueue queue;
    // A desktop's auto-repeat sends release and press pairs, both marked as repeats.
    QueueDesktopKey(queue, kWindow, Key(VK_F10 - 5, 0x3F, true, false, {}, 0));
    for (int i = 0; i < 3; ++i) {
        QueueDesktopKey(queue, kWindow, Key(VK_F10 - 5, 0x3F, false, true, {}, 0));
        QueueDesktopKey(queue, kWindow, Key(VK_F10 - 5, 0x3F, true, true, {}, 0));
    }
    QueueDesktopKey(queue, kWindow, Key(VK_F10 - 5, 0x3F, false, false, {}, 0));
    QueueDesktopMouse(queue, kWindow, Mouse(MouseAction::Move, MouseButton::None, -1, 0));

    std::vector<MSG> taken;
    MSG msg;
    while (TakeQueuedMessage(queue, MessageFilter{}, true, &msg)) {
        taken.push_back(msg);
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_KEYDOWN);
    EXPECT_EQ(taken[0].lParam, 0x003F0001);
    EXPECT_EQ(taken[1].message, WM_KEYDOWN);
    EXPECT_EQ(taken[1].lParam, 0x403F0003); // the three repeats merged
    EXPECT_EQ(taken[2].message, WM_KEYUP);
    EXPECT_EQ(taken[2].lParam, LPARAM(0xC03F0001));
    for (const MSG& m : taken) {
        EXPECT_EQ(m.hwnd, kWindow);
        EXPECT_EQ(m.pt.x, kCursor.x);
        EXPECT_EQ(m.pt.y, kCursor.y);
    }
}

} // namespace
