// The six levels of the device selection dialog: a click at one level selects its item in the
// tree and cascades to the first item of every finer level; the edits highlight the first item
// that begins with their text and, after a letter or digit key, complete it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "framework/devices/TDeviceChoice.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/devselect/TTypeAheadEdit.h"
#include "ui/widgets/TRadioGroup.h"

namespace zuv::ui {

namespace {

// Sets a re-entry guard for its lifetime and restores the value it had.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~TFlagGuard() { flag_ = saved_; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
    bool saved_;
};

// Highlights a row from the program; no click follows. -1 clears the highlight.
void SelectRow(QListWidget& list, int row) {
    const QSignalBlocker blocker(list);
    list.setCurrentRow(row < list.count() ? row : -1);
    if (list.currentRow() < 0)
        list.clearSelection();
}

void SelectFirst(QListWidget& list) {
    SelectRow(list, 0);
}

bool HasSelection(const QListWidget& list) {
    return list.currentRow() >= 0;
}

QString SelectedText(const QListWidget& list) {
    return HasSelection(list) ? list.currentItem()->text() : QString();
}

// The list items sorted as text, not case-sensitive.
QStringList SortedItems(const TDeviceList::StringList& strings) {
    QStringList items;
    for (const std::string& text : strings)
        items << QString::fromStdString(text);
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return items;
}

QStringList ItemsOf(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// Refills the list when the tree changed its level; a refill drops the highlight.
void ShowStrings(QListWidget& list, const TDeviceList::StringList& strings) {
    const QStringList items = SortedItems(strings);
    if (items == ItemsOf(list))
        return;
    const QSignalBlocker blocker(list);
    list.clear();
    list.addItems(items);
}

int FindExact(const QListWidget& list, const QString& text) {
    for (int i = 0; i < list.count(); ++i) {
        if (QString::compare(list.item(i)->text(), text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IsAlnum(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

void TDevSelectForm::ConnectLevels() {
    connect(deviceTypes_, &TRadioGroup::Clicked, this, &TDevSelectForm::DeviceTypesClick);
    const std::pair<QListWidget*, void (TDevSelectForm::*)()> clicks[] = {
        {manuListBox_, &TDevSelectForm::ManuListBoxClick},
        {deviceListBox_, &TDevSelectForm::DeviceListBoxClick},
        {packages_, &TDevSelectForm::PackagesClick},
        {pincounts_, &TDevSelectForm::PincountsClick},
        {widths_, &TDevSelectForm::WidthsClick}};
    for (const auto& [list, click] : clicks) {
        connect(list, &QListWidget::itemClicked, this, click);
        // Moving through a list with the keys clicks each item it lands on; a mouse press
        // clicks once, when it is released.
        connect(list, &QListWidget::currentRowChanged, this, [this, click = click] {
            if (QApplication::mouseButtons() == Qt::NoButton)
                (this->*click)();
        });
    }
    for (QListWidget* list : {deviceListBox_, packages_, pincounts_, widths_})
        connect(list, &QListWidget::itemDoubleClicked, this, &TDevSelectForm::ItemDblClick);
    for (TTypeAheadEdit* edit : {manufacturer_, device_, package_, pincount_, widthBox_})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { ApplyEditRule(*edit); });
}

// ---- keys ----

bool TDevSelectForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        FormKeyPress(key->text(), key->key());
        if (watched == manufacturer_)
            MoveHighlight(*manuListBox_, key->key());
        else if (watched == device_)
            MoveHighlight(*deviceListBox_, key->key());
    }
    return QDialog::eventFilter(watched, event);
}

// Delete carries a character here, but like the arrows it types nothing: it leaves the flag.
void TDevSelectForm::FormKeyPress(const QString& text, int key) {
    if (key == Qt::Key_Backspace)
        keyWasAlnum_ = false;
    else if (!text.isEmpty() && key != Qt::Key_Delete)
        keyWasAlnum_ = IsAlnum(text.front());
}

// Up and Down in an edit move the list's highlight only; the tree and the edit keep their values.
void TDevSelectForm::MoveHighlight(QListWidget& list, int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    const int row = list.currentRow();
    if (row >= 0 && key == Qt::Key_Down && row + 1 < list.count())
        SelectRow(list, row + 1);
    else if (row > 0 && key == Qt::Key_Up)
        SelectRow(list, row - 1);
    if (!HasSelection(list))
        SelectFirst(list);
}

// ---- clicks ----

void TDevSelectForm::DeviceTypesClick() {
    if (deviceTypes_->ItemIndex() >= 0) {
        const QString remembered = manufacturer_->text();
        SelectInTree(&TDeviceList::SelectType, deviceTypes_->Items()[deviceTypes_->ItemIndex()]);
        const int row = FindExact(*manuListBox_, remembered);
        SelectRow(*manuListBox_, std::max(row, 0));
        if (manuListBox_->count() == 0)
            WriteEdit(*manufacturer_, {});
    }
    // The finer levels all start again from their first items.
    ManuListBoxClick();
}

void TDevSelectForm::ManuListBoxClick() {
    if (inManuClick_ || !HasSelection(*manuListBox_))
        return;
    const QString name = SelectedText(*manuListBox_);
    SelectInTree(&TDeviceList::SelectManufacturer, name);
    SelectFirst(*deviceListBox_);
    DeviceListBoxClick();
    const TFlagGuard guard(inManuClick_);
    WriteEdit(*manufacturer_, name);
}

void TDevSelectForm::DeviceListBoxClick() {
    if (!HasSelection(*deviceListBox_))
        return;
    const TFlagGuard guard(inDeviceClick_);
    const QString name = SelectedText(*deviceListBox_);
    WriteEdit(*device_, name);
    SelectInTree(&TDeviceList::SelectDevice, name);
    packages_->setEnabled(true);
    SelectFirst(*packages_);
    PackagesClick();
}

void TDevSelectForm::PackagesClick() {
    if (HasSelection(*packages_)) {
        const QString name = SelectedText(*packages_);
        SelectInTree(&TDeviceList::SelectPackage, name);
        WriteEdit(*package_, name);
    }
    pincounts_->setEnabled(true);
    SelectFirst(*pincounts_);
    PincountsClick();
}

void TDevSelectForm::PincountsClick() {
    if (HasSelection(*pincounts_)) {
        const QString name = SelectedText(*pincounts_);
        SelectInTree(&TDeviceList::SelectPincount, name);
        WriteEdit(*pincount_, name);
    }
    SelectFirst(*widths_);
    WidthsClick();
}

void TDevSelectForm::WidthsClick() {
    if (!HasSelection(*widths_))
        return;
    const QString name = SelectedText(*widths_);
    WriteEdit(*widthBox_, name);
    SelectInTree(&TDeviceList::SelectWidth, name);
    ShowDebugInfo();
}

void TDevSelectForm::ItemDblClick() {
    // The width list is not consulted: its first item is always chosen with the pin count.
    for (const QListWidget* list : {manuListBox_, deviceListBox_, packages_, pincounts_}) {
        if (!HasSelection(*list))
            return;
    }
    CloseWithOK();
}

// ---- typing ----

void TDevSelectForm::ManufacturerChange() {
    if (manufacturer_->text().isEmpty()) {
        SelectRow(*manuListBox_, -1);
        return;
    }
    const int row = MatchingRow(*manufacturer_, *manuListBox_);
    if (row < 0)
        return;
    SelectRow(*manuListBox_, row);
    if (!keyWasAlnum_)
        return;
    Complete(*manufacturer_, manuListBox_->item(row)->text(), manufacturer_->text().size());
    if (inManuClick_)
        return;
    ManuListBoxClick();
    SelectFirst(*deviceListBox_);
    DeviceListBoxClick();
}

void TDevSelectForm::DeviceChange() {
    if (inDeviceChange_)
        return;
    const int row = MatchingRow(*device_, *deviceListBox_);
    if (row < 0)
        return;
    SelectRow(*deviceListBox_, row);
    if (!keyWasAlnum_)
        return;
    const TFlagGuard guard(inDeviceChange_);
    Complete(*device_, deviceListBox_->item(row)->text(), device_->text().size());
    if (!inDeviceClick_)
        DeviceListBoxClick();
}

void TDevSelectForm::PlainEditChange(TTypeAheadEdit& edit, QListWidget& list) {
    const int row = MatchingRow(edit, list);
    if (row < 0)
        return;
    SelectRow(list, row);
    if (keyWasAlnum_)
        Complete(edit, list.item(row)->text(), edit.text().size());
}

// The first item whose beginning equals the edit's text, not case-sensitive; -1 for none.
int TDevSelectForm::MatchingRow(const QLineEdit& edit, const QListWidget& list) const {
    const QString typed = edit.text();
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text().startsWith(typed, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void TDevSelectForm::ApplyEditRule(TTypeAheadEdit& edit) {
    if (&edit == manufacturer_) {
        ManufacturerChange();
        return;
    }
    if (&edit == device_) {
        DeviceChange();
        return;
    }
    const std::pair<const TTypeAheadEdit*, QListWidget*> plain[] = {
        {package_, packages_}, {pincount_, pincounts_}, {widthBox_, widths_}};
    for (const auto& [plainEdit, list] : plain) {
        if (&edit == plainEdit)
            PlainEditChange(edit, *list);
    }
}

// Writes the whole item and selects the completed tail, so further typing replaces it.
void TDevSelectForm::Complete(TTypeAheadEdit& edit, const QString& item, qsizetype typed) {
    edit.Complete(item, static_cast<int>(typed), static_cast<int>(item.size() - typed));
}

// A text written from the program applies the edit's rule when it changes the text.
void TDevSelectForm::WriteEdit(QLineEdit& edit, const QString& text) {
    edit.setText(text);
}

// Applies the edit's rule also when the text stays as it was.
void TDevSelectForm::WriteEditAndApply(TTypeAheadEdit& edit, const QString& text) {
    if (edit.text() != text)
        edit.setText(text);
    else
        ApplyEditRule(edit);
}

// ---- the tree behind the lists ----

void TDevSelectForm::SelectInTree(TreeSelect select, const QString& name) {
    if (devList_)
        (devList_.get()->*select)(name.toStdString());
    SyncLists();
}

void TDevSelectForm::SyncLists() {
    QStringList types;
    for (const std::string& type : typeStrings_)
        types << QString::fromStdString(type);
    if (types != deviceTypes_->Items())
        deviceTypes_->SetItems(types);
    ShowStrings(*manuListBox_, manufacturerStrings_);
    ShowStrings(*deviceListBox_, deviceStrings_);
    ShowStrings(*packages_, packageStrings_);
    ShowStrings(*pincounts_, pincountStrings_);
    ShowStrings(*widths_, widthStrings_);
}

// A change of the chosen type applies the type click.
void TDevSelectForm::SelectTypeIndex(int index) {
    if (index == deviceTypes_->ItemIndex())
        return;
    deviceTypes_->SetItemIndex(index);
    DeviceTypesClick();
}

TDeviceRec* TDevSelectForm::SelectedLeaf() const {
    if (!devList_)
        return nullptr;
    return devList_->FindDevice(devList_->GetDevice(), devList_->GetManufacturer(),
                                devList_->GetPackage(), DecimalOrZero(devList_->GetPincount()),
                                DecimalOrZero(devList_->GetWidth()));
}

} // namespace zuv::ui
