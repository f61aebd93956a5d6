#pragma once

namespace zuv::ui {

// The program: global objects, the application, its forms and the message loop.
int RunProgram(int argc, char** argv);

} // namespace zuv::ui
