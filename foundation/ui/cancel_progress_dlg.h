#pragma once
// "Working...": the window shown while a long job runs on a thread of its own. The job reports
// its status line through IProgressStatus (from its thread) and polls the cancel flag; Cancel,
// Escape or closing asks "Are you sure that you want to stop this operation?" and on Yes sets
// the dialog's flag and the caller's. The window stays until the job has noticed and ended.
#include "foundation/progress.h"
#include "foundation/ui/window_job.h"

#include <functional>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

class CCancelProgressDlg : public wxDialog, public IProgressStatus {
public:
    using Job = std::function<void(const CancelFlag& cancel, IProgressStatus& status)>;

    // callerFlag (may be null) is set to 1 with the dialog's own on a confirmed cancel; with
    // allowCancel false there is no Cancel button and the window cannot be closed.
    explicit CCancelProgressDlg(wxWindow* parent, CancelFlag* callerFlag = nullptr,
                                bool allowCancel = true);

    // Shows the window modally while the job runs on its own thread, and returns once the job
    // has returned: true when it was not cancelled; an exception of the job is thrown on from
    // here. The window is the program's progress status (CAppContext) meanwhile.
    bool Run(const Job& job);

    // From any thread.
    void SetStatusText(const std::string& text) override;

    bool IsCancelled() const { return m_job.IsStopRequested(); }
    // The job has returned and its end has reached the window.
    bool IsJobDone() const { return m_bJobDone; }
    wxStaticText* GetStatus() const { return m_pStatus; }
    wxButton* GetCancelButton() const { return m_pCancel; }

private:
    void OnCancel();
    void OnJobDone();

    CancelFlag* m_pCallerFlag;
    bool m_bAllowCancel;
    // The confirmation is open: the job's end waits for the answer before the window closes.
    bool m_bAsking = false;
    bool m_bJobDone = false;
    wxStaticText* m_pStatus = nullptr;
    wxButton* m_pCancel = nullptr;
    // Last, so that its thread has ended before the other members go.
    CWindowJob m_job;
};
