// The main window's controls: building the panels, buttons, fields and menus, fitting them to
// the window's font, laying them out as the window changes size, and the recently used files in
// the File menu. The commands behind them are connected in TMainFormCommands.cpp.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "framework/globals/Globals.h"
#include "framework/recent/TMRUFileList.h"
#include "ui/app/TExeVersion.h"
#include "ui/mainwindow/MainFormTag.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/TFocusMark.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// Sizes and places here are in dialog units, which DialogUnits turns into pixels for the window's
// font. The function panel's buttons stand at x 6 and are 91 wide, so the stored width of 105
// leaves 6 on the left and 8 on the right.
constexpr int FunctionPanelWidth = 105;
// The splits button stands at x 6 and is 157 wide, so it ends at 163 and leaves PanelMargin's 6
// before this stored width of 169.
constexpr int DevicePointersWidth = 169;
// The stored places that grow when the window's font needs more room.
constexpr int FunctionButtonWidth = 91;
constexpr int SplitsButtonWidth = 157;
// The stored left edge of the hex fields. The pointer labels stand at x 6 and are 76 wide, so they
// end at 82, and CaptionGap's 2 brings that to 84.
constexpr int FieldLeft = 84;
// The stored left edge of the module names works the same way: their captions end at 6 + 72 = 78,
// and the gap of 2 makes 80.
constexpr int ModuleLeft = 80;
constexpr int CaptionGap = 2;
// The room the module names keep before the panel's right edge when FitDevicePointers stretches
// them.
constexpr int PanelMargin = 6;
// The least room kept between a control and the right edge of a panel that grew for it.
constexpr int EdgeGap = 2;
// FitSplitsButton puts this count in every place of the caption it measures, so the button is
// sized for that caption.
constexpr int MaxSplitCount = 8;
constexpr int BottomPanelHeight = 18;
constexpr int IndicatorWidth = 40;
// The starting width is used both when the form is built and by PlaceAtStart.
constexpr int StartWidth = 640;
// This margin is in pixels, not dialog units, because FormResize compares it straight against
// width().
constexpr int LogBoxMargin = 25;
// Each recent-file item's object name is this prefix followed by its list index, such as
// "MRULoadFile0"; ClearRecentFilesMenu finds the items by the prefix alone.
const char* const RecentFilePrefix = "MRULoadFile";

// Lays the panel's shown children out from the top in the order they were made, each across the
// panel's full width at its own height, as top-aligned panels stack.
void StackFromTop(QWidget& panel) {
    // Hidden children, such as the empty misc function panel, are skipped and take no room, so the
    // children below them move up into their place.
    int top = 0;
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        // Only the width is imposed and each child keeps the height it was given. With the device
        // select panel 70 units high, the device functions panel starts 70 units (scaled) down.
        child->setGeometry(0, top, panel.width(), child->height());
        top += child->height();
    }
}

// The lowest bottom edge of the panel's shown children; 0 for a hidden panel.
int LowestChildBottom(const QWidget& panel) {
    if (panel.isHidden())
        return 0;
    int bottom = 0;
    // QRect::bottom() is the last pixel row, so adding 1 gives the edge: a child at y 0 with
    // height 70 counts as 70.
    for (const QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    return bottom;
}

// Width and height are in dialog units, scaled by the new panel's own font. A 0 leaves that side
// to be set later, by LayOutClient or by the fitting methods.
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

// "FS=0FE=65535BS=0BE=65535Clear=NO": the ranges in unsigned decimal, run together.
QString RecentFileHint(const TMRUFile& entry) {
    // The cast makes negative values show as large unsigned ones, so -1 shows as 4294967295.
    const auto number = [](int32_t value) { return QString::number(static_cast<uint32_t>(value)); };
    return "FS=" + number(entry.FileStart) + "FE=" + number(entry.FileEnd) +
           "BS=" + number(entry.BufferStart) + "BE=" + number(entry.BufferEnd) +
           "Clear=" + (entry.ClearBuffer ? "YES" : "NO");
}

} // namespace

// The order of steps matters. client_ must exist before the panels made on it, and logBox_ before
// BuildLogLevelPopup sets its context-menu policy. The level popup must exist before
// BuildLogPopupItems places items around its first level. ConnectCommands runs last, after every
// control and action is made.
void TMainForm::BuildForm() {
    setObjectName(QStringLiteral("MainForm"));
    // This is only an early size: PlaceAtStart later sets the width again and may restore a stored
    // placement.
    resize(DialogUnits(*this).Size({StartWidth, 420}));
    exeVersion_ = new TExeVersion(this);
    exeVersion_->setObjectName(QStringLiteral("ExeVersion"));
    client_ = new QWidget(this);
    // eventFilter sees each resize of client_ and lays the panels out again through LayOutClient.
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
    // Read-only, the pane shows no caret that would tell it holds the keyboard.
    new TFocusMark(*logBox_);
    BuildBottomPanel();
    BuildMenus();
    BuildLogLevelPopup();
    BuildLogPopupItems();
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
    // The starting text is eight hex digits, as many as the 32-bit values SetValue is given across
    // this form.
    THexEdit* edit = ui::AddHexEdit(parent, name, QStringLiteral("00000000"), place);
    edit->setToolTip(hint);
    return edit;
}

void TMainForm::BuildFunctionPanel() {
    // Its height stays 0 here: LayOutClient gives it the client's height, and UpdateMinimumSize
    // stacks its child panels.
    functionPanel_ = AddPanel(client_, "FunctionPanel", FunctionPanelWidth, 0);
    // eventFilter answers each resize of this panel, including the widening FitFunctionButtons
    // makes, by calling UpdateMinimumSize.
    functionPanel_->installEventFilter(this);
    devSelectPanel_ = AddPanel(functionPanel_, "DevSelectPanel", FunctionPanelWidth, 70);
    AddButton(devSelectPanel_, "DevSelectBtn", "Device",
              "Select another device (also reinitializes the programmer)", {6, 8, 91, 25});
    AddButton(devSelectPanel_, "EditBufferBitBtn", "Edit Buffer", "Display the buffer editor",
              {6, 38, 91, 25});

    deviceFunctions_ = AddPanel(functionPanel_, "DeviceFunctions", FunctionPanelWidth, 154);
    // The 28-unit step from Erase at y 8 to Blank Check at y 36 is the step AddMiscButton and
    // BuildMiscFunctions use for the extra function buttons, so moving either of these buttons
    // moves those too.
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
    // It stays hidden while empty. BuildMiscFunctions fills it, gives it a height and shows it
    // when there are extra functions.
    miscFunctionPanel_->hide();
    FitFunctionButtons();
}

// The buttons of the function panel share one width: the stored one, or what the widest caption
// with its glyph needs in the window's font. The panel keeps its margins around them.
void TMainForm::FitFunctionButtons() {
    // The search is recursive by default, so it takes the buttons of every sub-panel, including
    // any extra function buttons already in the misc panel.
    const QList<QPushButton*> buttons = functionPanel_->findChildren<QPushButton*>();
    const DialogUnits units(*this);
    int width = units.X(FunctionButtonWidth);
    for (const QPushButton* button : buttons)
        width = std::max(width, CaptionWidth(*button));
    for (QPushButton* button : buttons)
        button->resize(width, button->height());
    // The panel keeps the stored margin of 105 - 91 = 14 units around the common width. If the
    // widest caption needs 150 pixels, every button gets 150 and the panel gets X(14) + 150.
    functionPanel_->resize(units.X(FunctionPanelWidth - FunctionButtonWidth) + width,
                           functionPanel_->height());
}

void TMainForm::BuildDevicePointers() {
    // As with the function panel, its height comes from LayOutClient and its children are stacked
    // by UpdateMinimumSize.
    devicePointers_ = AddPanel(client_, "DevicePointers", DevicePointersWidth, 0);
    devicePointers_->installEventFilter(this);
    auto* splitsPanel = AddPanel(devicePointers_, "SplitsPanel", DevicePointersWidth, 41);
    splitsButton_ = AddButton(splitsPanel, "SplitsButton", "Splits and Sets",
                              "Split your data across multiple devices", {6, 8, 157, 25});
    // GeometryChanged enables the button once the device's geometry is reported valid.
    splitsButton_->setEnabled(false);
    FitSplitsButton();

    devPointerPanel_ = AddPanel(devicePointers_, "DevPointerPanel", DevicePointersWidth, 112);
    // The labels sit 26 units apart and 3 below their field (9 against 6), so each lines up with
    // the hex field of its row.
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
    buffChecksum_ =
        AddHexEdit(chkSumsPanel, "BuffChecksum", "Checksum of the buffer data", {84, 26, 79, 21});
    // Only ShowChecksum fills the checksum fields.
    buffChecksum_->setReadOnly(true);
    auto* deviceChkBtn = AddButton(chkSumsPanel, "DeviceChkBtn", "Device",
                                   "Click to refresh device checksum", {6, 56, 70, 25});
    // The checksum buttons also stand left of the field column, so their right edges count when
    // FitDevicePointers places that column.
    fieldCaptions.insert(fieldCaptions.end(), {bufferChkBtn, deviceChkBtn});
    devChecksum_ = AddHexEdit(chkSumsPanel, "DevChecksum", "Click to refresh device checksum",
                              {84, 58, 79, 21});
    devChecksum_->setReadOnly(true);

    auto* modPanel = AddPanel(devicePointers_, "ModPanel", DevicePointersWidth, 52);
    const std::vector<QWidget*> moduleCaptions = {
        AddLabel(modPanel, "", "Socket Mod:", {6, 6, 72, 17}),
        AddLabel(modPanel, "", "Family Mod:", {6, 28, 72, 17})};
    // These stay empty until ShowModules reads the module names for the selected device alias.
    sockMod_ = AddLabel(modPanel, "SockMod", "", {80, 6, 83, 17});
    familyMod_ = AddLabel(modPanel, "FamilyMod", "", {80, 28, 83, 17});
    // This runs last, once every caption whose width decides a column exists.
    FitDevicePointers(fieldCaptions, moduleCaptions);
}

// The splits button holds its longest caption, with the most splits and sets.
void TMainForm::FitSplitsButton() {
    // CaptionWidth is given only the button, so each candidate is set as the button's text and
    // measured. The first caption is put back at the end.
    const QString caption = splitsButton_->text();
    int width = DialogUnits(*this).X(SplitsButtonWidth);
    // The candidates are the caption with MaxSplitCount in every place, the text GeometryChanged
    // shows for invalid geometry, and the current caption.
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
    // A column starts at its stored place or one gap behind its widest caption's right edge,
    // whichever lies further right. right() is the last pixel, hence the +1.
    const auto columnBehind = [&units](const std::vector<QWidget*>& captions, int stored) {
        int left = units.X(stored);
        for (const QWidget* caption : captions)
            left = std::max(left, caption->geometry().right() + 1 + units.X(CaptionGap));
        return left;
    };
    const int edgeGap = units.X(EdgeGap);
    const int fieldLeft = columnBehind(fieldCaptions, FieldLeft);
    // The panel is at least its stored width, and wide enough for the splits button, which
    // FitSplitsButton may have widened.
    int width =
        std::max(units.X(DevicePointersWidth), splitsButton_->geometry().right() + 1 + edgeGap);
    // The search is recursive, so all six hex fields (the four pointers and both checksums) move
    // into the same column.
    for (THexEdit* field : devicePointers_->findChildren<THexEdit*>()) {
        field->move(fieldLeft, field->y());
        width = std::max(width, field->geometry().right() + 1 + edgeGap);
    }
    const int moduleLeft = columnBehind(moduleCaptions, ModuleLeft);
    // The width leaves at least room for the module column. Each name then stretches from its
    // column to the panel margin: with the stored 169 and 80 that is 169 - 80 - 6 = 83 units, its
    // stored width.
    width = std::max(width, moduleLeft + edgeGap);
    for (QLabel* module : {sockMod_, familyMod_})
        module->setGeometry(moduleLeft, module->y(), width - moduleLeft - units.X(PanelMargin),
                            module->height());
    devicePointers_->resize(width, devicePointers_->height());
}

void TMainForm::BuildBottomPanel() {
    // The width is 0 here; LayOutClient spans the panel across the client.
    bottomPanel_ = AddPanel(client_, "BottomPanel", 0, BottomPanelHeight);
    // The status bar and indicator panel share the bottom panel. LayOutClient gives the indicator
    // its IndicatorWidth at the right and the status bar the rest.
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
    // This lets the recent-file items show their ranges hint from RecentFileHint on hover.
    fileMenu_->setToolTipsVisible(true);
    AddAction(fileMenu_, "Load1", "&Load", QKeySequence(Qt::CTRL | Qt::Key_L));
    AddAction(fileMenu_, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(fileMenu_, "Exit1", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X));
    // BuildRecentFilesMenu appends its items at the menu's end, so they come below this separator.
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("N5"));

    // A menu-bar action with no menu of its own.
    QAction* buffer1 = menuBar()->addAction(QStringLiteral("&Edit"));
    buffer1->setObjectName(QStringLiteral("Buffer1"));

    deviceFuncMenu_ = menuBar()->addMenu(QStringLiteral("&Device"));
    deviceFuncMenu_->setObjectName(QStringLiteral("DeviceFuncMenu"));
    AddAction(deviceFuncMenu_, "Select1", "Select", QKeySequence(Qt::CTRL | Qt::Key_D));
    deviceFuncMenu_->addSeparator();
    AddAction(deviceFuncMenu_, "Erase1", "Erase", QKeySequence(Qt::CTRL | Qt::Key_E));
    AddAction(deviceFuncMenu_, "BlankCheck1", "Blank Check", QKeySequence(Qt::CTRL | Qt::Key_B));
    AddAction(deviceFuncMenu_, "Program1", "Program", QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(deviceFuncMenu_, "Verify1", "Verify", QKeySequence(Qt::CTRL | Qt::Key_V));
    AddAction(deviceFuncMenu_, "Read1", "Read", QKeySequence(Qt::CTRL | Qt::Key_R));
    // BuildMiscFunctions appends the extra function items at the menu's end, after this separator.
    // ClearMiscFunctions removes them by their name prefix.
    deviceFuncMenu_->addSeparator()->setObjectName(QStringLiteral("MiscSeparator"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddAction(help, "Contents1", "&Contents", QKeySequence(Qt::Key_F1));
    AddAction(help, "About1", "&About");
    AddAction(help, "DeviceNotes1", "Device Notes", QKeySequence(Qt::CTRL | Qt::Key_N));

    auxProg_ = menuBar()->addMenu(QStringLiteral("Aux Prog"));
    auxProg_->setObjectName(QStringLiteral("AuxProg1"));
    // Both aux menus stay hidden until their library fills them.
    auxProg_->menuAction()->setVisible(false);
    auxDev_ = menuBar()->addMenu(QStringLiteral("Aux Dev"));
    auxDev_->setObjectName(QStringLiteral("AuxDev1"));
    auxDev_->menuAction()->setVisible(false);

    QAction* preferences = menuBar()->addAction(QStringLiteral("Preferences"));
    preferences->setObjectName(QStringLiteral("MasterConfig"));
}

void TMainForm::BuildLogLevelPopup() {
    logLvlPopup_ = new QMenu(this);
    logLvlPopup_->setObjectName(QStringLiteral("LogLvlPopup"));
    // A QActionGroup is exclusive by default, so checking one level unchecks the others.
    auto* levels = new QActionGroup(logLvlPopup_);
    const char* const names[] = {"Fatal1", "Warning1", "General1", "Verbose1", "Debug1"};
    const char* const captions[] = {"Severe", "Warning", "General", "Verbose", "Debug"};
    for (int i = 0; i < 5; ++i) {
        QAction* item = AddAction(logLvlPopup_, names[i], captions[i]);
        item->setCheckable(true);
        // The tags run from 1 for Severe to 5 for Debug, one above the item's index.
        item->setProperty(TagProperty, i + 1);
        levels->addAction(item);
    }
    // With this policy, a right-click makes the pane emit customContextMenuRequested instead of
    // showing its built-in menu.
    logBox_->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The panels keep their places as the client area changes size: the function panel on the left,
// the device pointers on the right, the bottom panel below, the log pane in between.
void TMainForm::LayOutClient() {
    const int width = client_->width();
    const int bottom = BottomHeight(*this);
    const int indicator = DialogUnits(*this).X(IndicatorWidth);
    // The panels' height leaves out the bottom panel, with a floor of 0 when the client is shorter
    // than that.
    const int height = std::max(0, client_->height() - bottom);
    const int left = functionPanel_->width();
    const int right = devicePointers_->width();
    functionPanel_->setGeometry(0, 0, left, height);
    devicePointers_->setGeometry(width - right, 0, right, height);
    // The log pane takes what the side panels leave: in an 800-pixel client with panels 150 and
    // 250 wide, it starts at 150 and is 400 wide.
    logBox_->setGeometry(left, 0, width - left - right, height);
    bottomPanel_->setGeometry(0, height, width, bottom);
    mainStatusBar_->setGeometry(0, 0, width - indicator, bottom);
    indicatorPanel_->setGeometry(width - indicator, 0, indicator, bottom);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of client_ and functionPanel_ are handled. The event goes on to the base class
    // either way, so it still reaches the watched widget.
    if (event->type() == QEvent::Resize) {
        if (watched == client_)
            LayOutClient();
        else if (watched == functionPanel_)
            UpdateMinimumSize(); // FunctionPanelResize
    }
    return QMainWindow::eventFilter(watched, event);
}

// "Clear Log" above the level items; copying and the log file below them.
void TMainForm::BuildLogPopupItems() {
    // value(0) gives the first level item, Severe, or null on an empty menu; inserting before null
    // appends.
    QAction* firstLevel = logLvlPopup_->actions().value(0);
    auto* clearLog1 = new QAction(QStringLiteral("Clear Log"), logLvlPopup_);
    clearLog1->setObjectName(QStringLiteral("ClearLog1"));
    logLvlPopup_->insertAction(firstLevel, clearLog1);
    // Inserted before the same item, the separator lands between Clear Log and the levels.
    logLvlPopup_->insertSeparator(firstLevel);

    logLvlPopup_->addSeparator();
    AddAction(logLvlPopup_, "Copytoclipboard1", "Copy log to clipboard");
    logLvlPopup_->addSeparator();
    AddAction(logLvlPopup_, "SendtoFile1", "Send to File");
    closeLog1_ = AddAction(logLvlPopup_, "CloseLog1", "Close Log File");
    // The Close Log File item starts disabled.
    closeLog1_->setEnabled(false);
}

// At the top left, as wide as at the start, unless the last run stored a placement.
void TMainForm::PlaceAtStart() {
    // The placement comes first, then RestoreFormPlacement may override it. Only after that does
    // UpdateMinimumSize apply the minimum, so a stored size smaller than the panels need is grown.
    move(0, 0);
    resize(DialogUnits(*this).X(StartWidth), height());
    RestoreFormPlacement(*this);
    UpdateMinimumSize();
}

void TMainForm::UpdateMinimumSize() {
    // The panels are restacked before their lowest child is measured, so shown, hidden or resized
    // child panels are counted where they now stand.
    StackFromTop(*functionPanel_);
    StackFromTop(*devicePointers_);
    // The minimum applies to the whole window, so the menu bar's height is added while it is
    // shown.
    const int nonClient = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
    minimumHeight_ =
        std::max(LowestChildBottom(*devicePointers_), LowestChildBottom(*functionPanel_)) +
        nonClient + BottomHeight(*this);
    // The minimum width is the two side panels plus 8 pixels.
    minimumWidth_ = devicePointers_->width() + functionPanel_->width() + 8;
    setMinimumSize(minimumWidth_, minimumHeight_);
    // Only the side that is too small grows; the other keeps its size.
    if (width() < minimumWidth_ || height() < minimumHeight_)
        resize(std::max(width(), minimumWidth_), std::max(height(), minimumHeight_));
    // The panels may have changed width without the window changing size.
    LayOutClient();
    FormResize();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    // The base handling runs first, then FormResize checks the new width.
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    // With a minimum width of 400, a width of 425 hides the log pane and 426 shows it.
    logBox_->setVisible(minimumWidth_ + LogBoxMargin < width());
}

// ---- the recently used files ----

void TMainForm::ClearRecentFilesMenu() {
    // actions() returns a copy, so removing items inside the loop does not disturb it.
    for (QAction* item : fileMenu_->actions()) {
        if (item->objectName().startsWith(RecentFilePrefix)) {
            fileMenu_->removeAction(item);
            // Later, not now: the item may be the one whose click is running.
            item->deleteLater();
        }
    }
}

void TMainForm::BuildRecentFilesMenu() {
    // The menu is cleared first, so building it again does not repeat items.
    ClearRecentFilesMenu();
    for (int i = 0; i < RecentFiles().Count(); ++i) {
        const TMRUFile* entry = RecentFiles().Item(i);
        // A null entry is skipped but still uses up its index, so names and tags can have gaps.
        // The tag is always the list index RecentFileClick receives.
        if (!entry)
            continue;
        QAction* item =
            fileMenu_->addAction(QString::fromStdString(entry->Name + " - " + entry->Type));
        item->setObjectName(RecentFilePrefix + QString::number(i));
        item->setProperty(TagProperty, i);
        item->setToolTip(RecentFileHint(*entry));
        connect(item, &QAction::triggered, this, &TMainForm::RecentFileClick);
    }
}

} // namespace zuv::ui
