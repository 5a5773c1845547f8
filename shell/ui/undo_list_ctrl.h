#pragma once
// A report list with its own undo and redo of the rows, a context menu of fixed commands (and
// the owner's extra entries) with keyboard shortcuts, drag-and-drop reordering, and cut, copy
// and paste of rows under the private clipboard format "undo_list_ctrl_ob". Undo, Redo, the
// moves and the clipboard commands run here; Add, Remove, Properties and the extra entries go
// to the owner's callback with the first selected row (-1 for none).
#include "shell/undo_list_model.h"
#include "shell/ui/context_menu_item.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/listctrl.h>
#include <wx/timer.h>

class wxMenu;

class CUndoListCtrl : public wxListView {
public:
    using OwnerCallback = std::function<void(int command, long firstSelected)>;

    CUndoListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    void AddColumn(const wxString& heading, int width);
    // Inserts a row (index clamped) that owns its record; no checkpoint: the owner takes one
    // when its change is done.
    long AddRow(size_t index, std::vector<std::string> texts, int image = -1,
                std::unique_ptr<CSerialObject> data = nullptr);
    CSerialObject* GetRowData(size_t row) const;
    // The rows as the model holds them, after the owner changed them there.
    void Refill();

    CUndoListModel& GetModel() { return m_model; }
    void SetOwnerCallback(OwnerCallback callback) { m_callback = std::move(callback); }
    // A fixed command left out is not in the context menu (its shortcut still works).
    void EnableCommand(int command, bool enable);
    void AddContextMenuItem(const CContextMenuItem& item) { m_aExtra.push_back(item); }

    // The context menu as it would show now; the caller owns it.
    std::unique_ptr<wxMenu> CreateContextMenu();
    void DoCommand(int command);
    // The end of a drag: the row moves onto the drop row (-1: below the last row).
    void DropRow(long dragged, long dropRow);

    std::vector<size_t> GetSelectedRows() const;
    void SelectRows(const std::vector<size_t>& rows);

private:
    void Copy();
    void Paste();
    void OnKeyDown(wxKeyEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnDragEnd(wxMouseEvent& event);
    void OnScrollTimer(wxTimerEvent& event);
    // The row under a point of the list's client area; -1 for none.
    long RowAt(const wxPoint& point) const;

    CUndoListModel m_model;
    std::array<bool, CUndoListModel::kCommandCount> m_aEnabled;
    OwnerCallback m_callback;
    std::vector<CContextMenuItem> m_aExtra;
    long m_nDragged = -1;
    wxTimer m_scrollTimer;
};
