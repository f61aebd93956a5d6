#include "ui/widgets/DialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The gap a push button's style leaves between its glyph and its caption.
constexpr int GlyphGap = 4;

// What the style needs around the label of a push button, at the button's present size: the
// room of the label is what it paints into, and that room grows with the button.
int ButtonCaptionWidth(const QPushButton& button) {
    const QStyleOptionButton option = PushButtonOption(button);
    const int room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    const QString caption = QString(button.text()).remove(u'&');
    int label = button.fontMetrics().horizontalAdvance(caption);
    if (!button.icon().isNull())
        label += button.iconSize().width() + (caption.isEmpty() ? 0 : GlyphGap);
    return button.width() - room + label;
}

} // namespace

QStyleOptionButton PushButtonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.autoDefault() || button.isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return option;
}

int CaptionWidth(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonCaptionWidth(*button);
    return control.sizeHint().width();
}

void WidenToCaption(QWidget& control) {
    const int needed = CaptionWidth(control);
    if (needed > control.width())
        control.resize(needed, control.height());
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    WidenToCaption(*label);
    return label;
}

THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* edit = new THexEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setText(text);
    edit->setGeometry(place);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    WidenToCaption(*button);
    return button;
}

QGroupBox* AddNotationExamples(QWidget* parent, const QRect& place) {
    auto* group = new QGroupBox(QStringLiteral("Examples"), parent);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(place);
    const struct {
        const char* example;
        const char* meaning;
    } rows[] = {
        {"'string' ", "ASCII string"},
        {"1234", "Hex 0x12  0x34"},
        {"'string'0D0A", "string w/newline"},
    };
    int top = 18;
    for (const auto& row : rows) {
        (new QLabel(QString::fromLatin1(row.example), group))->setGeometry(10, top, 90, 16);
        (new QLabel(QString::fromLatin1(row.meaning), group))->setGeometry(105, top, 110, 16);
        top += 18;
    }
    return group;
}

} // namespace zuv::ui
