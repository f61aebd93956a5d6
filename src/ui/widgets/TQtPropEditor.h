#pragma once
// A property's in-place editor as the property sees it, over a combo box or an edit field of
// the grid. Closing the editor destroys the control, unless the grid already took it with it.
#include <QPointer>
#include <QWidget>

#include "framework/libraries/TPropEditor.h"

namespace zuv::ui {

class TQtPropEditor : public TPropEditor {
public:
    explicit TQtPropEditor(QWidget* control) : control_(control) {}
    ~TQtPropEditor() override;
    TQtPropEditor(const TQtPropEditor&) = delete;
    TQtPropEditor& operator=(const TQtPropEditor&) = delete;

    std::string Text() const override;
    void SetFocus() override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

    QWidget* Control() const { return control_; }

private:
    QPointer<QWidget> control_;
};

} // namespace zuv::ui
