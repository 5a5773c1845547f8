/*
 * Walks the user through a spelling session one issue at a time. ShowIssue fills the controls from
 * the session's current issue; a button's answer goes through OnAnswer to the session, and
 * ShowIssue runs again for whatever comes next. When the session has no issue left, or on Cancel,
 * Finish ends the dialog. The dialog keeps only a reference to the session, which must outlive it
 * and holds both the text and the progress.
 */
#include "foundation/ui/spell_check_dlg.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/list_box_rows.h"
#include "foundation/ui/tab_order.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// How much of the text shows on each side of the word.
constexpr size_t kContextBytes = 120;
// How many suggestions show at once at the dialog's first size.
constexpr int kSuggestionRows = 5;

// The word's surroundings, cut at blanks so no word shows half; *wordStart is where the word
// begins in the returned text.
std::string ContextOf(const std::string& text, size_t offset, size_t length, size_t* wordStart)
{
    // For a word at byte 300 the passage starts at 180 and moves on past the next blank: with a
    // blank at 184 it starts at 185 and *wordStart is 115. If no blank lies between 180 and the
    // word, it starts at 180. The test against offset also covers npos.
    size_t start = offset > kContextBytes ? offset - kContextBytes : 0;
    if (start > 0) {
        const size_t blank = text.find_first_of(" \t\r\n", start);
        start = blank < offset ? blank + 1 : start;
    }
    // The end falls back to a blank in the same way, but only to one beyond the word's own end, so
    // the word itself is never cut off.
    size_t end = std::min(text.size(), offset + length + kContextBytes);
    if (end < text.size()) {
        const size_t blank = text.find_last_of(" \t\r\n", end);
        end = blank != std::string::npos && blank > offset + length ? blank : end;
    }
    *wordStart = offset - start;
    // The replacements below swap one byte for one, which keeps *wordStart valid.
    std::string context = text.substr(start, end - start);
    // Line ends show as blanks: the box shows a passage, not the text's layout.
    for (char& c : context)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return context;
}

} // namespace

CSpellCheckDlg::CSpellCheckDlg(wxWindow* parent, ISpellingSession& session)
    : wxDialog(parent, wxID_ANY, "Check Spelling", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_session(session)
{
    m_pReason = new wxStaticText(this, wxID_ANY, "Not in dictionary:");
    m_pContext = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(380, 90),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_WORDWRAP);
    m_pContext->SetName("Not in dictionary");
    // Made before its box, because the label's mnemonic goes to the next window in Tab order that
    // takes the keyboard.
    auto* changeLabel = new wxStaticText(this, wxID_ANY, "C&hange to:");
    m_pChangeTo = new wxTextCtrl(this, wxID_ANY);
    m_pChangeTo->SetName("Change to");
    m_pSuggestions = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(380, 110));
    CListBoxRows::ShowWholeRows(*m_pSuggestions, kSuggestionRows);
    // The list has to exist first: LabelFor makes the label beside it and moves it ahead in Tab
    // order.
    wxStaticText* suggestionsLabel = CTabOrder::LabelFor(m_pSuggestions, "Su&ggestions:");
    m_pSuggestions->SetName("Suggestions");
    m_pSuggestions->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSuggestion(); });
    m_pSuggestions->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // OnAnswer looks only at the event's id, so a double click takes the same path as the
        // Change button, with the text the Change to box holds.
        wxCommandEvent change(wxEVT_BUTTON, kChange);
        OnAnswer(change);
    });

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto addButton = [this, buttons](int id, const wxString& label) {
        auto* button = new wxButton(this, id, label);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
        return button;
    };
    addButton(kIgnore, "&Ignore");
    addButton(kIgnoreAll, "I&gnore All");
    addButton(kAdd, "&Add");
    buttons->AddSpacer(10);
    m_pChange = addButton(kChange, "&Change");
    m_pChangeAll = addButton(kChangeAll, "Change A&ll");
    buttons->AddStretchSpacer();
    addButton(wxID_CANCEL, "Cancel");
    m_pChange->SetDefault();
    for (int id : {kIgnore, kIgnoreAll, kAdd, kChange, kChangeAll})
        Bind(wxEVT_BUTTON, &CSpellCheckDlg::OnAnswer, this, id);
    // Handled here without Skip, the click does not reach wxDialog's own Cancel handling, which
    // would close the dialog without telling the session.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });

    auto* fields = new wxBoxSizer(wxVERTICAL);
    fields->Add(m_pReason, 0, wxBOTTOM, 3);
    fields->Add(m_pContext, 1, wxEXPAND | wxBOTTOM, 8);
    fields->Add(changeLabel, 0, wxBOTTOM, 3);
    fields->Add(m_pChangeTo, 0, wxEXPAND | wxBOTTOM, 8);
    fields->Add(suggestionsLabel, 0, wxBOTTOM, 3);
    fields->Add(m_pSuggestions, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(fields, 1, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // Centred after the fit, once the size is known.
    CDialogPlacement::CentreOnOpener(*this);
    // Comes last, since it fills the controls made above.
    ShowIssue();
}

// The returned function keeps the parent pointer, so the parent must still exist when the check
// runs.
SpellCheckDialog CSpellCheckDlg::Runner(wxWindow* parent)
{
    return [parent](ISpellingSession& session) {
        CSpellCheckDlg dialog(parent, session);
        // With nothing to report, the constructor has already called Finish before the dialog was
        // modal; ShowModal would then open it with no issue to answer.
        if (session.GetIssue())
            dialog.ShowModal();
    };
}

void CSpellCheckDlg::ShowIssue()
{
    const SSpellIssue* issue = m_session.GetIssue();
    if (!issue) {
        // No issue means either that the text was checked to its end or that the session was
        // cancelled; the return code tells the two apart.
        Finish(m_session.IsCancelled() ? wxID_CANCEL : wxID_OK);
        return;
    }
    m_pReason->SetLabel(issue->m_bCapitalization ? "Capitalization:" : "Not in dictionary:");
    size_t wordStart = 0;
    const std::string context =
        ContextOf(m_session.GetText(), issue->m_nOffset, issue->m_strWord.size(), &wordStart);
    // Windows-1252 has one character per byte, so byte offsets are character positions.
    m_pContext->SetValue(AnsiToWx(context));
    // Black goes on the whole passage first; after the word's style it would paint over the red.
    m_pContext->SetStyle(0, m_pContext->GetLastPosition(), wxTextAttr(*wxBLACK));
    const long from = static_cast<long>(wordStart);
    // The end is exclusive: a word of 5 characters at 115 is styled from 115 to 120.
    const long to = from + static_cast<long>(issue->m_strWord.size());
    wxTextAttr wordStyle(*wxRED);
    wordStyle.SetFontWeight(wxFONTWEIGHT_BOLD);
    m_pContext->SetStyle(from, to, wordStyle);
    m_pContext->ShowPosition(from);

    m_pSuggestions->Clear();
    for (const std::string& suggestion : issue->m_aSuggestions)
        m_pSuggestions->Append(AnsiToWx(suggestion));
    if (issue->m_aSuggestions.empty()) {
        m_pSuggestions->Append("(no suggestions)");
        // Disabled, so the placeholder row cannot be picked as a replacement; OnSuggestion checks
        // this too.
        m_pSuggestions->Disable();
        // Without suggestions the word itself is offered for editing. ChangeValue sets it without
        // sending a text event.
        m_pChangeTo->ChangeValue(AnsiToWx(issue->m_strWord));
    } else {
        m_pSuggestions->Enable();
        // Selecting from code sends no list event, so OnSuggestion does not run and the box is
        // filled here.
        m_pSuggestions->SetSelection(0);
        m_pChangeTo->ChangeValue(AnsiToWx(issue->m_aSuggestions.front()));
    }
    // With the whole text selected, typing replaces the proposal and Enter accepts it through the
    // default button.
    m_pChangeTo->SetFocus();
    m_pChangeTo->SelectAll();
}

void CSpellCheckDlg::OnSuggestion()
{
    const int selected = m_pSuggestions->GetSelection();
    if (selected != wxNOT_FOUND && m_pSuggestions->IsEnabled())
        m_pChangeTo->ChangeValue(m_pSuggestions->GetString(static_cast<unsigned>(selected)));
}

void CSpellCheckDlg::OnAnswer(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kIgnore: m_session.Ignore(); break;
    case kIgnoreAll: m_session.IgnoreAll(); break;
    case kAdd: m_session.Add(); break;
    case kChange:
    case kChangeAll: {
        std::string replacement;
        // A refused text returns before the session hears of an answer, so the same issue stays up
        // and the typed text can be corrected.
        if (!WxToAnsiOrRefuse(m_pChangeTo->GetValue(), &replacement, this))
            return;
        if (event.GetId() == kChange)
            m_session.Change(replacement);
        else
            m_session.ChangeAll(replacement);
        break;
    }
    default: return;
    }
    // Reached only after the session took an answer: shows the next issue or finishes.
    ShowIssue();
}

void CSpellCheckDlg::OnCancel()
{
    // The session is told first, so that it is already cancelled when the dialog's caller goes on.
    m_session.Cancel();
    Finish(wxID_CANCEL);
}

void CSpellCheckDlg::Finish(int result)
{
    // EndModal is valid only inside ShowModal; Finish can also run from the constructor or in a
    // dialog shown without it.
    if (IsModal())
        EndModal(result);
    else {
        // Stored by hand, so GetReturnCode gives the result here too.
        SetReturnCode(result);
        Hide();
    }
}
