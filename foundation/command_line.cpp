/*
 * Splits a command line in one pass, building the current argument character by character and
 * tracking separately whether one has begun, so that empty quoted arguments survive.
 */
#include "foundation/command_line.h"

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '\\') {
            std::size_t run = line.find_first_not_of('\\', i);
            if (run == std::string_view::npos)
                run = line.size();
            std::size_t count = run - i;
            bool beforeQuote = run < line.size() && line[run] == '"';
            // Three backslashes before a quote append one here and a literal quote below; with
            // two, one is appended and the quote is left for the next round.
            current.append(beforeQuote ? count / 2 : count, '\\');
            inArgument = true;
            i = run;
            if (beforeQuote && count % 2 == 1) {
                current += '"';
                ++i;
            }
            continue;
        }
        if (c == '"') {
            inArgument = true;
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                args.push_back(std::move(current));
            // A moved-from string has unspecified content, so it must be cleared before reuse.
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        current += c;
        inArgument = true;
        ++i;
    }
    // An unclosed quote simply ends with the line.
    if (inArgument)
        args.push_back(std::move(current));
    return args;
}
