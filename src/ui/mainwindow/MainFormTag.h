#pragma once
// The number a control or menu item of the main window carries for its handler: a log level, a
// device function's ID, a place in the recently used files.
#include <QObject>
#include <QVariant>
#include <cstdint>

namespace zuv::ui {

inline constexpr const char* TagProperty = "Tag";

inline int32_t TagOf(const QObject* object) {
    return object->property(TagProperty).toInt();
}

} // namespace zuv::ui
