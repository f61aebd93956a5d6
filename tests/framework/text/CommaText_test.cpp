/*
 * Checks SplitCommaText, which breaks a line into items at commas or runs of blanks and honours
 * double quotes, and JoinCommaText, whose output splits back into the same items.
 */
#include "framework/text/CommaText.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> items;
};

TEST(CommaText, SplitsAtCommasAndBlanksKeepingQuotedItemsWhole) {
    // Empty fields between or after commas survive and blanks alone make no item. A doubled quote
    // inside quotes is one quote, a closing quote ends its item, and an unclosed quote runs to the
    // end.
    const SplitCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"bin", {"bin"}},
        {"hex,ihx", {"hex", "ihx"}},
        {"s19 s28  s37", {"s19", "s28", "s37"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"two words\",x", {"two words", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"a,b\"c", {"a,b", "c"}},
        {"\"open", {"open"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << "text: " << c.text;
}

TEST(CommaText, JoinQuotesOnlyWhatWouldNotSplitBack) {
    EXPECT_EQ(JoinCommaText({"a", "b"}), "a,b");
    const std::vector<std::string> items = {"plain", "two words", "a,b", "say \"hi\"", ""};
    // Only items holding a blank, comma or quote, and the empty item, are quoted, with inner
    // quotes doubled.
    EXPECT_EQ(JoinCommaText(items), "plain,\"two words\",\"a,b\",\"say \"\"hi\"\"\",\"\"");
    EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items);
}

} // namespace
} // namespace zuv
