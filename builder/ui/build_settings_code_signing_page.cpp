/*
 * Edits the code signing values in three stages: the record is copied into members, the members
 * are shown in controls, and the controls are read back into the members. SaveSettings writes only
 * the members to the record, so TransferDataFromWindow has to succeed first or typed changes are
 * missing. The arrays of texts, labels, boxes, buttons and edit helpers share the ETextField
 * index, which lets loops treat the seven rows alike. Enabling and the file dialog's filter follow
 * the current state of the controls, before anything is read back.
 */
#include "builder/ui/build_settings_code_signing_page.h"

#include "builder/ui/form_grid.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/code_signing_data.h"
#include "foundation/path_completion.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The position in this list is the tool number kept in the record, so the order must not change. A
// further tool also needs the range check in TransferDataToWindow widened.
constexpr const char* kToolNames[] = {"osslsigncode with a PKCS#12 file", "osslsigncode with a certificate and key"};

bool IsPathField(size_t field)
{
    return field == CBuildSettingsCodeSigningPage::kTool || field == CBuildSettingsCodeSigningPage::kCertificate ||
           field == CBuildSettingsCodeSigningPage::kKey;
}

} // namespace

// The braces of m_aTexts follow the order of ETextField; a value out of place would show up in
// another field's box.
CBuildSettingsCodeSigningPage::CBuildSettingsCodeSigningPage(wxWindow* parent, const CCodeSigningData& record)
    : CBuildSettingsPage(parent, "CODE_SIGNING"), m_bCodeSignSetups(record.GetCodeSignSetups()),
      m_nCodeSigningTool(record.GetCodeSigningTool()),
      m_aTexts{record.GetCodeSignLocation(), record.GetSPCFilename(), record.GetPVKFilename(),
               record.GetTimeStampURL(),     record.GetDescription(), record.GetDescriptionURL(),
               record.GetArguments()}
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CFormGrid form(this, top, "Settings");
    m_pEnable = form.AddCheck("&CodeSign updates");
    m_pTool = new wxChoice(form.GetBox(), 1200);
    for (const char* name : kToolNames)
        m_pTool->Append(name);
    form.AddControl("Code signing t&ool:", m_pTool);
    // Fetched right after its row is added, while the last label is still this one.
    m_pToolLabel = form.GetLastLabel();
    AddPathRow(form, kTool, "Tool &location:");
    AddPathRow(form, kCertificate, "C&ertificate filename:");
    AddPathRow(form, kKey, "&Private key filename:");
    const std::pair<ETextField, const char*> texts[] = {{kTimeStamp, "&Timestamp URL:"},
                                                        {kDescription, "&Description:"},
                                                        {kDescriptionUrl, "Description &URL:"},
                                                        {kArguments, "Other &arguments:"}};
    for (const auto& [field, label] : texts) {
        m_aBoxes[field] = form.AddText(label);
        m_aLabels[field] = form.GetLastLabel();
    }
    top->AddSpacer(10);
    SetSizer(top);
    // Runs once all seven boxes exist: three from AddPathRow and four from the loop above.
    for (size_t field = 0; field < kTexts; ++field) {
        CQMEdit& edit = m_aEdits[field];
        edit.m_bSpelling = false;
        edit.m_bFilePathAllowed = IsPathField(field);
        edit.m_bFolderPathAllowed = IsPathField(field);
        edit.Attach(m_aBoxes[field]);
        if (IsPathField(field))
            edit.SetMode(CPathCompletion::kPath);
    }
    m_pEnable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_pTool->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateEnabling(); });
    // Comes last because it fills every box and then calls UpdateEnabling, which uses all labels
    // and boxes without a null check.
    TransferDataToWindow();
}

void CBuildSettingsCodeSigningPage::AddPathRow(CFormGrid& form, ETextField field, const wxString& label)
{
    auto* browse = new wxButton(form.GetBox(), wxID_ANY, "Browse");
    browse->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON, wxSize(16, 16)));
    browse->SetToolTip("Browse your system for a file");
    // The field is captured by value, since the handler runs long after this call has returned.
    browse->Bind(wxEVT_BUTTON, [this, field](wxCommandEvent&) { Browse(field); });
    // Only path rows fill this array; the other entries stay null, and UpdateEnabling tests for
    // that.
    m_aBrowse[field] = browse;
    m_aBoxes[field] = form.AddText(label, browse);
    m_aLabels[field] = form.GetLastLabel();
}

void CBuildSettingsCodeSigningPage::SaveSettings(CCodeSigningData& record) const
{
    record.SetCodeSignLocation(m_aTexts[kTool]);
    record.SetSPCFilename(m_aTexts[kCertificate]);
    record.SetPVKFilename(m_aTexts[kKey]);
    record.SetTimeStampURL(m_aTexts[kTimeStamp]);
    record.SetDescription(m_aTexts[kDescription]);
    record.SetDescriptionURL(m_aTexts[kDescriptionUrl]);
    // Any value other than zero is stored as 1.
    record.SetCodeSignSetups(m_bCodeSignSetups ? 1 : 0);
    record.SetCodeSigningTool(m_nCodeSigningTool);
    record.SetArguments(m_aTexts[kArguments]);
}

bool CBuildSettingsCodeSigningPage::TransferDataToWindow()
{
    m_pEnable->SetValue(m_bCodeSignSetups != 0);
    // A tool number the list does not know shows no selection and is kept.
    m_pTool->SetSelection(m_nCodeSigningTool >= 0 && m_nCodeSigningTool < 2 ? m_nCodeSigningTool : wxNOT_FOUND);
    for (size_t field = 0; field < kTexts; ++field)
        m_aBoxes[field]->ChangeValue(AnsiToWx(m_aTexts[field]));
    UpdateEnabling();
    return true;
}

bool CBuildSettingsCodeSigningPage::TransferDataFromWindow()
{
    // Collected in a local array first: if the fifth box is refused, the first four members keep
    // their old values too. The false result also goes out through OnKillActive.
    std::array<std::string, kTexts> texts;
    for (size_t field = 0; field < kTexts; ++field)
        if (!WxToAnsiOrRefuse(m_aBoxes[field]->GetValue(), &texts[field], this))
            return false;
    m_aTexts = texts;
    m_bCodeSignSetups = m_pEnable->GetValue() ? 1 : 0;
    // No selection means the stored number was not in the list. A record with tool 7 therefore
    // keeps 7 unless the user picks an entry.
    if (m_pTool->GetSelection() != wxNOT_FOUND)
        m_nCodeSigningTool = m_pTool->GetSelection();
    return true;
}

void CBuildSettingsCodeSigningPage::UpdateEnabling()
{
    const bool enabled = m_pEnable->GetValue();
    // An unknown tool number has no selection, so it counts as not needing a key and the key row
    // stays disabled.
    const bool keyTool = m_pTool->GetSelection() == 1;
    m_pToolLabel->Enable(enabled);
    m_pTool->Enable(enabled);
    for (size_t field = 0; field < kTexts; ++field) {
        // With signing on and tool 0, six rows are enabled and the private key is not; with
        // signing off, none is.
        const bool on = enabled && (field != kKey || keyTool);
        m_aLabels[field]->Enable(on);
        m_aBoxes[field]->Enable(on);
        if (m_aBrowse[field])
            m_aBrowse[field]->Enable(on);
    }
}

const char* CBuildSettingsCodeSigningPage::FilterOf(ETextField field, int32_t tool)
{
    switch (field) {
    case kCertificate:
        // Every number other than 0 gets the second filter, unknown ones included.
        return tool == 0 ? "Personal Information Exchange Files (*.pfx;*.p12)|*.pfx;*.p12|All Files (*)|*"
                         : "Software Publisher Certificate Files (*.spc)|*.spc|All Files (*)|*";
    case kKey: return "Private Key Files (*.pvk;*.key)|*.pvk;*.key|All Files (*)|*";
    default: return "All Files (*)|*";
    }
}

void CBuildSettingsCodeSigningPage::Browse(ETextField field)
{
    const int selection = m_pTool->GetSelection();
    // The list's current choice wins over the member, which may be older until the page is read
    // back. The member serves only when nothing is selected.
    const int32_t tool = selection == wxNOT_FOUND ? m_nCodeSigningTool : selection;
    wxFileDialog dialog(this, "Open", "", "", FilterOf(field, tool), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string path;
    // A path that cannot be converted leaves both the member and the box as they were.
    if (!WxToAnsiOrRefuse(dialog.GetPath(), &path, this))
        return;
    // The chosen path is the value at once; the box only shows it.
    m_aTexts[field] = path;
    // ChangeValue sends no text event, unlike SetValue.
    m_aBoxes[field]->ChangeValue(AnsiToWx(path));
}
