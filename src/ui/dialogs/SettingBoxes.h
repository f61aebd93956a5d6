#pragma once
// The yes/no settings of the Preferences dialog, one row each: the check box, where it shows and
// the setting it stores. The dialog lays the boxes out in the order of the rows, page by page and
// group by group, so the rows of one group stay together; OK writes them in the order of their
// Written numbers.
#include <span>
#include <vector>

#include "framework/settings/SettingNames.h"

namespace zuv::ui {

inline constexpr const char* FilePage = "File Load/Save";
inline constexpr const char* DevicesPage = "Devices";
inline constexpr const char* DeveloperPage = "Developer";

struct SettingBox {
    const char* name; // the check box's object name
    const char* caption;
    const char* page;
    const char* group; // the group box on the page; empty: straight on the page
    SettingName stored;
    const char* hint;      // outside debug mode
    bool namedInDebugMode; // in debug mode the hint is the setting's name instead
    // Its place among OK's writes, from 1; each write saves the session file, so the order is
    // that of the lines a session file gets.
    int written;
};

std::span<const SettingBox> SettingBoxes();
std::vector<const SettingBox*> SettingBoxesInWriteOrder();

} // namespace zuv::ui
