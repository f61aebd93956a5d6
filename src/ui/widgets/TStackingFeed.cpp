/*
 * Connects to the X server through XConnection, learns the root window, the stacking property's
 * atom and the input extension's opcode, records the stacking at start, and from then on sees
 * every native event the program receives. Presses, whether from the core protocol or the input
 * extension, go to the history with their time; a change of the root's stacking property goes
 * there with the list read anew from the server.
 */
#include "ui/widgets/TStackingFeed.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstring>

#include "ui/widgets/XServer.h"

namespace zuv::ui {

namespace {

// More windows than any screen holds; a longer list is not read as a stacking.
constexpr uint32_t MostWindows = 4096;

// The head of the X input extension's device events: where their time lies.
struct TInputEventHead {
    uint8_t ResponseType;
    uint8_t Extension;
    uint16_t Sequence;
    uint32_t Length;
    uint16_t EventType;
    uint16_t DeviceId;
    xcb_timestamp_t Time;
};
// The time lies 12 bytes into the event, with no padding before it.
static_assert(offsetof(TInputEventHead, Time) == 12);

// The input extension's presses: a key, a button, a finger on a touch screen.
bool IsInputPress(uint16_t type) {
    constexpr uint16_t KeyPress = 2;
    constexpr uint16_t ButtonPress = 4;
    constexpr uint16_t TouchBegin = 18;
    return type == KeyPress || type == ButtonPress || type == TouchBegin;
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    // Interned even when it does not exist yet; a failed request gives 0.
    const auto reply = Owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}

uint8_t ExtensionOpcode(xcb_connection_t* x, const char* name) {
    const auto reply = Owned(xcb_query_extension_reply(
        x, xcb_query_extension(x, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    // 0 when the server lacks the extension, which NoteGeneric then ignores.
    return reply && reply->present ? reply->major_opcode : 0;
}

} // namespace

TStackingFeed::TStackingFeed(TStackingHistory& history) : history_(history), x_(XConnection()) {
    // Without a connection the ids stay 0, the history gets nothing and no events are watched.
    if (!x_)
        return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    stackingAtom_ = Atom(x_, "_NET_CLIENT_LIST_STACKING");
    inputOpcode_ = ExtensionOpcode(x_, "XInputExtension");
    // Needs the atom first; this record stands for every press before the first change.
    history_.Began(Now());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

std::optional<TStackingHistory::TStacking> TStackingFeed::Now() const {
    if (!x_ || !stackingAtom_)
        return std::nullopt;
    const auto reply = Owned(xcb_get_property_reply(
        x_, xcb_get_property(x_, 0, root_, stackingAtom_, XCB_ATOM_WINDOW, 0, MostWindows),
        nullptr));
    // A list longer than MostWindows leaves bytes_after set and is refused, as is any other type
    // or format.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || reply->bytes_after)
        return std::nullopt;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The value's length is in bytes, four per window id.
    return TStackingHistory::TStacking(windows,
                                       windows + xcb_get_property_value_length(reply.get()) / 4);
}

bool TStackingFeed::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; it is masked so those count as well.
    switch (event.response_type & ~0x80) {
    case XCB_KEY_PRESS:
        history_.Pressed(reinterpret_cast<const xcb_key_press_event_t&>(event).time);
        break;
    case XCB_BUTTON_PRESS:
        history_.Pressed(reinterpret_cast<const xcb_button_press_event_t&>(event).time);
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.window == root_ && change.atom == stackingAtom_)
            history_.Changed(change.time, Now());
        break;
    }
    case XCB_GE_GENERIC:
        NoteGeneric(event);
        break;
    default:
        break;
    }
    // Never swallowed: Qt handles every event as usual.
    return false;
}

void TStackingFeed::NoteGeneric(const xcb_generic_event_t& event) {
    TInputEventHead head;
    // Copied rather than cast, so the head's fields are read from the raw bytes.
    std::memcpy(&head, &event, sizeof head);
    if (inputOpcode_ && head.Extension == inputOpcode_ && IsInputPress(head.EventType))
        history_.Pressed(head.Time);
}

} // namespace zuv::ui
