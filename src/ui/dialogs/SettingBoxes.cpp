/*
 * Holds the fixed table of preference check boxes. Each box has a name, a caption, a page, a group
 * title that may be empty, a setting, a hint that may be empty, a flag and a written number.
 * SettingBoxes hands out the table in its own order, grouped by page. SettingBoxesInWriteOrder
 * gives pointers sorted by the written number. A compile-time check makes those numbers a
 * permutation of 1 to the table size, so that order has no ties or gaps.
 */
#include "ui/dialogs/SettingBoxes.h"

#include <algorithm>

namespace zuv::ui {

namespace {

// Table order is the order SettingBoxes returns; the last number of each entry is its written
// place, independent of where it stands. For example, SuppressLoadfile stands fourth but is
// written fourteenth.
constexpr SettingBox Boxes[] = {
    {"FileLoadConfirms", "Ask for confirmation before loading a file", FilePage, "",
     setting::FileConfirms, "", false, 1},
    {"FileOpSuccessDialogs", "Skip  \"Load/Save successful\" dialogs", FilePage, "",
     setting::FileSuppressSuccessDialog, "", false, 2},
    {"UnixEOL", "Use UNIX Eon Of Line style on ASCII File types", FilePage, "",
     setting::FileUnixEolStyle, "", false, 3},
    {"SuppressLoadfile", "Suppress Load File Options dialog when reloading a file", FilePage, "",
     setting::ReloadSuppressLoadfile,
     "Normally when you re-load a file, the Load File Dialog is displayed.\nThis checkbox "
     "suppresses that behavior, and loads the file with the\nprevious pointer settings.",
     true, 14},
    {"SuppressManID", "Skip checking manufacturer ID", DevicesPage, "All Operations",
     setting::DeviceSuppressManufacturerID,
     "Suppress the checking of Device ID.  This option should be used\nwith care. This option is "
     "not available on some devices, by request\nof the device manufacturer.",
     true, 8},
    {"SuppressDevID", "Skip checking of device ID", DevicesPage, "All Operations",
     setting::DeviceSuppressDeviceID,
     "Suppress the checking of Device ID.  From time to time, a device ID\ndoes not match the "
     "data sheet, but you need to program the device\nanyway.  This option should be used with "
     "care. This option is not\navailable on some devices, by request of the device "
     "manufacturer.",
     true, 7},
    {"SuppressDevSuccessful", "Skip \"operation successful\" dialog", DevicesPage, "All Operations",
     setting::DeviceSuppressSuccessfulMessage, "", true, 13},
    {"AllowUpdateBuffer", "Update buffer with partial data on cancelled read", DevicesPage,
     "Read Operation", setting::UserAbortAllowUpdateBuffer,
     "Normally, when you cancel a read operation, the partially-read\ndata from the device is "
     "thrown away.  Check this to place the\npartial data into the buffer.",
     true, 6},
    {"SuprressBlankcheck", "Skip Blank-Check device before programming", DevicesPage,
     "Program Operation", setting::DeviceSuppressBlankcheck,
     "Check this if you do not want to check\nthat the device is blank before programming.", true,
     4},
    {"AllowSkipBlankcheck", "Do not cancel program operation after cancelling blank-check",
     DevicesPage, "Program Operation", setting::UserAbortAllowSkipBlankChk,
     "If you check this, you will be able to cancel the blank-check\nbefore program without "
     "cancelling the program operation itself.",
     true, 5},
    {"SuppressVerify", "Skip verify after programming", DevicesPage, "Program Operation",
     setting::DeviceSuppressVerify,
     "This option suppresses verify after programming operation.  This can\nincrease "
     "programming throughput when programming large numbers of devices,\nat the expense of "
     "reliability - therefore, use with caution.",
     true, 9},
    {"SuppressPEConfirm", "Skip Program Confirmation Dialog (Also skips Erase confirmation)",
     DevicesPage, "Program Operation", setting::GlobalNoConfirm,
     "Normally, when programming or erasing a device, a dialog box is\ndisplayed that confirms "
     "the user's intention to program or erase\nthe device.  If checked, this option will "
     "suppress these dialogs,\nand cause programming or erasing to begin immediately.",
     true, 11},
    {"SuppressEraseBlankcheck", "Skip Blank-check after erase", DevicesPage, "Erase Operation",
     setting::DeviceSuppressEraseBlankcheck,
     "Check this if you do not want to verify\nthe device is blank after erasure.", true, 10},
    {"ProgDebug", "Programmer CPU Debugging windiow", DeveloperPage, "", setting::DebugFormEnable,
     "Enable the programmer debugger.", true, 12},
};

// Checks each place from 1 to the table size for exactly one box with that number. With as many
// places as boxes, this rules out both duplicates and gaps: two boxes numbered 3 would leave some
// other place with none and fail.
constexpr bool EachWrittenOnce() {
    const std::span<const SettingBox> boxes(Boxes);
    for (int place = 1; place <= static_cast<int>(boxes.size()); ++place) {
        if (std::count_if(boxes.begin(), boxes.end(),
                          [place](const SettingBox& box) { return box.written == place; }) != 1)
            return false;
    }
    return true;
}
// Runs at compile time, so a table edit that repeats or skips a written number stops the build.
static_assert(EachWrittenOnce(), "the Written numbers of the boxes run from 1, each once");

} // namespace

// The span views the static table directly, so it stays valid for the whole run.
std::span<const SettingBox> SettingBoxes() {
    return Boxes;
}

// Collects a pointer to each box of the static table, then sorts them by written number. Since the
// numbers are unique, the unstable std::sort still gives one fixed order: FileLoadConfirms,
// FileOpSuccessDialogs, UnixEOL and SuprressBlankcheck come first, and SuppressLoadfile comes
// last.
std::vector<const SettingBox*> SettingBoxesInWriteOrder() {
    std::vector<const SettingBox*> order;
    for (const SettingBox& box : Boxes)
        order.push_back(&box);
    std::sort(order.begin(), order.end(),
              [](const SettingBox* a, const SettingBox* b) { return a->written < b->written; });
    return order;
}

} // namespace zuv::ui
