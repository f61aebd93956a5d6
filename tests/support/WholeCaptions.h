#pragma once
// What a person sees of a window's controls in the font the window actually uses: every caption,
// glyph, list item and group title whole, every hexadecimal field wide enough for eight digits,
// no control over another or past its parent's edge. The answer names each control that fails.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QWidget>

#include "ui/widgets/DialogControls.h"

namespace zuv::test {

namespace whole_captions {

inline QString NameOf(const QWidget& control) {
    const QString name = control.objectName();
    return QString::fromLatin1(control.metaObject()->className()) + " " +
           (name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

// The room a push button's style leaves for its label, against the icon, the gap the style puts
// after it and the caption as the button's font measures it.
inline QString ButtonProblem(const QPushButton& button) {
    const QStyleOptionButton option = ui::PushButtonOption(button);
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QString shown = QString(button.text()).remove(u'&');
    int needed = button.fontMetrics().horizontalAdvance(shown);
    if (!button.icon().isNull())
        needed += button.iconSize().width() + (shown.isEmpty() ? 0 : 4);
    if (needed > room.width())
        return QStringLiteral("caption and glyph need %1 pixels, the button leaves %2")
            .arg(needed)
            .arg(room.width());
    return {};
}

inline QString LabelProblem(const QLabel& label) {
    if (label.text().isEmpty())
        return {};
    if (label.wordWrap()) {
        if (label.heightForWidth(label.width()) > label.height())
            return QStringLiteral("wrapped text needs %1 pixels of height, has %2")
                .arg(label.heightForWidth(label.width()))
                .arg(label.height());
        return {};
    }
    if (label.sizeHint().width() > label.width())
        return QStringLiteral("text needs %1 pixels, has %2")
            .arg(label.sizeHint().width())
            .arg(label.width());
    return {};
}

inline QString ListProblem(const QListView& list) {
    if (list.viewMode() != QListView::ListMode || !list.model() || list.model()->rowCount() == 0)
        return {};
    const int widest = list.sizeHintForColumn(0);
    if (widest > list.viewport()->width())
        return QStringLiteral("widest item needs %1 pixels, the list shows %2")
            .arg(widest)
            .arg(list.viewport()->width());
    return {};
}

inline QString WidthProblem(const QWidget& control, int needed, const char* what) {
    if (needed > control.width())
        return QStringLiteral("%1 needs %2 pixels, has %3")
            .arg(what)
            .arg(needed)
            .arg(control.width());
    return {};
}

// The line a field's style leaves for its text, less the blank the field keeps on either side,
// against eight of the widest digit and the cursor behind them.
inline QString HexFieldProblem(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.state |= QStyle::State_Sunken;
    const QRect room = field.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                           .marginsRemoved(field.textMargins());
    const int line = room.width() - 2 * 2;
    const int needed = field.fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")) + 1;
    if (needed > line)
        return QStringLiteral("eight digits and the cursor need %1 pixels, the field shows %2")
            .arg(needed)
            .arg(line);
    return {};
}

// What the control clips, or an empty text.
inline QString ControlProblem(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonProblem(*button);
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return WidthProblem(control, control.sizeHint().width(), "caption");
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelProblem(*label);
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return group->title().isEmpty()
                   ? QString()
                   : WidthProblem(control, group->minimumSizeHint().width(), "title");
    if (const auto* list = qobject_cast<const QListView*>(&control))
        return ListProblem(*list);
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->count() == 0
                   ? QString()
                   : WidthProblem(control, combo->sizeHint().width(), "widest item");
    if (control.inherits("zuv::ui::THexEdit"))
        return HexFieldProblem(static_cast<const QLineEdit&>(control));
    return {};
}

// A title bar shows the caption in the window manager's title font, which is no larger than the
// window's font made bold, beside the window's glyph and its buttons: five lines of that font.
inline QString TitleProblem(const QWidget& window) {
    if (window.windowTitle().isEmpty() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    QFont title = window.font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return WidthProblem(window,
                        metrics.horizontalAdvance(window.windowTitle()) + 5 * metrics.height(),
                        "the title bar");
}

inline bool Checked(const QWidget& control) {
    return qobject_cast<const QAbstractButton*>(&control) ||
           qobject_cast<const QLabel*>(&control) || qobject_cast<const QGroupBox*>(&control) ||
           qobject_cast<const QListView*>(&control) || qobject_cast<const QComboBox*>(&control) ||
           control.inherits("zuv::ui::THexEdit");
}

// Controls a view or a scroll area holds in its viewport may lie past its edge: they scroll.
inline bool InsideScrolledArea(const QWidget& control) {
    for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->objectName() == QLatin1String("qt_scrollarea_viewport"))
            return true;
    }
    return false;
}

inline void CheckShownControls(QWidget& window, QStringList& problems) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->isWindow() || !Checked(*control) ||
            InsideScrolledArea(*control))
            continue;
        const QString problem = ControlProblem(*control);
        if (!problem.isEmpty())
            problems << NameOf(*control) + " \"" + control->property("text").toString() +
                            "\": " + problem;
        const QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            problems << NameOf(*control) + " reaches past the edge of " + NameOf(*parent);
    }
    for (QWidget* parent : window.findChildren<QWidget*>()) {
        // A tab widget's bar stands on the frame of its pages by the style's overlap, which
        // grows with the screen's dots per inch.
        if (InsideScrolledArea(*parent) || qobject_cast<const QTabWidget*>(parent))
            continue;
        const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (!controls[i]->isVisibleTo(&window) || !controls[j]->isVisibleTo(&window) ||
                    controls[i]->isWindow() || controls[j]->isWindow())
                    continue;
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    problems << NameOf(*controls[i]) + " lies over " + NameOf(*controls[j]);
            }
        }
    }
}

} // namespace whole_captions

// Shows the window and answers what it clips, its caption among them; every page of its tab widgets
// is looked at.
inline QStringList ClippedControls(QWidget& window) {
    window.show();
    QStringList problems;
    const QString title = whole_captions::TitleProblem(window);
    if (!title.isEmpty())
        problems << whole_captions::NameOf(window) + " \"" + window.windowTitle() + "\": " + title;
    whole_captions::CheckShownControls(window, problems);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabVisible(page))
                continue;
            tabs->setCurrentIndex(page);
            whole_captions::CheckShownControls(*tabs->widget(page), problems);
        }
        tabs->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace zuv::test
