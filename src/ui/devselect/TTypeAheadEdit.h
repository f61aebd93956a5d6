#pragma once
// An edit whose completion can select the completed tail while a typed key is being handled:
// the edit itself moves the cursor after such a key, so the selection is made again afterwards.
#include <QLineEdit>

namespace zuv::ui {

class TTypeAheadEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Writes the text and selects length characters from start, ready to be typed over.
    void Complete(const QString& text, int start, int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool inKeyPress_ = false;
    int pendingStart_ = -1;
    int pendingLength_ = 0;
};

} // namespace zuv::ui
