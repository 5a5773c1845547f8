#pragma once
// The report list of every list page: one row per record of the owner's list, one column per
// field, each cell's text asked of the subclass when the row is drawn (a virtual list, so rows
// never hold copies of the records). Editing, moving, undo and the column widths kept in the
// profile come from CObjectListModel; this window only shows the rows, keeps the selection and
// tells its parent about clicks and keys with the events below.
#include "foundation/object_list_model.h"

#include <string>
#include <vector>
#include <wx/listctrl.h>

// After every click and key press in the list, whether or not the selection changed.
wxDECLARE_EVENT(EVT_OBJECT_LIST_SELECTION, wxCommandEvent);
// A double-click on a single selected row, or Return on it: GetInt() is the row, GetClientData()
// the record.
wxDECLARE_EVENT(EVT_OBJECT_LIST_DOUBLE_CLICK, wxCommandEvent);
// The language list's selection notice.
wxDECLARE_EVENT(EVT_LANGUAGE_LIST_SELECTION, wxCommandEvent);

class CObjectListCtrl : public wxListCtrl {
public:
    CObjectListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);
    // Writes the column widths to the profile section, when there is one.
    ~CObjectListCtrl() override;

    CObjectListModel& GetModel() { return m_Model; }
    const CObjectListModel& GetModel() const { return m_Model; }

    // Creates the columns and rows once (true); false without column names.
    virtual bool Setup();
    // Shows the bound list again, row i as record i.
    void RefreshItems();
    // The owner has put the record into the bound list at that row: shows it.
    void InsertObjectItem(CSerialObject* record, int row);
    // The record of the selected row when exactly one row is selected, else null.
    CSerialObject* GetSelectedObject() const;
    // Removes and deletes the record; its row goes with it.
    void RemoveObject(CSerialObject* record);
    int RemoveSelectedItems();
    bool MoveSelectedUp();
    bool MoveSelectedDown();
    void DeselectAll();
    // Every row selected, the last one focused.
    void SelectAll();
    int GetInsertIndex() const;
    // Selected rows in ascending order.
    std::vector<size_t> GetSelectedRows() const;

    std::vector<std::string> m_strColumnNames;
    std::vector<int> m_aColumnWidths;
    std::string m_strProfileSection;

protected:
    virtual std::string GetCellText(const CSerialObject* record, int column,
                                    const std::string& columnName) const;
    virtual void OnSelectionNotify() {}
    // A double-click on the only selected row, or Return on it: true when the row was opened
    // (Return then goes no further).
    virtual bool OnOpenItem(int row, CSerialObject* record);
    // Sends a notice to the parent window, when there is one: true when a handler took it.
    bool NotifyParent(const wxEventType& type, int row = 0, void* record = nullptr);

    wxString OnGetItemText(long item, long column) const override;
    // A right-click below the last row reaches the list's handlers as two context-menu events
    // (the list's own and the toolkit's); the second would open the menu again once the first
    // closed, so only the first of a press is let through.
    bool TryBefore(wxEvent& event) override;

private:
    CSerialObject* GetObjectAt(long row) const;
    void SelectRow(long row);
    bool MoveSelected(int step);
    void OnInput(wxEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    bool OpenSelectedRow();

    void NotePress(const wxEvent& event);

    CObjectListModel m_Model;
    bool m_bSetUp = false;
    long m_nPressTime = -1;
    bool m_bPressHadMenu = false;
};

// Clears the selected and focused states of every row of a list.
void DeselectAllListItems(wxListCtrl* list);
