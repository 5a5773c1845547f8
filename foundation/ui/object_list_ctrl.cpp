/*
 * Shows the records of a bound CObjectListModel as the rows of a virtual list and turns mouse and
 * key input into selection notices and open requests. Setup creates the columns once, RefreshItems
 * sets the row count, and OnGetItemText then fetches each cell's text from the model's record
 * while the list paints. Removals and moves go to the model first; the selection is then cleared,
 * the rows are refreshed and the row the model names is selected. Presses, whichever window
 * reports them, share one timestamp and one flag that keep a right-click to a single menu.
 */
#include "foundation/ui/object_list_ctrl.h"

#include "foundation/ui/ansi_wx_text.h"

wxDEFINE_EVENT(EVT_OBJECT_LIST_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(EVT_OBJECT_LIST_DOUBLE_CLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_LANGUAGE_LIST_SELECTION, wxCommandEvent);

CObjectListCtrl::CObjectListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_THEME)
{
    // The rows and the header are inner windows of the list; they receive the mouse and keys.
    for (wxWindow* inner : GetChildren()) {
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK})
            inner->Bind(type, &CObjectListCtrl::OnInput, this);
        inner->Bind(wxEVT_KEY_DOWN, &CObjectListCtrl::OnInput, this);
        inner->Bind(wxEVT_LEFT_DCLICK, &CObjectListCtrl::OnLeftDoubleClick, this);
    }
}

CObjectListCtrl::~CObjectListCtrl()
{
    // Before Setup the list has made no columns, so there would be no widths to keep.
    if (!m_bSetUp || m_strProfileSection.empty())
        return;
    std::vector<int> widths;
    for (int column = 0; column < GetColumnCount(); ++column)
        widths.push_back(GetColumnWidth(column));
    CObjectListModel::SaveColumnWidths(m_strColumnNames, widths, m_strProfileSection);
}

// Names, widths and profile section must be filled in before the first call: the flag is set even
// when there are no names, so a later call returns true without creating anything.
bool CObjectListCtrl::Setup()
{
    if (m_bSetUp)
        return true;
    m_bSetUp = true;
    if (m_strColumnNames.empty())
        return false;
    const std::vector<int> widths =
        CObjectListModel::ResolveColumnWidths(m_strColumnNames, m_aColumnWidths, m_strProfileSection);
    m_aColumnWidths = widths;
    // The widths are indexed by column here, so the resolved list must hold one for each name.
    for (size_t i = 0; i < m_strColumnNames.size(); ++i)
        InsertColumn(static_cast<long>(i), AnsiToWx(m_strColumnNames[i]), wxLIST_FORMAT_LEFT, widths[i]);
    RefreshItems();
    return true;
}

void CObjectListCtrl::RefreshItems()
{
    if (!m_Model.IsBound())
        return;
    Freeze();
    SetItemCount(static_cast<long>(m_Model.GetCount()));
    // A move or an edit can leave the row count as it was, so the rows are repainted explicitly.
    Refresh();
    Thaw();
}

// The row number is not needed: rows are read from the model by index, so a refresh shows the
// record wherever the owner put it.
void CObjectListCtrl::InsertObjectItem(CSerialObject* record, int /*row*/)
{
    if (record)
        RefreshItems();
}

CSerialObject* CObjectListCtrl::GetObjectAt(long row) const
{
    // A negative row is caught before the cast, which would turn -1 into a huge index.
    return row < 0 ? nullptr : m_Model.GetObject(static_cast<size_t>(row));
}

CSerialObject* CObjectListCtrl::GetSelectedObject() const
{
    const std::vector<size_t> rows = GetSelectedRows();
    return rows.size() == 1 ? m_Model.GetObject(rows.front()) : nullptr;
}

void CObjectListCtrl::RemoveObject(CSerialObject* record)
{
    if (m_Model.RemoveObject(record))
        RefreshItems();
}

// Selection in a virtual list belongs to row numbers, not records. With rows 2 and 3 of six
// removed, the former rows 4 and 5 move into their places and would appear selected, so the old
// states are cleared before the refresh.
int CObjectListCtrl::RemoveSelectedItems()
{
    int selection = -1;
    const std::vector<size_t> rows = GetSelectedRows();
    const size_t removed = m_Model.RemoveRows(rows, &selection);
    DeselectAll();
    RefreshItems();
    if (selection >= 0)
        SelectRow(selection);
    return static_cast<int>(removed);
}

bool CObjectListCtrl::MoveSelectedUp()
{
    return MoveSelected(-1);
}

bool CObjectListCtrl::MoveSelectedDown()
{
    return MoveSelected(1);
}

// A negative target means the model moved nothing, and the selection then stays untouched. After a
// move only the returned row is selected, even if several were before.
bool CObjectListCtrl::MoveSelected(int step)
{
    const std::vector<size_t> rows = GetSelectedRows();
    const int target = step < 0 ? m_Model.MoveUp(rows) : m_Model.MoveDown(rows);
    if (target < 0)
        return false;
    DeselectAll();
    RefreshItems();
    SelectRow(target);
    return true;
}

void CObjectListCtrl::SelectRow(long row)
{
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

void CObjectListCtrl::DeselectAll()
{
    DeselectAllListItems(this);
}

void CObjectListCtrl::SelectAll()
{
    for (long row = 0; row < GetItemCount(); ++row)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Every row set focused in turn leaves the last one focused: a paste goes to its place.
    if (GetItemCount() > 0)
        SetItemState(GetItemCount() - 1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

int CObjectListCtrl::GetInsertIndex() const
{
    // Stays -1 when no row has the focus, and the model is given that value too.
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    return static_cast<int>(m_Model.GetInsertIndex(GetSelectedRows(), static_cast<int>(focused)));
}

std::vector<size_t> CObjectListCtrl::GetSelectedRows() const
{
    std::vector<size_t> rows;
    // Each search starts after the row found last, which gives ascending order; -1 ends it.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<size_t>(row));
    return rows;
}

std::string CObjectListCtrl::GetCellText(const CSerialObject*, int, const std::string&) const
{
    return {};
}

bool CObjectListCtrl::OnOpenItem(int, CSerialObject*)
{
    return false;
}

// The parent's handlers run before this returns. The record travels as a bare pointer, so a
// handler must not keep it beyond the record's life.
bool CObjectListCtrl::NotifyParent(const wxEventType& type, int row, void* record)
{
    if (!GetParent())
        return false;
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(row);
    event.SetClientData(record);
    return GetParent()->GetEventHandler()->ProcessEvent(event);
}

wxString CObjectListCtrl::OnGetItemText(long item, long column) const
{
    const CSerialObject* record = GetObjectAt(item);
    if (!record || column < 0 || static_cast<size_t>(column) >= m_strColumnNames.size())
        return {};
    const std::string text = GetCellText(record, static_cast<int>(column), m_strColumnNames[column]);
    return AnsiToWx(CObjectListModel::FormatCellText(text));
}

// One right press can arrive through an inner window and through the list, with the same
// timestamp. A press at 5000 clears the flag once; seen again at 5000 it changes nothing, so its
// second menu event is still held back. A press at 5400 clears the flag anew.
void CObjectListCtrl::NotePress(const wxEvent& event)
{
    if (event.GetEventType() != wxEVT_RIGHT_DOWN || event.GetTimestamp() == m_nPressTime)
        return;
    m_nPressTime = event.GetTimestamp();
    m_bPressHadMenu = false;
}

bool CObjectListCtrl::TryBefore(wxEvent& event)
{
    NotePress(event);
    if (event.GetEventType() == wxEVT_CONTEXT_MENU &&
        static_cast<wxContextMenuEvent&>(event).GetPosition() != wxDefaultPosition) {
        // Shift+F10 and the menu key come without a position and always open the menu.
        if (m_bPressHadMenu)
            return true;
        m_bPressHadMenu = true;
    }
    return wxListCtrl::TryBefore(event);
}

void CObjectListCtrl::OnInput(wxEvent& event)
{
    NotePress(event);
    // Return opens the selected row as a double-click does; a list with nothing to open leaves it
    // to the dialog's default button.
    const auto* key = dynamic_cast<const wxKeyEvent*>(&event);
    // Return with Shift, Ctrl or Alt held is left to the list like other keys.
    const bool isReturn = key && !key->HasAnyModifiers() &&
                          (key->GetKeyCode() == WXK_RETURN || key->GetKeyCode() == WXK_NUMPAD_ENTER);
    // A skipped event goes on to the list's own handling; only a Return that opened a row stops
    // here.
    if (!isReturn || !OpenSelectedRow())
        event.Skip();
    // After the list's own handling has moved the selection.
    CallAfter([this] { OnSelectionNotify(); });
}

void CObjectListCtrl::OnLeftDoubleClick(wxMouseEvent& event)
{
    int flags = 0;
    if (HitTest(event.GetPosition(), flags) != wxNOT_FOUND)
        OpenSelectedRow();
    // Not a key event, so OnInput passes it on whether or not a row was opened.
    OnInput(event);
}

bool CObjectListCtrl::OpenSelectedRow()
{
    const std::vector<size_t> rows = GetSelectedRows();
    CSerialObject* record = rows.size() == 1 ? m_Model.GetObject(rows.front()) : nullptr;
    // A non-null record implies exactly one selected row, so front() is read only when there is
    // one.
    return record && OnOpenItem(static_cast<int>(rows.front()), record);
}

void DeselectAllListItems(wxListCtrl* list)
{
    if (!list)
        return;
    // The mask names both states and the value 0 sets neither, so both are cleared.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}
