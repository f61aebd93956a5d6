#include "e2e/XKeyboard.h"

#include <QKeySequence>
#include <QWidget>
#include <memory>
#include <vector>

#include "e2e/XDisplay.h"
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace zuv::test {

namespace {

constexpr unsigned long ReleaseDelayMs = 100;

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

Window ActiveWindow(Display* display) {
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (active == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &raw) != Success)
        return 0;
    const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    // Xlib hands 32-bit items over as longs.
    return data && format == 32 && count == 1 ? *reinterpret_cast<const Window*>(data.get()) : 0;
}

// The keys held down around the key itself, by the names X gives them.
std::vector<KeySym> ModifierKeys(Qt::KeyboardModifiers modifiers) {
    std::vector<KeySym> keys;
    if (modifiers & Qt::ControlModifier)
        keys.push_back(XK_Control_L);
    if (modifiers & Qt::ShiftModifier)
        keys.push_back(XK_Shift_L);
    if (modifiers & Qt::AltModifier)
        keys.push_back(XK_Alt_L);
    return keys;
}

// The key by the name X gives it: Qt's name for letters, digits, Return, Tab, Home, End and the
// arrows.
KeySym Symbol(Qt::Key key) {
    switch (key) {
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    default:
        return XStringToKeysym(QKeySequence(key).toString().toLatin1().constData());
    }
}

} // namespace

bool ActiveOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    return display && ActiveWindow(display) == widget.window()->winId();
}

std::string PressOnKeyboard(const QKeySequence& key) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return "no X display for a real key";
    const QKeyCombination combination = key[0];
    const KeySym symbol = Symbol(combination.key());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
        return "no key " + QKeySequence(combination.key()).toString().toStdString() +
               " on the keyboard";
    const std::vector<KeySym> held = ModifierKeys(combination.keyboardModifiers());
    for (const KeySym modifier : held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // The keys held let go a moment later, as a person's fingers do: the window manager ends
    // Alt+Tab when Alt goes up, once it has taken the keyboard at the press of Tab.
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *modifier), False, ReleaseDelayMs);
    XFlush(display);
    return "";
}

} // namespace zuv::test
