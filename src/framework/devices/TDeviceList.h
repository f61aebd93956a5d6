#pragma once
// The device tree of every device that the device libraries of a directory offer to the
// attached programmer, with a selected node and a bound list of names per level. The lists
// belong to the caller (the device dialog); each is refilled when the level above changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/devices/TDeviceRec.h"

namespace zuv {

class TDevDLL;
class TProgDLL;

class TDeviceList {
public:
    using StringList = std::vector<std::string>;

    TDeviceList();
    ~TDeviceList();
    TDeviceList(const TDeviceList&) = delete;
    TDeviceList& operator=(const TDeviceList&) = delete;

    void ScanDirectory(const std::string& directory, const std::shared_ptr<TProgDLL>& programmer);
    void LoadDeviceDLL(const std::string& path, const std::shared_ptr<TProgDLL>& programmer);
    // Adds the devices of a wrapped library that its programmer supports; returns how many.
    int AddDevices(TDevDLL& library);
    // Adds the type "All" listing every manufacturer and device whatever their type.
    void BuildAllType();

    void SelectType(const std::string& name);
    void SelectManufacturer(const std::string& name);
    void SelectDevice(const std::string& name);
    void SelectPackage(const std::string& name);
    void SelectPincount(const std::string& name);
    void SelectWidth(const std::string& name);

    std::string GetManufacturer() const { return NameOf(manufacturer_); }
    std::string GetDevice() const { return NameOf(device_); }
    std::string GetPackage() const { return NameOf(package_); }
    std::string GetPincount() const { return NameOf(pincount_); }
    std::string GetWidth() const { return NameOf(width_); }

    void SetTypeStrings(StringList* list);
    void SetManufacturerStrings(StringList* list);
    void SetDeviceStrings(StringList* list);
    void SetPackageStrings(StringList* list);
    void SetPincountStrings(StringList* list);
    void SetWidthStrings(StringList* list);

    int GetTypeCount() const { return root_->ChildCount(); }
    TDeviceRec* FindDevice(const std::string& device, const std::string& manufacturer,
                           const std::string& package, int32_t pincount, int32_t width) const;
    std::string GetLibraryName(const std::string& device, const std::string& manufacturer,
                               const std::string& package, int32_t pincount, int32_t width) const;

    TDeviceRec& Root() const { return *root_; }

private:
    static std::string NameOf(const TDeviceRec* node) { return node ? node->Name() : ""; }
    static TDeviceRec* Select(TDeviceRec* above, const std::string& name);
    static void Refill(StringList* list, const TDeviceRec* above);

    StringList* manufacturerStrings_ = nullptr;
    StringList* deviceStrings_ = nullptr;
    StringList* packageStrings_ = nullptr;
    StringList* pincountStrings_ = nullptr;
    StringList* typeStrings_ = nullptr;
    StringList* widthStrings_ = nullptr;
    TDeviceRec* type_ = nullptr;
    TDeviceRec* manufacturer_ = nullptr;
    TDeviceRec* device_ = nullptr;
    TDeviceRec* package_ = nullptr;
    TDeviceRec* pincount_ = nullptr;
    TDeviceRec* width_ = nullptr;
    std::unique_ptr<TDeviceRec> root_;
    TDeviceRec* allType_ = nullptr;
};

} // namespace zuv
