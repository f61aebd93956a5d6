/*
 * Builds the up and down arrows beside a line edit and keeps the number in step with its text.
 * Step reads Position from the text and writes back through SetPosition. Typing in the field emits
 * Changed directly.
 */
#include "ui/widgets/TUpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace zuv::ui {

TUpDown::TUpDown(QLineEdit* associate, int min, int max, QWidget* owner)
    : QWidget(owner), associate_(associate), up_(new QToolButton(this)),
      down_(new QToolButton(this)), min_(min), max_(max), position_(min) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // The arrows are for the mouse; Tab goes to the field, where the number is typed.
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(associate_, &QLineEdit::textChanged, this, &TUpDown::Changed);
    const QRect field = associate_->geometry();
    setGeometry(field.right() + 1, field.top(), 16, field.height());
    // Both arrows share the field's height, and the lower one takes the odd pixel: a 21-pixel
    // field gives 10 and 11.
    up_->setGeometry(0, 0, 16, field.height() / 2);
    down_->setGeometry(0, field.height() / 2, 16, field.height() - field.height() / 2);
}

int TUpDown::Position() const {
    bool number = false;
    const int typed = associate_->text().toInt(&number);
    // A max below min counts as min, so std::clamp never gets an inverted range.
    return number ? std::clamp(typed, min_, std::max(min_, max_)) : position_;
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, std::max(min_, max_));
    const QString text = QString::number(position_);
    // Unchanged text fires no textChanged, so Changed is emitted here to keep one per call.
    if (associate_->text() == text)
        emit Changed();
    else
        associate_->setText(text);
}

void TUpDown::Step(int delta) {
    SetPosition(Position() + delta);
}

} // namespace zuv::ui
