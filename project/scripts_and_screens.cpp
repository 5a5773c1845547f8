/*
 * Looks after a script list and a screen-list vector as one unit, so that a record built on them
 * expands, stores and loads both with one call each. Scripts go first in each of these operations.
 * The XML functions work at the document's current position and leave going into and out of the
 * record's element to the caller.
 */
#include "project/scripts_and_screens.h"

#include "foundation/archive.h"
#include "platform/ansi_text.h"
#include "project/record_values.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/session_var_list.h"

CScriptsAndScreens::CScriptsAndScreens() = default;

CScriptsAndScreens::~CScriptsAndScreens() = default;

CQMEvent* CScriptsAndScreens::FindScript(std::string_view name) const
{
    const int nPos = FindScriptPos(name);
    return nPos < 0 ? nullptr : m_aScripts[static_cast<size_t>(nPos)].get();
}

// Scans from the front, so of two scripts named "Main" and "MAIN" the one at the lower index is
// returned.
int CScriptsAndScreens::FindScriptPos(std::string_view name) const
{
    for (size_t i = 0; i < m_aScripts.size(); ++i) {
        if (AnsiEqualNoCase(m_aScripts[i]->m_strName, name))
            return static_cast<int>(i);
    }
    return -1;
}

void CScriptsAndScreens::ResetToOneScript(std::string_view name, std::string_view text)
{
    m_aScripts.clear();
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    script->m_strScript = text;
    m_aScripts.push_back(std::move(script));
}

void CScriptsAndScreens::ExpandScriptsAndScreens(const CSessionVarList& vars)
{
    for (const auto& script : m_aScripts)
        script->m_strScript = vars.Expand(script->m_strScript);
    for (const auto& screenList : m_aScreenLists)
        screenList->ExpandVariables(vars);
}

// The same two calls serve storing and loading, so their order is the layout of the archive:
// swapping them would make existing data unreadable.
void CScriptsAndScreens::SerializeScriptsAndScreens(CArchive& ar)
{
    ar.ExchangeObjectList(m_aScripts);
    ar.ExchangeObjectList(m_aScreenLists);
}

void CScriptsAndScreens::SaveScriptsAndScreensXML(CXmlDocument& doc,
                                                  const SScreenListContext& context) const
{
    XMLWriteEvents(doc, &m_aScripts);
    XMLWriteScreenLists(doc, &m_aScreenLists, kScreenListsElement, context);
}

void CScriptsAndScreens::LoadScriptsAndScreensXML(CXmlDocument& doc,
                                                  std::vector<std::string>* pProblems,
                                                  const SScreenListContext& context)
{
    XMLReadEvents(doc, &m_aScripts);
    // The element name is the constant the writer uses, and pProblems and context pass straight
    // through to the list reader.
    XMLReadScreenLists(doc, &m_aScreenLists, kScreenListsElement, pProblems, context);
}
