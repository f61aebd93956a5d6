#pragma once
// Reads the version block of the running program's own file: its string values and the four
// parts of the file version. Nothing is cached; every read looks the block up again.
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/app/TVersionBlock.h"

namespace zuv::ui {

class TExeVersion : public QObject {
    Q_OBJECT
public:
    // Reads the block of the file the application reports as its own.
    explicit TExeVersion(QObject* owner = nullptr);
    // Reads the given block in place of the program file's.
    TExeVersion(const TVersionBlock& block, QObject* owner);

    // One string of a version block (none: the file has no block). Returns the value's length, or
    // 0 when there is no block, no translation or no such key; the buffer is then left untouched.
    // The buffer receives at most size - 1 characters; packed receives the value read as up to four
    // numbers ("1.1.0.2" -> 0x01010002). Buffer and packed may each be null.
    static int GetFileVersionField(const TVersionBlock* block, const std::string& key, char* buffer,
                                   size_t size, uint32_t* packed);
    // The block of the named file: the program's own for the running program, none otherwise.
    static const TVersionBlock* FindVersionBlock(const QString& fileName);

    QString GetCompanyName() const;
    QString GetFileVersion() const;
    QString GetLegalCopyright() const;
    QString GetProductName() const;

    // "1." for 1.1.0.2: up to and including the first "."; empty without one.
    QString GetMajorVersion() const;
    QString GetMinorVersion() const;
    QString GetRelease() const;
    QString GetBuild() const;

private:
    const TVersionBlock* Block() const;
    QString ReadString(const char* key) const;
    QString FileVersionPart(int index) const;

    const TVersionBlock* fixedBlock_ = nullptr;
};

} // namespace zuv::ui
