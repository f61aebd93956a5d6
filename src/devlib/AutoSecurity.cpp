/*
 * Holds the Auto Secure flag and offers it to the main program as one extra function record.
 * GetNextMiscFunct gives the record once after ResetMiscFunct, and only while the selected row is
 * the device named kC9AName. MiscFunctDispatch opens the dialog for that record's id. Both run
 * their work inside Guarded.
 */
#include "devlib/AutoSecurity.h"

#include <QApplication>
#include <string>

#include "devlib/DevRec.h"
#include "devlib/Framewk.h"
#include "devlib/TAutoSecF.h"
#include "zuv/DeviceLibrary.h"
#include "zuv/Guard.h"
#include "zuv/RecordField.h"

namespace zuv::devlib {

namespace {

// The id that the record carries and that MiscFunctDispatch compares against.
constexpr int32_t kAutoSecurityId = 1;

MiscFunctRecord MakeAutoSecurityRecord() {
    MiscFunctRecord record{};
    record.RecType = ZUV_MISCREC_TYPE_HINTED;
    zuv::SetRecordField(record.FunctionName, "Auto Security");
    record.NumGlyphs = 0;
    record.FunctionID = kAutoSecurityId;
    zuv::SetRecordField(record.FunctionHint, "Setting of the auto security option");
    return record;
}

// Built once, so GetNextMiscFunct can return a lasting address.
const MiscFunctRecord AutoSecurityRecord = MakeAutoSecurityRecord();
bool AutoSecure = false;
// 0 until the record has been offered since the last reset, 1 after that.
int32_t MiscCursor = 0;

void ShowAutoSecureDialog() {
    // Only a program with a user interface can show the dialog.
    if (!QApplication::instance())
        return;
    TAutoSecF dialog(QApplication::activeWindow());
    dialog.exec();
}

} // namespace

bool AutoSecureEnabled() {
    return AutoSecure;
}

void SetAutoSecure(bool on) {
    AutoSecure = on;
}

} // namespace zuv::devlib

using namespace zuv::devlib;
using zuv::Guarded;

void ResetMiscFunct() {
    MiscCursor = 0;
}

const MiscFunctRecord* GetNextMiscFunct() {
    if (MiscCursor != 0)
        return nullptr;
    // The cursor moves before the device test, so a second call gives nullptr and ends the list,
    // whichever device is selected.
    MiscCursor = 1;
    return Guarded(nullptr, [] {
        return IsDeviceNamed(SelectedRow(), kC9AName) ? &AutoSecurityRecord : nullptr;
    });
}

int32_t MiscFunctDispatch(int32_t functionId) {
    Guarded([&] {
        // With no device selected, nothing happens and 0 is still returned.
        if (SelectedRow() < 0)
            return;
        if (functionId == kAutoSecurityId)
            ShowAutoSecureDialog();
        else
            FrameworkLog("Call to MiscFunctDispatch with an invalid tag number of " +
                             std::to_string(functionId),
                         LogSevere);
    });
    return 0;
}
