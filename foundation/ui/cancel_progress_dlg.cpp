/*
 * Runs a job on its own thread behind a modal window and turns its end into the window's end. Run
 * starts the job, enters the modal loop and then waits for the thread; status texts are posted
 * from the job to the window. OnCancel and OnJobDone share m_bAsking and m_bJobDone, so that a job
 * ending during the confirmation closes the window only after the answer.
 */
#include "foundation/ui/cancel_progress_dlg.h"

#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"

#include <exception>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CCancelProgressDlg::CCancelProgressDlg(wxWindow* parent, CancelFlag* callerFlag, bool allowCancel)
    : wxDialog(parent, wxID_ANY, "Working...", wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_pCallerFlag(callerFlag),
      m_bAllowCancel(allowCancel)
{
    m_pStatus = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(380, -1),
                                 wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    m_pStatus->SetName("Status");
    m_pCancel = new wxButton(this, wxID_CANCEL, "Cancel");
    m_pCancel->Show(allowCancel);
    m_pCancel->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // The window is never closed from here: only OnJobDone ends the modal loop.
        event.Veto();
        OnCancel();
    });
    // The status fills the space above Cancel, which sits centred 10 pixels above the bottom.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pStatus, 1, wxEXPAND | wxALL, 10);
    sizer->Add(m_pCancel, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());
}

bool CCancelProgressDlg::Run(const Job& job)
{
    m_bJobDone = false;
    IProgressStatus* previous = AppContext().GetProgressStatus();
    AppContext().SetProgressStatus(this);
    // A job that throws still ends the window; its exception goes on from here.
    std::exception_ptr failure;
    // The job and the failure are captured by reference, which holds because Run does not return
    // before Wait has.
    m_job.Start(
        [this, &job, &failure](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
            try {
                job(cancel, *this);
            } catch (...) {
                failure = std::current_exception();
            }
            return 0;
        },
        {}, [this](int) { OnJobDone(); });
    CentreOnParent();
    ShowModal();
    // The failure is written on the job's thread, so it is read only after this wait.
    m_job.Wait();
    AppContext().SetProgressStatus(previous);
    if (failure)
        std::rethrow_exception(failure);
    return !IsCancelled();
}

// The text is converted before posting, so the posted call owns its line and the caller's string
// may go.
void CCancelProgressDlg::SetStatusText(const std::string& text)
{
    // Status lines mix core texts and native file names, as log lines do.
    m_job.Post([this, line = LogLineToWx(text)] { m_pStatus->SetLabel(line); });
}

void CCancelProgressDlg::OnJobDone()
{
    m_bJobDone = true;
    if (!m_bAsking && IsModal())
        EndModal(IsCancelled() ? wxID_CANCEL : wxID_OK);
}

void CCancelProgressDlg::OnCancel()
{
    if (!m_bAllowCancel || m_bAsking || IsCancelled())
        return;
    // The question runs an event loop of its own, in which OnJobDone may be called; the flag makes
    // it only note the end.
    m_bAsking = true;
    const NotifyAnswer answer = Notifier().Ask(
        "Confirm", "Are you sure that you want to stop this operation?", NotifyAnswer::No);
    m_bAsking = false;
    if (answer == NotifyAnswer::Yes) {
        m_job.RequestStop();
        if (m_pCallerFlag)
            *m_pCallerFlag = 1;
    }
    // The end came while the question was open, so the closing that was held back is done now.
    if (m_bJobDone)
        OnJobDone();
}
