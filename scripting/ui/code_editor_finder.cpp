/*
 * Runs searches and replacements on the editor's text, started from the find dialog or by direct
 * calls. The dialog's events arrive in OnFindEvent, which turns the dialog's flags into the
 * control's and passes the work to FindNext or ReplaceAll. FindNext starts from the current
 * selection, while ReplaceAll covers the whole text. The search text and options sit in
 * m_pFindData, which outlasts a closed dialog, so FindAgain can repeat the search without one.
 */
#include "scripting/ui/code_editor_finder.h"

#include "foundation/ui/ansi_wx_text.h"

#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>
#include <wx/utils.h>

CCodeEditorFinder::CCodeEditorFinder(wxStyledTextCtrl& editor, std::function<void(const wxString&)> replaceSelection)
    : m_Editor(editor), m_ReplaceSelection(std::move(replaceSelection))
{
}

CCodeEditorFinder::~CCodeEditorFinder()
{
    if (m_pFindDialog)
        m_pFindDialog->Destroy();
}

void CCodeEditorFinder::ShowDialog(bool replace)
{
    if (m_pFindDialog)
        m_pFindDialog->Destroy();
    // The dialog works on this object through a pointer, so it is made once and kept as a member;
    // the options of an earlier search carry over to the next dialog.
    if (!m_pFindData)
        m_pFindData = std::make_unique<wxFindReplaceData>(wxFR_DOWN);
    m_pFindData->SetFindString(m_Editor.GetSelectedText());
    m_pFindDialog = new wxFindReplaceDialog(&m_Editor, m_pFindData.get(), replace ? "Replace" : "Find",
                                            replace ? wxFR_REPLACEDIALOG : 0);
    // The toolkit makes the frame the dialog's parent, so its searches are taken here.
    const auto onFind = [this](wxFindDialogEvent& event) { OnFindEvent(event); };
    m_pFindDialog->Bind(wxEVT_FIND, onFind);
    m_pFindDialog->Bind(wxEVT_FIND_NEXT, onFind);
    m_pFindDialog->Bind(wxEVT_FIND_REPLACE, onFind);
    m_pFindDialog->Bind(wxEVT_FIND_REPLACE_ALL, onFind);
    m_pFindDialog->Bind(wxEVT_FIND_CLOSE, [this](wxFindDialogEvent&) {
        m_pFindDialog->Destroy();
        // Null again, so that neither the next ShowDialog nor the destructor destroys the closed
        // dialog a second time.
        m_pFindDialog = nullptr;
        m_Editor.SetFocus();
    });
    m_pFindDialog->Show();
}

void CCodeEditorFinder::OnFindEvent(wxFindDialogEvent& event)
{
    const int flags = SearchFlagsOf(event.GetFlags());
    const wxString what = event.GetFindString();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_FIND_REPLACE_ALL) {
        ReplaceAll(what, event.GetReplaceString(), flags);
        return;
    }
    const int start = m_Editor.GetSelectionStart();
    const int end = m_Editor.GetSelectionEnd();
    // Replace changes the selection only when a match begins at its start; otherwise this press
    // just moves on to the next match.
    if (type == wxEVT_FIND_REPLACE && start != end && m_Editor.FindText(start, end, what, flags) == start)
        m_ReplaceSelection(event.GetReplaceString());
    FindNext(what, flags, (event.GetFlags() & wxFR_DOWN) != 0);
}

int CCodeEditorFinder::SearchFlagsOf(int findFlags)
{
    return ((findFlags & wxFR_WHOLEWORD) ? wxSTC_FIND_WHOLEWORD : 0) |
           ((findFlags & wxFR_MATCHCASE) ? wxSTC_FIND_MATCHCASE : 0);
}

bool CCodeEditorFinder::FindNext(const wxString& what, int flags, bool down)
{
    int end = 0;
    // Down starts at the selection's end and up at its start, so a match already selected is not
    // found again. A range that ends before it starts makes the control search backwards. With 0
    // to 2 selected in "ab ab", down searches 2 to 5 and selects 3 to 5; nothing wraps around.
    const int found = what.empty() ? -1
                      : down       ? m_Editor.FindText(m_Editor.GetSelectionEnd(), m_Editor.GetLength(), what, flags, &end)
                                   : m_Editor.FindText(m_Editor.GetSelectionStart(), 0, what, flags, &end);
    if (found < 0) {
        wxBell();
        return false;
    }
    m_Editor.SetSelection(found, end);
    m_Editor.EnsureCaretVisible();
    return true;
}

void CCodeEditorFinder::FindAgain()
{
    if (!m_pFindData || m_pFindData->GetFindString().empty()) {
        FindNext(m_Editor.GetSelectedText(), 0, true);
        return;
    }
    FindNext(m_pFindData->GetFindString(), SearchFlagsOf(m_pFindData->GetFlags()),
             (m_pFindData->GetFlags() & wxFR_DOWN) != 0);
}

int CCodeEditorFinder::ReplaceAll(const wxString& what, const wxString& with, int flags)
{
    if (what.empty())
        return 0;
    // The replacement is checked once, before any match changes: one refusal, and nothing done.
    std::string storable;
    if (!WxToAnsiOrRefuse(with, &storable, &m_Editor))
        return 0;
    // One undo step takes every replacement back.
    m_Editor.BeginUndoAction();
    int count = 0;
    int end = 0;
    for (int found = m_Editor.FindText(0, m_Editor.GetLength(), what, flags, &end); found >= 0;
         found = m_Editor.FindText(end, m_Editor.GetLength(), what, flags, &end)) {
        m_Editor.SetTargetRange(found, end);
        // The search goes on behind the inserted text, so a replacement that contains the search
        // text is not matched again. Replacing "a" by "aa" in "aa" finds 0, goes on from 2, finds
        // 2, goes on from 4 and ends with a count of 2.
        end = found + m_Editor.ReplaceTarget(with);
        ++count;
    }
    m_Editor.EndUndoAction();
    return count;
}
