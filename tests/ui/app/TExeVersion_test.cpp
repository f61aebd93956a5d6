/*
 * Checks how TExeVersion reads a version block. It splits FileVersion into major, minor, release
 * and build strings, trims string values, copies one field into a caller's buffer and packs up to
 * four numbers into one 32-bit value. Most cases build a block in memory with Block and pass a
 * null second argument. The last case reads the running program's own block.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <string>

#include "ui/app/TExeVersion.h"

using zuv::ui::TExeVersion;
using zuv::ui::TVersionBlock;

namespace {

// A block as the build generates it: US English, Windows Latin-1.
TVersionBlock Block(const std::string& fileVersion, const std::string& comments = "") {
    // The key prefix names the language and code page as hexadecimal text, and the translation
    // below holds the same two halves swapped into one number.
    const std::string head = "\\StringFileInfo\\040904e4\\";
    // CompanyName is stored with surrounding spaces so that the trimming test can see them
    // removed.
    return TVersionBlock{{0x04E40409u},
                         {{head + "FileVersion", fileVersion},
                          {head + "CompanyName", "  ACME  "},
                          {head + "Comments", comments}}};
}

// Expected results for one FileVersion text, in getter order.
struct Parts {
    const char* fileVersion;
    const char* major;
    const char* minor;
    const char* release;
    const char* build;
};

} // namespace

TEST(TExeVersion, SplitsTheFileVersion) {
    // The expected major part keeps its trailing dot, a text without a dot gives four empty parts,
    // and empty pieces between dots are skipped, so "1..2" gives "1." and "2".
    const Parts cases[] = {
        {"1.1.0.2", "1.", "1", "0", "2"},
        {"3", "", "", "", ""},
        {"1..2", "1.", "2", "", ""},
        {"..1.2", ".", "2", "", ""},
    };
    for (const Parts& c : cases) {
        const TVersionBlock block = Block(c.fileVersion);
        // The null second argument means only the given block is read.
        const TExeVersion version(block, nullptr);
        EXPECT_EQ(version.GetMajorVersion(), c.major) << c.fileVersion;
        EXPECT_EQ(version.GetMinorVersion(), c.minor) << c.fileVersion;
        EXPECT_EQ(version.GetRelease(), c.release) << c.fileVersion;
        EXPECT_EQ(version.GetBuild(), c.build) << c.fileVersion;
    }
}

TEST(TExeVersion, LongFileVersionSplitsWithoutLimit) {
    // A 200-character part checks that no fixed-size buffer cuts it short.
    const std::string longPart(200, '7');
    const TVersionBlock block = Block("1." + longPart + ".3.4");
    const TExeVersion version(block, nullptr);
    EXPECT_EQ(version.GetMinorVersion().toStdString(), longPart);
    EXPECT_EQ(version.GetBuild(), "4");
}

TEST(TExeVersion, StringsAreTrimmedAndMissingOnesEmpty) {
    const TVersionBlock block = Block("1.1.0.2");
    const TExeVersion version(block, nullptr);
    // "  ACME  " comes back as "ACME", and ProductName, which is absent from the block, comes back
    // empty instead of failing.
    EXPECT_EQ(version.GetCompanyName(), "ACME");
    EXPECT_EQ(version.GetProductName(), "");
}

TEST(TExeVersion, FieldCopiesAtMostSizeMinusOneCharacters) {
    const TVersionBlock block = Block("1.1.0.2", std::string(300, 'c'));
    char buffer[260];
    // The buffer is filled with 'x' first, so strlen can only find the terminator that the copy
    // wrote.
    std::memset(buffer, 'x', sizeof buffer);
    // The return value is the field's full length, 300, although only 259 characters plus a
    // terminator fit in 260 bytes.
    EXPECT_EQ(TExeVersion::GetFileVersionField(&block, "Comments", buffer, sizeof buffer, nullptr),
              300);
    EXPECT_EQ(std::strlen(buffer), 259u);
}

TEST(TExeVersion, FieldFailsWithoutBlockTranslationOrKey) {
    TVersionBlock untranslated = Block("1.1.0.2");
    // This block loses its translation list while its keys stay, so the failure comes only from
    // the missing translation.
    untranslated.translations.clear();
    const TVersionBlock block = Block("1.1.0.2");
    char buffer[16] = "untouched";
    // The packed value starts as 7, so the expected 0 shows that a null block still clears it.
    uint32_t packed = 7;
    EXPECT_EQ(TExeVersion::GetFileVersionField(nullptr, "FileVersion", buffer, 16, &packed), 0);
    EXPECT_EQ(packed, 0u);
    EXPECT_EQ(TExeVersion::GetFileVersionField(&untranslated, "FileVersion", buffer, 16, nullptr),
              0);
    EXPECT_EQ(TExeVersion::GetFileVersionField(&block, "NoSuchKey", buffer, 16, nullptr), 0);
    // None of the three failures writes to the buffer.
    EXPECT_STREQ(buffer, "untouched");
}

TEST(TExeVersion, PacksUpToFourNumbers) {
    const struct {
        const char* text;
        uint32_t packed;
    } cases[] = {
        {"1.1.0.2", 0x01010002u}, {"2.5", 0x02050000u},      {"1,2,3,4", 0x01020304u},
        {"1.x.3", 0x01000000u},   {"0x10.010", 0x10080000u}, {"1.2.3.4.5", 0x01020304u},
    };
    for (const auto& c : cases) {
        const TVersionBlock block = Block(c.text);
        uint32_t packed = 0;
        // A null buffer of size 0 asks for the packed value only.
        TExeVersion::GetFileVersionField(&block, "FileVersion", nullptr, 0, &packed);
        EXPECT_EQ(packed, c.packed) << c.text;
    }
}

TEST(TExeVersion, ReadsTheProgramsOwnGeneratedBlock) {
    // The default constructor reads the version block of the running test program itself.
    const TExeVersion version;
    EXPECT_EQ(version.GetFileVersion(), ZUV_VERSION_STRING);
    EXPECT_EQ(version.GetCompanyName(), "VADEZEVO");
    EXPECT_FALSE(version.GetLegalCopyright().isEmpty());
    // A file without a version block yields a null block.
    EXPECT_EQ(TExeVersion::FindVersionBlock("/bin/sh"), nullptr);
}
