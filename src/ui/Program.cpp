#include "ui/Program.h"

namespace zuv::ui {

int RunProgram(int, char**) { return 0; }

} // namespace zuv::ui
