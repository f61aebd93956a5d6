/*
 * Tests HexToInt, IsHexText and ParseHexData, which turns hex digits and single-quoted text into
 * bytes, plus the platform's error text and directory check. Parse fills its buffer with 0xEE,
 * then trims it to the length ParseHexData reports. ScriptedMessageBoxes records any warning box a
 * parse shows.
 */
#include "framework/text/HexText.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "platform/LastError.h"
#include "platform/Paths.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;

// The bytes parsed with room for `capacity`, or nothing when parsing gives false.
std::optional<Bytes> Parse(const std::string& text, size_t capacity = 256) {
    Bytes out(capacity, 0xEE);
    // length goes in as the room in out and comes back as the count of bytes written, so resize
    // drops the rest.
    size_t length = capacity;
    if (!ParseHexData(out.data(), length, text))
        return std::nullopt;
    out.resize(length);
    return out;
}

Bytes BytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(HexText, HexToInt) {
    EXPECT_EQ(HexToInt("FF"), 255);
    EXPECT_EQ(HexToInt("ff"), 255);
    // Only the last eight digits are kept in the 32-bit result, which is why FFFFFFFF reads as -1.
    EXPECT_EQ(HexToInt("123456789"), 0x23456789);
    EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
    EXPECT_EQ(HexToInt(""), 0);
}

TEST(HexText, IsHexText) {
    EXPECT_TRUE(IsHexText(""));
    EXPECT_TRUE(IsHexText("09afAF"));
    EXPECT_FALSE(IsHexText("0x1F"));
    EXPECT_FALSE(IsHexText("G"));
    EXPECT_FALSE(IsHexText(" 1"));
}

TEST(HexText, ParseHexData) {
    const std::string longQuoted = "'" + std::string(298, 'q') + "'";
    struct Case {
        std::string text;
        std::optional<Bytes> bytes;
    };
    // A lone digit is a byte ("7" gives 7), but a trailing odd digit is dropped ("414" gives 41h).
    // Non-digits such as "zz" are passed over, and two quotes inside quotes are one quote. The
    // long texts come back short of the 256-byte room: 300 hex digits would make 150 bytes, yet
    // 100 return.
    const Case cases[] = {
        {"414243", Bytes{0x41, 0x42, 0x43}},
        {"41 42 43", Bytes{0x41, 0x43}},
        {"  4a4B\t\r\n", Bytes{0x4A, 0x4B}},
        {"'AB'", BytesOf("AB")},
        {"'A''B'", BytesOf("A'B")},
        {"''", BytesOf("'")},
        {"41'xy'42", Bytes{0x41, 'x', 'y', 0x42}},
        {"'abc", BytesOf("ab")},
        {"414", Bytes{0x41}},
        {"zz41", Bytes{0x41}},
        {"7", Bytes{7}},
        {"f", Bytes{15}},
        {"'", std::nullopt},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"G1", Bytes{}},
        {longQuoted, Bytes(198, 'q')},
        {std::string(300, 'A'), Bytes(100, 0xAA)},
    };
    test::ScriptedMessageBoxes boxes;
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.bytes) << c.text;
    // No case here shows a warning box, the failing ones included.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(HexText, ParseHexDataKeepsNoMoreThanTheCapacity) {
    // The room caps the output: three of six quoted bytes are kept, and zero room gives no bytes
    // yet still succeeds.
    EXPECT_EQ(Parse("'ABCDEF'", 3), BytesOf("ABC"));
    EXPECT_EQ(Parse("41", 0), Bytes{});
}

TEST(HexText, ASingleCharacterThatIsNoDigitShowsTheHexDataErrorBox) {
    test::ScriptedMessageBoxes boxes;
    // Only a text that is a single non-digit both fails and warns; "G1" above succeeds with no
    // bytes.
    EXPECT_EQ(Parse("G"), std::nullopt);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "An Invalid HEX digit was found.\nBe sure to surround string "
                                     "data in single quotes (i.e. 'string')");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Hex data error");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::Warning);
}

TEST(HexText, SystemErrorTextAndDirectoryExists) {
    platform::SetLastError(2);
    EXPECT_EQ(platform::SystemErrorText(), "No such file or directory");
    test::TempDir dir;
    EXPECT_TRUE(platform::DirectoryExists(dir.Path()));
    EXPECT_FALSE(platform::DirectoryExists(dir.Write("file", "x")));
    EXPECT_FALSE(platform::DirectoryExists(""));
}

} // namespace
} // namespace zuv
