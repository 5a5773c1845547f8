#pragma once
// The script editor's code list, completion tip and call tip: which list or tip a typed
// character or key opens, updates or closes, and the argument the call tip marks.
#include "scripting/code_list_data.h"

#include <string>
#include <vector>

class CQMCodeEditorWnd;
class wxString;

class CCodeEditorCompletion {
public:
    // Between a code-list item's name and its kind.
    static constexpr char kListTypeSeparator = '?';

    explicit CCodeEditorCompletion(CQMCodeEditorWnd& editor);
    CCodeEditorCompletion(const CCodeEditorCompletion&) = delete;
    CCodeEditorCompletion& operator=(const CCodeEditorCompletion&) = delete;

    void ShowCodeList();
    // The kind of each item of the code list last shown, in list order.
    const std::vector<CCodeListData::Kind>& GetCodeListKinds() const { return m_aListKinds; }
    void ShowCallTip();
    // Marks the argument the caret is in, or closes the tip once the caret left the call.
    void UpdateCallTip();
    int GetCallTipArgument() const { return m_nCallTipArgument; }
    const std::string& GetCompletionWord() const { return m_strCompletion; }

    // A key pressed: true when it took the completion (Tab or Ctrl+Space); Backspace and Left
    // close a member list.
    bool OnKeyDown(int code, bool ctrlSpace);
    // A character typed (after the control added it): opens, updates or closes lists and tips.
    void OnCharAdded(int ch);
    // The tip of the code list's item at index (its text given), or empty.
    std::string GetListTip(int index, const wxString& item) const;

private:
    void CheckCompletion();

    CQMCodeEditorWnd& m_Editor;
    bool m_bMemberList = false;
    std::string m_strCompletion;
    int m_nCallTipLine = -1;
    int m_nCallTipColumn = 0;
    int m_nCallTipArgument = -1;
    std::string m_strCallTipText;
    // The kind of each item of the open code list, in list order.
    std::vector<CCodeListData::Kind> m_aListKinds;
};
