#pragma once
// The order of the server-side scripts as the Organize Scripts dialog edits it. Entries are the
// scripts themselves (their places in the list handed over), never names looked up again, so
// scripts of equal names keep their identity: none is lost, doubled or taken from the client's
// list. "Server Script" is not listed and stays first.
#include <memory>
#include <string>
#include <vector>

class CQMEvent;

class COrganizeScriptsModel {
public:
    using ScriptList = std::vector<std::unique_ptr<CQMEvent>>;

    // activeName: the active script tab's name; the first entry that begins with it (letters'
    // case aside) is selected.
    COrganizeScriptsModel(const ScriptList& scripts, const std::string& activeName);

    size_t GetCount() const { return m_aEntries.size(); }
    std::string GetName(size_t index) const;
    // -1 without a selection.
    int GetSelection() const { return m_nSelection; }
    void Select(int index);
    bool CanMoveUp() const { return m_nSelection >= 1; }
    bool CanMoveDown() const { return m_nSelection >= 0 && m_nSelection + 1 < static_cast<int>(m_aEntries.size()); }
    void MoveUp();
    void MoveDown();
    bool IsChanged() const { return m_bChanged; }

    // The new order into the list: "Server Script" first, then the entries top to bottom. Only
    // when something moved; true then. The list must be the one the model was made from.
    bool Apply(ScriptList& scripts) const;

private:
    const ScriptList& m_Scripts;
    std::vector<size_t> m_aFixed;   // places of the unlisted "Server Script"
    std::vector<size_t> m_aEntries; // places of the listed scripts, in the new order
    int m_nSelection = -1;
    bool m_bChanged = false;
};
