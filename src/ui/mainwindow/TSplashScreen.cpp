#include "ui/mainwindow/TSplashScreen.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "framework/globals/Globals.h"
#include "framework/log/TStatusStack.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/widgets/ScreenCentre.h"

namespace zuv::ui {

namespace {

constexpr int ClientWidth = 625;
constexpr int ClientHeight = 219;
// The white panel leaves this much of the background picture around it.
constexpr int PanelMargin = 6;

QLabel* MakePicture(QWidget* parent, const char* name, const QString& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(LoadProgramPicture(picture));
    // Scaled, so each picture fills whatever geometry its label gets.
    label->setScaledContents(true);
    return label;
}

void MakeWhite(QWidget& widget) {
    // Without the auto fill, the white palette would not be painted behind the widget.
    widget.setAutoFillBackground(true);
    QPalette white = widget.palette();
    white.setColor(QPalette::Window, Qt::white);
    widget.setPalette(white);
}

// Whether a modal window other than the one closing is still on the screen.
bool QuestionOpen(const QWidget* closing) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != closing && window->isVisible() && window->isModal())
            return true;
    }
    return false;
}

} // namespace

TSplashScreen::TSplashScreen(QWidget* owner) : QWidget(owner, Qt::SplashScreen) {
    setObjectName(QStringLiteral("SplashScreen"));
    BuildForm();
    // Off in debug mode, as in Find.
    SetStayOnTop(!DebugMode);
    // Registered before show, whose showEvent registers it once more.
    Status().AddListener(this);
    show();
}

// The globals are freed before the forms.
TSplashScreen::~TSplashScreen() {
    // Removed here as well because a hide for a question leaves the filter installed.
    qApp->removeEventFilter(this);
    if (StatusStack)
        StatusStack->RemoveListener(this);
}

void TSplashScreen::BuildForm() {
    setFixedSize(ClientWidth, ClientHeight);
    MakeWhite(*this);
    CentreOnScreen(*this);

    backgroundImage_ = MakePicture(this, "BackgroundImage", QStringLiteral("SplashBackground"));
    // Covers the whole client area; the white panel placed after it hides all of it but the
    // margin.
    backgroundImage_->setGeometry(rect());

    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName(QStringLiteral("MainPanel"));
    // The panel is 625 by 219 less 6 on each side: 613 by 207 at (6, 6).
    mainPanel_->setGeometry(rect().adjusted(PanelMargin, PanelMargin, -PanelMargin, -PanelMargin));
    MakeWhite(*mainPanel_);
    auto* panelLayout = new QVBoxLayout(mainPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    logoPanel_ = new QWidget(mainPanel_);
    logoPanel_->setObjectName(QStringLiteral("LogoPanel"));
    auto* logos = new QStackedLayout(logoPanel_);
    vadezevoSplashImage_ =
        MakePicture(logoPanel_, "VadezevoSplashImage", QStringLiteral("VadezevoSplash"));
    dezadSplashImage_ = MakePicture(logoPanel_, "DezadSplashImage", QStringLiteral("DezadSplash"));
    logos->addWidget(vadezevoSplashImage_);
    logos->addWidget(dezadSplashImage_);
    // The logos take all the height the 30-high status panel leaves.
    panelLayout->addWidget(logoPanel_, 1);

    auto* statusPanel = new QWidget(mainPanel_);
    statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    statusPanel->setFixedHeight(30);
    auto* statusLayout = new QVBoxLayout(statusPanel);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(0);
    // The label, 17 high, and the bar, 8 high, use 25 of the 30; this stretch takes the other 5,
    // above them.
    statusLayout->addStretch(1);
    statusLabel_ = new QLabel(statusPanel);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    statusLabel_->setFixedHeight(17);
    QFont font = statusLabel_->font();
    font.setPixelSize(13);
    statusLabel_->setFont(font);
    statusLayout->addWidget(statusLabel_);
    splashProgressBar_ = new QProgressBar(statusPanel);
    splashProgressBar_->setObjectName(QStringLiteral("SplashProgressBar"));
    splashProgressBar_->setFixedHeight(8);
    splashProgressBar_->setRange(0, 100);
    splashProgressBar_->setValue(0);
    splashProgressBar_->setTextVisible(false);
    statusLayout->addWidget(splashProgressBar_);
    panelLayout->addWidget(statusPanel);
}

void TSplashScreen::SetStayOnTop(bool onTop) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing the flags hides a window, which also ends the listening: a visible splash screen
    // stays visible and listening.
    if (wasVisible)
        show();
}

void TSplashScreen::showEvent(QShowEvent* event) {
    // Reset on each showing, so a later hide that is not for a question also removes the filter.
    aside_ = Aside::No;
    ShowLogoForOem();
    if (StatusStack)
        StatusStack->AddListener(this);
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void TSplashScreen::hideEvent(QHideEvent* event) {
    // The forms outlive the globals.
    if (StatusStack)
        StatusStack->RemoveListener(this);
    // While hidden for a question, the filter stays installed so that the question's Hide event
    // can bring the splash back.
    if (aside_ != Aside::ForQuestion)
        qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Only other top-level modal windows count; the splash's own events and non-modal windows
        // are ignored.
        if (widget && widget != this && widget->isWindow() && widget->isModal()) {
            if (type == QEvent::Show)
                QuestionShown();
            else
                QuestionClosed(*widget);
        }
    }
    // Never consumes an event; the watched window still gets it.
    return QWidget::eventFilter(watched, event);
}

// A window that stays on top would hide the question, and a person must see it to answer it.
void TSplashScreen::QuestionShown() {
    // A splash that is already hidden is not marked. For example, after StepAside, aside_ stays
    // UntilRecalled, closing the dialog does not show the splash, and only Recall brings it back.
    if (!isVisible())
        return;
    aside_ = Aside::ForQuestion;
    hide();
}

void TSplashScreen::QuestionClosed(const QWidget& question) {
    // With nested questions, closing the inner one leaves the splash hidden until the last modal
    // window closes.
    if (aside_ == Aside::ForQuestion && !QuestionOpen(&question))
        show();
}

void TSplashScreen::StepAside() {
    // Set before hide, so hideEvent removes the filter and questions shown meanwhile do not bring
    // the splash back.
    aside_ = Aside::UntilRecalled;
    hide();
}

void TSplashScreen::Recall() {
    // Does nothing when the splash is visible or was hidden for a question.
    if (aside_ == Aside::UntilRecalled)
        show();
}

void TSplashScreen::ShowLogoForOem() {
    // Chosen again on every showing from the OEM name.
    const bool dezad = OEMName == "DEZAD";
    auto* logos = static_cast<QStackedLayout*>(logoPanel_->layout());
    logos->setCurrentWidget(dezad ? dezadSplashImage_ : vadezevoSplashImage_);
}

void TSplashScreen::StatusChanged(int32_t imageIndex, const std::string& text, const void*) {
    // An index outside 0..100 leaves the bar as it was, while the text is still updated; -1, for
    // example, changes only the label.
    if (imageIndex >= splashProgressBar_->minimum() && imageIndex <= splashProgressBar_->maximum())
        splashProgressBar_->setValue(imageIndex);
    statusLabel_->setText(QString::fromStdString(text));
    // Paints at once instead of waiting for the event loop.
    statusLabel_->repaint();
}

} // namespace zuv::ui
