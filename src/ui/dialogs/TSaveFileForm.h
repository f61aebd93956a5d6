#pragma once
// "Save File - options": a save dialog for the file and its type, then the file range and the
// buffer range, then the save through the chosen file type. Made for one save and freed after.
#include <cstdint>
#include <string>

#include "ui/dialogs/TFileOptionsForm.h"

namespace zuv::ui {

class TSaveFileForm : public TFileOptionsForm {
    Q_OBJECT
public:
    explicit TSaveFileForm(QWidget* owner = nullptr);

    // All true only when the file type saved the file.
    bool SaveWithDialog(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
                        uint32_t bufferEnd);
    bool SaveWithOptions(const std::string& fileName, uint32_t fileStart, uint32_t fileEnd,
                         uint32_t bufferStart, uint32_t bufferEnd);
    bool SaveWithType(TNFileType* type);
    // Keeps the value as MostRecentlyUsed.SaveFileName, the earlier ones as SaveFileName1..10.
    void RememberSaveName(const std::string& value);
};

} // namespace zuv::ui
