#pragma once
// The text row of the program's property grids (the action arguments, the build constants, the
// session variables). Its value is typed into the program's edit box; a row may also offer values
// in a drop-down list (any text may still be typed), or a "..." button that edits the value on
// several lines. A screen-list row tells the grid which list was picked from its drop-down, so
// the grid can offer that list's screens (EVT_SCREEN_LIST_CHANGED, the list name unquoted in
// GetString()). A typed character that has no place in Windows-1252 is refused, naming it.
#include <string>
#include <vector>
#include <wx/propgrid/props.h>

class CVYXXTPPropertyGridInplaceEdit;

wxDECLARE_EVENT(EVT_SCREEN_LIST_CHANGED, wxCommandEvent);

class CVYXXTPPropertyGridItem : public wxStringProperty {
public:
    enum : int { kModePlain = -1, kModeScreenList = 2, kModeMultiLine = 3 };

    // bound, when given, receives every new value.
    CVYXXTPPropertyGridItem(const wxString& caption, const wxString& value, std::string* bound = nullptr);
    ~CVYXXTPPropertyGridItem() override;

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // Offers the values in a drop-down list.
    void SetDropDown(const std::vector<std::string>& choices);
    bool HasDropDown() const { return m_bDropDown; }

    // The row's value in Windows-1252.
    std::string GetText() const;

    // Called by the grid's editors with each control they make for the row.
    void AttachInplaceEdit(wxWindow* control, wxWindow* textBox);
    // The edit box of the control shown now (null when the row is not being edited).
    CVYXXTPPropertyGridInplaceEdit* GetInplaceEdit() const { return m_pEdit; }
    // Its control is gone.
    void ForgetInplaceEdit(const CVYXXTPPropertyGridInplaceEdit* edit);

    // Opens the multi-line box over the value; OK makes its text the row's value.
    bool EditMultiLine(wxWindow* parent);

    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;
    void OnSetValue() override;

    // Inserted file and folder paths become Lua string bodies (the argument rows).
    bool m_bEscapePaths = false;
    // Set when the drop-down of a screen-list row was opened.
    bool m_bListOpened = false;

private:
    void OnDropDown(wxCommandEvent& event);

    int m_nMode = kModePlain;
    bool m_bDropDown = false;
    std::string* m_pBound;
    // Owned by its control (see CVYXXTPPropertyGridInplaceEdit).
    CVYXXTPPropertyGridInplaceEdit* m_pEdit = nullptr;
};
