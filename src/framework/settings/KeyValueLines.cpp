/*
 * Finds a key by comparing the text before each line's first "=" with it; lines without "=" never
 * match.
 */
#include "framework/settings/KeyValueLines.h"

#include "framework/text/AnsiText.h"

namespace zuv {

namespace {

std::vector<std::string>::const_iterator FindKey(const std::vector<std::string>& lines,
                                                 const std::string& key) {
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        const size_t equals = it->find('=');
        if (equals != std::string::npos &&
            AnsiSameText(std::string_view(*it).substr(0, equals), key))
            return it;
    }
    return lines.end();
}

} // namespace

std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    const auto it = FindKey(lines, key);
    // Only the first "=" splits, so "Name=a=b" gives "a=b".
    return it == lines.end() ? "" : it->substr(it->find('=') + 1);
}

void SetValue(std::vector<std::string>& lines, const std::string& key, const std::string& value) {
    const auto it = FindKey(lines, key);
    // A replaced line takes the key as the caller spells it, not as it was stored.
    if (it == lines.end())
        lines.push_back(key + "=" + value);
    else
        lines[it - lines.begin()] = key + "=" + value;
}

} // namespace zuv
