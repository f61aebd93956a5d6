#pragma once
// Runs the tests of a test program. A run in which a test was skipped and none failed ends
// with ZUV_TEST_SKIP_CODE, which CTest counts as skipped: a skip shows in the summary instead
// of passing unnoticed.
namespace zuv::test {

int RunAllTests();

} // namespace zuv::test
