/*
 * Copies a widget's object name, position and size into a TFormPlacement for the global
 * configuration store, and back. Restoring hands the store the form's present placement and its
 * screen's size, then applies whatever the record holds afterwards, moving before resizing.
 */
#include "ui/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "framework/Globals.h"
#include "framework/TZUVConfig.h"

namespace zuv::ui {

namespace {

TFormPlacement PlacementOf(const QWidget& form) {
    TFormPlacement placement;
    placement.Name = form.objectName().toStdString();
    placement.Top = form.y();
    placement.Left = form.x();
    placement.Width = form.width();
    placement.Height = form.height();
    // A form whose minimum and maximum sizes match, as a fixed-size one's do, counts as not
    // sizeable.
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

void SaveFormPlacement(const QWidget& form) {
    if (ZUVConfig)
        ZUVConfig->SaveFormPlacement(PlacementOf(form));
}

void RestoreFormPlacement(QWidget& form) {
    if (!ZUVConfig)
        return;
    TFormPlacement placement = PlacementOf(form);
    ZUVConfig->RestoreFormPlacement(placement, ScreenOf(form));
    form.move(placement.Left, placement.Top);
    form.resize(placement.Width, placement.Height);
}

} // namespace zuv::ui
