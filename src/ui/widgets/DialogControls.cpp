/*
 * Builds dialog controls at places given for the default font, turned into the window's font by
 * PlaceInFont, then widened so that captions show whole. CaptionWidth measures a push button
 * through the style's content room and any other control through its size hint. WidenToCaption and
 * WidenToTitle only ever grow a control or window. GrowToWrappedText pushes down the siblings
 * below a wrapped label and grows its parent by the same amount. AddNotationExamples fills the
 * Examples group with fixed rows of notation and meaning.
 */
#include "ui/widgets/DialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The gap a push button's style leaves between its glyph and its caption.
constexpr int GlyphGap = 4;

// What the style needs around the label of a push button, at the button's present size: the
// room of the label is what it paints into, and that room grows with the button.
int ButtonCaptionWidth(const QPushButton& button) {
    // The style option is built at the button's present size, so the content rect below matches
    // what the button paints into.
    const QStyleOptionButton option = PushButtonOption(button);
    const int room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    // The ampersands are taken out before measuring.
    const QString caption = QString(button.text()).remove(u'&');
    int label = button.fontMetrics().horizontalAdvance(caption);
    // The glyph's width always counts, but the gap only when a caption follows it.
    if (!button.icon().isNull())
        label += button.iconSize().width() + (caption.isEmpty() ? 0 : GlyphGap);
    // The style's margins are the button width minus its content room; for example a button 80
    // wide with room 64 and a label of 50 needs 80 - 64 + 50 = 66.
    return button.width() - room + label;
}

} // namespace

QStyleOptionButton PushButtonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // Styles may leave extra margin for a default frame, so the option carries that feature
    // whenever the button can show it.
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

void WidenToTitle(QWidget& window) {
    const int needed = DialogUnits::TitleWidth(window);
    if (needed > window.width())
        window.resize(needed, window.height());
}

void GrowToWrappedText(QLabel& label) {
    // The height the text needs at the present width, less the present height; a 16-high label
    // that wraps to 32 gives 16.
    const int extra = label.heightForWidth(label.width()) - label.height();
    QWidget* parent = label.parentWidget();
    if (extra <= 0 || !parent)
        return;
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only controls wholly below the label move; those beside it stay put.
        if (sibling != &label && sibling->y() > label.geometry().bottom())
            sibling->move(sibling->x(), sibling->y() + extra);
    }
    label.resize(label.width(), label.height() + extra);
    const QSize grown(parent->width(), parent->height() + extra);
    // A parent with equal minimum and maximum sizes is fixed again, since a plain resize would be
    // held back by its limits.
    if (parent->minimumSize() == parent->maximumSize())
        parent->setFixedSize(grown);
    else
        parent->resize(grown);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*label, place);
    // Widening happens after placing, so the scaled place is the least width.
    WidenToCaption(*label);
    return label;
}

THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* edit = new THexEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setText(text);
    // No widening here: THexEdit sets its own minimum width for eight digits.
    PlaceInFont(*edit, place);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*button, place);
    WidenToCaption(*button);
    return button;
}

QGroupBox* AddNotationExamples(QWidget* parent, const QRect& place) {
    auto* group = new QGroupBox(QStringLiteral("Examples"), parent);
    group->setObjectName(QStringLiteral("GroupBox1"));
    PlaceInFont(*group, place);
    const struct {
        const char* example;
        const char* meaning;
    } rows[] = {
        {"'string' ", "ASCII string"},
        {"1234", "Hex 0x12  0x34"},
        {"'string'0D0A", "string w/newline"},
    };
    // Rows sit 18 apart in default-font pixels, so the three tops are 18, 36 and 54.
    int top = 18;
    for (const auto& row : rows) {
        PlaceInFont(*new QLabel(QString::fromLatin1(row.example), group), {10, top, 90, 16});
        PlaceInFont(*new QLabel(QString::fromLatin1(row.meaning), group), {105, top, 110, 16});
        top += 18;
    }
    return group;
}

} // namespace zuv::ui
