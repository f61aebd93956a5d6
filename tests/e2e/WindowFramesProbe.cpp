// Shows every dialog of the program under the window manager of the display, one after another,
// and writes what the window manager was told of each and what it allows. Argument: the report
// file. One report line per dialog: its name; the minimum and maximum size of WM_NORMAL_HINTS (0
// when not given); the flags, functions and decorations of _MOTIF_WM_HINTS; the actions of
// _NET_WM_ALLOWED_ACTIONS joined by commas ("-" when none). Exit code 2: the window manager
// answered for no window.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "ui/ProgramWorld.h"
#include "ui/app/TProgramForms.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TFancyMsg.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/dialogs/TStringListChoice.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TScanProg.h"

namespace {

constexpr int WaitMs = 5000;
// WM_NORMAL_HINTS: the flags that say a minimum and a maximum size are given, and where.
constexpr uint32_t MinSizeGiven = 1u << 4;
constexpr uint32_t MaxSizeGiven = 1u << 5;
constexpr size_t MinSizeAt = 5;
constexpr size_t MaxSizeAt = 7;

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

class XProperties {
public:
    XProperties()
        : connection_(qApp->nativeInterface<QNativeInterface::QX11Application>()->connection()) {}

    xcb_atom_t Atom(const char* name) const {
        const auto cookie = xcb_intern_atom(connection_, 0, std::strlen(name), name);
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // The 32-bit values of the window's property; empty when it has none.
    std::vector<uint32_t> Values(xcb_window_t window, xcb_atom_t property) const {
        const auto cookie =
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || reply->format != 32)
            return {};
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }
    std::string Name(xcb_atom_t atom) const {
        const Owned<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr),
            &std::free);
        if (!reply)
            return {};
        return {xcb_get_atom_name_name(reply.get()),
                static_cast<size_t>(xcb_get_atom_name_name_length(reply.get()))};
    }

private:
    xcb_connection_t* connection_;
};

uint32_t At(const std::vector<uint32_t>& values, size_t index) {
    return index < values.size() ? values[index] : 0;
}

// Shows the dialog until the window manager tells what it allows, and reports it; false when it
// never did.
bool Report(std::ofstream& report, const XProperties& x, const char* name, QWidget& dialog) {
    dialog.show();
    const auto window = static_cast<xcb_window_t>(dialog.winId());
    const xcb_atom_t allowed = x.Atom("_NET_WM_ALLOWED_ACTIONS");
    const bool answered = QTest::qWaitForWindowExposed(&dialog, WaitMs) &&
                          QTest::qWaitFor([&] { return !x.Values(window, allowed).empty(); });
    const std::vector<uint32_t> sizes = x.Values(window, XCB_ATOM_WM_NORMAL_HINTS);
    const uint32_t given = At(sizes, 0);
    const auto size = [&](uint32_t flag, size_t at) {
        return (given & flag)
                   ? std::to_string(At(sizes, at)) + " " + std::to_string(At(sizes, at + 1))
                   : std::string("0 0");
    };
    const std::vector<uint32_t> motif = x.Values(window, x.Atom("_MOTIF_WM_HINTS"));
    std::string actions;
    // Appended piece by piece: GCC 12 at -O3 misreads "," + std::string as an overlapping copy.
    for (const uint32_t action : x.Values(window, allowed)) {
        if (!actions.empty())
            actions += ',';
        actions += x.Name(action);
    }
    report << name << ' ' << size(MinSizeGiven, MinSizeAt) << ' ' << size(MaxSizeGiven, MaxSizeAt)
           << ' ' << At(motif, 0) << ' ' << At(motif, 1) << ' ' << At(motif, 2) << ' '
           << (actions.empty() ? "-" : actions) << '\n';
    dialog.hide();
    return answered;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 1;
    const zuv::test::ProgramWorld world;
    zuv::ui::TProgramForms forms;
    std::ofstream report(argv[1]);
    const XProperties x;

    zuv::TDevGeometry geometry;
    forms.Dialogs().Splits().SetGeometry(&geometry);
    zuv::ui::TLoadFileForm load(&forms.MainForm());
    zuv::ui::TSaveFileForm save(&forms.MainForm());
    zuv::ui::TScanProg scan(&forms.MainForm());
    zuv::ui::TChooseImageForm choose(&forms.MainForm());
    zuv::ui::TStringListChoice listChoice(&forms.MainForm());
    zuv::ui::TAboutForm about(&forms.MainForm());
    zuv::ui::TStringInputForm stringInput;
    zuv::ui::TFancyMsg confirm;
    zuv::ui::TDevRecTreeForm tree;
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"LoadFileForm", &load},
        {"SaveFileForm", &save},
        {"ConfigForm", &forms.Dialogs().Config()},
        {"FillForm", &forms.Dialogs().Fill()},
        {"BufferSearchForm", &forms.Dialogs().BufferSearch()},
        {"CopyBufferForm", &forms.Dialogs().CopyBuffer()},
        {"SplitsForm", &forms.Dialogs().Splits()},
        {"DevSelectForm", &forms.DevSelectForm()},
        {"DevNoteForm", &forms.DevNoteForm()},
        {"DevRecTreeForm", &tree},
        {"AboutForm", &about},
        {"ScanProg", &scan},
        {"ChooseImageForm", &choose},
        {"StringListChoice", &listChoice},
        {"StringInputForm", &stringInput},
        {"FancyMsg", &confirm},
    };
    bool answered = false;
    for (const auto& [name, dialog] : dialogs)
        answered = Report(report, x, name, *dialog) || answered;
    forms.Dialogs().Splits().SetGeometry(nullptr);
    return answered ? 0 : 2;
}
