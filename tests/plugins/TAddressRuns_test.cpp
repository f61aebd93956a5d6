// The set of addresses that a load leaves out: each address counted once, whatever the order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "filetype/load/TAddressRuns.h"

using zuv::filetype::TAddressRuns;
using zuv::filetype::TFileWindow;

namespace {

TEST(AddressRuns, CountEachAddressOnceAndSpanLowestToHighest) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint64_t, uint64_t>> added;
        uint64_t count;
        TFileWindow span;
    };
    // Runs are inclusive. In "bridging three", 10h–1Fh, 30h–3Fh and 50h–5Fh are joined by 18h–57h
    // into one run 10h–5Fh of 50h addresses. A run whose first address exceeds its last adds
    // nothing and leaves the default span. At the top, FFFFFFF0h–FFFFFFFFh counts 10h and address
    // 0 adds one, giving 11h with no wrap in the count.
    const Case cases[] = {
        {"none", {}, 0, {}},
        {"one", {{0x10, 0x1F}}, 0x10, {0x10, 0x1F}},
        {"apart", {{0x10, 0x1F}, {0x30, 0x30}}, 0x11, {0x10, 0x30}},
        {"touching", {{0x10, 0x1F}, {0x20, 0x2F}}, 0x20, {0x10, 0x2F}},
        {"repeated", {{0x10, 0x1F}, {0x10, 0x1F}}, 0x10, {0x10, 0x1F}},
        {"overlapping", {{0x10, 0x1F}, {0x18, 0x27}}, 0x18, {0x10, 0x27}},
        {"within", {{0x10, 0x1F}, {0x12, 0x13}}, 0x10, {0x10, 0x1F}},
        {"descending", {{0x30, 0x3F}, {0x10, 0x1F}}, 0x20, {0x10, 0x3F}},
        {"bridging three",
         {{0x10, 0x1F}, {0x30, 0x3F}, {0x50, 0x5F}, {0x18, 0x57}},
         0x50,
         {0x10, 0x5F}},
        {"filling a gap", {{0x10, 0x1F}, {0x30, 0x3F}, {0x20, 0x2F}}, 0x30, {0x10, 0x3F}},
        {"empty run", {{0x10, 0x0F}}, 0, {}},
        {"top of the file addresses", {{0xFFFFFFF0, 0xFFFFFFFF}, {0, 0}}, 0x11, {0, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        TAddressRuns runs;
        // Runs are added in the listed order, so "descending" and "filling a gap" check that the
        // order does not matter.
        for (const auto& [first, last] : c.added)
            runs.Add(first, last);
        EXPECT_EQ(runs.Count(), c.count) << c.name;
        EXPECT_EQ(runs.Span().first, c.span.first) << c.name;
        EXPECT_EQ(runs.Span().last, c.span.last) << c.name;
    }
}

} // namespace
