/*
 * Reads and writes session files as lists of lines, and escapes values so that each fits on one
 * line. Reading takes the whole file as raw bytes and splits it at CRLF, CR or LF. Writing ends
 * every line with CRLF and puts the result in a sibling ".tmp" file. That file is flushed to disk
 * and then renamed over the target, so the old file is only ever replaced by a complete one.
 * EscapeValue and UnescapeValue undo each other for any text.
 */
#include "framework/SessionFile.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zuv {

std::vector<std::string> SplitSessionLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        // A CR directly followed by LF counts as one break. So "a\r\nb" gives two lines, while
        // "a\r\rb" gives three with an empty middle one.
        const size_t end = bytes.find_first_of("\r\n", start);
        // Text after the last break becomes the last line. A file that ends in a break adds no
        // empty line after it, and an empty file gives no lines.
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadSessionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file sets only eof and fail, so only bad() marks a real read error;
    // binary mode lets CR bytes reach the splitter unchanged.
    if (in.bad())
        return std::nullopt;
    return SplitSessionLines(bytes);
}

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole file is written and flushed to disk before it may replace the old one.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // The descriptor is closed even when writing failed; success needs the write, the fsync and
    // the close.
    return ::close(fd) == 0 && written;
}

} // namespace

bool WriteSessionFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes.append(line).append("\r\n");
    const std::string temporary = path + ".tmp";
    // The old file is replaced only once the temporary one is complete. On any failure the
    // temporary file is removed and the old one stays as it was.
    if (WriteNewFile(temporary, bytes) && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

std::string EscapeValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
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
        // A backslash before any other character, or at the very end, is kept as it is, so "\t"
        // stays two characters.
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
