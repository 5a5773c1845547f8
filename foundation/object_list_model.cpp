/*
 * Carries out the editing steps of a record list on the bound list, without any window. The
 * control passes in its selected rows, these methods change m_pList and give back the row to
 * select next. GetCount() is 0 while nothing is bound, and the row checks rest on that to keep a
 * null m_pList from being used. The column width functions are static and touch only the profile.
 */
#include "foundation/object_list_model.h"

#include "foundation/app_context.h"

#include <algorithm>
#include <charconv>

std::string CObjectListModel::FormatCellText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            shown += ' ';
            ++i;
            continue;
        }
        shown += text[i];
    }
    // Measured after the line breaks were folded, so a CR LF pair counts as one byte. A text of
    // 300 bytes keeps 252 and gains three dots, 255 in all.
    if (shown.size() > kMaxCellText)
        shown = shown.substr(0, kMaxCellText - 3) + "...";
    return shown;
}

size_t CObjectListModel::RemoveRows(const std::vector<size_t>& selectedRows, int* newSelection)
{
    // Sorting and removing duplicates matter: a row listed twice would otherwise delete the record
    // that moved into its place as well.
    std::vector<size_t> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Without a bound list this drops every row, so the loop below never reaches m_pList.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](size_t row) { return row >= GetCount(); }),
               rows.end());
    const size_t first = rows.empty() ? 0 : rows.front();
    // From the back, so the earlier indices stay valid.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_pList->RemoveAt(*it);
    // Counted after the removal. Taking rows 1 and 3 from five leaves three and selects row 1;
    // taking row 4 from five leaves four, and min(4, 3) selects row 3.
    const size_t count = GetCount();
    if (newSelection)
        *newSelection = count == 0 ? -1 : static_cast<int>(std::min(first, count - 1));
    return rows.size();
}

bool CObjectListModel::RemoveObject(const CSerialObject* record)
{
    for (size_t i = 0; i < GetCount(); ++i) {
        if (m_pList->GetAt(i) == record) {
            m_pList->RemoveAt(i);
            return true;
        }
    }
    return false;
}

int CObjectListModel::MoveUp(const std::vector<size_t>& selectedRows)
{
    return MoveSelected(selectedRows, -1);
}

int CObjectListModel::MoveDown(const std::vector<size_t>& selectedRows)
{
    return MoveSelected(selectedRows, 1);
}

int CObjectListModel::MoveSelected(const std::vector<size_t>& selectedRows, int step)
{
    if (selectedRows.size() != 1 || selectedRows.front() >= GetCount())
        return -1;
    const size_t row = selectedRows.front();
    // The first row cannot go up nor the last one down. This also keeps row - 1 from wrapping
    // around, as row is unsigned.
    if ((step < 0 && row == 0) || (step > 0 && row + 1 == GetCount()))
        return -1;
    const size_t other = step < 0 ? row - 1 : row + 1;
    m_pList->Swap(row, other);
    return static_cast<int>(other);
}

size_t CObjectListModel::GetInsertIndex(const std::vector<size_t>& selectedRows, int focusedRow) const
{
    // A negative row means no focus; it has to be caught before the cast to size_t turns it into a
    // huge index.
    if (focusedRow < 0)
        return GetCount();
    const bool selected = std::find(selectedRows.begin(), selectedRows.end(),
                                    static_cast<size_t>(focusedRow)) != selectedRows.end();
    return selected ? static_cast<size_t>(focusedRow) : GetCount();
}

std::vector<int> CObjectListModel::ResolveColumnWidths(const std::vector<std::string>& columnNames,
                                                       const std::vector<int>& widths,
                                                       const std::string& profileSection)
{
    std::vector<int> resolved;
    for (size_t i = 0; i < columnNames.size(); ++i) {
        int width = i < widths.size() && widths[i] >= 1 ? widths[i] : kDefaultColumnWidth;
        if (!profileSection.empty()) {
            const std::string stored =
                AppContext().GetProfileString(profileSection, columnNames[i], std::to_string(width));
            int value = 0;
            const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
            // The whole text must be a number: "120" replaces the width, while "120px" or an empty
            // text leaves the given or default one.
            if (ec == std::errc() && end == stored.data() + stored.size())
                width = value;
        }
        resolved.push_back(width);
    }
    return resolved;
}

void CObjectListModel::SaveColumnWidths(const std::vector<std::string>& columnNames,
                                        const std::vector<int>& widths, const std::string& profileSection)
{
    if (profileSection.empty())
        return;
    // Stops at the shorter of the two lists, so a column without a width keeps what the profile
    // holds for it.
    for (size_t i = 0; i < columnNames.size() && i < widths.size(); ++i)
        AppContext().WriteProfileString(profileSection, columnNames[i], std::to_string(widths[i]));
}

void CObjectListModel::Serialize(CArchive& ar)
{
    if (m_pList)
        m_pList->Serialize(ar);
}

void CObjectListModel::ResetBeforeLoad()
{
    // Empties the owner's list but keeps the binding, so a following load fills the same list.
    if (m_pList)
        m_pList->RemoveAll();
}
