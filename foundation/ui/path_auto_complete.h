#pragma once
// Completion for a text box or combo box while the author types: the matches of the candidate
// list, or the files and folders of the path being typed, in a list under the box. Escape and
// Enter close only the list; Up, Down, Page Up, Page Down, Home and End move in it and put the
// row's text into the box. The object lives as long as the box (a member of the box's dialog).
#include "foundation/path_completion.h"

#include <string>
#include <vector>
#include <wx/event.h>

class CAutoCompletePopup;
class wxTextEntry;
class wxWindow;

// After a completion was put into the box; GetId() is the box's id.
wxDECLARE_EVENT(EVT_AUTO_COMPLETE_CHOSEN, wxCommandEvent);

class CPathAutoComplete : public wxEvtHandler {
public:
    CPathAutoComplete() = default;
    ~CPathAutoComplete() override;

    // Attaches to a wxTextCtrl or a wxComboBox; false (completion off) for any other window.
    virtual bool Attach(wxWindow* box);
    bool IsAttached() const { return m_pBox != nullptr; }

    void SetMode(uint32_t mode);
    void AddString(const std::string& text);
    // Replaces the candidates.
    void AddStrings(const std::vector<std::string>& texts);
    void RemoveAll();
    void SetStartFolder(const std::string& folder);

    // The list window, made when first asked for (null once the box is gone).
    CAutoCompletePopup* GetPopup();
    const CPathCompletion& GetCompletion() const { return m_Completion; }

protected:
    wxWindow* m_pBox = nullptr;
    wxTextEntry* m_pEntry = nullptr;

private:
    void OnText(wxCommandEvent& event);
    void UpdateList();
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnBoxDestroyed(wxWindowDestroyEvent& event);
    void Choose(const wxString& row);
    void Detach();

    CPathCompletion m_Completion;
    CAutoCompletePopup* m_pPopup = nullptr;
    bool m_bBusy = false;
};
