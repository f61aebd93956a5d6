#pragma once
// A rectangle as a test failure shows it: "x,y widthxheight".
#include <QRect>
#include <QString>
#include <string>

namespace zuv::test {

inline std::string RectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

} // namespace zuv::test
