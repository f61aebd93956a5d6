#include "e2e/ScriptRunner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "e2e/PointerClick.h"
#include "e2e/WindowFrames.h"
#include "e2e/XKeyboard.h"
#include "ui/bufferedit/THexGrid.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;

// Long enough for a sanitizer build on a busy machine; a step that takes longer is stuck.
constexpr auto StepLimit = 90s;
constexpr int PollMilliseconds = 50;
// A window the window manager has not moved for this many polls stays where it is.
constexpr int SettledTicks = 6;

// What a person reads on a button or menu item: the text without its accelerator marks.
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

bool IsPersonWindow(const QWidget& widget) {
    if (!widget.isVisible() || qobject_cast<const QMenu*>(&widget))
        return false;
    const Qt::WindowType type = widget.windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop;
}

QString NameOf(const QWidget& window) {
    if (!window.windowTitle().isEmpty())
        return window.windowTitle();
    if (!window.objectName().isEmpty())
        return window.objectName();
    return QString::fromLatin1(window.metaObject()->className());
}

QString RectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Slug(const QString& name) {
    QString slug;
    for (const QChar c : name)
        slug += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return slug;
}

QMainWindow* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(widget))
            return main;
    }
    return nullptr;
}

std::string Std(const QString& text) {
    return text.toStdString();
}

QString TextOf(const QWidget& widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return text->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return Plain(button->text());
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    return {};
}

// A window, menu, button or item by its object name, or by what it reads when it has none.
QString KeyOf(const QString& objectName, const QString& text) {
    return objectName.isEmpty() ? Plain(text) : objectName;
}

QString ButtonKey(const QWidget& window, const QAbstractButton& button) {
    return window.objectName() + "/" + KeyOf(button.objectName(), button.text());
}

// An item by what it reads at the time: the recently used files are items made anew, by position,
// on every load. The menu bar's own commands (no menu below them) go under "MenuBar".
QString ItemKey(const QMenu* menu, const QAction& item) {
    const QString menuKey = menu ? KeyOf(menu->objectName(), menu->title()) : "MenuBar";
    return menuKey + "/" + Plain(item.text());
}

// The first shown command of the items with that text, not a menu of its own.
QAction* CommandOf(const QList<QAction*>& items, const QString& text) {
    for (QAction* item : items) {
        if (Plain(item->text()) == text && item->isVisible() && !item->menu())
            return item;
    }
    return nullptr;
}

void AddItems(const QMenu& menu, std::vector<QString>& commands) {
    for (const QAction* item : menu.actions()) {
        if (item->isVisible() && !item->isSeparator())
            commands.push_back(ItemKey(&menu, *item));
    }
}

// Everything of the window a person can use: its buttons and, for the main window, the items
// of its menus, popup menus included, and the commands of its menu bar.
std::vector<QString> CommandsOf(const QWidget& window) {
    std::vector<QString> commands;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window))
            commands.push_back(ButtonKey(window, *button));
    }
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    if (!main)
        return commands;
    for (const QAction* top : main->menuBar()->actions()) {
        if (!top->isVisible())
            continue;
        if (top->menu())
            AddItems(*top->menu(), commands);
        else
            commands.push_back(ItemKey(nullptr, *top));
    }
    // The popup menus, as the log pane's.
    for (const QMenu* popup : main->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        AddItems(*popup, commands);
    return commands;
}

// The control as a person names it: its object name, else the caption of its button.
QString ControlName(const QWidget* control) {
    if (!control)
        return QStringLiteral("(nothing)");
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return Plain(button->text());
    return QString::fromLatin1(control->metaObject()->className());
}

// Where the field puts its caret for a click there: the middle of the points that give it.
std::optional<QPoint> CaretPlace(QLineEdit& field, int position) {
    const int y = field.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < field.width(); ++x) {
        if (field.cursorPositionAt(QPoint(x, y)) != position)
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    if (first < 0)
        return std::nullopt;
    return QPoint((first + last) / 2, y);
}

// The control as the X server shows it on the screen.
QImage ScreenPicture(const QWidget& control) {
    QScreen* screen = control.screen();
    const QPoint at = control.mapToGlobal(QPoint(0, 0));
    return screen->grabWindow(0, at.x(), at.y(), control.width(), control.height()).toImage();
}

// Whether two pictures of one size differ somewhere within a few pixels of each of their edges.
bool ChangedAtEachEdge(const QImage& one, const QImage& other) {
    constexpr int Band = 3;
    if (one.size() != other.size() || one.width() < 2 * Band || one.height() < 2 * Band)
        return false;
    const QRect edges[] = {{0, 0, one.width(), Band},
                           {0, one.height() - Band, one.width(), Band},
                           {0, 0, Band, one.height()},
                           {one.width() - Band, 0, Band, one.height()}};
    for (const QRect& edge : edges) {
        bool changed = false;
        for (int y = edge.top(); y <= edge.bottom() && !changed; ++y) {
            for (int x = edge.left(); x <= edge.right() && !changed; ++x)
                changed = one.pixel(x, y) != other.pixel(x, y);
        }
        if (!changed)
            return false;
    }
    return true;
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, const std::string& reportPath,
                           std::string shotPrefix, QObject* parent)
    : QObject(parent), steps_(std::move(steps)), report_(reportPath, std::ios::trunc),
      shotPrefix_(std::move(shotPrefix)) {}

void ScriptRunner::Start() {
    Report("start " + std::to_string(steps_.size()) + " steps");
    stepStarted_ = std::chrono::steady_clock::now();
    Schedule();
}

void ScriptRunner::Schedule() {
    QTimer::singleShot(PollMilliseconds, this, &ScriptRunner::Tick);
}

// The next tick is due before a step acts: an action that opens a modal window only returns
// when that window closes, and the steps meant for it run in its event loop meanwhile.
void ScriptRunner::Tick() {
    NoteNewWindows();
    Schedule();
    if (next_ == steps_.size())
        return;
    const ScriptStep& step = steps_[next_];
    Attempt attempt = Try(step);
    if (!attempt.Waiting.empty()) {
        if (std::chrono::steady_clock::now() - stepStarted_ > StepLimit)
            Fail("still waiting: " + attempt.Waiting);
        return;
    }
    Report("done line " + std::to_string(step.Line) + ": " + step.Text());
    ++next_;
    stepStarted_ = std::chrono::steady_clock::now();
    if (next_ == steps_.size()) {
        CheckWalked();
        Report("PASS");
    }
    if (attempt.Action)
        attempt.Action();
}

ScriptRunner::Attempt ScriptRunner::Try(const ScriptStep& step) {
    using Handler = Attempt (ScriptRunner::*)(const Args&);
    static const std::map<std::string, std::pair<Handler, size_t>> verbs{
        {"window", {&ScriptRunner::Window, 1}},
        {"caption", {&ScriptRunner::Caption, 1}},
        {"click", {&ScriptRunner::Click, 1}},
        {"mouseclick", {&ScriptRunner::MouseClick, 1}},
        {"titlebar", {&ScriptRunner::TitleBar, 1}},
        {"whole", {&ScriptRunner::Whole, 1}},
        {"type", {&ScriptRunner::Type, 2}},
        {"key", {&ScriptRunner::Key, 2}},
        {"pick", {&ScriptRunner::Pick, 2}},
        {"menu", {&ScriptRunner::Menu, 2}},
        {"expect", {&ScriptRunner::Expect, 2}},
        {"unseen", {&ScriptRunner::Unseen, 1}},
        {"shot", {&ScriptRunner::Shot, 1}},
        {"gone", {&ScriptRunner::Gone, 1}},
        {"log", {&ScriptRunner::Log, 1}},
        {"clipboard", {&ScriptRunner::Clipboard, 1}},
        {"grid", {&ScriptRunner::Grid, 2}},
        {"wheel", {&ScriptRunner::Wheel, 2}},
        {"active", {&ScriptRunner::Active, 1}},
        {"keyboard", {&ScriptRunner::Keyboard, 1}},
        {"press", {&ScriptRunner::Press, 1}},
        {"ontop", {&ScriptRunner::OnTop, 1}},
        {"under", {&ScriptRunner::Under, 1}},
        {"unmapped", {&ScriptRunner::Unmapped, 1}},
        {"minimise", {&ScriptRunner::Minimise, 1}},
        {"cover", {&ScriptRunner::Cover, 1}},
        {"uncover", {&ScriptRunner::Uncover, 0}},
        {"greyed", {&ScriptRunner::Greyed, 1}},
        {"greyeditem", {&ScriptRunner::GreyedItem, 2}},
        {"walked", {&ScriptRunner::Walked, 1}},
        {"focus", {&ScriptRunner::Focus, 1}},
        {"selected", {&ScriptRunner::Selected, 2}},
        {"select", {&ScriptRunner::Select, 2}},
        {"pointer", {&ScriptRunner::Pointer, 2}},
        {"drag", {&ScriptRunner::Drag, 3}},
        {"popup", {&ScriptRunner::Popup, 1}},
        {"offer", {&ScriptRunner::Offer, 1}},
        {"picture", {&ScriptRunner::Picture, 1}},
        {"looks", {&ScriptRunner::Looks, 2}},
    };
    const auto verb = verbs.find(step.Verb);
    if (verb == verbs.end() || verb->second.second != step.Args.size())
        Fail("line " + std::to_string(step.Line) + ": cannot read " + step.Text());
    Args args;
    for (const std::string& arg : step.Args)
        args.push_back(QString::fromStdString(arg));
    return (this->*verb->second.first)(args);
}

// A picture of every window each time it shows, and again when its title changes; after the last
// step no new window is expected at all.
void ScriptRunner::NoteNewWindows() {
    std::set<std::pair<const QWidget*, QString>> showing;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!IsPersonWindow(*window))
            continue;
        const QString name = NameOf(*window);
        showing.insert({window, name});
        if (pictured_.contains({window, name}))
            continue;
        seenNames_.insert(window->windowTitle());
        seenNames_.insert(window->objectName());
        Report("window " + Std(name));
        SaveShot(*window, name);
        if (next_ == steps_.size())
            Fail("window after the last step: " + Std(name));
    }
    pictured_ = std::move(showing);
}

void ScriptRunner::SaveShot(QWidget& window, const QString& name) {
    if (shotPrefix_.empty())
        return;
    const QString number = QString::number(++shotCount_).rightJustified(2, QLatin1Char('0'));
    const QString path = QString::fromStdString(shotPrefix_) + number + "-" + Slug(name) + ".png";
    if (!window.grab().save(path))
        Report("cannot save " + Std(path));
}

void ScriptRunner::Fail(const std::string& reason) {
    const ScriptStep* step = next_ < steps_.size() ? &steps_[next_] : nullptr;
    Report("FAIL " + (step ? "line " + std::to_string(step->Line) + ": " + step->Text() : "") +
           ": " + reason);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (IsPersonWindow(*window))
            SaveShot(*window, "FAIL-" + NameOf(*window));
    }
    report_.flush();
    std::_Exit(3);
}

void ScriptRunner::Report(const std::string& line) {
    report_ << line << std::endl;
}

// The top modal window first, as that is the one a person can use; then any other.
QWidget* ScriptRunner::FindWindow(const QString& titleOrName) const {
    const auto matches = [&](const QWidget* w) {
        return w && IsPersonWindow(*w) &&
               (w->windowTitle() == titleOrName || w->objectName() == titleOrName);
    };
    if (QWidget* modal = QApplication::activeModalWidget(); matches(modal))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (matches(window))
            return window;
    }
    return nullptr;
}

// A menu of the main window's menu bar by its title, or any other menu of it by its name.
QMenu* ScriptRunner::FindMenu(const QString& name) const {
    QMainWindow* main = MainWindow();
    if (!main)
        return nullptr;
    for (QAction* top : main->menuBar()->actions()) {
        if (Plain(top->text()) == name && top->menu())
            return top->menu();
    }
    return main->findChild<QMenu*>(name);
}

void ScriptRunner::Used(const QWidget& window, const QAbstractButton& button) {
    used_.insert(ButtonKey(window, button));
}

void ScriptRunner::Used(const QMenu* menu, const QAction& item) {
    used_.insert(ItemKey(menu, item));
}

// A shown button of the current window by its caption or its name.
QAbstractButton* ScriptRunner::FindButton(const QString& name) const {
    for (QAbstractButton* button : current_->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (Plain(button->text()) == name || button->objectName() == name))
            return button;
    }
    return nullptr;
}

QWidget* ScriptRunner::FindControl(const QString& name) const {
    if (!current_ || !current_->isVisible())
        return nullptr;
    for (QWidget* child : current_->findChildren<QWidget*>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

ScriptRunner::Attempt ScriptRunner::Window(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !window->isEnabled())
        return {"window " + Std(args[0]), {}};
    current_ = window;
    return {};
}

ScriptRunner::Attempt ScriptRunner::Caption(const Args& args) {
    QMainWindow* main = MainWindow();
    if (!main || !main->isVisible() || !main->isEnabled() || QApplication::activeModalWidget() ||
        !main->windowTitle().contains(args[0]))
        return {"main window captioned with " + Std(args[0]) + ", now " +
                    (main ? Std(main->windowTitle()) : "none"),
                {}};
    current_ = main;
    return {};
}

ScriptRunner::Attempt ScriptRunner::Click(const Args& args) {
    if (!current_ || !current_->isVisible())
        return {"a window to click " + Std(args[0]) + " in", {}};
    QAbstractButton* button = FindButton(args[0]);
    if (!button)
        return {"button " + Std(args[0]) + " in " + Std(NameOf(*current_)), {}};
    if (!button->isEnabled())
        return {"button " + Std(args[0]) + " to be enabled", {}};
    // A person's click first brings its window to the front, as the window manager does; the
    // press comes after that, so where the screen at the press counts (Edit Buffer), a real
    // click (mouseclick) is the person's.
    if (!QApplication::activeModalWidget() && !button->window()->isActiveWindow()) {
        button->window()->activateWindow();
        return {"window " + Std(NameOf(*button->window())) + " to come to the front", {}};
    }
    Used(*current_, *button);
    return {{}, [button = QPointer<QAbstractButton>(button)] {
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton);
            }};
}

// A click of the real pointer at the middle of a control of the current window (a button by its
// caption or name, another control by its name), once the window manager has framed its window
// and stopped moving it: only the window on top there gets it, and the window manager brings
// that window to the front at the press, as for a person's click.
ScriptRunner::Attempt ScriptRunner::MouseClick(const Args& args) {
    return ClickControl(args[0], PointerButton::Left, 1);
}

ScriptRunner::Attempt ScriptRunner::ClickControl(const QString& name, PointerButton button,
                                                 int clicks) {
    Attempt waiting;
    QWidget* control = ControlForPointer(name, waiting);
    if (!control)
        return waiting;
    const std::string refused = ClickOnScreen(*control, std::nullopt, button, clicks);
    if (!refused.empty())
        return {"control " + Std(name) + " on top of the screen: " + refused, {}};
    if (const auto* pressed = qobject_cast<QAbstractButton*>(control))
        Used(*current_, *pressed);
    return {};
}

// A click of the real pointer on the window's title bar, as the window manager drew it.
ScriptRunner::Attempt ScriptRunner::TitleBar(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window))
        return {"window manager to frame and place " + Std(args[0]), {}};
    const std::string refused = ClickOnTitleBar(*window);
    if (!refused.empty())
        return {"the title bar of " + Std(args[0]) + " on top of the screen: " + refused, {}};
    current_ = window;
    return {};
}

// The window manager framed the window (its frame on the X server is larger than the window)
// and has not moved it for a few polls; each call is one poll.
bool ScriptRunner::Settled(const QWidget& window) {
    const QRect frame = FrameOnScreen(window);
    const bool framed = frame.width() > window.width() * window.devicePixelRatioF();
    settledTicks_ = framed && frame == settledFrame_ ? settledTicks_ + 1 : 0;
    settledFrame_ = frame;
    if (settledTicks_ < SettledTicks)
        return false;
    settledTicks_ = 0;
    return true;
}

// The window's frame, as the window manager drew it (title bar included), lies wholly on the
// screen once the window manager has stopped moving it.
ScriptRunner::Attempt ScriptRunner::Whole(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window))
        return {"window manager to frame and place " + Std(args[0]), {}};
    const QRect frame = FrameOnScreen(*window);
    const QRect screen = XScreenArea();
    if (!screen.contains(frame))
        Fail("frame " + Std(RectText(frame)) + " of " + Std(args[0]) + " is not on the screen " +
             Std(RectText(screen)));
    return {};
}

ScriptRunner::Attempt ScriptRunner::Type(const Args& args) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(args[0]));
    if (!edit || !edit->isEnabled())
        return {"field " + Std(args[0]), {}};
    return {{}, [edit = QPointer<QLineEdit>(edit), text = args[1]] {
                if (!edit)
                    return;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }};
}

ScriptRunner::Attempt ScriptRunner::Key(const Args& args) {
    QWidget* target = args[0].isEmpty() ? current_.data() : FindControl(args[0]);
    const QKeySequence sequence(args[1]);
    if (sequence.isEmpty())
        Fail("unknown key " + Std(args[1]));
    if (!target || !target->isEnabled())
        return {"control " + Std(args[0]) + " for a key", {}};
    const QKeyCombination key = sequence[0];
    return {{}, [target = QPointer<QWidget>(target), key] {
                if (target)
                    QTest::keyClick(target, key.key(), key.keyboardModifiers());
            }};
}

ScriptRunner::Attempt ScriptRunner::Pick(const Args& args) {
    QWidget* control = FindControl(args[0]);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEnabled()) {
        const int index = combo->findText(args[1], Qt::MatchStartsWith);
        if (index < 0)
            return {"entry " + Std(args[1]) + " in " + Std(args[0]), {}};
        return {{}, [combo = QPointer<QComboBox>(combo), index] {
                    if (!combo)
                        return;
                    combo->setCurrentIndex(index);
                    emit combo->activated(index);
                }};
    }
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view || !view->isEnabled() || !view->model())
        return {"list " + Std(args[0]), {}};
    QAbstractItemModel& model = *view->model();
    const QModelIndexList found = model.match(model.index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                              args[1], 1, Qt::MatchExactly);
    if (found.isEmpty())
        return {"entry " + Std(args[1]) + " in " + Std(args[0]), {}};
    return {{},
            [view = QPointer<QAbstractItemView>(view), index = QPersistentModelIndex(found[0])] {
                if (!view || !index.isValid())
                    return;
                view->scrollTo(index);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
            }};
}

// A menu command as a click on its item: the item's action is triggered. A menu bar command
// without a menu below it is named with an empty item; a popup menu by its name.
ScriptRunner::Attempt ScriptRunner::Menu(const Args& args) {
    QMainWindow* main = MainWindow();
    if (!main || !main->isEnabled() || QApplication::activeModalWidget())
        return {"the main window for its menu", {}};
    QMenu* menu = nullptr;
    QAction* item = nullptr;
    if (args[1].isEmpty())
        item = CommandOf(main->menuBar()->actions(), args[0]);
    else if ((menu = FindMenu(args[0])))
        item = CommandOf(menu->actions(), args[1]);
    if (!item)
        return {"menu item " + Std(args[0]) + " > " + Std(args[1]), {}};
    if (!item->isEnabled())
        return {"menu item " + Std(args[1]) + " to be enabled", {}};
    Used(menu, *item);
    current_ = main;
    return {{}, [item = QPointer<QAction>(item)] {
                if (item)
                    item->trigger();
            }};
}

// An empty control name looks for any label of the current window with the text.
ScriptRunner::Attempt ScriptRunner::Expect(const Args& args) {
    if (args[0].isEmpty() && current_) {
        for (const QLabel* label : current_->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == args[1])
                return {};
        }
        return {"a label reading " + Std(args[1]), {}};
    }
    const QWidget* control = FindControl(args[0]);
    const QString text = control ? TextOf(*control) : QString();
    if (text != args[1])
        return {Std(args[0]) + " showing " + Std(args[1]) + ", now " + Std(text), {}};
    return {};
}

ScriptRunner::Attempt ScriptRunner::Unseen(const Args& args) {
    if (seenNames_.contains(args[0]))
        Fail("the window " + Std(args[0]) + " was shown");
    return {};
}

ScriptRunner::Attempt ScriptRunner::Shot(const Args& args) {
    if (!current_ || !current_->isVisible())
        return {"a window to picture", {}};
    SaveShot(*current_, args[0]);
    return {};
}

ScriptRunner::Attempt ScriptRunner::Gone(const Args& args) {
    if (FindWindow(args[0]))
        return {"window " + Std(args[0]) + " to close", {}};
    return {};
}

// A line of the main window's log pane.
ScriptRunner::Attempt ScriptRunner::Log(const Args& args) {
    QMainWindow* main = MainWindow();
    const auto* logBox = main ? main->findChild<QPlainTextEdit*>("LogBox") : nullptr;
    if (!logBox || !logBox->toPlainText().contains(args[0]))
        return {"a log line with " + Std(args[0]), {}};
    return {};
}

ScriptRunner::Attempt ScriptRunner::Clipboard(const Args& args) {
    if (!QGuiApplication::clipboard()->text().contains(args[0]))
        return {"the clipboard to hold " + Std(args[0]), {}};
    return {};
}

// The cursor address that a hex grid of the current window shows in its corner cell.
ScriptRunner::Attempt ScriptRunner::Grid(const Args& args) {
    const auto* grid = qobject_cast<const ui::THexGrid*>(FindControl(args[0]));
    const QString shown =
        grid ? QStringLiteral("%1").arg(grid->Address(), 8, 16, QLatin1Char('0')).toUpper() : "";
    if (shown != args[1])
        return {Std(args[0]) + " at " + Std(args[1]) + ", now " + Std(shown), {}};
    return {};
}

// Notches of the mouse wheel over a control of the current window (negative: toward the person),
// handed to its window as the window system hands them over.
ScriptRunner::Attempt ScriptRunner::Wheel(const Args& args) {
    QWidget* control = FindControl(args[0]);
    bool number = false;
    const int notches = args[1].toInt(&number);
    if (!number)
        Fail("not a number of notches: " + Std(args[1]));
    if (!control || !control->isEnabled() || !control->window()->windowHandle())
        return {"control " + Std(args[0]) + " for the wheel", {}};
    return {{}, [control = QPointer<QWidget>(control), notches] {
                if (!control)
                    return;
                QWidget* window = control->window();
                const QPoint at = control->mapTo(window, control->rect().center());
                QWheelEvent wheel(at, window->mapToGlobal(at), {}, QPoint(0, notches * 120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(window->windowHandle(), &wheel);
            }};
}

// The window that takes the keys: the one the window manager shows on top.
ScriptRunner::Attempt ScriptRunner::Active(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || QApplication::activeWindow() != window)
        return {"window " + Std(args[0]) + " to be the active one", {}};
    current_ = window;
    return {};
}

// The window the window manager made active, as the X server has it, for a few polls on end: the
// one a person's keys go to.
ScriptRunner::Attempt ScriptRunner::Keyboard(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    keyboardTicks_ = window && ActiveOnScreen(*window) ? keyboardTicks_ + 1 : 0;
    if (keyboardTicks_ < SettledTicks)
        return {"window " + Std(args[0]) + " to have the keyboard on the screen", {}};
    keyboardTicks_ = 0;
    current_ = window;
    return {};
}

// The window shows whole in the person's view: the X server shows it, and stacks no other window
// over it.
ScriptRunner::Attempt ScriptRunner::OnTop(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window) || !ShownOnScreen(*window) || CoveredInStack(*window))
        return {"window " + Std(args[0]) + " on top of the others on the screen", {}};
    current_ = window;
    return {};
}

// The window, shown or hidden for the program, is nowhere on the screen: the X server does not
// show it (hidden, minimised).
ScriptRunner::Attempt ScriptRunner::Unmapped(const Args& args) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if ((window->windowTitle() == args[0] || window->objectName() == args[0]) &&
            ShownOnScreen(*window))
            return {"window " + Std(args[0]) + " to leave the screen", {}};
    }
    return {};
}

// The window manager minimises the window, as the button on its title bar does.
ScriptRunner::Attempt ScriptRunner::Minimise(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window))
        return {"window manager to frame and place " + Std(args[0]), {}};
    if (!MinimiseOnScreen(*window))
        Fail("no window manager to minimise " + Std(args[0]));
    return {};
}

// A window of another program, in the middle of the window and a third of its size, over it on
// the screen; it replaces the one such window made before.
ScriptRunner::Attempt ScriptRunner::Cover(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window))
        return {"window manager to frame and place " + Std(args[0]), {}};
    const QRect frame = FrameOnScreen(*window);
    QRect place(0, 0, frame.width() / 3, frame.height() / 3);
    place.moveCenter(frame.center());
    otherWindow_.reset();
    try {
        otherWindow_ = std::make_unique<OtherProgramWindow>(place);
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
    return {};
}

// The window manager minimises the other program's window: it lies over nothing any more.
ScriptRunner::Attempt ScriptRunner::Uncover(const Args&) {
    if (!otherWindow_)
        Fail("no other program's window to minimise");
    otherWindow_->Minimise();
    return {};
}

// A key of the real keyboard: whichever window has the keyboard gets it.
ScriptRunner::Attempt ScriptRunner::Press(const Args& args) {
    const QKeySequence sequence(args[0]);
    if (sequence.isEmpty())
        Fail("unknown key " + Std(args[0]));
    const std::string refused = PressOnKeyboard(sequence);
    if (!refused.empty())
        Fail(refused);
    return {};
}

// Another window lies over part of the window on the screen.
ScriptRunner::Attempt ScriptRunner::Under(const Args& args) {
    QWidget* window = FindWindow(args[0]);
    if (!window || !Settled(*window) || !CoveredInStack(*window))
        return {"window " + Std(args[0]) + " under another on the screen", {}};
    return {};
}

// A button of the current window that shows but cannot be pressed: all it makes visible.
ScriptRunner::Attempt ScriptRunner::Greyed(const Args& args) {
    if (!current_ || !current_->isVisible())
        return {"a window with the button " + Std(args[0]), {}};
    QAbstractButton* button = FindButton(args[0]);
    if (!button)
        return {"button " + Std(args[0]) + " in " + Std(NameOf(*current_)), {}};
    if (button->isEnabled())
        Fail("the button " + Std(args[0]) + " can be pressed");
    Used(*current_, *button);
    return {};
}

ScriptRunner::Attempt ScriptRunner::GreyedItem(const Args& args) {
    QMenu* menu = FindMenu(args[0]);
    QAction* item = menu ? CommandOf(menu->actions(), args[1]) : nullptr;
    if (!item)
        return {"menu item " + Std(args[0]) + " > " + Std(args[1]), {}};
    if (item->isEnabled())
        Fail("the menu item " + Std(args[1]) + " can be chosen");
    Used(menu, *item);
    return {};
}

// The window's buttons and menu items are checked when the last step has been taken.
ScriptRunner::Attempt ScriptRunner::Walked(const Args& args) {
    walked_.push_back(args[0]);
    return {};
}

// Fails naming every button and menu item of the walked windows (found by name, shown or not)
// that no step used.
void ScriptRunner::CheckWalked() {
    std::string missed;
    for (const QString& name : walked_) {
        const QWidget* window = nullptr;
        for (const QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->objectName() == name)
                window = candidate;
        }
        if (!window)
            Fail("no window named " + Std(name));
        for (const QString& command : CommandsOf(*window)) {
            // Appended piece by piece: GCC 12 at -O3 misreads " " + std::string as an
            // overlapping copy.
            if (!used_.contains(command))
                missed.append(" ").append(Std(command));
        }
    }
    if (!missed.empty())
        Fail("never used:" + missed);
}

// The control that has the keyboard in the program.
ScriptRunner::Attempt ScriptRunner::Focus(const Args& args) {
    const QString focused = ControlName(QApplication::focusWidget());
    if (focused != args[0])
        return {"the keyboard at " + Std(args[0]) + ", now at " + Std(focused), {}};
    return {};
}

// What a field of the current window shows selected.
ScriptRunner::Attempt ScriptRunner::Selected(const Args& args) {
    const auto* field = qobject_cast<const QLineEdit*>(FindControl(args[0]));
    const QString selected = field ? field->selectedText() : QString();
    if (!field || selected != args[1])
        return {Std(args[0]) + " showing " + Std(args[1]) + " selected, now " + Std(selected), {}};
    return {};
}

// The program selects in a field of the current window: "all", or "start:length".
ScriptRunner::Attempt ScriptRunner::Select(const Args& args) {
    auto* field = qobject_cast<QLineEdit*>(FindControl(args[0]));
    if (!field)
        return {"field " + Std(args[0]), {}};
    const QStringList range = args[1].split(QLatin1Char(':'));
    if (args[1] != "all" && range.size() != 2)
        Fail("not a selection: " + Std(args[1]));
    return {{}, [field = QPointer<QLineEdit>(field), all = args[1] == "all", range] {
                if (!field)
                    return;
                if (all)
                    field->selectAll();
                else
                    field->setSelection(range[0].toInt(), range[1].toInt());
            }};
}

QWidget* ScriptRunner::ControlForPointer(const QString& name, Attempt& waiting) {
    if (!current_ || !current_->isVisible()) {
        waiting = {"a window with " + Std(name) + " for the pointer", {}};
        return nullptr;
    }
    QAbstractButton* button = FindButton(name);
    QWidget* control = button ? button : FindControl(name);
    if (!control || !control->isEnabled()) {
        waiting = {"control " + Std(name) + " in " + Std(NameOf(*current_)), {}};
        return nullptr;
    }
    if (!Settled(*control->window())) {
        waiting = {"window manager to frame and place " + Std(NameOf(*control->window())), {}};
        return nullptr;
    }
    return control;
}

// Other clicks of the real pointer at the middle of a control, as "mouseclick" clicks:
// "double", "triple", "right" or "middle".
ScriptRunner::Attempt ScriptRunner::Pointer(const Args& args) {
    const std::map<QString, std::pair<PointerButton, int>> ways = {
        {"double", {PointerButton::Left, 2}},
        {"triple", {PointerButton::Left, 3}},
        {"right", {PointerButton::Right, 1}},
        {"middle", {PointerButton::Middle, 1}}};
    const auto way = ways.find(args[1]);
    if (way == ways.end())
        Fail("no such use of the pointer: " + Std(args[1]));
    return ClickControl(args[0], way->second.first, way->second.second);
}

// The real pointer drags over a field of the current window from one caret place to another.
ScriptRunner::Attempt ScriptRunner::Drag(const Args& args) {
    Attempt waiting;
    auto* field = qobject_cast<QLineEdit*>(ControlForPointer(args[0], waiting));
    if (!field)
        return waiting.Waiting.empty() ? Attempt{"a field " + Std(args[0]), {}} : waiting;
    const std::optional<QPoint> from = CaretPlace(*field, args[1].toInt());
    const std::optional<QPoint> to = CaretPlace(*field, args[2].toInt());
    if (!from || !to)
        Fail("no caret place " + Std(args[1]) + " or " + Std(args[2]) + " in " + Std(args[0]));
    const std::string refused = DragOnScreen(*field, *from, *to);
    if (!refused.empty())
        return {"field " + Std(args[0]) + " on top of the screen: " + refused, {}};
    return {};
}

// The real pointer clicks an item of the menu that pops up.
ScriptRunner::Attempt ScriptRunner::Popup(const Args& args) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = menu ? CommandOf(menu->actions(), args[0]) : nullptr;
    if (!item || !item->isEnabled())
        return {"a menu with the item " + Std(args[0]) + " enabled", {}};
    const std::string refused =
        ClickOnScreen(*menu, menu->actionGeometry(item).center(), PointerButton::Left, 1);
    if (!refused.empty())
        return {"menu item " + Std(args[0]) + " on top of the screen: " + refused, {}};
    return {};
}

// Text on the clipboard and in the X selection, as another program puts it there.
ScriptRunner::Attempt ScriptRunner::Offer(const Args& args) {
    QGuiApplication::clipboard()->setText(args[0]);
    QGuiApplication::clipboard()->setText(args[0], QClipboard::Selection);
    return {};
}

// A control of the current window to picture, with the pointer and its tool tips out of the way.
QWidget* ScriptRunner::ControlToPicture(const QString& name, Attempt& waiting) {
    PointerAside();
    QWidget* control = FindControl(name);
    if (!control || QToolTip::isVisible()) {
        waiting = {"control " + Std(name) + " to picture without a tool tip", {}};
        return nullptr;
    }
    return control;
}

// The control's picture as the screen shows it now, kept for "looks".
ScriptRunner::Attempt ScriptRunner::Picture(const Args& args) {
    Attempt waiting;
    QWidget* control = ControlToPicture(args[0], waiting);
    if (!control)
        return waiting;
    pictures_[args[0]] = ScreenPicture(*control);
    return {};
}

// The control as the screen shows it "same" as its kept picture, or "marked": changed from it
// along each of its four edges, as a frame around it changes it.
ScriptRunner::Attempt ScriptRunner::Looks(const Args& args) {
    const auto kept = pictures_.find(args[0]);
    if (kept == pictures_.end() || (args[1] != "same" && args[1] != "marked"))
        Fail("no picture of " + Std(args[0]) +
             " to compare, or not same or marked: " + Std(args[1]));
    Attempt waiting;
    QWidget* control = ControlToPicture(args[0], waiting);
    if (!control)
        return waiting;
    const QImage now = ScreenPicture(*control);
    const bool looks =
        args[1] == "same" ? now == kept->second : ChangedAtEachEdge(now, kept->second);
    if (!looks)
        return {Std(args[0]) + " to look " + Std(args[1]) + " on the screen", {}};
    return {};
}

} // namespace zuv::test
