#pragma once
// Takes the text of each message box about to show and answers it at once with the given answer,
// unseen: for tests of what a message says.
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace UiTest {

class CMessageBoxTaker : public wxModalDialogHook {
public:
    explicit CMessageBoxTaker(int answer) : m_nAnswer(answer) { Register(); }
    ~CMessageBoxTaker() override { Unregister(); }
    CMessageBoxTaker(const CMessageBoxTaker&) = delete;
    CMessageBoxTaker& operator=(const CMessageBoxTaker&) = delete;

    std::vector<wxString> m_aTexts;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box)
            return wxID_NONE;
        m_aTexts.push_back(box->GetMessage());
        return m_nAnswer;
    }
    void Exit(wxDialog*) override {}

private:
    const int m_nAnswer;
};

} // namespace UiTest
