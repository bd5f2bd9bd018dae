// The desktop's input handed to platform/desktop_input.h: Qt's key names as virtual keys,
// the character a key types, and what is held. Which messages come of it is decided there.
#include "platform_qt/qt_frame_widgets.h"

#include "platform/desktop_input.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {
namespace {

HeldInput HeldOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    HeldInput held;
    held.shift = (modifiers & Qt::ShiftModifier) != 0;
    held.control = (modifiers & Qt::ControlModifier) != 0;
    held.alt = (modifiers & Qt::AltModifier) != 0;
    held.leftButton = (buttons & Qt::LeftButton) != 0;
    held.rightButton = (buttons & Qt::RightButton) != 0;
    held.middleButton = (buttons & Qt::MiddleButton) != 0;
    return held;
}

POINT CursorPosition() {
    const QPoint cursor = QCursor::pos();
    return POINT{cursor.x(), cursor.y()};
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
    DesktopKeyEvent key;
    key.virtualKey = VirtualKeyOf(event);
    key.scanCode = event.nativeScanCode();
    key.pressed = pressed;
    key.autoRepeat = event.isAutoRepeat();
    key.held = HeldOf(event.modifiers(), QGuiApplication::mouseButtons());
    key.character = CharacterOf(event);
    key.cursor = CursorPosition();
    QueueDesktopKey(TheMessageQueue(), &window, key);
}

MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::NoButton:
        return MouseButton::None;
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

void QueueMouse(Window& window, const QWidget& client, MouseAction action,
                const QMouseEvent& event) {
    DesktopMouseEvent mouse;
    mouse.action = action;
    mouse.button = ButtonOf(event.button());
    mouse.x = event.position().x();
    mouse.y = event.position().y();
    mouse.clientWidth = client.width();
    mouse.clientHeight = client.height();
    mouse.held = HeldOf(event.modifiers(), event.buttons());
    mouse.cursor = CursorPosition();
    QueueDesktopMouse(TheMessageQueue(), &window, mouse);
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
    QueueMouse(*window_, *this, MouseAction::Move, *event);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, MouseAction::Press, *event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, MouseAction::Release, *event);
}

void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QueueMouse(*window_, *this, MouseAction::DoubleClick, *event);
}

} // namespace platform
