#pragma once
// Which buttons each toolbar of the main frame holds, as the user arranged them in the Customize
// dialog: commands added, removed and moved, a toolbar or all of them reset to their defaults
// (CMainFrameCommandTable::GetToolbars). Kept with the frame's command-bar state as one text.
//
// The quick-help box of the "Script Help" toolbar is a window the script editors write into: it
// stays where it is, neither added, removed nor moved.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CToolbarLayout {
public:
    // Every toolbar with its default buttons.
    CToolbarLayout();

    size_t GetCount() const { return m_aBars.size(); }
    // The toolbar's buttons in order: command ids, 0 for a separator.
    const std::vector<int>& GetCommands(size_t toolbar) const;
    bool IsDefault(size_t toolbar) const;

    // Puts the command at index (at the end when index is beyond it). False for a toolbar that
    // does not exist or the quick-help box.
    bool Add(size_t toolbar, int command, size_t index);
    // Takes the button at index off. False when there is none or it is the quick-help box.
    bool Remove(size_t toolbar, size_t index);
    // Swaps the button at index with its neighbour on the left (step -1) or right (+1). False at
    // either end, or when the quick-help box would move.
    bool Move(size_t toolbar, size_t index, int step);
    void Reset(size_t toolbar);
    void ResetAll();

    // The toolbars that differ from their defaults, as "Name=id,id,0,id;Name=...".
    std::string Save() const;
    // Takes toolbars from Save's text over the defaults. Unknown toolbars, ids that isCommand
    // refuses and malformed parts are skipped; a toolbar whose saved form loses its quick-help
    // box keeps its defaults.
    void Load(const std::string& text, const std::function<bool(int)>& isCommand);

private:
    bool IsFixed(size_t toolbar, size_t index) const;

    std::vector<std::vector<int>> m_aBars;
};
