/*
 * Tests ReadPluginLines, which reads a null-ended array of texts from a plugin, no further than a
 * limit. A null array gives nothing. Reaching the limit with texts left cuts the list and logs a
 * line through the global Log.
 */
#include "framework/libraries/PluginLists.h"

#include <gtest/gtest.h>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "support/LogLines.h"

namespace zuv {
namespace {

TEST(PluginLines, ReadsUpToTheLimitAndLogsACut) {
    test::LogLines lines;
    TLog log;
    log.SetDisplay(&lines);
    Log = &log;
    const char* const three[] = {"a", "b", "c", nullptr};
    struct Case {
        const char* const* lines;
        int limit;
        std::vector<std::string> read;
        bool cut;
    };
    const Case cases[] = {
        {nullptr, 2, {}, false},
        {three, 3, {"a", "b", "c"}, false},
        {three, 2, {"a", "b"}, true},
    };
    for (const Case& c : cases) {
        lines.lines.clear();
        EXPECT_EQ(ReadPluginLines(c.lines, c.limit, "TTest: x.dll", "lines"), c.read);
        // The expected line always names 2. Only the third case (limit 2, three texts) should log
        // it; with limit 3 any such line would name 3.
        EXPECT_EQ(lines.Has("TTest: x.dll gave more than 2 lines; the rest are left out."), c.cut);
    }
    // Log points at the local TLog, so it is cleared before that object goes out of scope.
    Log = nullptr;
}

} // namespace
} // namespace zuv
