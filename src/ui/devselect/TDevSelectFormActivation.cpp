// Device activation: makes a chosen device the active device library, stores the choice in
// Device.AutoSelect for the next run, and fills the notes window. At start-up the stored choice
// is activated without asking.
#include <QAction>
#include <QTextEdit>

#include "framework/devices/TDevDLL.h"
#include "framework/devices/TDeviceChoice.h"
#include "framework/globals/Globals.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "zuv/LogLevels.h"

namespace zuv::ui {

namespace {

// Keeps the dialog disabled while the library selects its device.
class TDisabledWhile {
public:
    explicit TDisabledWhile(QWidget& widget) : widget_(widget) { widget_.setEnabled(false); }
    ~TDisabledWhile() { widget_.setEnabled(true); }
    TDisabledWhile(const TDisabledWhile&) = delete;
    TDisabledWhile& operator=(const TDisabledWhile&) = delete;

private:
    QWidget& widget_;
};

} // namespace

bool TDevSelectForm::AutoSelectDevice() {
    // Without a store the dialog refuses with a log line (ChooseDevice).
    if (!deviceUsed_ && ZUVConfig) {
        const auto fields = SplitDeviceChoice(ZUVConfig->ReadString(
            setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
        if (fields.size() > 5 && ActivateStoredDevice(fields))
            return true;
    }
    return ChooseDevice();
}

// A stored choice that no longer activates is forgotten; the user chooses again.
bool TDevSelectForm::ActivateStoredDevice(const std::vector<std::string>& fields) {
    try {
        const TDeviceChoice choice = ParseDeviceChoice(fields);
        const std::string library = Config().DeviceDir + "/" + choice.LibraryFile;
        if (UseDevice(library, choice.Manufacturer, choice.Alias, choice.Width, choice.PinCount,
                      choice.Package, choice.Device)) {
            TMainForm::CurrentDevice& current = peers_.MainForm.Current();
            current.LibraryPath = library;
            current.Manufacturer = choice.Manufacturer;
            current.Device = choice.Device;
            return true;
        }
    } catch (const std::exception&) {
        // Not shown: the dialog that follows is the answer.
    }
    Config().WriteString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key, "");
    return false;
}

bool TDevSelectForm::UseDevice(const std::string& libraryPath, const std::string& manufacturer,
                               const std::string& alias, int32_t width, int32_t pincount,
                               const std::string& package, const std::string& device) {
    TMainForm::CurrentDevice& current = peers_.MainForm.Current();
    if (libraryPath.empty() || manufacturer.empty() || device.empty()) {
        current.LibraryPath.clear();
        current.Device.clear();
        current.Manufacturer.clear();
        return false;
    }
    LogLine(manufacturer + " " + device + " selected. Reinitializing programmer.", LogVerbose);
    ResetDeviceOptions();
    // No library is active from here until the new one is made.
    ReplaceActiveDevDLL();
    ReplaceActiveDevDLL(std::make_unique<TDevDLL>(libraryPath, programmer_))
        ->SetGeometryNotification(peers_.MainForm.GeometryHandler());
    bool selected = false;
    {
        const TDisabledWhile disabled(*this);
        selected = ActiveDevDLL->SelectDevice(device, manufacturer, package, pincount, width);
    }
    // A library that did not select its device, or one the program cannot use, does not stay
    // active: the main window shows no device then.
    if (!selected) {
        ReplaceActiveDevDLL();
        return false;
    }
    current.Device = device;
    current.Manufacturer = manufacturer;
    current.Package = package;
    current.PinCount = pincount;
    current.Width = width;
    deviceUsed_ = true;
    ShowNotes(manufacturer, device);
    // Kept for the next start only once the device is active. A device is also activated
    // without a store; then the choice is not kept.
    if (ZUVConfig)
        ZUVConfig->WriteString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key,
                               FormatDeviceChoice({ActiveDevDLL->LibraryFileName(), manufacturer,
                                                   device, package, pincount, width, alias}));
    return true;
}

// Like UseDevice, also without a store.
void TDevSelectForm::ResetDeviceOptions() {
    if (!ZUVConfig)
        return;
    ZUVConfig->WriteHiddenBool(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key, false);
    ZUVConfig->WriteHiddenBool(setting::SuppressByteSwap.Section, setting::SuppressByteSwap.Key,
                               false);
}

void TDevSelectForm::ShowNotes(const std::string& manufacturer, const std::string& device) {
    TDevNoteForm& form = peers_.NoteForm;
    form.DevNote()->clear();
    form.setWindowTitle(QString::fromStdString("Device Notes: " + manufacturer + " " + device));
    QAction* menuItem = peers_.MainForm.findChild<QAction*>("DeviceNotes1");
    const std::vector<uint8_t>* notes = ActiveDevDLL->GetNotes();
    if (menuItem)
        menuItem->setEnabled(notes != nullptr);
    if (!notes) {
        form.DevNote()->setPlainText(QStringLiteral("No notes available for this part"));
        return;
    }
    form.DevNote()->setPlainText(QString::fromUtf8(reinterpret_cast<const char*>(notes->data()),
                                                   static_cast<qsizetype>(notes->size())));
    // Without a store (see UseDevice) the notes wait for the menu.
    if (ZUVConfig &&
        ZUVConfig->ReadBool(setting::PrefsShowNote.Section, setting::PrefsShowNote.Key))
        form.show();
}

} // namespace zuv::ui
