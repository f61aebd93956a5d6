#pragma once
// A program started by a test, with its own environment; killed when the object goes, so no
// test leaves a process behind.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zuv::test {

class ChildProcess {
public:
    // The program's path from PATH, or "" when it is not there.
    static std::string FindProgram(const std::string& name);

    // argv[0] is the program, looked up in PATH when it has no "/". The environment is the test's
    // own with the given changes; an empty value removes a variable. passedFd, when given, becomes
    // the child's fd 3.
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment,
                 std::optional<int> passedFd = std::nullopt);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code, or none when the child did not end in time (it is killed then) or ended
    // by a signal.
    std::optional<int> Wait(std::chrono::seconds limit);

private:
    void Kill();

    pid_t pid_ = -1;
};

} // namespace zuv::test
