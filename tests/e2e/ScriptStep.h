#pragma once
// One line of a click script: a verb and its arguments, as the scripted program reads them.
#include <string>
#include <vector>

namespace zuv::test {

struct ScriptStep {
    int Line = 0;
    std::string Verb;
    std::vector<std::string> Args;

    // The step as written, for reports.
    std::string Text() const;
};

// Lines of words or double-quoted texts; blank lines and lines starting with '#' are skipped.
// Throws std::runtime_error naming the line of an unterminated quote.
std::vector<ScriptStep> ParseScript(const std::string& text);

} // namespace zuv::test
