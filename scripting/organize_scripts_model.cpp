/*
 * Reorders a script list through index lists, leaving the list itself alone until the end. The
 * constructor splits the places into fixed and listed ones, the moves swap places and carry the
 * selection along, and Apply moves the owning pointers into the new order. Until then the list
 * must keep its size and order, because the places are read against it.
 */
#include "scripting/organize_scripts_model.h"

#include "platform/ansi_text.h"
#include "project/server_file_data.h"
#include "screens/qm_event.h"

#include <utility>

COrganizeScriptsModel::COrganizeScriptsModel(const ScriptList& scripts, const std::string& activeName)
    : m_Scripts(scripts)
{
    for (size_t i = 0; i < scripts.size(); ++i) {
        if (scripts[i]->m_strName == CServerFileData::kServerScriptName)
            m_aFixed.push_back(i);
        else
            m_aEntries.push_back(i);
    }
    if (activeName.empty())
        return;
    for (size_t i = 0; i < m_aEntries.size(); ++i) {
        if (AnsiStartsWithNoCase(GetName(i), activeName)) {
            m_nSelection = static_cast<int>(i);
            return;
        }
    }
}

std::string COrganizeScriptsModel::GetName(size_t index) const
{
    return index < m_aEntries.size() ? m_Scripts[m_aEntries[index]]->m_strName : std::string();
}

void COrganizeScriptsModel::Select(int index)
{
    // An index out of range clears the selection, so the moves can index m_aEntries without a
    // check of their own.
    m_nSelection = index >= 0 && index < static_cast<int>(m_aEntries.size()) ? index : -1;
}

void COrganizeScriptsModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    const auto at = static_cast<size_t>(m_nSelection);
    std::swap(m_aEntries[at], m_aEntries[at - 1]);
    --m_nSelection;
    m_bChanged = true;
}

void COrganizeScriptsModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    const auto at = static_cast<size_t>(m_nSelection);
    std::swap(m_aEntries[at], m_aEntries[at + 1]);
    ++m_nSelection;
    m_bChanged = true;
}

bool COrganizeScriptsModel::Apply(ScriptList& scripts) const
{
    // The places fit only the list the model was built from, so the address is compared.
    if (!m_bChanged || &scripts != &m_Scripts)
        return false;
    ScriptList ordered;
    ordered.reserve(scripts.size());
    // Each place is in exactly one of the two index lists, so no pointer is moved twice or left
    // behind.
    for (size_t place : m_aFixed)
        ordered.push_back(std::move(scripts[place]));
    for (size_t place : m_aEntries)
        ordered.push_back(std::move(scripts[place]));
    scripts = std::move(ordered);
    return true;
}
