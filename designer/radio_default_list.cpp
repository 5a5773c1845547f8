/*
 * Keeps the entries from which the default radio button is chosen, each pairing a text with a
 * control id. Radio buttons are ordered by text, with the none entry put in front. The selection
 * is remembered by value, not index, so inserting or removing other entries does not shift it. The
 * caller's nDefault is passed by reference where a change of selection must be written back.
 */
#include "designer/radio_default_list.h"

#include "platform/ansi_text.h"
#include "screens/element_screen_parts.h"
#include "screens/vyx_screen_radio_buttons.h"

#include <algorithm>

std::string CRadioDefaultList::EntryText(int32_t nNumber)
{
    return CElementScreenParts::FormatID("CTRL_RADIO_BUTTON_%.2d", nNumber + 1);
}

int32_t CRadioDefaultList::EntryValue(int32_t nNumber)
{
    return CVYXScreenRadioButtons::kFirstRadioID + nNumber;
}

int CRadioDefaultList::IndexOfValue(int32_t nValue) const
{
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        if (m_aEntries[i].m_nValue == nValue)
            return static_cast<int>(i);
    return -1;
}

int CRadioDefaultList::IndexOfText(const std::string& text) const
{
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        if (AnsiCompareNoCase(m_aEntries[i].m_strText, text) == 0)
            return static_cast<int>(i);
    return -1;
}

int CRadioDefaultList::GetSelection() const
{
    // Gives -1 too when the selected value no longer has an entry.
    return m_bSelected ? IndexOfValue(m_nSelectedValue) : -1;
}

void CRadioDefaultList::InsertNoneFirst()
{
    if (IndexOfValue(kNone) < 0)
        m_aEntries.insert(m_aEntries.begin(), SEntry{kNoneText, kNone});
}

int CRadioDefaultList::FindDefaultEntry(int32_t nNumber)
{
    const std::string text = EntryText(nNumber);
    if (IndexOfText(text) >= 0)
        return -1;
    // The none entry is taken out first so that its text plays no part in the search for the
    // sorted place; InsertNoneFirst puts it back.
    std::erase_if(m_aEntries, [](const SEntry& entry) { return entry.m_nValue == kNone; });
    auto at = std::find_if(m_aEntries.begin(), m_aEntries.end(), [&text](const SEntry& entry) {
        return AnsiCompareNoCase(entry.m_strText, text) > 0;
    });
    m_aEntries.insert(at, SEntry{text, EntryValue(nNumber)});
    InsertNoneFirst();
    // The index counts the none entry, so the first radio button added to an empty list returns 1.
    return IndexOfValue(EntryValue(nNumber));
}

void CRadioDefaultList::RemoveDefaultEntry(int32_t nNumber, int32_t& nDefault)
{
    const int index = IndexOfText(EntryText(nNumber));
    if (index < 0)
        return;
    m_aEntries.erase(m_aEntries.begin() + index);
    // Only the loss of the default itself resets the choice to none.
    if (EntryValue(nNumber) == nDefault)
        SelectNone(nDefault);
}

void CRadioDefaultList::SelectDefaultEntry(int32_t nDefault)
{
    if (IndexOfValue(nDefault) < 0)
        return;
    m_bSelected = true;
    m_nSelectedValue = nDefault;
}

void CRadioDefaultList::RebuildDefaultList(const std::vector<int32_t>& numbers, int32_t& nDefault)
{
    m_aEntries.clear();
    m_bSelected = false;
    for (int32_t number : numbers)
        FindDefaultEntry(number);
    // A default whose button is not in numbers is replaced by none: with numbers {0, 2}, 605 has
    // no entry and nDefault becomes kNone.
    if (nDefault != kNone && IndexOfValue(nDefault) >= 0) {
        SelectDefaultEntry(nDefault);
        return;
    }
    SelectNone(nDefault);
}

void CRadioDefaultList::SelectNone(int32_t& nDefault)
{
    // Needed when no radio button was added, as the list is then still empty.
    InsertNoneFirst();
    m_bSelected = true;
    m_nSelectedValue = kNone;
    nDefault = kNone;
}

void CRadioDefaultList::OnDefaultSelChange(int index, int32_t& nDefault)
{
    // An index outside the list, such as -1, leaves both the selection and nDefault alone.
    if (index < 0 || static_cast<size_t>(index) >= m_aEntries.size())
        return;
    m_bSelected = true;
    m_nSelectedValue = m_aEntries[static_cast<size_t>(index)].m_nValue;
    nDefault = m_nSelectedValue;
}
