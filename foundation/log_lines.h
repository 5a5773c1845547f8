#pragma once
// Line arithmetic of the read-only log box: where the last written line starts, so that a
// progress line can be rewritten in place. Lines end in "\n"; the caret stands at the end.
#include <cstddef>
#include <string>

class CLogLines {
public:
    // The start of the line before the one that holds the end of the text (after a written line,
    // that is the last written line with its line end); 0 when the text has one line only.
    // Works on any string type with rfind and npos (std::string, wxString).
    template <class Text> static size_t LastLineStart(const Text& text)
    {
        if (text.empty())
            return 0;
        // The end of the line before the caret's line.
        const size_t previousEnd = text.rfind('\n');
        if (previousEnd == Text::npos || previousEnd == 0)
            return 0;
        const size_t start = text.rfind('\n', previousEnd - 1);
        return start == Text::npos ? 0 : start + 1;
    }

    // The text with its last written line replaced by the line and a line end.
    static std::string ReplaceLastLine(const std::string& text, const std::string& line)
    {
        return text.substr(0, LastLineStart(text)) + line + "\n";
    }
};
