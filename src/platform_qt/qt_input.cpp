// The desktop's input as the program's messages. Mouse input counts only over the client
// area and is never captured: moves and releases outside it are dropped, as they would go
// to another window. Keys held with Alt (and Alt and F10 themselves) are system keys.
// Auto-repeat arrives as further key-downs with no key-up between them.
#include "platform_qt/qt_frame_widgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace platform {
namespace {

uint8_t InputStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    uint8_t state = 0;
    state |= (modifiers & Qt::ShiftModifier) ? kShiftHeld : 0;
    state |= (modifiers & Qt::ControlModifier) ? kControlHeld : 0;
    state |= (modifiers & Qt::AltModifier) ? kAltHeld : 0;
    state |= (buttons & Qt::LeftButton) ? kLeftButtonHeld : 0;
    state |= (buttons & Qt::RightButton) ? kRightButtonHeld : 0;
    state |= (buttons & Qt::MiddleButton) ? kMiddleButtonHeld : 0;
    return state;
}

WPARAM MouseKeysOf(uint8_t state) {
    WPARAM keys = 0;
    keys |= (state & kLeftButtonHeld) ? MK_LBUTTON : 0;
    keys |= (state & kRightButtonHeld) ? MK_RBUTTON : 0;
    keys |= (state & kMiddleButtonHeld) ? MK_MBUTTON : 0;
    keys |= (state & kShiftHeld) ? MK_SHIFT : 0;
    keys |= (state & kControlHeld) ? MK_CONTROL : 0;
    return keys;
}

UINT PunctuationKey(int key) {
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    // Shifted digits on the common layout.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

UINT KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return VK_NUMPAD0 + UINT(key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        return 0;
    }
}

UINT NamedKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return VK_LWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return 0;
    }
}

UINT VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if ((event.modifiers() & Qt::KeypadModifier) != 0) {
        if (const UINT keypad = KeypadKey(key)) {
            return keypad;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return UINT(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + UINT(key - Qt::Key_F1);
    }
    if (const UINT named = NamedKey(key)) {
        return named;
    }
    if (const UINT punctuation = PunctuationKey(key)) {
        return punctuation;
    }
    return VK_UNKNOWN_KEY;
}

// The character the key types; keys that report no text fall back on their printable code.
uint32_t CharacterOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (!text.isEmpty()) {
        return text.toUcs4().value(0);
    }
    const int key = event.key();
    if (key < 0x20 || key > 0x7E) {
        return 0;
    }
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter && (event.modifiers() & Qt::ControlModifier)) {
        return uint32_t(key & 0x1F);
    }
    if (letter && !(event.modifiers() & Qt::ShiftModifier)) {
        return uint32_t(key - 'A' + 'a');
    }
    return uint32_t(key);
}

void QueueKey(Window& window, const QKeyEvent& event, bool pressed) {
    if (!pressed && event.isAutoRepeat()) {
        return;
    }
    const UINT key = VirtualKeyOf(event);
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool alt = (modifiers & Qt::AltModifier) != 0 || key == VK_MENU;
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    // Alt with Control is how some layouts type characters: those stay ordinary keys.
    const bool system = (alt && !control) || key == VK_F10;
    LPARAM lParam = 1 | (LPARAM(event.nativeScanCode() & 0xFF) << 16);
    lParam |= alt ? kKeyAltHeldBit : 0;
    if (pressed) {
        lParam |= event.isAutoRepeat() ? kKeyWasDownBit : 0;
    } else {
        lParam |= kKeyWasDownBit | (LPARAM{1} << 31);
    }
    const UINT message =
        pressed ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    QueueDesktopInput(window, message, key, lParam,
                      InputStateOf(modifiers, QGuiApplication::mouseButtons()),
                      pressed ? CharacterOf(event) : 0);
}

UINT ButtonMessage(Qt::MouseButton button, int offsetFromDown) {
    switch (button) {
    case Qt::LeftButton:
        return WM_LBUTTONDOWN + UINT(offsetFromDown);
    case Qt::RightButton:
        return WM_RBUTTONDOWN + UINT(offsetFromDown);
    case Qt::MiddleButton:
        return WM_MBUTTONDOWN + UINT(offsetFromDown);
    default:
        return 0;
    }
}

void QueueMouse(Window& window, const QWidget& client, UINT message, const QMouseEvent& event) {
    const QPointF at = event.position();
    const int x = int(std::floor(at.x()));
    const int y = int(std::floor(at.y()));
    if (message == 0 || !client.rect().contains(x, y)) {
        return;
    }
    const uint8_t state = InputStateOf(event.modifiers(), event.buttons());
    QueueDesktopInput(window, message, MouseKeysOf(state),
                      MAKELPARAM(WORD(int16_t(x)), WORD(int16_t(y))), state, 0);
}

} // namespace

ClientWidget::ClientWidget(Window* window, QWidget* parent) : QWidget(parent), window_(window) {
    TagWidget(this, window);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    parent->setFocusProxy(this);
}

bool ClientWidget::event(QEvent* event) {
    // Every key is the program's, Tab included; shortcuts (the menu's mnemonics) have
    // already had their chance through ShortcutOverride.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        QueueKey(*window_, static_cast<QKeyEvent&>(*event), event->type() == QEvent::KeyPress);
        return true;
    }
    return QWidget::event(event);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, WM_MOUSEMOVE, *event);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, ButtonMessage(event->button(), 0), *event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, ButtonMessage(event->button(), 1), *event);
}

// Without CS_DBLCLKS the second press of a double-click is just another press.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool wantsDoubleClicks =
        window_->windowClass != nullptr && (window_->windowClass->fields.style & CS_DBLCLKS) != 0;
    QueueMouse(*window_, *this, ButtonMessage(event->button(), wantsDoubleClicks ? 2 : 0), *event);
}

} // namespace platform
