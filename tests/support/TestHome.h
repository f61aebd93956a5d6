#pragma once
// The home a test runs in. CTest points HOME and the XDG folders into a folder of the test's own
// (ZUV_TEST_HOME, tests/CMakeLists.txt); the test's main makes it afresh before anything reads
// them, so each run starts from an empty home and the user's is never written.
namespace zuv::test {

void PrepareTestHome();

} // namespace zuv::test
