#pragma once
// Find, Find Next and Replace of the script editor: the toolkit's find dialog over the editor,
// the dialog's last text and options, and the searches in the editor's text.
#include <functional>
#include <memory>

class wxFindDialogEvent;
class wxFindReplaceData;
class wxFindReplaceDialog;
class wxString;
class wxStyledTextCtrl;

class CCodeEditorFinder {
public:
    // replaceSelection puts a replacement over the selected match as the editor's own change (a
    // macro being recorded takes it).
    CCodeEditorFinder(wxStyledTextCtrl& editor, std::function<void(const wxString&)> replaceSelection);
    ~CCodeEditorFinder();
    CCodeEditorFinder(const CCodeEditorFinder&) = delete;
    CCodeEditorFinder& operator=(const CCodeEditorFinder&) = delete;

    // The Find or the Replace dialog, starting with the selected text.
    void ShowDialog(bool replace);
    // Selects the next (down) or previous match of the text from the selection; false, with a
    // beep, when there is none. flags: wxSTC_FIND_MATCHCASE, wxSTC_FIND_WHOLEWORD.
    bool FindNext(const wxString& what, int flags, bool down);
    // Find Next (F3): the Find dialog's last text and options, else the selected text.
    void FindAgain();
    // Replaces every match as one undoable step; the number replaced. A replacement the project
    // cannot store is refused once, and nothing is replaced.
    int ReplaceAll(const wxString& what, const wxString& with, int flags);

private:
    void OnFindEvent(wxFindDialogEvent& event);
    static int SearchFlagsOf(int findFlags);

    wxStyledTextCtrl& m_Editor;
    std::function<void(const wxString&)> m_ReplaceSelection;
    std::unique_ptr<wxFindReplaceData> m_pFindData;
    wxFindReplaceDialog* m_pFindDialog = nullptr;
};
