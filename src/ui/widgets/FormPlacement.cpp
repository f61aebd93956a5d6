#include "ui/widgets/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "framework/globals/Globals.h"
#include "framework/settings/TZUVConfig.h"
#include "ui/widgets/WholeOnScreen.h"

namespace zuv::ui {

namespace {

TFormPlacement PlacementOf(const QWidget& form) {
    TFormPlacement placement;
    placement.Name = form.objectName().toStdString();
    // A maximised window keeps the place it goes back to, or it would come back maximised in
    // size without being maximised, its title bar off the screen.
    const bool maximised = form.isMaximized() || form.isFullScreen();
    const QRect area =
        maximised && form.normalGeometry().isValid() ? form.normalGeometry() : form.geometry();
    placement.Top = area.y();
    placement.Left = area.x();
    placement.Width = area.width();
    placement.Height = area.height();
    placement.Sizeable = form.minimumSize() != form.maximumSize();
    return placement;
}

TScreenSize ScreenOf(const QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

} // namespace

// Only while the store exists: the forms outlive it, and hide handlers store placement.
void SaveFormPlacement(const QWidget& form) {
    if (ZUVConfig)
        ZUVConfig->SaveFormPlacement(PlacementOf(form));
}

bool RestoreFormPlacement(QWidget& form) {
    KeepWindowsOnScreen();
    if (!ZUVConfig)
        return false;
    TFormPlacement placement = PlacementOf(form);
    const bool placed = ZUVConfig->RestoreFormPlacement(placement, ScreenOf(form));
    // The position that was stored is the window's own area, not its frame's: moving the frame
    // there would put the window lower by its title bar each time.
    if (placed)
        form.setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    else
        form.resize(placement.Width, placement.Height);
    return placed;
}

} // namespace zuv::ui
