#pragma once
// The "Resources" page of the build settings: the custom icon and the version texts stamped into
// the built client. The page keeps its own copies of the eleven values, read from the record when
// it is made; SaveSettings writes them back (the sheet calls it after OK).
#include "builder/ui/build_settings_page.h"
#include "foundation/ui/qm_edit.h"

#include <array>
#include <cstdint>
#include <string>

class CRVResourceStampData;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CBuildSettingsResourcePage : public CBuildSettingsPage {
public:
    static constexpr size_t kVersionTexts = 8;

    CBuildSettingsResourcePage(wxWindow* parent, const CRVResourceStampData& record);

    void SaveSettings(CRVResourceStampData& record) const;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Refuses a custom icon without a file.
    bool OnKillActive() override;
    // Enables the version boxes by the stamp flag and the icon box by the icon flag.
    void UpdateEnabling();
    void BrowseIcon();

    wxCheckBox* GetUseIconCheck() const { return m_pUseIcon; }
    wxCheckBox* GetStampCheck() const { return m_pStamp; }
    wxTextCtrl* GetIconBox() const { return m_pIcon; }
    wxTextCtrl* GetVersionBox(size_t index) const { return m_aBoxes[index]; }

    uint32_t m_bUseCustomIcon = 0;
    std::string m_strIconFile;
    uint32_t m_bStampExecutable = 0;
    // Product version, product name, company name, file description, internal name, trademarks,
    // copyright, special build.
    std::array<std::string, kVersionTexts> m_aTexts;

private:
    wxCheckBox* m_pUseIcon = nullptr;
    wxStaticText* m_pIconLabel = nullptr;
    wxTextCtrl* m_pIcon = nullptr;
    wxButton* m_pBrowse = nullptr;
    wxCheckBox* m_pStamp = nullptr;
    std::array<wxStaticText*, kVersionTexts> m_aLabels{};
    std::array<wxTextCtrl*, kVersionTexts> m_aBoxes{};
    CQMEdit m_IconEdit;
    std::array<CQMEdit, kVersionTexts> m_aEdits;
};
