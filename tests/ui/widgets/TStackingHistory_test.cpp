#include "ui/widgets/TStackingHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace zuv::ui {

namespace {

using Stacking = TStackingHistory::TStacking;

const Stacking AtStart{1, 2};
const Stacking MainRaised{2, 1};
const Stacking EditorRaised{1, 2};

// A press is judged against the stacking from just before it: what the window manager changed
// at the press's very millisecond or later came of the press. The X server's clock wraps.
TEST(TStackingHistory, APressSeesTheStackingFromJustBeforeIt) {
    const struct {
        uint32_t mainRaisedAt, editorRaisedAt;
        uint32_t press;
        Stacking seen;
    } cases[] = {
        {100, 200, 50, AtStart},
        {100, 200, 100, AtStart},
        {100, 200, 101, MainRaised},
        {100, 200, 200, MainRaised},
        {100, 200, 201, EditorRaised},
        {0xFFFFFFF0, 0x10, 0xFFFFFFF0, AtStart},
        {0xFFFFFFF0, 0x10, 0xFFFFFFFF, MainRaised},
        {0xFFFFFFF0, 0x10, 0x10, MainRaised},
        {0xFFFFFFF0, 0x10, 0x11, EditorRaised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mainRaisedAt << " " << c.editorRaisedAt
                                        << " pressed at " << c.press);
        TStackingHistory history;
        history.Began(AtStart);
        history.Changed(c.mainRaisedAt, MainRaised);
        history.Changed(c.editorRaisedAt, EditorRaised);
        EXPECT_EQ(history.Before(c.press), c.seen);
    }
}

// What the history cannot tell is not made up: a stacking that could not be read, one from
// before the oldest change it still keeps.
TEST(TStackingHistory, WhatItCannotTellIsNone) {
    TStackingHistory history;
    history.Began(AtStart);
    history.Changed(100, std::nullopt);
    EXPECT_EQ(history.Before(101), std::nullopt);
    EXPECT_EQ(history.Before(100), AtStart);
    for (uint32_t time = 200; time < 300; time += 10)
        history.Changed(time, MainRaised);
    for (uint32_t time = 300; time < 400; time += 10)
        history.Changed(time, EditorRaised);
    EXPECT_EQ(history.Before(100), std::nullopt);
    EXPECT_EQ(history.Before(395), EditorRaised);
}

} // namespace

} // namespace zuv::ui
