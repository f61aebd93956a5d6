/*
 * Passes the command line to RunProgram, whose result becomes the exit status.
 */
#include "ui/app/Program.h"

int main(int argc, char** argv) {
    return zuv::ui::RunProgram(argc, argv);
}
