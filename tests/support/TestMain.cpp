// Test main for tests without widgets.
#include <gtest/gtest.h>

#include "support/RunTests.h"
#include "support/TestHome.h"

int main(int argc, char** argv) {
    zuv::test::PrepareTestHome();
    ::testing::InitGoogleTest(&argc, argv);
    return zuv::test::RunAllTests();
}
