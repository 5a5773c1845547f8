/*
 * Edits the custom icon and the version texts of a resource stamp record. The constructor copies
 * the record into the members and shows them, leaving the page stores the controls in the members,
 * and SaveSettings alone writes to the record. Two check boxes decide which controls are usable,
 * but the values of disabled controls are still kept and saved. Labels, boxes, edit helpers and
 * texts share one index.
 */
#include "builder/ui/build_settings_resource_page.h"

#include "builder/ui/form_grid.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/rv_resource_stamp_data.h"
#include "foundation/path_completion.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The order is a contract with the constructor's list and with SaveSettings: index 2 is the
// company name and index 7 the special build in all three. Moving an entry in one place alone
// would store a text under the wrong field.
constexpr const char* kVersionLabels[CBuildSettingsResourcePage::kVersionTexts] = {
    "Product &version:", "Product &name:", "&Company name:", "File &description:",
    "&Internal name:",   "&Trademarks:",   "Cop&yright:",    "Specia&l build:",
};

} // namespace

CBuildSettingsResourcePage::CBuildSettingsResourcePage(wxWindow* parent, const CRVResourceStampData& record)
    : CBuildSettingsPage(parent, "BUILD_RESOURCES"), m_bUseCustomIcon(record.GetUseCustomIcon()),
      m_strIconFile(record.GetIconFile()), m_bStampExecutable(record.GetStampExecutable()),
      m_aTexts{record.GetProductVersion(), record.GetProductName(),  record.GetCompanyName(),
               record.GetFileDescription(), record.GetInternalName(), record.GetTrademarks(),
               record.GetCopyright(),       record.GetSpecialBuild()}
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CFormGrid icon(this, top, "Custom Icon");
    m_pUseIcon = icon.AddCheck("Use custo&m icon");
    m_pBrowse = new wxButton(icon.GetBox(), wxID_ANY, "Bro&wse");
    m_pBrowse->SetToolTip("Browse for a local icon file");
    m_pIcon = icon.AddText("Path to l&ocal icon file:", m_pBrowse);
    // Fetched straight after its AddText, before another row is added, since GetLastLabel takes no
    // row to look for.
    m_pIconLabel = icon.GetLastLabel();
    CFormGrid version(this, top, "Custom Resource Information ");
    m_pStamp = version.AddCheck("&Stamp executable with custom information");
    for (size_t i = 0; i < kVersionTexts; ++i) {
        m_aBoxes[i] = version.AddText(kVersionLabels[i]);
        m_aLabels[i] = version.GetLastLabel();
        // The version boxes insert variables only.
        m_aEdits[i].m_bFilePathAllowed = false;
        m_aEdits[i].m_bFolderPathAllowed = false;
        m_aEdits[i].m_bSpelling = false;
        m_aEdits[i].Attach(m_aBoxes[i]);
    }
    SetSizer(top);
    m_IconEdit.m_bSpelling = false;
    m_IconEdit.Attach(m_pIcon);
    m_IconEdit.SetMode(CPathCompletion::kPath);
    m_pUseIcon->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_pStamp->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseIcon(); });
    // Comes last because it writes to all the controls and then sets their enabling, so each of
    // them must exist by now.
    TransferDataToWindow();
}

void CBuildSettingsResourcePage::SaveSettings(CRVResourceStampData& record) const
{
    // The flags are brought to 0 or 1, so a member holding 5 is written as 1.
    record.SetUseCustomIcon(m_bUseCustomIcon ? 1 : 0);
    record.SetIconFile(m_strIconFile);
    record.SetStampExecutable(m_bStampExecutable ? 1 : 0);
    record.SetProductVersion(m_aTexts[0]);
    record.SetProductName(m_aTexts[1]);
    record.SetCompanyName(m_aTexts[2]);
    record.SetFileDescription(m_aTexts[3]);
    record.SetInternalName(m_aTexts[4]);
    record.SetTrademarks(m_aTexts[5]);
    record.SetCopyright(m_aTexts[6]);
    record.SetSpecialBuild(m_aTexts[7]);
}

bool CBuildSettingsResourcePage::TransferDataToWindow()
{
    m_pUseIcon->SetValue(m_bUseCustomIcon != 0);
    m_pIcon->ChangeValue(AnsiToWx(m_strIconFile));
    m_pStamp->SetValue(m_bStampExecutable != 0);
    for (size_t i = 0; i < kVersionTexts; ++i)
        m_aBoxes[i]->ChangeValue(AnsiToWx(m_aTexts[i]));
    // Setting a check box from code sends no click event, so the handlers bound in the constructor
    // do not run and the enabling is refreshed here.
    UpdateEnabling();
    return true;
}

bool CBuildSettingsResourcePage::TransferDataFromWindow()
{
    // Nine texts are converted into locals before a member is touched. If the fifth version text
    // is refused, the icon path and the four texts before it are dropped and the members keep
    // their former values.
    std::array<std::string, kVersionTexts> texts;
    std::string icon;
    if (!WxToAnsiOrRefuse(m_pIcon->GetValue(), &icon, this))
        return false;
    for (size_t i = 0; i < kVersionTexts; ++i)
        if (!WxToAnsiOrRefuse(m_aBoxes[i]->GetValue(), &texts[i], this))
            return false;
    m_strIconFile = icon;
    m_aTexts = texts;
    m_bUseCustomIcon = m_pUseIcon->GetValue() ? 1 : 0;
    m_bStampExecutable = m_pStamp->GetValue() ? 1 : 0;
    return true;
}

bool CBuildSettingsResourcePage::OnKillActive()
{
    if (!TransferDataFromWindow())
        return false;
    // This looks at the members, so it has to follow the transfer above. An empty path passes
    // while the icon option is off, and whether the file exists is not tested here.
    if (m_bUseCustomIcon && m_strIconFile.empty()) {
        RefuseBox(m_pIcon, "Notice", "To use the custom icon option, you must enter an icon file.");
        return false;
    }
    return true;
}

void CBuildSettingsResourcePage::UpdateEnabling()
{
    // The check boxes are asked, not the members, because a click changes the control at once
    // while the members wait for the next transfer.
    const bool stamp = m_pStamp->GetValue();
    for (size_t i = 0; i < kVersionTexts; ++i) {
        m_aLabels[i]->Enable(stamp);
        m_aBoxes[i]->Enable(stamp);
    }
    const bool icon = m_pUseIcon->GetValue();
    m_pIconLabel->Enable(icon);
    m_pIcon->Enable(icon);
    m_pBrowse->Enable(icon);
}

void CBuildSettingsResourcePage::BrowseIcon()
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        "Icon Files (*.ico)|*.ico|All Files (*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pIcon->ChangeValue(dialog.GetPath());
    // Only the icon path is stored at this point; the other controls are read when the page is
    // left.
    WxToAnsi(dialog.GetPath(), &m_strIconFile);
}
