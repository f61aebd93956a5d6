#pragma once
// What the configuration store learns of the running program: where its file is, who is logged
// in and the command-line arguments. Tests make their own.
#include <string>
#include <vector>

namespace zuv {

struct TProgramContext {
    std::string ProgramPath;
    std::string UserName;
    std::vector<std::string> Arguments; // without the program name

    static TProgramContext FromCommandLine(int argc, char** argv);
};

} // namespace zuv
