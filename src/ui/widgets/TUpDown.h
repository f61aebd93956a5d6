#pragma once
// A pair of arrow buttons that steps a number within a range and writes it into an attached
// edit field. The number is the field's text while that is a number (kept within the range),
// else the last number set. Changed follows every change of the field's text and every
// SetPosition, also one that leaves the text as it was.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zuv::ui {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit* associate, int min, int max, QWidget* owner);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMax(int max) { max_ = max; }
    int Position() const;
    // Within the range; rewrites the field.
    void SetPosition(int position);

signals:
    void Changed();

private:
    void Step(int delta);

    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    int min_;
    int max_;
    int position_;
};

} // namespace zuv::ui
