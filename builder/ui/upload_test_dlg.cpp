/*
 * Runs one upload test on a job thread and shows its reports in a log. The first show event queues
 * StartTest, which copies what the worker needs and starts the job; reports return through
 * m_Job.Post to OnReport, and the end of the job leads to OnEnd. m_bStarted, m_bRunning and
 * m_bEnded record that path and decide what the buttons, Escape and the close box may do.
 */
#include "builder/ui/upload_test_dlg.h"

#include "builder/known_hosts.h"
#include "builder/upload_tester.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/client_data.h"
#include "project/design_doc.h"
#include "screens/session_var_list.h"
#include "foundation/ui/log_edit.h"

#include <optional>
#include <wx/button.h>
#include <wx/sizer.h>

namespace {

constexpr char kHostKeyCaption[] = "Confirm";

} // namespace

CUploadTestDlg::CUploadTestDlg(wxWindow* parent, const CDesignDoc* doc, const CUploadLocation& location)
    : wxDialog(parent, wxID_ANY, "Upload Test", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDoc(doc), m_Location(location)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pLog = new CLogEdit(this, wxID_ANY, wxSize(520, 300));
    top->Add(m_pLog, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pOk = new wxButton(this, wxID_OK, "OK");
    m_pCancel = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(m_pOk);
    buttons->Add(m_pCancel, 0, wxLEFT, 6);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    m_pOk->Disable();
    // Enter ends the dialog once the test has ended and OK is enabled.
    m_pOk->SetDefault();

    // No Skip here, so wxDialog's own handling of wxID_CANCEL, which would close the dialog, does
    // not run.
    m_pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestCancel(); });
    // Skip lets wxDialog end the dialog for wxID_OK; until m_bEnded is set the click is swallowed.
    m_pOk->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (m_bEnded)
            event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !m_bEnded) {
            RequestCancel();
            return;
        }
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed goes through even while the test runs.
        if (!m_bEnded && event.CanVeto()) {
            RequestCancel();
            event.Veto();
            return;
        }
        event.Skip();
    });
    // The test starts once the window is on the screen, so its lines have somewhere to go.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !m_bStarted)
            CallAfter([this] { StartTest(); });
    });
}

// Static and built from the key alone, so the worker's approval callback can use it without
// touching the dialog.
std::string CUploadTestDlg::HostKeyQuestion(const SHostKey& key)
{
    return "The server " + key.HostPattern() + " is not known yet. Its " + key.type +
           " key has the fingerprints\r\n\r\n" + key.Sha256Fingerprint() + "\r\n" + key.Fingerprint() +
           "\r\n\r\nDo you trust this server and want to keep its key for later uploads?";
}

// Does nothing before the test starts or after it ends. It only asks; the dialog stays open until
// OnEnd enables OK.
void CUploadTestDlg::RequestCancel()
{
    if (m_bRunning)
        m_Job.RequestStop();
}

void CUploadTestDlg::StartTest()
{
    // Two show events can each queue a call before the first one runs, so the flag is tested again
    // here.
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_bRunning = true;
    // Copies for the worker: it never reaches the document.
    auto constants = std::make_shared<CSessionVarList>();
    std::string shortFileName = "Update";
    if (m_pDoc) {
        m_pDoc->BuildConstants(*constants);
        shortFileName = m_pDoc->ClientData().m_strShortFileName;
    }
    const CUploadLocation location = m_Location;
    // The lambda holds its own share of the constants, which keeps the list alive while the tester
    // uses the bare pointer.
    m_Job.Start(
        [this, constants, shortFileName, location](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
            CUploadTester tester(
                [this](const std::string* text, uint32_t percent) {
                    // The text pointer is only borrowed, so the posted call carries a copy. An
                    // empty optional stands for a report without text, which differs from an empty
                    // line.
                    std::optional<std::string> line;
                    if (text)
                        line = *text;
                    m_Job.Post([this, line, percent] { OnReport(line ? &*line : nullptr, percent); });
                },
                &cancel);
            tester.SetBuildConstants(constants.get());
            tester.SetShortFileName(shortFileName);
            tester.SetHostKeyApproval([](const SHostKey& key) {
                // Any answer but Yes refuses the key.
                return Notifier().Ask(kHostKeyCaption, HostKeyQuestion(key), NotifyAnswer::No) == NotifyAnswer::Yes;
            });
            return tester.Run(&location);
        },
        {}, [this](int) { OnEnd(); });
}

// percent counts only when text is null. The first progress report adds a line and the next ones
// overwrite it: 10 followed directly by 20 leaves a single line showing 20.
void CUploadTestDlg::OnReport(const std::string* text, uint32_t percent)
{
    if (text) {
        m_pLog->AppendLine(LogLineToWx(*text));
        return;
    }
    const wxString line = AnsiToWx(CUploadTester::FormatProgressLine(percent));
    if (m_bFirstProgress)
        m_pLog->AppendLine(line);
    else
        m_pLog->ReplaceLastLine(line);
    m_bFirstProgress = false;
}

void CUploadTestDlg::OnEnd()
{
    // The flags change first, so OK is already accepted by its handler when it is enabled. Focus
    // then moves to OK, as Cancel has just been disabled.
    m_bRunning = false;
    m_bEnded = true;
    m_Job.Wait();
    m_pOk->Enable();
    m_pCancel->Disable();
    m_pOk->SetFocus();
}
