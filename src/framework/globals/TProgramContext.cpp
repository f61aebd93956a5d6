/*
 * Fills the context from the platform's program path and user name, then copies each argument
 * after argv[0], in order.
 */
#include "framework/globals/TProgramContext.h"

#include "platform/Paths.h"

namespace zuv {

TProgramContext TProgramContext::FromCommandLine(int argc, char** argv) {
    TProgramContext context{platform::ProgramPath(), platform::UserName(), {}};
    for (int i = 1; i < argc; ++i)
        context.Arguments.emplace_back(argv[i]);
    return context;
}

} // namespace zuv
