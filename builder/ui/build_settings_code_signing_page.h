#pragma once
// The "Code Signing" page of the build settings: whether the build signs the client, with
// osslsigncode and a PKCS#12 file (tool 0) or a certificate and a private key (tool 1), the
// tool's path, the files, the time-stamp address, the description, its address and further
// arguments. The page keeps its own copies of the nine values, read from the record when it is
// made; SaveSettings writes them back (the sheet calls it after OK). No password is kept here: a
// build from the windows asks for it.
#include "builder/ui/build_settings_page.h"
#include "foundation/ui/qm_edit.h"

#include <array>
#include <cstdint>
#include <string>

class CCodeSigningData;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class CBuildSettingsCodeSigningPage : public CBuildSettingsPage {
public:
    // The seven texts, in the order of their boxes.
    enum ETextField : size_t { kTool, kCertificate, kKey, kTimeStamp, kDescription, kDescriptionUrl, kArguments, kTexts };

    CBuildSettingsCodeSigningPage(wxWindow* parent, const CCodeSigningData& record);

    void SaveSettings(CCodeSigningData& record) const;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    bool OnKillActive() override { return TransferDataFromWindow(); }
    // Every control but the check box follows it; the private key's also need tool 1.
    void UpdateEnabling();
    // The file dialog of a path box; a chosen path replaces the value at once.
    void Browse(ETextField field);
    // The file dialog filter of the box (the certificate's by the tool).
    static const char* FilterOf(ETextField field, int32_t tool);

    wxCheckBox* GetEnableCheck() const { return m_pEnable; }
    wxChoice* GetToolList() const { return m_pTool; }
    wxTextCtrl* GetBox(ETextField field) const { return m_aBoxes[field]; }
    wxButton* GetBrowseButton(ETextField field) const { return m_aBrowse[field]; }

    uint32_t m_bCodeSignSetups = 0;
    int32_t m_nCodeSigningTool = 0;
    std::array<std::string, kTexts> m_aTexts;

private:
    void AddPathRow(class CFormGrid& form, ETextField field, const wxString& label);

    wxCheckBox* m_pEnable = nullptr;
    wxChoice* m_pTool = nullptr;
    std::array<wxStaticText*, kTexts> m_aLabels{};
    std::array<wxTextCtrl*, kTexts> m_aBoxes{};
    std::array<wxButton*, kTexts> m_aBrowse{};
    wxStaticText* m_pToolLabel = nullptr;
    std::array<CQMEdit, kTexts> m_aEdits;
};
