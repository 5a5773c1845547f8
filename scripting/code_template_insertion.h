#pragma once
// Where a code template's texts go in the script: its Top text (and, for a wrapping template,
// its Bottom text) as whole lines around the selection. The editor applies the inserts in order.
#include <string>
#include <vector>

class CCodeTemplate;

struct STemplateInsert {
    int m_nLine = 0;
    // At the end of the line rather than at its start.
    bool m_bAtLineEnd = false;
    std::string m_strText;

    bool operator==(const STemplateInsert&) const = default;
};

// firstLine, lastLine: the selection's first and last line; hasSelection: text is selected.
// Without wrap: Top and a line break at the start of the first line. With wrap and nothing
// selected: Top, Bottom and their line breaks there. With wrap and a selection: Top before the
// first line, Bottom after the end of the last (counted after Top's lines).
std::vector<STemplateInsert> PlanTemplateInsert(const CCodeTemplate& codeTemplate, int firstLine,
                                                int lastLine, bool hasSelection);
