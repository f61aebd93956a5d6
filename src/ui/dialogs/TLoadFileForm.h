#pragma once
// "Load File - options": an open dialog for the file and its type, then the file range and the
// buffer range (kept the same length), an optional clear of the buffer range, and the load
// through the chosen file type. Also reloads a recently used file and loads a dropped file.
// Made for one load and freed after.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/libraries/TBufferLoad.h"
#include "ui/dialogs/TFileOptionsForm.h"

class QCheckBox;

namespace zuv {
class TLibraryLogTap;
class TMRUFile;
} // namespace zuv

namespace zuv::ui {

class TLoadFileForm : public TFileOptionsForm {
    Q_OBJECT
public:
    explicit TLoadFileForm(QWidget* owner = nullptr);

    // All true only when the file type loaded the file.
    bool LoadWithDialog(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
                        uint32_t bufferEnd);
    bool LoadWithOptions(const std::string& fileName, uint32_t fileStart, uint32_t fileEnd,
                         uint32_t bufferStart, uint32_t bufferEnd);
    // The file, the type, the four fields and the clear flag become the newest recent file.
    void AddToRecentFiles(const std::string& typeName);
    bool Reload(const TMRUFile* recent);
    // A file dropped on the buffer editor: its type is asked for, its range cleared with 0.
    bool LoadDroppedFile(const std::string& fileName, uint32_t fileStart, uint32_t fileEnd,
                         uint32_t bufferStart, uint32_t bufferEnd);

    QCheckBox* ClearBuffer() const { return clearBuffer_; }
    // How the buffer editor's grids are repainted after a load, while it is visible.
    void SetRefreshGrids(std::function<void()> refresh) { refreshGrids_ = std::move(refresh); }

protected:
    // The load form opens in the middle of the screen.
    void PlaceFirst() override;

private:
    // Names the file and puts the ranges into the fields; false when there is no such file.
    bool PresentFile(const std::string& fileName, uint32_t fileStart, uint32_t fileEnd,
                     uint32_t bufferStart, uint32_t bufferEnd);
    // Success, or what the person must know of a load that did not take the whole file: bytes
    // the buffer's write window dropped, warnings the library logged; the log says the same.
    void ReportLoaded(const TLibraryLogTap& warnings);
    // The failure of the load of the file in the log and in a box.
    static void ReportFailure(const std::string& name, const std::string& reason);
    // Takes the entry off the recent files.
    void ForgetRecentFile(const TMRUFile* recent);
    // A file that is gone or no regular file: said and logged, before anything is cleared.
    static void RefuseFile(const std::string& name, const std::string& refusal);
    // Keeps the buffer range as long as the file range as either end moves.
    void RangeChanged(bool bufferEndMoved);
    // The clear, when checked, and the load, with the automatic checksum held off until both
    // are done. A load that fails gives the buffer back as it was before the clear.
    bool ClearAndLoad(TNFileType* type, uint8_t clearValue);
    // The load itself, inside ClearAndLoad.
    bool LoadWithType(TNFileType* type);
    // Gives the buffer back, if a load holds it; answers the failure's reason with what did not
    // reach the buffer and what could not be given back.
    std::string UndoLoad(std::string reason);
    // The list-choice dialog over the file-type names; null when nothing was chosen.
    TNFileType* ChooseFileType();
    // The low byte of the active device's erase value; 0xFF without a device.
    static uint8_t EraseByte();

    QCheckBox* clearBuffer_ = nullptr;
    bool rangeGuard_ = false;
    std::optional<TBufferLoad> load_;
    std::function<void()> refreshGrids_;
};

} // namespace zuv::ui
