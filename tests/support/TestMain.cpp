// Test main for tests without widgets.
#include <gtest/gtest.h>

#include "support/RunTests.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return zuv::test::RunAllTests();
}
