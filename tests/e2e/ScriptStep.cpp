/*
 * Turns click-script text into steps: ParseScript splits each line into words with SplitWords,
 * takes the first word as the verb and the rest as its arguments, and keeps the line number for
 * reports.
 */
#include "e2e/ScriptStep.h"

#include <sstream>
#include <stdexcept>

namespace zuv::test {

namespace {

std::vector<std::string> SplitWords(const std::string& line, int lineNumber) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quoted text becomes one word without its quotes, spaces kept and possibly empty;
        // nothing can escape a quote inside it.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                throw std::runtime_error("line " + std::to_string(lineNumber) +
                                         ": unterminated quote");
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const size_t end = line.find_first_of(" \t", i);
        words.push_back(line.substr(i, end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return words;
}

} // namespace

std::string ScriptStep::Text() const {
    std::string text = Verb;
    for (const std::string& arg : Args)
        text += " \"" + arg + "\"";
    return text;
}

std::vector<ScriptStep> ParseScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words = SplitWords(line, number);
        // The '#' test looks at the first word after splitting, so a quoted first word such as
        // "#x" skips the line too.
        if (words.empty() || words.front().starts_with('#'))
            continue;
        ScriptStep step{number, words.front(), {}};
        step.Args.assign(words.begin() + 1, words.end());
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace zuv::test
