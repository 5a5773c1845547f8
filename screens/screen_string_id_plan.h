#pragma once
// What a screen's save would do to its message tables by pruning the ids of unused elements and
// adding its ids back afterwards, worked out without touching the tables: the messages a writer
// leaves out, and whether adding back would leave every table exactly as it was. After an open
// it does (the ids that pruning takes are those adding back appended at the end), so a save
// then neither deletes nor makes a message.
#include "screens/message_id_index.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CVYXLanguageFile;

class CScreenStringIdPlan {
public:
    // What PruneStringIDs and AddStringIDs ask for, in their order.
    void Removed(std::string_view id) { m_aRemoved.push_back(Keep(id)); }
    void Added(std::string_view id, std::string_view text)
    {
        m_aAdded.push_back({Keep(id), Keep(text)});
    }

    // Forgets what was asked for, keeping the room it took.
    void Clear()
    {
        m_strKept.clear();
        m_aRemoved.clear();
        m_aAdded.clear();
        m_aLeftOut.clear();
        m_bKeepsTables = false;
    }
    // What AddStringIDs asked for: the ids with their texts, in its order.
    size_t AddedCount() const { return m_aAdded.size(); }
    std::string_view AddedID(size_t i) const { return View(m_aAdded[i].first); }
    std::string_view AddedText(size_t i) const { return View(m_aAdded[i].second); }

    // Works the plan out for the tables, in their order. False when pruning names an id twice
    // (it would then take more than the first message of the id): only pruning itself says what
    // it leaves then.
    bool Examine(const std::vector<std::unique_ptr<CVYXLanguageFile>>& tables);
    // Positions, ascending, of the messages of table i that pruning would take.
    const std::vector<int>& LeftOut(size_t i) const { return m_aLeftOut[i]; }
    // Whether pruning and then adding back would leave every table as it is, text and order.
    bool KeepsTables() const { return m_bKeepsTables; }

private:
    // Where a kept id or text lies in m_strKept: a save plans for every screen, and a string each
    // would cost an allocation for most ids.
    struct SKept {
        size_t nAt;
        size_t nSize;
    };
    SKept Keep(std::string_view text)
    {
        m_strKept += text;
        return {m_strKept.size() - text.size(), text.size()};
    }
    std::string_view View(SKept kept) const { return {m_strKept.data() + kept.nAt, kept.nSize}; }
    bool KeepsTable(const CVYXLanguageFile& table, CMessageIdIndex& ids,
                    const std::vector<int>& leftOut) const;

    std::string m_strKept; // the ids and texts asked for, one after another
    std::vector<SKept> m_aRemoved;
    std::vector<std::pair<SKept, SKept>> m_aAdded;
    std::vector<std::vector<int>> m_aLeftOut;
    bool m_bKeepsTables = false;
};
