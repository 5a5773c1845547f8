/*
 * Forwards the grid's queries to the project's own collections. Nothing is cached, so each call
 * sees the current project, and the document must outlive this object.
 */
#include "scripting/design_doc_grid_source.h"

#include "project/design_doc.h"

void CDesignDocGridSource::GetScreenListNames(std::vector<std::string>& names) const
{
    m_doc.ScreenLists().GetScreenListNames(names);
}

void CDesignDocGridSource::GetScreenNamesOfList(std::vector<std::string>& names, const std::string& list) const
{
    m_doc.ScreenLists().GetScreenNamesOfList(names, list);
}

void CDesignDocGridSource::GetUpdateServerTitles(std::vector<std::string>& titles) const
{
    m_doc.ClientData().GetUpdateServerTitles(titles);
}
