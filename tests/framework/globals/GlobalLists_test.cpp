/*
 * Checks that CreateGlobals, given a session file as its one argument, builds the file-type,
 * checksum and recently-used lists from that file, and that DestroyGlobals writes their changes
 * back into the session and clears all three pointers.
 */
#include <gtest/gtest.h>

#include "framework/checksums/TChecksumList.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/recent/TMRUFileList.h"
#include "support/TempDir.h"

namespace zuv {
namespace {

TEST(GlobalLists, ComeFromTheSessionAndGoBackIntoIt) {
    test::TempDir dir;
    // The session has one checksum scheme named Sum and one recently loaded file, with CRLF line
    // endings.
    const std::string session = dir.Write(
        "Lists.zvs", "Checksum.SchemeList=Sum\r\n"
                     "ChecksumScheme.Sum.Name=Sum\r\nChecksumScheme.Sum.Type=1\r\n"
                     "ChecksumScheme.Sum.PlaceInBuffer=FALSE\r\n"
                     "ChecksumScheme.Sum.BufferAddress=0\r\nChecksumScheme.Sum.ValidBits=8\r\n"
                     "RecentlyLoadedFiles.1.Name=/old.hex\r\n");
    std::string program = "Zuv";
    std::string argument = session;
    // argv needs mutable char pointers, so they point into local strings, with a null entry at the
    // end as in a real argv.
    char* argv[] = {program.data(), argument.data(), nullptr};
    CreateGlobals(2, argv);
    ASSERT_NE(FileTypeList, nullptr);
    ASSERT_NE(ChecksumList, nullptr);
    ASSERT_NE(MRUFileList, nullptr);
    EXPECT_EQ(ChecksumList->Count(), 1);
    ASSERT_EQ(MRUFileList->Count(), 1);

    // Changing a scheme after start-up must show up in the saved session.
    ChecksumList->Item(0)->ValidBits = 16;
    // Inserting at position 0 pushes the old entry to position 2, as the last expectation checks.
    MRUFileList->Insert(0, std::make_unique<TMRUFile>("/new.bin", "Binary", 0, 1, 2, 3, false));
    DestroyGlobals();
    EXPECT_EQ(FileTypeList, nullptr);
    EXPECT_EQ(ChecksumList, nullptr);
    EXPECT_EQ(MRUFileList, nullptr);

    const std::string text = test::TempDir::Read(session);
    EXPECT_NE(text.find("ChecksumScheme.Sum.ValidBits=16\r\n"), std::string::npos);
    EXPECT_NE(text.find("RecentlyLoadedFiles.1.Name=/new.bin\r\n"), std::string::npos);
    EXPECT_NE(text.find("RecentlyLoadedFiles.2.Name=/old.hex\r\n"), std::string::npos);
}

} // namespace
} // namespace zuv
