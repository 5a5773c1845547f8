/*
 * Computes one value for a chosen file, the mode deciding which, and shows it for copying.
 * OnBrowse hands a path to StartCompute, which runs CFileToolValues::Compute on a background job;
 * the job's end reaches OnComputed unless it was cancelled. While the job runs, Browse and Copy
 * are disabled and Cancel is shown. Each way out waits for the job and then restores the controls,
 * except the destructor, which only waits.
 */
#include "shell/ui/file_tool_dlg.h"

#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/saved_dialog_placement.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

struct CModeTexts {
    const char* title;
    const char* label;
    const char* copyTip;
    const char* helpTopic;
};

// The three modes share one remembered place.
constexpr char kPlacementKey[] = "CalCRCDlg";

// How the work ended; a cancelled one posts nothing to show.
enum : int { kComputeFailed = 0, kComputed = 1, kComputeCancelled = 2 };

// Indexed directly by the mode, so the rows must keep the order of CFileToolValues::Mode: row 1
// holds the MD5 texts, so the MD5 mode must have the value 1.
const CModeTexts kModeTexts[] = {
    {"Calculate File CRC", "CRC &value:", "Copy CRC value to clipboard", "CALCULATE_FILE_CRC"},
    {"Calculate File MD5", "MD5 value:", "Copy MD5 value to clipboard", "CALCULATE_MD5"},
    {"Get File Version", "File version:", "Copy file version to clipboard", "GET_FILE_VERSION"},
};

} // namespace

CFileToolDlg::CFileToolDlg(wxWindow* parent, CFileToolValues::Mode mode)
    : wxDialog(parent, wxID_ANY, kModeTexts[mode].title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_nMode(mode)
{
    const CModeTexts& texts = kModeTexts[mode];
    // Each label goes just before its box: a label's Alt key moves to the control made after it,
    // which otherwise is Close.
    auto* fileLabel = new wxStaticText(this, wxID_ANY, "&Filename:");
    m_pFile = new wxTextCtrl(this, 1080, "", wxDefaultPosition, wxSize(320, -1), wxTE_READONLY);
    auto* valueLabel = new wxStaticText(this, 1082, texts.label);
    m_pValue = new wxTextCtrl(this, 1036, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pBrowse = new wxButton(this, 1018, "&Browse...");
    m_pBrowse->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON));
    m_pBrowse->SetToolTip("Browse for a file");
    m_pCopy = new wxButton(this, 1047, "Co&py");
    m_pCopy->SetBitmap(wxArtProvider::GetBitmap(wxART_COPY, wxART_BUTTON));
    m_pCopy->SetToolTip(texts.copyTip);
    m_pCancel = new wxButton(this, wxID_ANY, "Cancel");
    // Shown by EnableControls only while a value is being computed.
    m_pCancel->Hide();

    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(fileLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pFile, 1, wxEXPAND);
    grid->Add(m_pBrowse, 0, wxEXPAND);
    grid->Add(valueLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pValue, 1, wxEXPAND);
    grid->Add(m_pCopy, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(m_pCancel, 0, wxRIGHT, 6);
    // With wxID_CANCEL this button and the Escape key both close the dialog. The Cancel button
    // above has another id because it stops the computing and leaves the dialog open.
    auto* close = new wxButton(this, wxID_CANCEL, "&Close");
    close->SetDefault();
    buttons->Add(close, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_HELP, "&Help"));
    SetEscapeId(wxID_CANCEL);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxEXPAND | wxALL, 10);
    all->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);
    CentreOnParent();
    // Runs after the fit and the centring, so that a remembered place is applied over them.
    CSavedDialogPlacement::Restore(this, kPlacementKey);
    CHelpTopicBinding::Bind(this, texts.helpTopic);

    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    m_pCopy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyValue(); });
    m_pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelCompute(); });
    // Closing while a value is computed stops the worker first.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        CancelCompute();
        event.Skip();
    });
}

// The placement is saved first, while the window still exists. The job is then stopped and waited
// for, since its end callback uses this dialog.
CFileToolDlg::~CFileToolDlg()
{
    CSavedDialogPlacement::Save(this, kPlacementKey);
    m_job.RequestStop();
    m_job.Wait();
}

void CFileToolDlg::OnBrowse()
{
    wxFileDialog dialog(this, "Open", "", "", "All Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        StartCompute(dialog.GetPath());
}

void CFileToolDlg::StartCompute(const wxString& path)
{
    // One job at a time: a second start would need the same m_job.
    if (m_job.IsStarted())
        return;
    EnableControls(false);
    const std::filesystem::path file(path.utf8_string());
    // Copied so that the work captures no pointer to the dialog; only the end callback uses this.
    const CFileToolValues::Mode mode = m_nMode;
    // Written by the work before its end is posted, read once the end has arrived.
    auto value = std::make_shared<std::string>();
    // Shared by both lambdas, so the strings live as long as either of them needs them.
    auto error = std::make_shared<std::string>();
    m_job.Start(
        [file, mode, value, error](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
            // Compute is given the cancel flag too, so that it can see the request while it works.
            const bool ok = CFileToolValues::Compute(mode, file, value.get(), error.get(), &cancel);
            // Cancelling wins over the result: if the flag is set just after Compute succeeded,
            // the end is still kComputeCancelled and the value is dropped.
            return IsCancelled(&cancel) ? kComputeCancelled : ok ? kComputed : kComputeFailed;
        },
        {},
        [this, path, value, error](int end) {
            // A cancelled end needs no work here, because CancelCompute has already restored the
            // controls.
            if (end != kComputeCancelled)
                OnComputed(path, end == kComputed, *value, *error);
        });
}

// Does nothing when no job is started, so the close handler can call it at any time. Wait blocks
// until the worker has ended, and only then can Browse be used again.
void CFileToolDlg::CancelCompute()
{
    if (!m_job.IsStarted())
        return;
    m_job.RequestStop();
    m_job.Wait();
    EnableControls(true);
}

void CFileToolDlg::OnComputed(const wxString& path, bool ok, const std::string& value,
                              const std::string& error)
{
    m_job.Wait();
    EnableControls(true);
    // A failure leaves both boxes as they were, so an earlier file and its value stay together.
    // They change only as a pair, after success.
    if (!ok) {
        Notifier().Show("Error", error);
        return;
    }
    m_pFile->ChangeValue(path);
    m_pValue->ChangeValue(AnsiToWx(value));
}

void CFileToolDlg::EnableControls(bool enable)
{
    m_pBrowse->Enable(enable);
    m_pCopy->Enable(enable);
    m_pCancel->Show(!enable);
    // Showing or hiding Cancel changes the button row, so the sizers must place the buttons again.
    Layout();
}

// Copies what the value box shows, which is the last successful result, converted back from wx
// text by WxToAnsi.
void CFileToolDlg::CopyValue()
{
    std::string value;
    WxToAnsi(m_pValue->GetValue(), &value);
    CopyTextToClipboard(value, true);
}
