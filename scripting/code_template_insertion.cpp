/*
 * Works out where a template's texts go and returns the inserts as data, without changing the
 * script.
 */
#include "scripting/code_template_insertion.h"

#include "project/code_template.h"

#include <algorithm>

namespace {

int CountLineBreaks(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

std::vector<STemplateInsert> PlanTemplateInsert(const CCodeTemplate& codeTemplate, int firstLine,
                                                int lastLine, bool hasSelection)
{
    const std::string top = codeTemplate.m_strTop + "\r\n";
    if (!codeTemplate.m_nWrap)
        return {{firstLine, false, top}};
    if (!hasSelection)
        return {{firstLine, false, top + codeTemplate.m_strBottom + "\r\n"}};
    const int shifted = lastLine + CountLineBreaks(top);
    return {{firstLine, false, top}, {shifted, true, "\r\n" + codeTemplate.m_strBottom}};
}
