/*
 * Reads xcb's connection from Qt's X11 native interface; null on any other platform.
 */
#include "ui/widgets/XServer.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace zuv::ui {

xcb_connection_t* XConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace zuv::ui
