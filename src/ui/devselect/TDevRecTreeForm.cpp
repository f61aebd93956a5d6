/*
 * Shows a device tree as a collapsible outline in a dialog. ShowTree empties the widget, then
 * passes the root's FillTreeNodes a callback that makes one item per node's text and returns it as
 * an untyped handle. That handle comes back as the parent for the node's children. Expand and
 * Collapse act on the whole outline.
 */
#include "ui/devselect/TDevRecTreeForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/devices/TDeviceRec.h"
#include "ui/widgets/DialogUnits.h"

namespace zuv::ui {

namespace {

QPushButton* AddButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Off, so Enter does not press whichever button holds the focus.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

TDevRecTreeForm::TDevRecTreeForm(QWidget* owner)
    : QDialog(owner), devRecTree_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("DevRecTreeForm"));
    setWindowTitle(QStringLiteral("DevRecTreeForm"));
    SizeInFont(*this, {520, 420});
    devRecTree_->setObjectName(QStringLiteral("DevRecTree"));
    devRecTree_->setHeaderHidden(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(devRecTree_, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    connect(AddButton(this, row, "BitBtn2", QStringLiteral("Expand")), &QPushButton::clicked,
            devRecTree_, &QTreeWidget::expandAll);
    // Esc collapses the tree rather than closing the window.
    auto* collapse = AddButton(this, row, "BitBtn3", QStringLiteral("Collapse"));
    collapse->setShortcut(Qt::Key_Escape);
    connect(collapse, &QPushButton::clicked, devRecTree_, &QTreeWidget::collapseAll);
    row->addStretch(1);
    // Close accepts, so exec returns Accepted.
    connect(AddButton(this, row, "BitBtn1", QStringLiteral("Close")), &QPushButton::clicked, this,
            &QDialog::accept);
}

void TDevRecTreeForm::ShowTree(const TDeviceRec& root) {
    // Emptied first, so a second call replaces the outline rather than adding to it.
    devRecTree_->clear();
    root.FillTreeNodes(
        [this](void* parent, const std::string& text) -> void* {
            const QStringList columns{QString::fromStdString(text)};
            // A null parent makes a top-level item; otherwise the parent is an item this callback
            // returned earlier.
            if (parent)
                return new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(parent), columns);
            return new QTreeWidgetItem(devRecTree_, columns);
        },
        nullptr);
}

} // namespace zuv::ui
