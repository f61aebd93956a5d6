#pragma once
// The dialogs that the program makes at start-up among its forms and keeps for the whole run,
// and the calls through which the main window and the buffer editor run them modally.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/mainwindow/TMainForm.h"

namespace zuv::ui {

class TFillForm;
class TSplitsForm;
class TSerializeForm;
class TConfigForm;
class TStringInputForm;
class TBufferSearchForm;
class TCopyBufferForm;

class TDialogForms {
public:
    // Makes the dialogs in their order among the forms; the copy dialog keeps its addresses
    // within the buffer end that the source answers (the main window's).
    explicit TDialogForms(std::function<uint32_t()> bufferEnd);
    ~TDialogForms();
    TDialogForms(const TDialogForms&) = delete;
    TDialogForms& operator=(const TDialogForms&) = delete;

    // The splits dialog for the main window; the fill, search and copy dialogs for the buffer
    // editor.
    std::optional<TSplitCounts> ChooseSplits(const TDevGeometry& geometry);
    std::optional<TBufferEditForm::TFill> RunFillDialog(std::optional<TAddressRange> preset);
    bool RunSearchDialog(std::optional<TAddressRange> preset);
    TBufferEditForm::TSearch SearchRequest() const;
    void SetSearchStart(uint32_t start);
    std::optional<TBufferEditForm::TCopy> RunCopyDialog(std::optional<TAddressRange> preset);

    TFillForm& Fill() const { return *fill_; }
    TSplitsForm& Splits() const { return *splits_; }
    TConfigForm& Config() const { return *config_; }
    TBufferSearchForm& BufferSearch() const { return *bufferSearch_; }
    TCopyBufferForm& CopyBuffer() const { return *copyBuffer_; }

private:
    std::unique_ptr<TFillForm> fill_;
    std::unique_ptr<TSplitsForm> splits_;
    std::unique_ptr<TSerializeForm> serialize_;
    std::unique_ptr<TConfigForm> config_;
    std::unique_ptr<TStringInputForm> stringInput_;
    std::unique_ptr<TBufferSearchForm> bufferSearch_;
    std::unique_ptr<TCopyBufferForm> copyBuffer_;
};

} // namespace zuv::ui
