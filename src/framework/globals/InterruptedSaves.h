#pragma once
// At start-up: the saves that did not end (the program was killed or the machine went down
// while a file was written in place), each file named with the place of its old content, in
// the log and in a box.

namespace zuv {

void ReportInterruptedSaves();

} // namespace zuv
