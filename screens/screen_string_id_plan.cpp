#include "screens/screen_string_id_plan.h"

#include "screens/vyx_language_file.h"

#include <algorithm>

bool CScreenStringIdPlan::Examine(const std::vector<std::unique_ptr<CVYXLanguageFile>>& tables)
{
    std::vector<std::string_view> removed;
    removed.reserve(m_aRemoved.size());
    for (SKept id : m_aRemoved)
        removed.push_back(View(id));
    std::sort(removed.begin(), removed.end());
    if (std::adjacent_find(removed.begin(), removed.end()) != removed.end())
        return false;
    m_aLeftOut.assign(tables.size(), {});
    m_bKeepsTables = true;
    if (m_aRemoved.empty() && m_aAdded.empty())
        return true; // most kinds neither prune nor add back
    for (size_t t = 0; t < tables.size(); ++t) {
        const auto& messages = tables[t]->m_aMessages;
        CMessageIdIndex ids;
        std::vector<int>& leftOut = m_aLeftOut[t];
        for (SKept id : m_aRemoved) {
            const int i = ids.FindPosition(messages, View(id));
            if (i >= 0)
                leftOut.push_back(i);
        }
        std::sort(leftOut.begin(), leftOut.end());
        m_bKeepsTables = m_bKeepsTables && KeepsTable(*tables[t], ids, leftOut);
    }
    return true;
}

// Pruning takes the messages left out; adding back appends, in its order, each id the table then
// lacks. The table stays as it is when what is left out is its tail and is what adding back
// appends, id and text, in the same order.
bool CScreenStringIdPlan::KeepsTable(const CVYXLanguageFile& table, CMessageIdIndex& ids,
                                     const std::vector<int>& leftOut) const
{
    const auto& messages = table.m_aMessages;
    const int nTail = static_cast<int>(messages.size() - leftOut.size());
    if (!leftOut.empty() && leftOut.front() != nTail)
        return false;
    int nAddedBack = 0;
    for (const auto& [id, text] : m_aAdded) {
        const int i = ids.FindPosition(messages, View(id));
        if (i < 0)
            return false; // the table lacks it: adding back would append it
        if (i < nTail + nAddedBack)
            continue; // kept by pruning, or added back already
        if (i != nTail + nAddedBack || messages[static_cast<size_t>(i)].m_strText != View(text))
            return false;
        ++nAddedBack;
    }
    return nAddedBack == static_cast<int>(leftOut.size());
}
