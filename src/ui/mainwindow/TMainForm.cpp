#include "ui/mainwindow/TMainForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/devices/TDeviceFunction.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"
#include "platform/MessageBox.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/app/TExeVersion.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/THexGrid.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/mainwindow/TLogBoxDisplay.h"
#include "ui/mainwindow/TProgrammerDiscovery.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/RequirePeer.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

constexpr int FunctionPanelWidth = 105;
constexpr int DevicePointersWidth = 169;
// The stored places that grow when the window's font needs more room.
constexpr int FunctionButtonWidth = 91;
constexpr int SplitsButtonWidth = 157;
constexpr int FieldLeft = 84;
constexpr int ModuleLeft = 80;
constexpr int CaptionGap = 2;
constexpr int PanelMargin = 6;
// The least room kept between a control and the right edge of a panel that grew for it.
constexpr int EdgeGap = 2;
constexpr int MaxSplitCount = 8;
constexpr int BottomPanelHeight = 18;
constexpr int IndicatorWidth = 40;
constexpr int StartWidth = 640;
constexpr int LogBoxMargin = 25;
constexpr int AliasItem = 6; // the seventh item of Device.AutoSelect
const char* const MiscCommandPrefix = "MiscCommand";
const char* const TagProperty = "Tag";

int32_t TagOf(const QObject* object) {
    return object->property(TagProperty).toInt();
}

// Lays the panel's shown children out from the top in the order they were made, each across the
// panel's full width at its own height, as top-aligned panels stack.
void StackFromTop(QWidget& panel) {
    int top = 0;
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        child->setGeometry(0, top, panel.width(), child->height());
        top += child->height();
    }
}

// The lowest bottom edge of the panel's shown children; 0 for a hidden panel.
int LowestChildBottom(const QWidget& panel) {
    if (panel.isHidden())
        return 0;
    int bottom = 0;
    for (const QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    return bottom;
}

QWidget* AddPanel(QWidget* parent, const char* name, int width, int height) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->resize(DialogUnits(*panel).Size({width, height}));
    return panel;
}

// The bottom panel's height in the window's font.
int BottomHeight(const QWidget& form) {
    return DialogUnits(form).Y(BottomPanelHeight);
}

} // namespace

TMainForm::TMainForm(Peers peers, QWidget* owner) : QMainWindow(owner), peers_(std::move(peers)) {
    RequirePeer(peers_.AutoSelectDevice, "TMainForm", "AutoSelectDevice");
    RequirePeer(peers_.ChooseSplits, "TMainForm", "ChooseSplits");
    RequirePeer(peers_.ShowPreferences, "TMainForm", "ShowPreferences");
    BuildForm();
    UpdateCaption();
    logDisplay_ = std::make_unique<TLogBoxDisplay>(*logBox_);
    ProgramLog().SetDisplay(logDisplay_.get());
    move(0, 0);
    resize(DialogUnits(*this).X(StartWidth), height());
    RestoreFormPlacement(*this);
    UpdateMinimumSize();
    ProgramLog().Add(QCoreApplication::applicationName().toStdString() + " " +
                         VersionText(*exeVersion_).toStdString(),
                     LogSevere);
}

// The globals are freed before the forms.
TMainForm::~TMainForm() {
    if (Log)
        Log->SetDisplay(nullptr);
    if (StatusStack)
        StatusStack->RemoveListener(this);
    if (VirtBuffer && firstShowingDone_)
        VirtBuffer->SetChangeCallback(nullptr);
}

// ---- the form's components ----

void TMainForm::BuildForm() {
    setObjectName(QStringLiteral("MainForm"));
    resize(DialogUnits(*this).Size({StartWidth, 420}));
    exeVersion_ = new TExeVersion(this);
    exeVersion_->setObjectName(QStringLiteral("ExeVersion"));
    client_ = new QWidget(this);
    client_->installEventFilter(this);
    setCentralWidget(client_);
    BuildFunctionPanel();
    BuildDevicePointers();
    logBox_ = new QPlainTextEdit(client_);
    logBox_->setObjectName(QStringLiteral("LogBox"));
    logBox_->setReadOnly(true);
    logBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logBox_->setToolTip(QStringLiteral("Right-Click for Log properties"));
    BuildBottomPanel();
    BuildMenus();
    BuildLogLevelPopup();
    ConnectCommands();
}

// The controls every form makes, each with the hint the window shows over it.
QPushButton* TMainForm::AddButton(QWidget* parent, const char* name, const QString& caption,
                                  const QString& hint, QRect place) {
    QPushButton* button = ui::AddButton(parent, name, caption, place);
    button->setToolTip(hint);
    return button;
}

THexEdit* TMainForm::AddHexEdit(QWidget* parent, const char* name, const QString& hint,
                                QRect place) {
    THexEdit* edit = ui::AddHexEdit(parent, name, QStringLiteral("00000000"), place);
    edit->setToolTip(hint);
    return edit;
}

void TMainForm::BuildFunctionPanel() {
    functionPanel_ = AddPanel(client_, "FunctionPanel", FunctionPanelWidth, 0);
    functionPanel_->installEventFilter(this);
    devSelectPanel_ = AddPanel(functionPanel_, "DevSelectPanel", FunctionPanelWidth, 70);
    auto* devSelectBtn =
        AddButton(devSelectPanel_, "DevSelectBtn", "Device",
                  "Select another device (also reinitializes the programmer)", {6, 8, 91, 25});
    connect(devSelectBtn, &QPushButton::clicked, this, &TMainForm::SelectDeviceAtStart);
    auto* editBufferBitBtn = AddButton(devSelectPanel_, "EditBufferBitBtn", "Edit Buffer",
                                       "Display the buffer editor", {6, 38, 91, 25});
    connect(editBufferBitBtn, &QPushButton::clicked, this, &TMainForm::Buffer1Click);

    deviceFunctions_ = AddPanel(functionPanel_, "DeviceFunctions", FunctionPanelWidth, 154);
    eraseButton_ =
        AddButton(deviceFunctions_, "EraseButton", "Erase", "Erase the device", {6, 8, 91, 25});
    blankChkButton_ = AddButton(deviceFunctions_, "BlankChkButton", "Blank Check",
                                "Make sure the device is blank", {6, 36, 91, 25});
    progButton_ = AddButton(deviceFunctions_, "ProgButton", "Program",
                            "Program the device with the data in the buffer", {6, 64, 91, 25});
    verifyButton_ = AddButton(deviceFunctions_, "VerifyButton", "Verify",
                              "Verify the device against the buffer", {6, 92, 91, 25});
    readButton_ = AddButton(deviceFunctions_, "ReadButton", "Read",
                            "Read the device into the buffer", {6, 120, 91, 25});

    miscFunctionPanel_ = AddPanel(functionPanel_, "MiscFunctionPanel", FunctionPanelWidth, 0);
    miscFunctionPanel_->hide();
    FitFunctionButtons();
}

// The buttons of the function panel share one width: the stored one, or what the widest caption
// with its glyph needs in the window's font. The panel keeps its margins around them.
void TMainForm::FitFunctionButtons() {
    const QList<QPushButton*> buttons = functionPanel_->findChildren<QPushButton*>();
    const DialogUnits units(*this);
    int width = units.X(FunctionButtonWidth);
    for (const QPushButton* button : buttons)
        width = std::max(width, CaptionWidth(*button));
    for (QPushButton* button : buttons)
        button->resize(width, button->height());
    functionPanel_->resize(units.X(FunctionPanelWidth - FunctionButtonWidth) + width,
                           functionPanel_->height());
}

void TMainForm::BuildDevicePointers() {
    devicePointers_ = AddPanel(client_, "DevicePointers", DevicePointersWidth, 0);
    devicePointers_->installEventFilter(this);
    auto* splitsPanel = AddPanel(devicePointers_, "SplitsPanel", DevicePointersWidth, 41);
    splitsButton_ = AddButton(splitsPanel, "SplitsButton", "Splits and Sets",
                              "Split your data across multiple devices", {6, 8, 157, 25});
    splitsButton_->setEnabled(false);
    connect(splitsButton_, &QPushButton::clicked, this, &TMainForm::SplitsButtonClick);
    FitSplitsButton();

    devPointerPanel_ = AddPanel(devicePointers_, "DevPointerPanel", DevicePointersWidth, 112);
    const char* const labels[] = {"Device Start", "Device End", "Buffer Start", "Buffer End"};
    std::vector<QWidget*> fieldCaptions;
    for (int row = 0; row < 4; ++row)
        fieldCaptions.push_back(
            AddLabel(devPointerPanel_, "", labels[row], {6, 9 + 26 * row, 76, 17}));
    devOffsetStart_ = AddHexEdit(devPointerPanel_, "DevOffsetStart",
                                 "Start programming at this address", {84, 6, 79, 21});
    devOffsetEnd_ = AddHexEdit(devPointerPanel_, "DevOffsetEnd", "Stop programming at this address",
                               {84, 32, 79, 21});
    buffOffsetStart_ =
        AddHexEdit(devPointerPanel_, "BuffOffsetStart",
                   "Start reading data from the buffer at this address", {84, 58, 79, 21});
    buffOffsetEnd_ =
        AddHexEdit(devPointerPanel_, "BuffOffsetEnd",
                   "Stop reading data from the buffer at this address", {84, 84, 79, 21});

    auto* chkSumsPanel = AddPanel(devicePointers_, "ChkSumsPanel", DevicePointersWidth, 88);
    AddLabel(chkSumsPanel, "", "Checksums", {6, 4, 157, 17});
    auto* bufferChkBtn = AddButton(chkSumsPanel, "BufferChkBtn", "Buffer",
                                   "Click to recompute the buffer checksum", {6, 24, 70, 25});
    connect(bufferChkBtn, &QPushButton::clicked, this, [] { EditBuffer().UpdateChecksum(); });
    buffChecksum_ =
        AddHexEdit(chkSumsPanel, "BuffChecksum", "Checksum of the buffer data", {84, 26, 79, 21});
    buffChecksum_->setReadOnly(true);
    auto* deviceChkBtn = AddButton(chkSumsPanel, "DeviceChkBtn", "Device",
                                   "Click to refresh device checksum", {6, 56, 70, 25});
    fieldCaptions.insert(fieldCaptions.end(), {bufferChkBtn, deviceChkBtn});
    devChecksum_ = AddHexEdit(chkSumsPanel, "DevChecksum", "Click to refresh device checksum",
                              {84, 58, 79, 21});
    devChecksum_->setReadOnly(true);

    auto* modPanel = AddPanel(devicePointers_, "ModPanel", DevicePointersWidth, 52);
    const std::vector<QWidget*> moduleCaptions = {
        AddLabel(modPanel, "", "Socket Mod:", {6, 6, 72, 17}),
        AddLabel(modPanel, "", "Family Mod:", {6, 28, 72, 17})};
    sockMod_ = AddLabel(modPanel, "SockMod", "", {80, 6, 83, 17});
    familyMod_ = AddLabel(modPanel, "FamilyMod", "", {80, 28, 83, 17});
    FitDevicePointers(fieldCaptions, moduleCaptions);

    connect(devOffsetStart_, &QLineEdit::editingFinished, this, &TMainForm::DevOffsetStartExit);
    connect(devOffsetEnd_, &QLineEdit::editingFinished, this, &TMainForm::DevOffsetEndExit);
}

// The splits button holds its longest caption, with the most splits and sets.
void TMainForm::FitSplitsButton() {
    const QString caption = splitsButton_->text();
    int width = DialogUnits(*this).X(SplitsButtonWidth);
    for (const QString& text :
         {SplitsCaption({MaxSplitCount, MaxSplitCount, MaxSplitCount, MaxSplitCount}),
          QStringLiteral("Splits/Sets disabled"), caption}) {
        splitsButton_->setText(text);
        width = std::max(width, CaptionWidth(*splitsButton_));
    }
    splitsButton_->setText(caption);
    splitsButton_->resize(width, splitsButton_->height());
}

// The fields stand in one column behind the widest caption, at their stored place while the
// captions fit; the module names likewise behind theirs. The panel widens to hold them all.
void TMainForm::FitDevicePointers(const std::vector<QWidget*>& fieldCaptions,
                                  const std::vector<QWidget*>& moduleCaptions) {
    const DialogUnits units(*this);
    const auto columnBehind = [&units](const std::vector<QWidget*>& captions, int stored) {
        int left = units.X(stored);
        for (const QWidget* caption : captions)
            left = std::max(left, caption->geometry().right() + 1 + units.X(CaptionGap));
        return left;
    };
    const int edgeGap = units.X(EdgeGap);
    const int fieldLeft = columnBehind(fieldCaptions, FieldLeft);
    int width =
        std::max(units.X(DevicePointersWidth), splitsButton_->geometry().right() + 1 + edgeGap);
    for (THexEdit* field : devicePointers_->findChildren<THexEdit*>()) {
        field->move(fieldLeft, field->y());
        width = std::max(width, field->geometry().right() + 1 + edgeGap);
    }
    const int moduleLeft = columnBehind(moduleCaptions, ModuleLeft);
    width = std::max(width, moduleLeft + edgeGap);
    for (QLabel* module : {sockMod_, familyMod_})
        module->setGeometry(moduleLeft, module->y(), width - moduleLeft - units.X(PanelMargin),
                            module->height());
    devicePointers_->resize(width, devicePointers_->height());
}

void TMainForm::BuildBottomPanel() {
    bottomPanel_ = AddPanel(client_, "BottomPanel", 0, BottomPanelHeight);
    mainStatusBar_ = new QStatusBar(bottomPanel_);
    mainStatusBar_->setObjectName(QStringLiteral("MainStatusBar"));
    mainStatusBar_->setSizeGripEnabled(false);
    indicatorPanel_ = AddPanel(bottomPanel_, "IndicatorPanel", IndicatorWidth, BottomPanelHeight);
}

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

void TMainForm::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    AddAction(fileMenu_, "Load1", "&Load", QKeySequence(Qt::CTRL | Qt::Key_L));
    AddAction(fileMenu_, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(fileMenu_, "Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X));
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("N5"));

    QAction* buffer1 = menuBar()->addAction(QStringLiteral("&Edit"));
    buffer1->setObjectName(QStringLiteral("Buffer1"));
    connect(buffer1, &QAction::triggered, this, &TMainForm::Buffer1Click);

    deviceFuncMenu_ = menuBar()->addMenu(QStringLiteral("&Device"));
    deviceFuncMenu_->setObjectName(QStringLiteral("DeviceFuncMenu"));
    connect(AddAction(deviceFuncMenu_, "Select1", "Select", QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &TMainForm::SelectDeviceAtStart);
    deviceFuncMenu_->addSeparator();
    AddAction(deviceFuncMenu_, "Erase1", "Erase", QKeySequence(Qt::CTRL | Qt::Key_E));
    AddAction(deviceFuncMenu_, "BlankCheck1", "Blank Check", QKeySequence(Qt::CTRL | Qt::Key_B));
    AddAction(deviceFuncMenu_, "Program1", "Program", QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(deviceFuncMenu_, "Verify1", "Verify", QKeySequence(Qt::CTRL | Qt::Key_V));
    AddAction(deviceFuncMenu_, "Read1", "Read", QKeySequence(Qt::CTRL | Qt::Key_R));
    deviceFuncMenu_->addSeparator()->setObjectName(QStringLiteral("MiscSeparator"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddAction(help, "Contents1", "&Contents", QKeySequence(Qt::Key_F1));
    connect(AddAction(help, "About1", "&About"), &QAction::triggered, this,
            &TMainForm::About1Click);
    AddAction(help, "DeviceNotes1", "Device Notes", QKeySequence(Qt::CTRL | Qt::Key_N));

    auxProg_ = menuBar()->addMenu(QStringLiteral("Aux Prog"));
    auxProg_->setObjectName(QStringLiteral("AuxProg1"));
    auxProg_->menuAction()->setVisible(false);
    auxDev_ = menuBar()->addMenu(QStringLiteral("Aux Dev"));
    auxDev_->setObjectName(QStringLiteral("AuxDev1"));
    auxDev_->menuAction()->setVisible(false);

    QAction* preferences = menuBar()->addAction(QStringLiteral("Preferences"));
    preferences->setObjectName(QStringLiteral("MasterConfig"));
    connect(preferences, &QAction::triggered, this, [this] { peers_.ShowPreferences(); });
}

void TMainForm::BuildLogLevelPopup() {
    logLvlPopup_ = new QMenu(this);
    logLvlPopup_->setObjectName(QStringLiteral("LogLvlPopup"));
    auto* levels = new QActionGroup(logLvlPopup_);
    const char* const names[] = {"Fatal1", "Warning1", "General1", "Verbose1", "Debug1"};
    const char* const captions[] = {"Severe", "Warning", "General", "Verbose", "Debug"};
    for (int i = 0; i < 5; ++i) {
        QAction* item = AddAction(logLvlPopup_, names[i], captions[i]);
        item->setCheckable(true);
        item->setProperty(TagProperty, i + 1);
        levels->addAction(item);
        connect(item, &QAction::triggered, this, &TMainForm::Fatal1Click);
    }
    logBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(logBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { logLvlPopup_->popup(logBox_->mapToGlobal(at)); });
}

// The panels keep their places as the client area changes size: the function panel on the left,
// the device pointers on the right, the bottom panel below, the log pane in between.
void TMainForm::LayOutClient() {
    const int width = client_->width();
    const int bottom = BottomHeight(*this);
    const int indicator = DialogUnits(*this).X(IndicatorWidth);
    const int height = std::max(0, client_->height() - bottom);
    const int left = functionPanel_->width();
    const int right = devicePointers_->width();
    functionPanel_->setGeometry(0, 0, left, height);
    devicePointers_->setGeometry(width - right, 0, right, height);
    logBox_->setGeometry(left, 0, width - left - right, height);
    bottomPanel_->setGeometry(0, height, width, bottom);
    mainStatusBar_->setGeometry(0, 0, width - indicator, bottom);
    indicatorPanel_->setGeometry(width - indicator, 0, indicator, bottom);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == client_)
            LayOutClient();
        else if (watched == functionPanel_)
            UpdateMinimumSize(); // FunctionPanelResize
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- caption, showing, hiding, closing ----

void TMainForm::UpdateCaption() {
    const std::string title = programmer_ ? programmer_->GetProgrammerName() : GetOEMName();
    QCoreApplication::setApplicationName(QString::fromStdString(title));
    OEMVersion = GetOEMVersion();
    const QString version = DebugMode || OEMVersion.empty()
                                ? exeVersion_->GetMajorVersion() + exeVersion_->GetMinorVersion()
                                : QString::fromStdString(OEMVersion);
    QString caption = QString::fromStdString(title) + " - v" + version;
    if (ActiveDevDLL)
        caption += QString::fromStdString(" - " + ActiveDevDLL->Manufacturer() + " " +
                                          ActiveDevDLL->DeviceName());
    setWindowTitle(caption);
}

QString TMainForm::VersionText(const TExeVersion& version) {
    return " - v" + version.GetMajorVersion() + version.GetMinorVersion() + " (Release " +
           version.GetRelease() + ", Build " + version.GetBuild() + ")";
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow() {
    if (!firstShowingDone_) {
        FirstShow();
        if (!programmerFound_)
            return;
    }
    RestoreFormPlacement(*this);
    UpdateMinimumSize();
    UpdateCaption();
    CheckLogLevelItem();
    Status().AddListener(this);
    BuildRecentFilesMenu();
}

void TMainForm::FirstShow() {
    firstShowingDone_ = true;
    if (!programmerFound_) {
        SetProgrammer(TProgrammerDiscovery(*this, peers_.Splash).Find());
        if (!programmerFound_) {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return;
        }
        if (DebugMode)
            ShowProgrammerAuxMenu();
    }
    if (!deviceChosen_)
        SelectDeviceAtStart();
    UpdateCaption();
    EditBuffer().SetChangeCallback(
        [this](std::optional<int32_t> checksum) { ShowChecksum(*buffChecksum_, checksum); });
    // A checksum the device cannot give is logged; the start goes on, so no stored device can
    // end every start.
    Guarded(LoggedAs("Buffer checksum"), [] { EditBuffer().SetAutoChecksum(true); });
    peers_.BufferEditor.setVisible(Config().ReadBool(setting::BufferEditFormVisible.Section,
                                                     setting::BufferEditFormVisible.Key));
}

void TMainForm::CheckLogLevelItem() {
    for (QAction* item : logLvlPopup_->actions()) {
        if (item->isCheckable() && TagOf(item) == ProgramLog().Level() + 1) {
            item->setChecked(true);
            return;
        }
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        FormHide();
    QMainWindow::hideEvent(event);
}

void TMainForm::FormHide() {
    // The forms outlive the globals.
    if (StatusStack)
        StatusStack->RemoveListener(this);
}

void TMainForm::StatusChanged(int32_t, const std::string& text, const void*) {
    mainStatusBar_->showMessage(QString::fromStdString(text));
    // At once: a device operation is one call that lets no paint event through.
    mainStatusBar_->repaint();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TMainForm::FormClose() {
    ReplaceActiveDevDLL();
    if (programmer_) {
        programmer_->Shutdown();
        programmer_.reset();
    }
    // A start that found no programmer ends before the user had the windows: the placement and
    // visibility stored by the last run stay as they were.
    if (!programmerFound_)
        return;
    SaveFormPlacement(*this);
    const bool editorVisible = peers_.BufferEditor.isVisible();
    Config().WriteBool(setting::BufferEditFormVisible.Section, setting::BufferEditFormVisible.Key,
                       editorVisible);
    if (editorVisible)
        SaveFormPlacement(peers_.BufferEditor);
}

void TMainForm::SetProgrammer(std::unique_ptr<TProgDLL> programmer) {
    programmer_ = std::move(programmer);
    programmerFound_ = programmer_ != nullptr;
}

// ---- the device ----

void TMainForm::SelectDeviceAtStart() {
    deviceChosen_ = true;
    Config().WriteHiddenBool(setting::SuppressDevicePointers.Section,
                             setting::SuppressDevicePointers.Key, false);
    if (peers_.AutoSelectDevice(programmer_)) {
        RefreshDeviceDisplay();
        ShowModules();
        ShowDeviceAuxMenu();
    }
    if (ActiveDevDLL) {
        deviceFunctions_->setEnabled(true);
        EnableDevicePointers(!Config().ReadHiddenBool(setting::SuppressDevicePointers.Section,
                                                      setting::SuppressDevicePointers.Key));
    } else {
        EnableDevicePointers(true);
        deviceFunctions_->setEnabled(false);
    }
    UpdateMinimumSize();
}

void TMainForm::ShowDeviceAuxMenu() {
    if (!DebugMode || !ActiveDevDLL)
        return;
    // Emptied on every rebuild: a library without a menu leaves none of the last one's items.
    auxDev_->clear();
    std::vector<std::string> lines;
    if (!ActiveDevDLL->FillAuxMenu(&lines))
        return;
    // The library's command may have changed the buffer.
    AddAuxItems(*auxDev_, lines, [this](int32_t line) {
        if (ActiveDevDLL)
            ActiveDevDLL->AuxItemClick(line);
        peers_.BufferEditor.RefreshGrids();
    });
    auxDev_->menuAction()->setVisible(true);
}

void TMainForm::ShowProgrammerAuxMenu() {
    std::vector<std::string> lines;
    if (!programmer_->FillAuxMenu(&lines))
        return;
    auxProg_->clear();
    AddAuxItems(*auxProg_, lines, [this](int32_t line) {
        if (programmer_)
            programmer_->AuxItemClick(line);
    });
    auxProg_->menuAction()->setVisible(true);
}

void TMainForm::AddAuxItems(QMenu& menu, const std::vector<std::string>& lines,
                            const std::function<void(int32_t line)>& click) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = static_cast<int32_t>(i + 1);
        connect(menu.addAction(QString::fromStdString(lines[i])), &QAction::triggered, this,
                [click, line] { click(line); });
    }
}

void TMainForm::DeviceChanged() {
    RefreshDeviceDisplay();
    UpdateCaption();
}

void TMainForm::RefreshDeviceDisplay() {
    UpdateCaption();
    ShowDeviceRange();
    ShowBufferRange();
    UpdateFunctionButtons();
    UpdateMinimumSize();
    ShowModules();
}

void TMainForm::ShowDeviceRange() {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    const TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    devOffsetStart_->SetValue(static_cast<uint32_t>(geometry.StartAddress()));
    devOffsetEnd_->SetValue(static_cast<uint32_t>(geometry.EndAddress()));
}

void TMainForm::ShowBufferRange() {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    const TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    const auto base = static_cast<uint32_t>(geometry.BufferBase());
    const auto end = static_cast<uint32_t>(geometry.LastBufferAddress());
    buffOffsetStart_->SetValue(base);
    buffOffsetEnd_->SetValue(end);
    EditBuffer().SetWriteWindow(base, end);
    TBufferEditForm& editor = peers_.BufferEditor;
    if (editor.isVisible() && end < editor.HexGrid1()->Address()) {
        editor.HexGrid1()->SetAddress(end);
        editor.RefreshGrids();
    }
}

void TMainForm::UpdateFunctionButtons() {
    if (ActiveDevDLL) {
        progButton_->setEnabled(ActiveDevDLL->HasProgramDevice());
        readButton_->setEnabled(ActiveDevDLL->HasReadDevice());
        eraseButton_->setEnabled(ActiveDevDLL->HasEraseDevice());
        verifyButton_->setEnabled(ActiveDevDLL->HasVerifyDevice());
        blankChkButton_->setEnabled(ActiveDevDLL->HasBlankCheckDevice());
    }
    BuildMiscFunctions();
}

void TMainForm::ClearMiscFunctions() {
    for (QPushButton* button :
         miscFunctionPanel_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        delete button;
    miscFunctionPanel_->hide();
    miscFunctionPanel_->resize(miscFunctionPanel_->width(), 0);
    for (QAction* item : deviceFuncMenu_->actions()) {
        if (item->objectName().startsWith(MiscCommandPrefix))
            delete item;
    }
}

QPushButton* TMainForm::AddMiscButton(const QString& caption, int32_t tag) {
    const int firstOffset = eraseButton_->y();
    const int step = blankChkButton_->y() - eraseButton_->y();
    const auto controls = static_cast<int>(
        miscFunctionPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    auto* button = new QPushButton(caption, miscFunctionPanel_);
    button->setGeometry(eraseButton_->x(), step * controls + firstOffset, eraseButton_->width(),
                        eraseButton_->height());
    button->setProperty(TagProperty, tag);
    button->show();
    return button;
}

void TMainForm::BuildMiscFunctions() {
    ClearMiscFunctions();
    if (ActiveDevDLL && ActiveDevDLL->Geometry() && ActiveDevDLL->Geometry()->WordBits() == 16 &&
        !Config().ReadHiddenBool(setting::SuppressByteSwap.Section, setting::SuppressByteSwap.Key))
        AddByteSwapButton();
    if (ActiveDevDLL) {
        for (int32_t i = 0; i < ActiveDevDLL->MiscFunctionCount(); ++i) {
            const TDeviceFunction& function = *ActiveDevDLL->MiscFunction(i);
            const QString caption = QString::fromStdString(function.FunctionName());
            QPushButton* button = AddMiscButton(caption, function.FunctionID());
            QPixmap glyph;
            if (!function.HasGlyph() ||
                !glyph.loadFromData(function.Glyph().data(),
                                    static_cast<uint>(function.Glyph().size())))
                glyph = LoadProgramBitmap(TDeviceFunction::DefaultGlyphName);
            button->setIcon(IconFromGlyphs(glyph, function.GlyphCount()));
            button->setToolTip(QString::fromStdString(function.Tooltip()));
            connect(button, &QPushButton::clicked, this, &TMainForm::MiscButtonClick);

            QAction* item = deviceFuncMenu_->addAction(caption);
            item->setObjectName(MiscCommandPrefix + QString::number(i));
            item->setProperty(TagProperty, function.FunctionID());
            connect(item, &QAction::triggered, this, &TMainForm::MiscMenuClick);
        }
        FitFunctionButtons();
        const auto count = static_cast<int>(
            miscFunctionPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        if (count > 0) {
            const int firstOffset = eraseButton_->y();
            const int step = blankChkButton_->y() - eraseButton_->y();
            miscFunctionPanel_->resize(miscFunctionPanel_->width(), step * count + 2 * firstOffset);
            miscFunctionPanel_->show();
        }
    }
    UpdateMinimumSize();
}

void TMainForm::AddByteSwapButton() {
    QPushButton* button = AddMiscButton(QStringLiteral("Byte Swap"), 0);
    button->setObjectName(QStringLiteral("ByteSwapButton"));
    ShowByteSwapState(*button, Config().ReadHiddenBool(setting::DeviceByteSwap.Section,
                                                       setting::DeviceByteSwap.Key));
    connect(button, &QPushButton::clicked, this, &TMainForm::ByteSwapClick);
}

void TMainForm::ShowByteSwapState(QPushButton& button, bool on) {
    button.setIcon(IconFromGlyphs(LoadProgramBitmap(on ? "ENABLED" : "DISABLED"), 2));
    button.setToolTip(QStringLiteral("Click here to ") + (on ? "Disable" : "Enable") +
                      " byte swapping");
}

void TMainForm::ByteSwapClick() {
    const bool on =
        !Config().ReadHiddenBool(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key);
    Config().WriteHiddenBool(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key, on);
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        ShowByteSwapState(*button, on);
}

void TMainForm::MiscButtonClick() {
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        RunMiscFunction(button->text(), TagOf(button));
}

void TMainForm::MiscMenuClick() {
    if (auto* item = qobject_cast<QAction*>(sender()))
        RunMiscFunction(item->text(), TagOf(item));
}

void TMainForm::RunMiscFunction(const QString& caption, int32_t tag) {
    if (!ActiveDevDLL || tag <= 0)
        return;
    BeginDeviceFunction(caption);
    ActiveDevDLL->DispatchMiscFunction(tag);
    EndDeviceFunction(caption, 0);
}

void TMainForm::ShowModules() {
    if (!programmer_)
        return;
    const std::vector<std::string> items = SplitCommaText(
        Config().ReadString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
    if (items.size() <= AliasItem || items[AliasItem].empty())
        return;
    const std::string& alias = items[AliasItem];
    sockMod_->setText(QString::fromStdString(programmer_->GetAdapter(alias)));
    familyMod_->setText(QString::fromStdString(programmer_->GetFamilyModule(alias)));
}

void TMainForm::EnableDevicePointers(bool enabled) {
    for (QWidget* control : devPointerPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(enabled);
}

// ---- splits and sets ----

void TMainForm::SplitsButtonClick() {
    Status().Push("Configuring Splits and Sets", this);
    if (ActiveDevDLL && ActiveDevDLL->Geometry()) {
        if (const auto counts = peers_.ChooseSplits(*ActiveDevDLL->Geometry())) {
            ApplySplits(*counts);
            DevOffsetStartExit();
            DevOffsetEndExit();
        }
    }
    Status().Pop(this);
}

void TMainForm::ApplySplits(const TSplitCounts& counts) {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    // The dialog refuses such counts; whatever else hands them over is refused here.
    if (const std::string refusal = geometry.SpanRefusal(counts.Splits, counts.Sets);
        !refusal.empty()) {
        ProgramLog().Add("TMainForm: " + refusal, LogWarning);
        return;
    }
    geometry.SetSplits(counts.Splits);
    geometry.SetSelectedSplit(counts.SelectedSplit);
    geometry.SetSets(counts.Sets);
    geometry.SetSelectedSet(counts.SelectedSet);
    ShowDeviceRange();
    buffOffsetStart_->SetValue(static_cast<uint32_t>(geometry.BufferBase()));
    buffOffsetEnd_->SetValue(static_cast<uint32_t>(geometry.LastBufferAddress()));
}

TDevGeometry::ChangeHandler TMainForm::GeometryHandler() {
    return [this](TDevGeometry&, bool valid, int32_t, int32_t, int32_t, int32_t) {
        GeometryChanged(valid);
    };
}

void TMainForm::GeometryChanged(bool valid) {
    splitsButton_->setEnabled(valid);
    if (valid)
        ShowSplitsCaption();
    else
        splitsButton_->setText(QStringLiteral("Splits/Sets disabled"));
}

void TMainForm::ShowSplitsCaption() {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry()) {
        splitsButton_->setEnabled(false);
        return;
    }
    const TDevGeometry& g = *ActiveDevDLL->Geometry();
    if (g.Splits() == 0 || g.SelectedSplit() == 0 || g.Sets() == 0 || g.SelectedSet() == 0)
        return;
    splitsButton_->setText(
        SplitsCaption({g.Splits(), g.SelectedSplit(), g.Sets(), g.SelectedSet()}));
}

QString TMainForm::SplitsCaption(const TSplitCounts& counts) {
    return QStringLiteral("Splits(%1:%2) and Sets(%3:%4)")
        .arg(counts.SelectedSplit)
        .arg(counts.Splits)
        .arg(counts.SelectedSet)
        .arg(counts.Sets);
}

// ---- checksum, sizing, the device-function frame, small commands ----

void TMainForm::ShowChecksum(THexEdit& field, std::optional<int32_t> checksum) {
    if (checksum)
        field.SetValue(static_cast<uint32_t>(*checksum));
    else
        field.clear();
}

void TMainForm::UpdateMinimumSize() {
    StackFromTop(*functionPanel_);
    StackFromTop(*devicePointers_);
    const int nonClient = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
    minimumHeight_ =
        std::max(LowestChildBottom(*devicePointers_), LowestChildBottom(*functionPanel_)) +
        nonClient + BottomHeight(*this);
    minimumWidth_ = devicePointers_->width() + functionPanel_->width() + 8;
    setMinimumSize(minimumWidth_, minimumHeight_);
    if (width() < minimumWidth_ || height() < minimumHeight_)
        resize(std::max(width(), minimumWidth_), std::max(height(), minimumHeight_));
    // The panels may have changed width without the window changing size.
    LayOutClient();
    FormResize();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    logBox_->setVisible(minimumWidth_ + LogBoxMargin < width());
}

void TMainForm::BeginDeviceFunction(const QString& name) {
    ProgramLog().Add("TMainForm: " + name.toStdString() + " started.", LogDebug);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    peers_.BufferEditor.setEnabled(false);
    Status().Push("Performing device function: " + name.toStdString(), this);
}

void TMainForm::EndDeviceFunction(const QString& name, int32_t result) {
    Status().Pop(this);
    setEnabled(true);
    peers_.BufferEditor.setEnabled(true);
    ProgramLog().Add("TMainForm: " + name.toStdString() + " ended.", LogDebug);
    QApplication::restoreOverrideCursor();
    if (DeviceOk(result) && !Config().ReadBool(setting::DeviceSuppressSuccessfulMessage.Section,
                                               setting::DeviceSuppressSuccessfulMessage.Key))
        platform::ShowMessageBox(name.toStdString() + " operation successful.", "Status");
    if (peers_.BufferEditor.isVisible())
        peers_.BufferEditor.RefreshGrids();
    activateWindow();
}

void TMainForm::Fatal1Click() {
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    ProgramLog().SetLevel(TagOf(item) - 1);
    item->setChecked(true);
}

void TMainForm::About1Click() {
    TAboutForm about(this);
    about.exec();
}

// An editor that another window covers comes up; only one on top goes away.
void TMainForm::Buffer1Click() {
    TBufferEditForm& editor = peers_.BufferEditor;
    if (!editor.isVisible()) {
        editor.show();
        editor.RaiseAndActivate();
    } else if (editor.OnTop(*this)) {
        editor.hide();
    } else {
        editor.RaiseAndActivate();
    }
}

} // namespace zuv::ui
