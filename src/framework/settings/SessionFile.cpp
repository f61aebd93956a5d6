/*
 * Turns the session file's bytes into lines and back, and escapes values so that each fits on one
 * line. Reading, replacing and locked updating of the bytes are left to the platform's whole-file
 * functions.
 */
#include "framework/settings/SessionFile.h"

#include "platform/WholeFile.h"

namespace zuv {

std::vector<std::string> SplitSessionLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        // A CR followed by LF is one line end, any other CR or LF another: "a\r\nb\rc\n\nd" gives
        // "a", "b", "c", "" and "d".
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadSessionFile(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return SplitSessionLines(*bytes);
}

namespace {

std::string SessionBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

} // namespace

bool WriteSessionFile(const std::string& path, const std::vector<std::string>& lines) {
    return platform::ReplaceWholeFile(path, SessionBytes(lines));
}

bool UpdateSessionFile(
    const std::string& path,
    const std::function<std::vector<std::string>(std::optional<std::vector<std::string>>)>& merge) {
    return platform::UpdateWholeFile(path, [&](const std::optional<std::string>& bytes) {
        std::optional<std::vector<std::string>> lines;
        // The merge gets no lines when the platform reports no bytes, as for a missing file.
        if (bytes)
            lines = SplitSessionLines(*bytes);
        return SessionBytes(merge(std::move(lines)));
    });
}

std::string EscapeValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    // Backslashes are doubled too, so that UnescapeValue can tell a stored backslash followed by
    // "n" from a real line break.
    for (char c : value) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

std::string UnescapeValue(std::string_view value) {
    std::string plain;
    plain.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        // A lone backslash at the end stays, since next is then "\0" and matches none of the
        // three.
        if (value[i] == '\\' && (next == 'n' || next == 'r' || next == '\\')) {
            plain += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

} // namespace zuv
