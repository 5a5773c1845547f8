#pragma once
// Answers the version-1.0 import dialog of a window test as a person would, once it is shown.
#include "import_v1/ui/import_legacy_project_dlg.h"

#include <functional>
#include <wx/checkbox.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

// Runs answer on the import dialog as soon as it is shown modally; the answer must end it.
class CDialogAnswer {
public:
    explicit CDialogAnswer(std::function<void(CImportLegacyProjectDlg&)> answer)
        : m_Answer(std::move(answer))
    {
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_Timer.Start(50);
    }
    bool WasAnswered() const { return m_bAnswered; }

private:
    void Poll()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CImportLegacyProjectDlg*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            m_Timer.Stop();
            m_bAnswered = true;
            m_Answer(*dialog);
            return;
        }
    }

    std::function<void(CImportLegacyProjectDlg&)> m_Answer;
    wxTimer m_Timer;
    bool m_bAnswered = false;
};

inline void Tick(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(value);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}
