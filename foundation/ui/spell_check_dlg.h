#pragma once
// The interactive spelling check: shows the word in question in its context with the checker's
// suggestions, and answers the session with Change, Change All, Ignore, Ignore All, Add or
// Cancel until the text has been checked to its end. The session holds the text, so a text of
// any length comes back whole; Cancel leaves the caller's text as it was.
#include "foundation/spelling_session.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CSpellCheckDlg : public wxDialog {
public:
    CSpellCheckDlg(wxWindow* parent, ISpellingSession& session);

    // What a spelling check runs: the dialog, modal, over the session.
    static SpellCheckDialog Runner(wxWindow* parent);

    enum : int { kIgnore = wxID_HIGHEST + 1, kIgnoreAll, kAdd, kChange, kChangeAll };

    wxTextCtrl* GetContext() const { return m_pContext; }
    wxTextCtrl* GetChangeTo() const { return m_pChangeTo; }
    wxListBox* GetSuggestions() const { return m_pSuggestions; }

private:
    void ShowIssue();
    void OnAnswer(wxCommandEvent& event);
    void OnCancel();
    void OnSuggestion();
    // Ends the check, modal or not.
    void Finish(int result);

    ISpellingSession& m_session;
    wxStaticText* m_pReason = nullptr;
    wxTextCtrl* m_pContext = nullptr;
    wxTextCtrl* m_pChangeTo = nullptr;
    wxListBox* m_pSuggestions = nullptr;
    wxButton* m_pChange = nullptr;
    wxButton* m_pChangeAll = nullptr;
};
