/*
 * Reads string values from an in-memory version block whose values are keyed by a string-table
 * path built from the block's first translation and the key. Every getter goes through ReadString,
 * Block and GetFileVersionField, so each call finds the block anew. That block is the fixed one
 * when one was given, else the program's own, found only when the application's path resolves to
 * the same file as /proc/self/exe. The major, minor, release and build come from splitting the
 * FileVersion string.
 */
#include "ui/app/TExeVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zuv::ui {

namespace {

const char* const TranslationPath = "\\VarFileInfo\\Translation";
constexpr size_t StringBufferSize = 260;
constexpr int PackedParts = 4;

// The value read as up to four numbers separated by "." or ",", each in the manner of "%i"
// (decimal, 0x hexadecimal, leading-0 octal); the low byte of each is shifted in from the right.
uint32_t PackVersion(const std::string& value) {
    uint32_t packed = 0;
    int parts = 0;
    const char* p = value.c_str();
    while (parts < PackedParts) {
        char* end = nullptr;
        const long number = std::strtol(p, &end, 0);
        if (end == p)
            break;
        packed = packed * 256u + (static_cast<uint32_t>(number) & 0xFFu);
        ++parts;
        if (*end != '.' && *end != ',')
            break;
        p = end + 1;
    }
    for (; parts < PackedParts; ++parts)
        packed <<= 8;
    return packed;
}

std::string StringPath(uint32_t translation, const std::string& key) {
    // The table holds the language low and the code page high; the path wants them the other way.
    const uint32_t swapped = (translation << 16) | (translation >> 16);
    char head[32];
    std::snprintf(head, sizeof head, "\\StringFileInfo\\%08lx\\",
                  static_cast<unsigned long>(swapped));
    return head + key;
}

} // namespace

TExeVersion::TExeVersion(QObject* owner) : QObject(owner) {}

TExeVersion::TExeVersion(const TVersionBlock& block, QObject* owner)
    : QObject(owner), fixedBlock_(&block) {}

int TExeVersion::GetFileVersionField(const TVersionBlock* block, const std::string& key,
                                     char* buffer, size_t size, uint32_t* packed) {
    if (packed)
        *packed = 0;
    if (!block || block->translations.empty())
        return 0;
    const auto found = block->values.find(StringPath(block->translations.front(), key));
    if (found == block->values.end())
        return 0;
    const std::string& value = found->second;
    if (buffer && size > 0) {
        // The copy is cut to size - 1 characters and terminated, yet the full length is returned:
        // a 300-character value in a 260-byte buffer copies 259 and returns 300.
        const size_t count = std::min(value.size(), size - 1);
        std::memcpy(buffer, value.data(), count);
        buffer[count] = '\0';
    }
    if (packed)
        *packed = PackVersion(value);
    return static_cast<int>(value.size());
}

const TVersionBlock* TExeVersion::FindVersionBlock(const QString& fileName) {
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(fileName).canonicalFilePath() == own ? &ProgramVersionBlock() : nullptr;
}

const TVersionBlock* TExeVersion::Block() const {
    return fixedBlock_ ? fixedBlock_ : FindVersionBlock(QCoreApplication::applicationFilePath());
}

QString TExeVersion::ReadString(const char* key) const {
    // Starts empty, so a missing value reads as an empty string.
    char buffer[StringBufferSize] = "";
    GetFileVersionField(Block(), key, buffer, sizeof buffer, nullptr);
    return QString::fromLatin1(buffer).trimmed();
}

QString TExeVersion::GetCompanyName() const {
    return ReadString("CompanyName");
}
QString TExeVersion::GetFileVersion() const {
    return ReadString("FileVersion");
}
QString TExeVersion::GetLegalCopyright() const {
    return ReadString("LegalCopyright");
}
QString TExeVersion::GetProductName() const {
    return ReadString("ProductName");
}

QString TExeVersion::GetMajorVersion() const {
    const QString version = GetFileVersion();
    const qsizetype dot = version.indexOf(u'.');
    return dot < 0 ? QString() : version.left(dot + 1);
}

// Runs of "." count as one separator and leading ones are skipped.
QString TExeVersion::FileVersionPart(int index) const {
    // An index past the last part gives an empty string: "1.2" has no release or build.
    const QStringList parts = GetFileVersion().split(u'.', Qt::SkipEmptyParts);
    return index < parts.size() ? parts[index] : QString();
}

QString TExeVersion::GetMinorVersion() const {
    return FileVersionPart(1);
}
QString TExeVersion::GetRelease() const {
    return FileVersionPart(2);
}
QString TExeVersion::GetBuild() const {
    return FileVersionPart(3);
}

} // namespace zuv::ui
