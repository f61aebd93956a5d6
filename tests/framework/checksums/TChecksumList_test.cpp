/*
 * Checks TChecksumList, which reads the schemes named in Checksum.SchemeList from their
 * ChecksumScheme subsections of a ScopedConfig. Scheme writes one subsection as config text; the
 * tests then read lists with odd values, refuse partial or badly typed schemes, and check that Add
 * rewrites the list at once while edits to a scheme reach the config when the list is destroyed.
 */
#include "framework/checksums/TChecksumList.h"

#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"
#include "support/ScopedConfig.h"

namespace zuv {
namespace {

// The five keys of one scheme as lines ending in \r\n; values go in as raw text, so tests can pass
// bad numbers.
std::string Scheme(const std::string& section, const std::string& name, const char* type,
                   const char* place, const char* address, const char* bits) {
    const std::string prefix = "ChecksumScheme." + section + ".";
    return prefix + "Name=" + name + "\r\n" + prefix + "Type=" + type + "\r\n" + prefix +
           "PlaceInBuffer=" + place + "\r\n" + prefix + "BufferAddress=" + address + "\r\n" +
           prefix + "ValidBits=" + bits + "\r\n";
}

// Returns "no error" when nothing is thrown, and an EZuvError's text otherwise.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EZuvError& e) {
        return e.what();
    }
    return "no error";
}

TEST(TChecksumList, ReadsEverySchemeOfTheSchemeList) {
    // A name with a space is quoted in the list; Dup is listed twice and yields two entries.
    test::ScopedConfig session("Checksum.SchemeList=Sum16,\"Sum 8\",Odd,Dup,Dup\r\n" +
                               Scheme("Sum16", "Sum16", "2", "true", "4096", "16") +
                               Scheme("Sum 8", "Sum 8", "1", "YES", "$10", "8") +
                               Scheme("Odd", "Odd", "3", "TRUE", "0x10", "x") +
                               Scheme("Dup", "Dup", "4", "1", "1", "1"));
    TChecksumList list(&session.Config());
    ASSERT_EQ(list.Count(), 5);
    const TChecksumScheme* sum16 = list.Item(0);
    EXPECT_EQ(sum16->Name, "Sum16");
    EXPECT_EQ(sum16->Type, 2);
    EXPECT_TRUE(sum16->PlaceInBuffer) << "true in any letter case";
    EXPECT_EQ(sum16->BufferAddress, 4096);
    EXPECT_EQ(sum16->ValidBits, 16);
    EXPECT_EQ(list.Item(1)->Name, "Sum 8");
    EXPECT_FALSE(list.Item(1)->PlaceInBuffer) << "YES is not TRUE";
    EXPECT_EQ(list.Item(1)->BufferAddress, 0) << "$10 is not decimal";
    EXPECT_EQ(list.Item(2)->BufferAddress, 0) << "0x10 is not decimal";
    // A ValidBits of "x" reads as 0 rather than raising, unlike a bad Type.
    EXPECT_EQ(list.Item(2)->ValidBits, 0);
    EXPECT_FALSE(list.Item(3)->PlaceInBuffer) << "1 is not TRUE";
    // Find matches names with their case and returns the later entry of a duplicate.
    EXPECT_EQ(list.Find("Dup"), list.Item(4)) << "the later of two";
    EXPECT_EQ(list.Find("dup"), nullptr);
    // An index past the last entry gives null rather than raising.
    EXPECT_EQ(list.Item(5), nullptr);
}

TEST(TChecksumList, EmptySchemeListGivesAnEmptyList) {
    test::ScopedConfig session;
    TChecksumList list(&session.Config());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(""), nullptr);
}

TEST(TChecksumList, RefusesSchemesThatAreNotStoredWhole) {
    // Half has only Name and Type, so reading it raises "not found" although its subsection
    // exists.
    const std::string partial = "ChecksumScheme.Half.Name=Half\r\nChecksumScheme.Half.Type=1\r\n";
    test::ScopedConfig session("Checksum.SchemeList=Half\r\n" + partial +
                               Scheme("Bad", "Bad", "abc", "TRUE", "0", "0"));
    EXPECT_EQ(ErrorOf([&] { TChecksumList list(&session.Config()); }),
              "Checksum style \"Half\" not found!");
    session.Config().WriteString("Checksum", "SchemeList", "Bad");
    // Type is read strictly: "abc", "$10" and "0x10" all raise, while the same hex texts in
    // BufferAddress read as 0.
    EXPECT_EQ(ErrorOf([&] { TChecksumList list(&session.Config()); }),
              "'abc' is not a valid integer value");
    for (const char* hex : {"$10", "0x10"}) {
        session.Config().WriteGroupString("ChecksumScheme", "Bad", "Type", hex);
        EXPECT_EQ(ErrorOf([&] { TChecksumList list(&session.Config()); }),
                  std::string("'") + hex + "' is not a valid integer value");
    }
}

TEST(TChecksumList, AddStoresANewSchemeAtOnceAndNamesItInTheList) {
    test::ScopedConfig session("Checksum.SchemeList=Sum16\r\n" +
                               Scheme("Sum16", "Sum16", "2", "TRUE", "4096", "16"));
    {
        TChecksumList list(&session.Config());
        // Add appends a scheme with every value zero and rewrites SchemeList at once, quoting the
        // name with a space.
        list.Add("My sum");
        ASSERT_EQ(list.Count(), 2);
        TChecksumScheme* added = list.Item(1);
        EXPECT_EQ(added->Name, "My sum");
        EXPECT_EQ(added->Type, 0);
        EXPECT_FALSE(added->PlaceInBuffer);
        EXPECT_EQ(added->BufferAddress, 0);
        EXPECT_EQ(added->ValidBits, 0);
        EXPECT_EQ(session.Config().ReadString("Checksum", "SchemeList"), "Sum16,\"My sum\"");
        // A name already in the list is refused with an error.
        EXPECT_EQ(ErrorOf([&] { list.Add("Sum16"); }), "Checksum style \"Sum16\" already exists.");
        added->ValidBits = 12;
        added->PlaceInBuffer = true;
        // These edits live only in memory; the closing brace destroys the list, which stores them,
        // and Reopen reads them back.
        list.Item(0)->BufferAddress = -5;
    }
    session.Reopen();
    TChecksumList list(&session.Config());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0)->BufferAddress, -5) << "stored when the list is deleted";
    EXPECT_EQ(list.Find("My sum")->ValidBits, 12);
    EXPECT_TRUE(list.Find("My sum")->PlaceInBuffer);
}

TEST(TChecksumList, AddingAStoredButUnlistedSchemeKeepsItsValues) {
    // Kept is stored but no SchemeList names it, so the list starts empty; Add then takes the
    // stored values instead of zeros and writes the list as just "Kept".
    test::ScopedConfig session(Scheme("Kept", "Kept", "3", "TRUE", "256", "12"));
    TChecksumList list(&session.Config());
    list.Add("Kept");
    const TChecksumScheme* kept = list.Find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Type, 3);
    EXPECT_TRUE(kept->PlaceInBuffer);
    EXPECT_EQ(kept->BufferAddress, 256);
    EXPECT_EQ(kept->ValidBits, 12);
    EXPECT_EQ(session.Config().ReadString("Checksum", "SchemeList"), "Kept");
}

TEST(TChecksumList, ALaterSubsectionReadDoesNotUndoWhatASchemeStored) {
    test::ScopedConfig session;
    {
        TChecksumList list(&session.Config());
        list.Add("New");
        list.Item(0)->ValidBits = 7;
    }
    // The recently-used list reads its subsections after the schemes stored themselves.
    session.Config().GetSubsection("RecentlyLoadedFiles", "1");
    session.Config().GetSubsection("RecentlyLoadedFiles", "2");
    // The ValidBits 7 that the destroyed list stored is still there after those reads.
    EXPECT_EQ(session.Config().ReadGroupString("ChecksumScheme", "New", "ValidBits"), "7");
}

} // namespace
} // namespace zuv
