#pragma once
// The edit box of a text row of the property grid: the common edit box's menu and keys (Insert
// Variable, File Path, Folder Path, Check Spelling, Ctrl+A/B/D/I) plus Ctrl+C, Ctrl+V and Ctrl+X.
// Paths become Lua string bodies when the row escapes paths, and an insertion or a finished
// spelling check becomes the row's value at once. The grid makes a new text control for each
// edit of a row, and the row a new one of these for each control, so spelling is set up with
// every control and closed (dictionaries and options written back) when it goes. The box owns
// its edit: once the box is destroyed, the edit deletes itself when the program is next idle.
#include "foundation/ui/qm_edit.h"

class CVYXXTPPropertyGridItem;

class CVYXXTPPropertyGridInplaceEdit : public CQMEdit {
public:
    CVYXXTPPropertyGridInplaceEdit(CVYXXTPPropertyGridItem* row, bool escapePaths);

    bool Attach(wxWindow* box) override;
    // The row goes before its box.
    void DetachRow() { m_pRow = nullptr; }

    bool m_bEscapePaths;

protected:
    wxString PrepareInsertedPath(const wxString& path) const override;
    void OnTextReplaced() override;

private:
    void OnClipboardKey(wxKeyEvent& event);
    void OnOwnBoxDestroyed(wxWindowDestroyEvent& event);

    CVYXXTPPropertyGridItem* m_pRow;
    wxWindow* m_pOwnBox = nullptr;
};
