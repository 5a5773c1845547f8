#pragma once
// The "Default selection" list of the Radio Buttons page: "NONE" (value -99) first, then one entry
// per listed radio button, "CTRL_RADIO_BUTTON_%.2d" with its number + 1 and the value 604 + n, in
// text order. The page keeps it in step with its rows and takes the chosen entry's value as the
// screen's default selection.
#include <cstdint>
#include <string>
#include <vector>

class CRadioDefaultList {
public:
    static constexpr int32_t kNone = -99;
    static constexpr const char* kNoneText = "NONE";

    struct SEntry {
        std::string m_strText;
        int32_t m_nValue = kNone;
    };

    // Adds the entry of radio button n at its place, with "NONE" kept first, and returns its
    // index; -1, changing nothing, when the list has it already.
    int FindDefaultEntry(int32_t nNumber);
    // Deletes the entry of radio button n; when it was the default, "NONE" is chosen and the
    // default becomes -99.
    void RemoveDefaultEntry(int32_t nNumber, int32_t& nDefault);
    // Chooses the entry of that value; no change when there is none.
    void SelectDefaultEntry(int32_t nDefault);
    // The entries of the numbers anew; the default stays when its button is among them, else
    // "NONE" is chosen and the default becomes -99.
    void RebuildDefaultList(const std::vector<int32_t>& numbers, int32_t& nDefault);
    // "NONE" first (added when missing) and chosen; the default becomes -99.
    void SelectNone(int32_t& nDefault);
    // The person chose entry index: the default takes its value.
    void OnDefaultSelChange(int index, int32_t& nDefault);

    const std::vector<SEntry>& GetEntries() const { return m_aEntries; }
    // The chosen entry, or -1.
    int GetSelection() const;
    static std::string EntryText(int32_t nNumber);
    static int32_t EntryValue(int32_t nNumber);

private:
    int IndexOfValue(int32_t nValue) const;
    int IndexOfText(const std::string& text) const;
    void InsertNoneFirst();

    std::vector<SEntry> m_aEntries;
    bool m_bSelected = false;
    int32_t m_nSelectedValue = kNone;
};
