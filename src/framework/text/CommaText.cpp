/*
 * Splits a string-list text into items and joins items back into such a text. SplitCommaText moves
 * one position through the text; ReadQuoted and ReadPlain each advance it past their item, and
 * blanks between items are skipped. JoinCommaText quotes just the items NeedsQuotes picks, so
 * every item splits back as it was.
 */
#include "framework/text/CommaText.h"

namespace zuv {

namespace {

// Control characters and the space count as blanks, but NUL does not, so a NUL stays inside a
// plain item.
bool IsBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

size_t SkipBlanks(const std::string& text, size_t pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// Reads a quoted item starting at the opening quote; pos ends past the closing quote.
std::string ReadQuoted(const std::string& text, size_t& pos) {
    // An unclosed quote takes the rest of the text as the item.
    std::string item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                item += '"';
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        item += text[pos++];
    }
    return item;
}

std::string ReadPlain(const std::string& text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != ',')
        ++pos;
    return text.substr(start, pos - start);
}

bool NeedsQuotes(const std::string& item) {
    // An empty item is written as "" so that a split reads it back instead of losing it.
    if (item.empty())
        return true;
    for (char c : item) {
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) <= ' ')
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> SplitCommaText(const std::string& text) {
    std::vector<std::string> items;
    size_t pos = SkipBlanks(text, 0);
    while (pos < text.size()) {
        // Text right after a closing quote starts a new item: "ab"cd gives ab and cd.
        items.push_back(text[pos] == '"' ? ReadQuoted(text, pos) : ReadPlain(text, pos));
        pos = SkipBlanks(text, pos);
        // Two commas in a row read an empty item between them: a,,b gives a, an empty item and b.
        if (pos < text.size() && text[pos] == ',') {
            // A comma at the very end still closes an empty last item.
            if (pos + 1 == text.size())
                items.emplace_back();
            pos = SkipBlanks(text, pos + 1);
        }
    }
    return items;
}

std::string JoinCommaText(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i > 0)
            text += ',';
        if (!NeedsQuotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

} // namespace zuv
