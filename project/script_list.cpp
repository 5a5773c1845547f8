/*
 * Searches a script list from the front by name and resets it to one script.
 */
#include "project/script_list.h"

#include "platform/ansi_text.h"
#include "screens/qm_event.h"

int FindScriptIndex(const CScriptList& scripts, std::string_view name)
{
    for (size_t i = 0; i < scripts.size(); ++i) {
        if (AnsiEqualNoCase(scripts[i]->m_strName, name))
            return static_cast<int>(i);
    }
    return -1;
}

CQMEvent* FindScriptByName(const CScriptList& scripts, std::string_view name)
{
    const int nPos = FindScriptIndex(scripts, name);
    return nPos < 0 ? nullptr : scripts[static_cast<size_t>(nPos)].get();
}

void ResetToOneScript(CScriptList& scripts, std::string_view name, std::string_view text)
{
    // The old scripts are destroyed before name and text are copied, so neither view may point
    // into a script of this list.
    scripts.clear();
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    script->m_strScript = text;
    scripts.push_back(std::move(script));
}
