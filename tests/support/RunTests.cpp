/*
 * Runs every test; a passing run that skipped any test returns ZUV_TEST_SKIP_CODE instead of zero.
 */
#include "support/RunTests.h"

#include <gtest/gtest.h>

namespace zuv::test {

int RunAllTests() {
    const int result = RUN_ALL_TESTS();
    if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return ZUV_TEST_SKIP_CODE;
    return result;
}

} // namespace zuv::test
