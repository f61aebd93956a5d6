/*
 * Builds and walks the device tree. Each device library found in a directory is loaded into a
 * TDevDLL, and its devices are appended as chains under a root that holds types, then
 * manufacturers, devices, packages, pin counts and widths. The Select methods step one level down
 * from the previous selection and refill the next level's string list; the Set…Strings methods
 * attach a list and fill it from the current selection. FindDevice tries the same path under every
 * type, and BuildAllType adds an "All" type that gathers each manufacturer's devices across types.
 */
#include "framework/devices/TDeviceList.h"

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/text/AnsiText.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace zuv {

namespace {

const char* const AllTypeName = "All";

// The dot must come after the last '/', so a dotted directory name does not count. The comparison
// ignores case, so "x.Dll" passes.
bool HasDllExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           AnsiUpperCase(path.substr(dot)) == ".DLL";
}

void ShowLoadFailure(const std::string& path) {
    // The error code is read first, and nothing is shown outside debug mode or when the code is 0.
    const uint32_t code = platform::GetLastError();
    if (!DebugMode || code == 0)
        return;
    platform::ShowMessageBox(
        "The following library file failed to load.\n(" + path +
            ")\nThe error message is: " + platform::SystemErrorText(code) + ".  ",
        "DEBUG: Error loading library", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

} // namespace

TDeviceList::TDeviceList() : root_(std::make_unique<TDeviceRec>()) {}

TDeviceList::~TDeviceList() = default;

void TDeviceList::ScanDirectory(const std::string& directory,
                                const std::shared_ptr<TProgDLL>& programmer) {
    // An empty or missing directory is skipped without any message.
    if (directory.empty() || !platform::DirectoryExists(directory))
        return;
    for (const std::string& name : platform::ListFiles(directory, ".dll"))
        LoadDeviceDLL(platform::JoinPath(directory, name), programmer);
}

void TDeviceList::LoadDeviceDLL(const std::string& path,
                                const std::shared_ptr<TProgDLL>& programmer) {
    if (!HasDllExtension(path))
        return;
    AddLogLine("Loading " + path, LogVerbose);
    std::unique_ptr<TDevDLL> library;
    // Any exception from loading is caught here, so one bad library does not stop the scan of the
    // others.
    try {
        library = std::make_unique<TDevDLL>(path, programmer);
    } catch (const std::exception&) {
        ShowLoadFailure(path);
        return;
    }
    AddDevices(*library);
}

int TDeviceList::AddDevices(TDevDLL& library) {
    std::vector<std::unique_ptr<TDeviceRec>> chains;
    // Chains are collected first, then handed to the root one by one; the count returned is the
    // number of chains.
    library.EnumDevices(chains, root_.get());
    for (auto& chain : chains)
        root_->AddChild(chain.release());
    return static_cast<int>(chains.size());
}

void TDeviceList::BuildAllType() {
    // A library's own type of that name stands; a second one would merge into it.
    if (allType_ || root_->FindChild(AllTypeName))
        return;
    allType_ = root_->AddChild(new TDeviceRec(root_.get(), AllTypeName, TDeviceRec::TypeLevel));
    for (int t = 0; t < root_->ChildCount(); ++t) {
        TDeviceRec* type = root_->Child(t);
        if (type == allType_)
            continue;
        for (int m = 0; m < type->ChildCount(); ++m) {
            TDeviceRec* maker = type->Child(m);
            // Manufacturers with the same name under different types merge into one node under
            // All.
            TDeviceRec* shared = allType_->FindChild(maker->Name());
            if (!shared) {
                shared = allType_->AddChild(
                    new TDeviceRec(allType_, maker->Name(), TDeviceRec::ManufacturerLevel));
                // The device nodes added below remain children of their own manufacturer as well,
                // so this node shares them rather than being their only parent.
                shared->ShareChildren();
            }
            for (int d = 0; d < maker->ChildCount(); ++d)
                shared->AddChild(maker->Child(d));
        }
    }
}

TDeviceRec* TDeviceList::Select(TDeviceRec* above, const std::string& name) {
    // With nothing selected above, every lower selection becomes null, and Refill then leaves the
    // next list holding its old contents.
    return above ? above->FindChild(name) : nullptr;
}

void TDeviceList::Refill(StringList* list, const TDeviceRec* above) {
    if (!list || !above)
        return;
    list->clear();
    above->GetChildNames(*list);
}

void TDeviceList::SelectType(const std::string& name) {
    type_ = Select(root_.get(), name);
    Refill(manufacturerStrings_, type_);
}

void TDeviceList::SelectManufacturer(const std::string& name) {
    manufacturer_ = Select(type_, name);
    Refill(deviceStrings_, manufacturer_);
}

void TDeviceList::SelectDevice(const std::string& name) {
    device_ = Select(manufacturer_, name);
    Refill(packageStrings_, device_);
}

void TDeviceList::SelectPackage(const std::string& name) {
    package_ = Select(device_, name);
    Refill(pincountStrings_, package_);
}

void TDeviceList::SelectPincount(const std::string& name) {
    pincount_ = Select(package_, name);
    Refill(widthStrings_, pincount_);
}

void TDeviceList::SelectWidth(const std::string& name) {
    // Width is the last level, so there is no list to refill.
    width_ = Select(pincount_, name);
}

void TDeviceList::SetTypeStrings(StringList* list) {
    typeStrings_ = list;
    Refill(typeStrings_, root_.get());
}

void TDeviceList::SetManufacturerStrings(StringList* list) {
    manufacturerStrings_ = list;
    Refill(manufacturerStrings_, type_);
}

void TDeviceList::SetDeviceStrings(StringList* list) {
    deviceStrings_ = list;
    // Clearing first means a null manufacturer still empties this list, unlike the other setters,
    // where a null level leaves the list as it was.
    if (deviceStrings_)
        deviceStrings_->clear();
    Refill(deviceStrings_, manufacturer_);
}

void TDeviceList::SetPackageStrings(StringList* list) {
    packageStrings_ = list;
    Refill(packageStrings_, device_);
}

void TDeviceList::SetPincountStrings(StringList* list) {
    pincountStrings_ = list;
    Refill(pincountStrings_, package_);
}

void TDeviceList::SetWidthStrings(StringList* list) {
    widthStrings_ = list;
    Refill(widthStrings_, pincount_);
}

TDeviceRec* TDeviceList::FindDevice(const std::string& device, const std::string& manufacturer,
                                    const std::string& package, int32_t pincount,
                                    int32_t width) const {
    // Empty names or negative numbers can never match, so they return null without searching.
    if (device.empty() || manufacturer.empty() || package.empty() || pincount < 0 || width < 0)
        return nullptr;
    StringList types;
    root_->GetChildNames(types);
    const std::string path[] = {manufacturer, device, package, std::to_string(pincount),
                                std::to_string(width)};
    // Types are tried in their listed order, and the first type holding the whole path wins. A
    // device listed both under its own type and under All is returned from whichever type comes
    // first.
    for (const std::string& type : types) {
        TDeviceRec* node = root_->FindChild(type);
        for (const std::string& name : path) {
            if (!node)
                break;
            node = node->FindChild(name);
        }
        if (node)
            return node;
    }
    return nullptr;
}

std::string TDeviceList::GetLibraryName(const std::string& device, const std::string& manufacturer,
                                        const std::string& package, int32_t pincount,
                                        int32_t width) const {
    const TDeviceRec* leaf = FindDevice(device, manufacturer, package, pincount, width);
    // Returns an empty path when no leaf matches.
    return leaf ? leaf->LibraryPath() : "";
}

} // namespace zuv
