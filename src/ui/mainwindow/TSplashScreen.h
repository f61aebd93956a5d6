#pragma once
// The start-up window: the maker's logo over the status stack's top text and a progress bar.
// It is on the screen from its creation until programmer discovery hides it, and listens to
// the status stack until then. It stays on top of the other windows, so it steps aside while a
// question (any modal window) is open and comes back when the last one closes; through a
// question whose answer may end the start it stays aside until it is recalled.
#include <QWidget>
#include <cstdint>
#include <string>

#include "framework/log/TStatusListener.h"

class QLabel;
class QProgressBar;

namespace zuv::ui {

class TSplashScreen : public QWidget, private TStatusListener {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* owner = nullptr);
    ~TSplashScreen() override;

    // Debug mode keeps the window among the others instead of above them.
    void SetStayOnTop(bool onTop);
    // Hides the window through the questions that follow, until Recall.
    void StepAside();
    // Shows it again after StepAside.
    void Recall();

    QLabel* StatusLabel() const { return statusLabel_; }
    QProgressBar* ProgressBar() const { return splashProgressBar_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StatusChanged(int32_t imageIndex, const std::string& text, const void* callerId) override;
    void BuildForm();
    void ShowLogoForOem();
    void QuestionShown();
    void QuestionClosed(const QWidget& question);

    QLabel* backgroundImage_ = nullptr;
    QWidget* mainPanel_ = nullptr;
    QWidget* logoPanel_ = nullptr;
    QLabel* vadezevoSplashImage_ = nullptr;
    QLabel* dezadSplashImage_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* splashProgressBar_ = nullptr;
    enum class Aside { No, ForQuestion, UntilRecalled };
    Aside aside_ = Aside::No;
};

} // namespace zuv::ui
