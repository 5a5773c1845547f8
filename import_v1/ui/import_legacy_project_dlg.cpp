/*
 * Builds a modal form over m_Choice, a private copy of the caller's choice. ToControls writes the
 * whole copy into the controls and FromControls reads all of them back, so a handler that changes
 * one field reads everything, sets its field and writes everything out. OK also begins with
 * FromControls, then validates the copy and ends the modal loop only when no field is named. The
 * caller may take the result from GetChoice once ShowModal has returned wxID_OK.
 */
#include "import_v1/ui/import_legacy_project_dlg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/ui/legacy_import_frame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kHelpTopic = "IMPORTER";
constexpr int kPathBoxWidth = 380;

} // namespace

CImportLegacyProjectDlg::CImportLegacyProjectDlg(wxWindow* parent, const CLegacyImportChoice& choice,
                                                 std::string projectsFolder)
    : wxDialog(parent, wxID_ANY, "Import Ravolin 1.0 Project"), m_Choice(choice),
      m_strProjectsFolder(std::move(projectsFolder))
{
    // The controls must exist before ToControls fills them. Setting the check box from code sends
    // no event, so OnPasswordProtected is called by hand to give the password box its first
    // enabled state.
    CreateControls();
    ToControls();
    OnPasswordProtected();
    // The handler does not skip the event, so wxDialog's own closing on wxID_OK stays out of play
    // and OnOK alone decides.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        if (ILegacyImportFrame* frame = LegacyImportFrame())
            frame->ShowHelpTopic(kHelpTopic);
    }, wxID_HELP);
    // F1 carries the Help button's id and so reaches the handler bound above.
    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, wxID_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
    m_pClientProject->SetFocus();
}

void CImportLegacyProjectDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* import = new wxStaticBoxSizer(wxVERTICAL, this, "Import");
    wxStaticBox* importBox = import->GetStaticBox();
    // AddFileRow sets the member pointer through its reference parameter and returns the Browse
    // button, which is why Bind is chained to the call.
    AddFileRow(importBox, import, "&Client project file:", m_pClientProject, "&Browse")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseClientProject(); });
    AddFileRow(importBox, import, "&Server file:", m_pServerFile, "B&rowse")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseServerFile(); });
    m_pPasswordProtected = new wxCheckBox(importBox, wxID_ANY, "&Password protected:");
    m_pPasswordProtected->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPasswordProtected(); });
    import->Add(m_pPasswordProtected, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_pPassword = new wxTextCtrl(importBox, wxID_ANY, "", wxDefaultPosition,
                                 wxSize(kPathBoxWidth / 2, -1), wxTE_PASSWORD);
    // This box has no caption of its own to take a name from, unlike the rows of AddFileRow.
    m_pPassword->SetName("Password");
    import->Add(m_pPassword, 0, wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 8);
    top->Add(import, 0, wxEXPAND | wxALL, 10);

    auto* exportSizer = new wxStaticBoxSizer(wxVERTICAL, this, "Export");
    AddFileRow(exportSizer->GetStaticBox(), exportSizer, "Save as &Ravolin project file:",
               m_pOutputProject, "Br&owse")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseOutputProject(); });
    exportSizer->AddSpacer(8);
    top->Add(exportSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->AddButton(new wxButton(this, wxID_HELP, "Help"));
    // Realize puts the buttons into the platform's usual order, so it must follow the last
    // AddButton.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    // Fitting comes before centring, because CentreOnParent works with the final size.
    SetSizerAndFit(top);
    CentreOnParent();
}

// The label must hold a colon: BeforeLast gives an empty text without one, and the box would lose
// its name. "&Client project file:" becomes "Client project file".
wxButton* CImportLegacyProjectDlg::AddFileRow(wxWindow* box, wxSizer* sizer, const wxString& label,
                                              wxTextCtrl*& text, const wxString& button)
{
    auto* caption = new wxStaticText(box, wxID_ANY, label);
    sizer->Add(caption, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    text = new wxTextCtrl(box, wxID_ANY, "", wxDefaultPosition, wxSize(kPathBoxWidth, -1));
    // The box's accessible name is its label's text without the mnemonic.
    text->SetName(wxStripMenuCodes(label).BeforeLast(':'));
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    auto* browse = new wxButton(box, wxID_ANY, button);
    row->Add(browse, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    return browse;
}

// ChangeValue sends no text event, so filling the boxes sets off no handlers.
void CImportLegacyProjectDlg::ToControls()
{
    m_pClientProject->ChangeValue(PathToWx(m_Choice.m_strClientProject));
    m_pServerFile->ChangeValue(PathToWx(m_Choice.m_strServerFile));
    m_pPasswordProtected->SetValue(m_Choice.m_bPasswordProtected);
    m_pPassword->ChangeValue(AnsiToWx(m_Choice.m_strPassword));
    m_pOutputProject->ChangeValue(PathToWx(m_Choice.m_strOutputPath));
}

bool CImportLegacyProjectDlg::FromControls()
{
    // The password is the one conversion that can refuse, so it goes first and into a local. On
    // refusal m_Choice is still unchanged.
    std::string password;
    if (!WxToAnsiOrRefuse(m_pPassword->GetValue(), &password, this)) {
        m_pPassword->SetFocus();
        return false;
    }
    m_Choice.m_strPassword = password;
    m_Choice.m_strClientProject = WxToPath(m_pClientProject->GetValue());
    m_Choice.m_strServerFile = WxToPath(m_pServerFile->GetValue());
    m_Choice.m_bPasswordProtected = m_pPasswordProtected->GetValue();
    m_Choice.m_strOutputPath = WxToPath(m_pOutputProject->GetValue());
    return true;
}

void CImportLegacyProjectDlg::OnPasswordProtected()
{
    // Disabling keeps the typed text, so ticking the box again brings the password back.
    // FromControls reads it in either state.
    m_pPassword->Enable(m_pPasswordProtected->GetValue());
}

bool CImportLegacyProjectDlg::OnOK()
{
    if (!FromControls())
        return false;
    std::string message;
    const CLegacyImportChoiceCheck::EField field = CLegacyImportChoiceCheck::Validate(m_Choice, &message);
    if (field != CLegacyImportChoiceCheck::FieldNone) {
        Notifier().Show(CLegacyImportChoiceCheck::kCaption, message);
        BoxOf(field)->SetFocus();
        return false;
    }
    // Validate works on m_Choice and may alter the output path there, so the box is brought into
    // line with what GetChoice will return.
    m_pOutputProject->ChangeValue(PathToWx(m_Choice.m_strOutputPath));
    EndModal(wxID_OK);
    return true;
}

wxTextCtrl* CImportLegacyProjectDlg::BoxOf(CLegacyImportChoiceCheck::EField field) const
{
    switch (field) {
    case CLegacyImportChoiceCheck::FieldServerFile: return m_pServerFile;
    case CLegacyImportChoiceCheck::FieldPassword: return m_pPassword;
    case CLegacyImportChoiceCheck::FieldOutputProject: return m_pOutputProject;
    // Covers the client project, and FieldNone too, which OnOK has ruled out before it asks.
    default: return m_pClientProject;
    }
}

std::string CImportLegacyProjectDlg::BrowseFile(CLegacyImportBrowseFolders::EBrowse browse,
                                                const wxString& filter, long style)
{
    const std::string start = CLegacyImportBrowseFolders::StartFolder(browse, m_strProjectsFolder);
    wxFileDialog dialog(this, "Open", PathToWx(start), "", filter, style);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    const std::string path = WxToPath(dialog.GetPath());
    // The folder is remembered as soon as a file is chosen, even when the import dialog is
    // cancelled later.
    CLegacyImportBrowseFolders::Remember(browse, path);
    return path;
}

void CImportLegacyProjectDlg::OnBrowseClientProject()
{
    // Both spellings of each extension are listed because wildcards match by case on some
    // platforms, and a bare * also finds names without a dot.
    const std::string path = BrowseFile(
        CLegacyImportBrowseFolders::ClientProject,
        "Client Project Files (*.rvp;*.raz)|*.rvp;*.raz;*.RVP;*.RAZ|All Files (*.*)|*",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // FromControls runs after the file dialog and before the path is set. Without it, ToControls
    // would overwrite text typed in the other boxes; called later, it would replace the chosen
    // path with the old box text.
    if (path.empty() || !FromControls())
        return;
    m_Choice.m_strClientProject = path;
    ToControls();
}

void CImportLegacyProjectDlg::OnBrowseServerFile()
{
    const std::string path =
        BrowseFile(CLegacyImportBrowseFolders::ServerFile,
                   "Server Files (*.uif)|*.uif;*.UIF|All Files (*.*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Same order as for the client project: typed text is saved into the copy first, then the one
    // field is replaced.
    if (path.empty() || !FromControls())
        return;
    m_Choice.m_strServerFile = path;
    ToControls();
}

void CImportLegacyProjectDlg::OnBrowseOutputProject()
{
    // Saving needs no existing file, so wxFD_FILE_MUST_EXIST is left out and an existing one is
    // confirmed instead.
    const std::string path =
        BrowseFile(CLegacyImportBrowseFolders::OutputProject,
                   "Project Files (*.rv2)|*.rv2|All Files (*.*)|*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty() || !FromControls())
        return;
    m_Choice.m_strOutputPath = path;
    ToControls();
}
