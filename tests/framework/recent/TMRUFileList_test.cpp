/*
 * Checks TMRUFile, one recently loaded file with name, type, file and buffer ranges and a clear
 * flag, read from and saved to Key=Value lines, and TMRUFileList, which loads numbered
 * RecentlyLoadedFiles entries from the session store, reorders and deduplicates them on Insert,
 * and writes them back when destroyed. ScopedConfig supplies that store for each test; Close and
 * Reopen let a test read what was written and load it again.
 */
#include "framework/recent/TMRUFileList.h"

#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"
#include "support/ScopedConfig.h"

namespace zuv {
namespace {

// Builds one stored entry with awkward values: BufferStart "abc" is not a number, and BufferEnd
// 4294967295 is -1 written as unsigned 32 bits.
std::string Entry(int n, const std::string& name, const std::string& type = "Intel HEX") {
    const std::string prefix = "RecentlyLoadedFiles." + std::to_string(n) + ".";
    return prefix + "Name=" + name + "\r\n" + prefix + "Type=" + type + "\r\n" + prefix +
           "FileStart=16\r\n" + prefix + "FileEnd=-1\r\n" + prefix + "BufferStart=abc\r\n" +
           prefix + "BufferEnd=4294967295\r\n" + prefix + "ClearBuffer=true\r\n";
}

std::unique_ptr<TMRUFile> File(const std::string& name, const std::string& type = "Binary") {
    // Arguments run name, type, FileStart, FileEnd, BufferStart, BufferEnd, ClearBuffer, so this
    // gives file 0..15 and buffer 256..271.
    return std::make_unique<TMRUFile>(name, type, 0, 15, 256, 271, false);
}

std::vector<std::string> Names(const TMRUFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Item(i)->Name + "/" + list.Item(i)->Type);
    return names;
}

TEST(TMRUFile, RefusesAMissingListOrName) {
    const std::vector<std::string> noName = {"Type=Binary"};
    struct Case {
        const std::vector<std::string>* lines;
        const char* message;
    };
    for (const Case& c : {Case{nullptr, "NULL StringList Pointer passed to TMRUFile."},
                          Case{&noName, "No name found for MRU File."}}) {
        try {
            TMRUFile file(c.lines);
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const EZuvError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TMRUFile, SavesUnsignedAndReadsTheSame32Bits) {
    TMRUFile file("/data/a.hex", "Intel HEX", -1, 0x7FFFFFFF, INT32_MIN, 0, true);
    std::vector<std::string> lines = {"FileEnd=old", "Other=kept"};
    // Save replaces a key already present in place, keeps unrelated lines and appends the rest;
    // numbers go out as unsigned 32 bits, so -1 becomes 4294967295 and INT32_MIN becomes
    // 2147483648, and reading them back restores the signed values.
    file.Save(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"FileEnd=2147483647", "Other=kept",
                                               "Name=/data/a.hex", "Type=Intel HEX",
                                               "FileStart=4294967295", "BufferStart=2147483648",
                                               "BufferEnd=0", "ClearBuffer=TRUE"}));
    TMRUFile back(&lines);
    EXPECT_EQ(back.FileStart, -1);
    EXPECT_EQ(back.FileEnd, 0x7FFFFFFF);
    EXPECT_EQ(back.BufferStart, INT32_MIN);
    EXPECT_TRUE(back.ClearBuffer);
    EXPECT_TRUE(back.SameFile(file));
    // A record whose name differs only in letter case, with all numbers zero, does not count as
    // the same file.
    EXPECT_FALSE(back.SameFile(TMRUFile("/data/A.hex", "Intel HEX", 0, 0, 0, 0, false)));
}

TEST(TMRUFileList, ReadsStoredEntriesUntilTheFirstMissingOne) {
    test::ScopedConfig session(Entry(1, "/a.hex") + Entry(2, "/b.hex") +
                               "RecentlyLoadedFiles.3.Type=Binary\r\n" + Entry(4, "/d.hex") +
                               Entry(6, "/f.hex"));
    TMRUFileList list;
    // Entry 3 has no name and is skipped; entry 5 is missing and ends the reading.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/a.hex/Intel HEX", "/b.hex/Intel HEX",
                                                     "/d.hex/Intel HEX"}));
    const TMRUFile* first = list.Item(0);
    EXPECT_EQ(first->FileStart, 16);
    EXPECT_EQ(first->FileEnd, -1);
    EXPECT_EQ(first->BufferStart, 0) << "not a number";
    EXPECT_EQ(first->BufferEnd, -1) << "written unsigned";
    EXPECT_TRUE(first->ClearBuffer) << "true in any letter case";
    EXPECT_EQ(list.Item(3), nullptr);
    // Indexes outside 0..Count-1 give null rather than throwing.
    EXPECT_EQ(list.Item(-1), nullptr);
}

// The keys of a stored entry are found in any letter case (its section's name counts it).
TEST(TMRUFileList, StoredKeysAreFoundInAnyLetterCase) {
    test::ScopedConfig session("RecentlyLoadedFiles.1.NAME=/a.hex\r\n"
                               "RecentlyLoadedFiles.1.type=Binary\r\n"
                               "RecentlyLoadedFiles.1.fileStart=16\r\n"
                               "RecentlyLoadedFiles.1.BUFFEREND=32\r\n"
                               "RecentlyLoadedFiles.1.clearbuffer=TRUE\r\n");
    TMRUFileList list;
    ASSERT_EQ(list.Count(), 1);
    const TMRUFile* file = list.Item(0);
    EXPECT_EQ(file->Name, "/a.hex");
    EXPECT_EQ(file->Type, "Binary");
    EXPECT_EQ(file->FileStart, 16);
    EXPECT_EQ(file->BufferEnd, 32);
    EXPECT_TRUE(file->ClearBuffer);
}

TEST(TMRUFileList, InsertMovesTheSameFileAndTypeToThePosition) {
    test::ScopedConfig session;
    TMRUFileList list;
    list.Insert(0, File("/a.bin"));
    list.Insert(0, File("/b.bin"));
    list.Insert(0, File("/a.bin", "Intel HEX"));
    list.Insert(0, File("/a.bin"));
    list.Insert(0, nullptr);
    // a/Binary goes in, then b, then a/Intel HEX at the front as a new entry, since the type
    // differs; the second a/Binary moves to the front instead of adding a fourth entry; nullptr is
    // ignored.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"/a.bin/Binary", "/a.bin/Intel HEX", "/b.bin/Binary"}));
    // Index 99 past the end appends; Remove out of range, at -1 or 9, changes nothing.
    list.Insert(99, File("/c.bin"));
    list.Remove(0);
    list.Remove(-1);
    list.Remove(9);
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"/a.bin/Intel HEX", "/b.bin/Binary", "/c.bin/Binary"}));
}

TEST(TMRUFileList, WritesEveryEntryBackAndTheNextStartReadsTen) {
    test::ScopedConfig session;
    {
        TMRUFileList list;
        for (int i = 12; i >= 1; --i)
            list.Insert(0, File("/f" + std::to_string(i)));
    }
    const std::string file = session.Close();
    EXPECT_NE(file.find("RecentlyLoadedFiles.12.Name=/f12\r\n"), std::string::npos);
    EXPECT_NE(file.find("RecentlyLoadedFiles.1.BufferStart=256\r\n"), std::string::npos);
    session.Reopen();
    TMRUFileList list;
    // All twelve were written, but a new list reads only the first ten.
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Item(0)->Name, "/f1");
    EXPECT_EQ(list.Item(9)->Name, "/f10");
    EXPECT_EQ(list.Item(9)->BufferEnd, 271);
}

} // namespace
} // namespace zuv
