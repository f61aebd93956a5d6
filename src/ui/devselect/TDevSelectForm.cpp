#include "ui/devselect/TDevSelectForm.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "framework/devices/TDeviceChoice.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "ui/app/TApplication.h"
#include "ui/app/TExeVersion.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TTypeAheadEdit.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/TBusyCursor.h"
#include "ui/widgets/TRadioGroup.h"

namespace zuv::ui {

namespace {

constexpr int TypesManDevPanelWidth = 553;
constexpr int DebugPanelPanelWidth = 256;
constexpr int DeviceTypesWidth = 512;
constexpr int ManDevPanelHeight = 300;
// The columns of the levels: a caption, for two of them an edit, and a list, side by side.
constexpr int ColumnGap = 8;
constexpr int CaptionHeight = 34;
constexpr int EditTop = 36;
constexpr int EditHeight = 24;
constexpr int ListBottom = 250;
// No column grows past this for a long name; the list scrolls sideways beyond it.
constexpr int MaxColumnWidth = 320;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 28;
// The tree's depth of each listed level: root, type, manufacturer, device, package, pins, width.
constexpr int ManufacturerDepth = 2;
constexpr int FontPixels = 14;
constexpr int TypesFontPixels = 13;
constexpr int MaxTypeColumns = 16;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QFont PixelFont(const QFont& base, int pixels) {
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

std::string ElapsedText(std::chrono::steady_clock::duration elapsed) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// The edit's text as a whole decimal number, 0 when it is not one.
int32_t NumberIn(const QLineEdit& edit) {
    return DecimalOrZero(edit.text().toStdString());
}

} // namespace

TDevSelectForm::TDevSelectForm(Peers peers, QWidget* owner) : QDialog(owner), peers_(peers) {
    setObjectName(QStringLiteral("DevSelectForm"));
    setWindowTitle(QStringLiteral("Device Selection"));
    setFont(PixelFont(font(), FontPixels));
    BuildForm();
    ConnectLevels();
    // The form previews every key before the focused control sees it.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    LayOutTypes();
    SizeDialog();
}

TDevSelectForm::~TDevSelectForm() = default;

// ---- the form ----

void TDevSelectForm::BuildForm() {
    typesManDevPanel_ = new QWidget(this);
    typesManDevPanel_->setObjectName(QStringLiteral("TypesManDevPanel"));
    typesPanel_ = new QWidget(typesManDevPanel_);
    typesPanel_->setObjectName(QStringLiteral("TypesPanel"));
    deviceTypes_ = new TRadioGroup(QStringLiteral("Device Types"), typesPanel_);
    deviceTypes_->setObjectName(QStringLiteral("DeviceTypes"));
    deviceTypes_->setFont(PixelFont(font(), TypesFontPixels));
    deviceTypes_->setGeometry((TypesManDevPanelWidth - DeviceTypesWidth) / 2, 10, DeviceTypesWidth,
                              40);
    manDevPanel_ = BuildManDevPanel(typesManDevPanel_);
    debugPanelPanel_ = BuildDebugPanel(this);
}

QWidget* TDevSelectForm::BuildManDevPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("ManDevPanel"));
    panel->resize(TypesManDevPanelWidth, ManDevPanelHeight);
    manufacturer_ = AddEdit(panel, "Manufacturer", {});
    manuListBox_ = AddList(panel, "ManuListBox", {});
    device_ = AddEdit(panel, "Device", {});
    deviceListBox_ = AddList(panel, "DeviceListBox", {});
    packages_ = AddList(panel, "Packages", {});
    pincounts_ = AddList(panel, "Pincounts", {});
    widths_ = AddList(panel, "Widths", {});
    columns_ = {
        {AddLabel(panel, "ManufacturerLabel", QStringLiteral("Manufacturer"), {}), manufacturer_,
         manuListBox_, 140},
        {AddLabel(panel, "DeviceLabel", QStringLiteral("Device"), {}), device_, deviceListBox_,
         140},
        {AddLabel(panel, "PackageLabel", QStringLiteral("Package"), {}), nullptr, packages_, 80},
        {AddLabel(panel, "PincountLabel", QStringLiteral("Pincount"), {}), nullptr, pincounts_, 64},
        {AddLabel(panel, "WidthLabel", QStringLiteral("Data Width(bits)"), {}), nullptr, widths_,
         81},
    };
    // Package, pin count and width are typed nowhere; their edits only hold the choice.
    package_ = AddEdit(panel, "Package", {});
    pincount_ = AddEdit(panel, "Pincount", {});
    widthBox_ = AddEdit(panel, "WidthBox", {});
    for (QLineEdit* hidden : {package_, pincount_, widthBox_})
        hidden->hide();

    const int buttonTop = ManDevPanelHeight - 38;
    auto* rescan = AddButton(panel, "RescanBtn", QStringLiteral("&Rescan"),
                             {ColumnGap, buttonTop, ButtonWidth, ButtonHeight});
    connect(rescan, &QPushButton::clicked, this, &TDevSelectForm::RescanBtnClick);
    okBtn_ =
        AddButton(panel, "OKBtn", QStringLiteral("OK"), {0, buttonTop, ButtonWidth, ButtonHeight});
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &TDevSelectForm::CloseWithOK);
    cancelBtn_ = AddButton(panel, "CancelBtn", QStringLiteral("Cancel"),
                           {0, buttonTop, ButtonWidth, ButtonHeight});
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

// Each level's column is as wide as it is stored, or as its longest name anywhere in the tree
// needs in the lists' font (up to a bound); the columns stand side by side from the left, OK and
// Cancel end under the last, and the panels widen with them.
void TDevSelectForm::LayOutColumns() {
    const std::vector<int> widest = WidestNames();
    int left = ColumnGap;
    for (size_t level = 0; level < columns_.size(); ++level) {
        const TLevelColumn& column = columns_[level];
        const size_t depth = ManufacturerDepth + level;
        const int needed = depth < widest.size() ? ListWidthFor(*column.List, widest[depth]) : 0;
        const int width = std::max(column.StoredWidth, std::min(needed, MaxColumnWidth));
        column.Caption->setGeometry(left, 0, width, CaptionHeight);
        // A list below an edit starts 4 pixels under it, else where the edit would be.
        const int listTop = column.Edit ? EditTop + EditHeight + 4 : EditTop;
        if (column.Edit)
            column.Edit->setGeometry(left, EditTop, width, EditHeight);
        column.List->setGeometry(left, listTop, width, ListBottom - listTop);
        left += width + ColumnGap;
    }
    const int panelWidth = std::max(TypesManDevPanelWidth, left);
    const int right = panelWidth - ColumnGap;
    cancelBtn_->move(right - cancelBtn_->width(), cancelBtn_->y());
    okBtn_->move(cancelBtn_->x() - ColumnGap - okBtn_->width(), okBtn_->y());
    manDevPanel_->resize(panelWidth, ManDevPanelHeight);
}

// The widest name at each depth of the tree, in the lists' font.
std::vector<int> TDevSelectForm::WidestNames() const {
    std::vector<int> widest;
    if (!devList_)
        return widest;
    const QFontMetrics metrics(manuListBox_->font());
    const std::function<void(const TDeviceRec&, size_t)> walk = [&](const TDeviceRec& node,
                                                                    size_t depth) {
        if (widest.size() <= depth)
            widest.resize(depth + 1, 0);
        widest[depth] =
            std::max(widest[depth], metrics.horizontalAdvance(QString::fromStdString(node.Name())));
        for (int i = 0; i < node.ChildCount(); ++i)
            walk(*node.Child(i), depth + 1);
    };
    walk(devList_->Root(), 0);
    return widest;
}

// A list that shows a name of that width whole: the item's margins, the frame and room for the
// vertical scroll bar.
int TDevSelectForm::ListWidthFor(const QListWidget& list, int nameWidth) {
    const QStyle* style = list.style();
    const int itemMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return nameWidth + 2 * itemMargin + 2 * list.frameWidth() +
           style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

QWidget* TDevSelectForm::BuildDebugPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("DebugPanelPanel"));
    panel->resize(DebugPanelPanelWidth, ManDevPanelHeight);
    auto* group = new QGroupBox(QStringLiteral("Debug"), panel);
    group->setObjectName(QStringLiteral("DebugPanel"));
    group->setGeometry(4, 4, DebugPanelPanelWidth - 12, 286);
    const auto row = [group, this](const char* labelName, const QString& caption,
                                   const char* editName, int top) {
        AddLabel(group, labelName, caption, {8, top, 70, 24});
        QLineEdit* edit = AddEdit(group, editName, {80, top, 152, 24});
        edit->setReadOnly(true);
        return edit;
    };
    aliasEdit_ = row("AliasLabel", QStringLiteral("Alias"), "AliasEdit", 24);
    adapterEdit_ = row("AdapterLabel", QStringLiteral("Adapter"), "AdapterEdit", 54);
    famModEdit_ = row("FamModLabel", QStringLiteral("Fam Mod"), "FamModEdit", 84);
    algFileEdit_ = row("AlgFileLabel", QStringLiteral("Alg File"), "AlgFileEdit", 114);
    row("AlgVerLabel", QStringLiteral("Alg Ver"), "AlgVerEdit", 144);
    AddLabel(group, "DevCount", QStringLiteral("Device Count"), {8, 174, 224, 24});
    auto* tree = AddButton(group, "DbgDevTree", QStringLiteral("Device Tree"), {8, 206, 110, 28});
    connect(tree, &QPushButton::clicked, this, &TDevSelectForm::DbgDevTreeClick);
    // The two checks were never more than buttons.
    AddButton(group, "BitBtn1", QStringLiteral("CheckDeleted"), {122, 206, 110, 28});
    AddButton(group, "BitBtn2", QStringLiteral("Check DevDB"), {8, 240, 110, 28});
    return panel;
}

QListWidget* TDevSelectForm::AddList(QWidget* parent, const char* name, const QRect& place) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(place);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

TTypeAheadEdit* TDevSelectForm::AddEdit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = new TTypeAheadEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    return edit;
}

// Lays the device-type group out for its captions and sizes the panels and the dialog to it.
void TDevSelectForm::LayOutTypes() {
    LayOutColumns();
    const int panelWidth = manDevPanel_->width();
    deviceTypes_->move((panelWidth - DeviceTypesWidth) / 2, deviceTypes_->y());
    const int columns = std::min(deviceTypes_->ColumnsThatFit(), MaxTypeColumns);
    deviceTypes_->SetColumns(columns);
    const auto types = static_cast<int>(deviceTypes_->Items().size());
    // The given height holds one row at the default font; never less than the rows need.
    const int rows = (types + columns - 1) / columns;
    const int groupHeight =
        std::max(types / columns * deviceTypes_->RowStep() + 40, deviceTypes_->HeightFor(rows));
    deviceTypes_->resize(deviceTypes_->width(), groupHeight);
    typesPanel_->setGeometry(0, 0, panelWidth, groupHeight + 20);
    manDevPanel_->move(0, typesPanel_->height());
    typesManDevPanel_->resize(panelWidth, manDevPanel_->height() + typesPanel_->height());
    debugPanelPanel_->setGeometry(panelWidth, 0, DebugPanelPanelWidth, typesManDevPanel_->height());
}

void TDevSelectForm::SizeDialog() {
    debugPanelPanel_->setVisible(DebugMode);
    const int width = typesManDevPanel_->width() + (DebugMode ? DebugPanelPanelWidth : 0);
    setFixedSize(width, typesManDevPanel_->height());
}

// ---- showing ----

bool TDevSelectForm::ChooseDevice() {
    // Refused with a line in the log rather than thrown: start-up asks for a device this way.
    if (!ZUVConfig) {
        LogLine("Config object not found!", LogSevere);
        return false;
    }
    if (!listBuilt_)
        SetupDevList(Config().DeviceDir);
    keyWasAlnum_ = true;
    SelectTypeIndex(0);
    PreloadStoredChoice();
    SizeDialog();
    // Placed once its width is known: the build widens the dialog for long names.
    if (!RestoreFormPlacement(*this))
        PlaceBelowMainWindow();
    return exec() == QDialog::Accepted;
}

void TDevSelectForm::PlaceBelowMainWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int left = (screen ? screen->geometry().width() / 2 : 0) - width() / 2;
    // Below the main window's frame, not its client area, or the title bar would lie over it.
    move(left, peers_.MainForm.frameGeometry().bottom() + 1);
}

// The stored choice's manufacturer and device are clicked through their edits; package and pin
// count only move the highlight. Fields a shortened value lacks are left alone.
void TDevSelectForm::PreloadStoredChoice() {
    const auto fields = SplitDeviceChoice(
        Config().ReadString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
    QLineEdit* const edits[] = {manufacturer_, device_, package_};
    for (size_t i = 0; i < std::size(edits) && i + 1 < fields.size(); ++i)
        WriteEdit(*edits[i], QString::fromStdString(fields[i + 1]));
    if (fields.size() >= 5)
        WriteEdit(*pincount_, QString::number(DecimalOrZero(fields[4])));
}

void TDevSelectForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Status().Push("Selecting device", this);
    okBtn_->setFocus();
    if (DebugMode)
        LoadDevelopmentDLL();
}

void TDevSelectForm::hideEvent(QHideEvent* event) {
    // The forms outlive the globals.
    if (!event->spontaneous()) {
        SaveFormPlacement(*this);
        if (StatusStack)
            StatusStack->Pop(this);
    }
    QDialog::hideEvent(event);
}

// ---- building the tree ----

void TDevSelectForm::SetupDevList(const std::string& directory) {
    const TBusyCursor busy;
    WriteEdit(*manufacturer_, {});
    WriteEdit(*device_, {});
    manuListBox_->clear();
    deviceListBox_->clear();
    std::string scanned = directory;
    for (;;) {
        ScanInto(scanned);
        BindLists();
        if (TreeHasDevices()) {
            RestoreStoredChoice();
            listBuilt_ = true;
            const TMainForm::CurrentDevice& current = peers_.MainForm.Current();
            if (!current.Manufacturer.empty())
                WriteEdit(*manufacturer_, QString::fromStdString(current.Manufacturer));
            if (!current.Device.empty())
                WriteEdit(*device_, QString::fromStdString(current.Device));
            break;
        }
        if (!AskForDeviceDirectory(scanned))
            break;
        scanned = Config().DeviceDir;
    }
    LayOutTypes();
}

void TDevSelectForm::ScanInto(const std::string& directory) {
    devList_ = std::make_unique<TDeviceList>();
    LogLine("Building list of devices from DLLs in " + directory, LogGeneral);
    const auto started = std::chrono::steady_clock::now();
    if (programmer_) {
        Status().Push("Building Device List", this);
        // A library the program cannot read ends the scan; what was found before stays.
        TApplication::Attempt([&] { devList_->ScanDirectory(directory, programmer_); });
        Status().Pop(this);
        devList_->BuildAllType();
    }
    LogLine("Done building device list. Time: " +
                ElapsedText(std::chrono::steady_clock::now() - started),
            LogGeneral);
}

// The type "All" is there after every scan, so the tree counts as empty until some type holds a
// manufacturer.
bool TDevSelectForm::TreeHasDevices() const {
    const TDeviceRec& root = devList_->Root();
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (root.Child(i)->ChildCount() > 0)
            return true;
    }
    return false;
}

// Binds the lists to the fresh tree and selects each level's first item in it.
void TDevSelectForm::BindLists() {
    devList_->SetTypeStrings(&typeStrings_);
    devList_->SetManufacturerStrings(&manufacturerStrings_);
    devList_->SetDeviceStrings(&deviceStrings_);
    devList_->SetPackageStrings(&packageStrings_);
    devList_->SetPincountStrings(&pincountStrings_);
    devList_->SetWidthStrings(&widthStrings_);
    // No type is chosen in a fresh tree, so choosing one afterwards always applies its click.
    deviceTypes_->SetItemIndex(-1);
    SyncLists();
    if (!deviceTypes_->Items().isEmpty())
        SelectInTree(&TDeviceList::SelectType, deviceTypes_->Items().first());
    const std::pair<QListWidget*, TreeSelect> levels[] = {
        {manuListBox_, &TDeviceList::SelectManufacturer},
        {deviceListBox_, &TDeviceList::SelectDevice},
        {packages_, &TDeviceList::SelectPackage},
        {pincounts_, &TDeviceList::SelectPincount},
        {widths_, &TDeviceList::SelectWidth}};
    for (const auto& [list, select] : levels) {
        if (list->count() > 0)
            SelectInTree(select, list->item(0)->text());
    }
}

void TDevSelectForm::RestoreStoredChoice() {
    const auto fields = SplitDeviceChoice(
        Config().ReadString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
    if (fields.size() <= 5)
        return;
    WriteEdit(*manufacturer_, QString::fromStdString(fields[1]));
    SelectInTree(&TDeviceList::SelectManufacturer, manufacturer_->text());
    ManuListBoxClick();
    const std::pair<QLineEdit*, TreeSelect> levels[] = {{device_, &TDeviceList::SelectDevice},
                                                        {package_, &TDeviceList::SelectPackage},
                                                        {pincount_, &TDeviceList::SelectPincount},
                                                        {widthBox_, &TDeviceList::SelectWidth}};
    for (size_t i = 0; i < std::size(levels); ++i) {
        const QString field = QString::fromStdString(fields[i + 2]);
        WriteEdit(*levels[i].first, field);
        SelectInTree(levels[i].second, field);
    }
}

// True when the user chose another directory, which becomes the device directory of this run.
bool TDevSelectForm::AskForDeviceDirectory(const std::string& directory) {
    const int answer = platform::ShowMessageBox(
        "You do not have any device DLL's in your device support directory. \n(" + directory +
            ")\nWould you like to choose another home directory?",
        "Unable to find any devices!", platform::MsgButtons::OkCancel, platform::MsgIcon::Warning);
    if (answer != platform::IdOk)
        return false;
    QFileDialog dialog(this, QStringLiteral("Choose the device directory"),
                       QString::fromStdString(directory));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Config().DeviceDir = dialog.selectedFiles().first().toStdString();
    return true;
}

// ---- buttons ----

void TDevSelectForm::OKBtnClick() {
    const int32_t pincount = NumberIn(*pincount_);
    const int32_t width = NumberIn(*widthBox_);
    const std::string device = device_->text().toStdString();
    const std::string manufacturer = manufacturer_->text().toStdString();
    const std::string package = package_->text().toStdString();
    const std::string library =
        devList_ ? devList_->GetLibraryName(device, manufacturer, package, pincount, width) : "";
    LogLine("Using device library " + library + ".", LogDebug);

    std::string alias;
    const auto fields = SplitDeviceChoice(
        Config().ReadString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
    if (fields.size() == DeviceChoiceFields - 1)
        Config().WriteString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key, "");
    else if (fields.size() > 5)
        alias = fields[DeviceChoiceFields - 1];
    if (const TDeviceRec* leaf = SelectedLeaf(); leaf && !leaf->Alias().empty())
        alias = leaf->Alias();

    if (!UseDevice(library, manufacturer, alias, width, pincount, package, device))
        return;
    TMainForm& main = peers_.MainForm;
    main.Current().Manufacturer = manufacturer;
    main.Current().Device = device;
    main.Current().LibraryPath = library;
    main.DeviceChanged();
}

// OK closes the dialog whatever the activation did; its error is shown as the application shows
// every error.
void TDevSelectForm::CloseWithOK() {
    TApplication::Attempt([this] { OKBtnClick(); });
    accept();
}

void TDevSelectForm::RescanBtnClick() {
    const int type = std::max(deviceTypes_->ItemIndex(), 0);
    const QString manufacturer = manufacturer_->text();
    const QString device = device_->text();
    const QString package = package_->text();
    const QString pincount = pincount_->text();
    SetupDevList(Config().DeviceDir);
    SelectTypeIndex(type);
    WriteEditAndApply(*manufacturer_, manufacturer);
    WriteEditAndApply(*device_, device);
    WriteEditAndApply(*package_, package);
    WriteEditAndApply(*pincount_, pincount);
    ShowDebugInfo();
}

void TDevSelectForm::DbgDevTreeClick() {
    if (!devList_)
        return;
    peers_.TreeForm.ShowTree(devList_->Root());
    peers_.TreeForm.exec();
}

// ---- debug mode ----

void TDevSelectForm::ShowDebugInfo() {
    if (!DebugMode)
        return;
    adapterEdit_->clear();
    famModEdit_->clear();
    algFileEdit_->clear();
    const TDeviceRec* leaf = SelectedLeaf();
    if (!leaf || leaf->Alias().empty())
        return;
    const std::string& alias = leaf->Alias();
    aliasEdit_->setText(QString::fromStdString(alias));
    if (!programmer_)
        return;
    adapterEdit_->setText(QString::fromStdString(programmer_->GetAdapter(alias)));
    famModEdit_->setText(QString::fromStdString(programmer_->GetFamilyModule(alias)));
    algFileEdit_->setText(QString::fromStdString(programmer_->GetAlgorithmFile(alias)));
}

void TDevSelectForm::LoadDevelopmentDLL() {
    const std::string path = HomeDirectory + "/DevelDLL/Marnel.dll";
    if (!programmer_) {
        developmentDLL_.Load(path, nullptr);
        return;
    }
    const TExeVersion& version = *peers_.MainForm.ExeVersion();
    const TDevelopmentDLL::TProgramFacts facts{
        programmer_->ProgrammerMask(), OEMName,
        (version.GetMajorVersion() + version.GetMinorVersion()).toStdString()};
    developmentDLL_.Load(path, &facts);
}

void TDevSelectForm::LogLine(const std::string& text, int32_t level) const {
    // The form's name and a colon lead the text directly, without a blank.
    AddLogLine(objectName().toStdString() + ":" + text, level);
}

} // namespace zuv::ui
