#pragma once
// The start-up window: the maker's logo over the status stack's top text and a progress bar.
// It is on the screen from its creation until programmer discovery hides it, and listens to
// the status stack until then. It stays on top of the other windows, so it steps aside while a
// question (any modal window) is open and comes back when the last one closes.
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
    bool steppedAside_ = false;
};

} // namespace zuv::ui
