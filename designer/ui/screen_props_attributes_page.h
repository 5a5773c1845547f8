#pragma once
// The "Attributes" page of the "Screen Properties" sheet: the Screen ID, the window title, the
// banner with its heading and subheading, the footer buttons' texts and states, and the language
// the texts are shown in. The controls are loaded when the page comes on top and stored when it
// is left; a typed Screen ID that is empty or another screen's name keeps the page on top.
// CScreenPropsAttributesNavBtns has the Next, Back, Cancel and Help rows;
// CScreenPropsAttributesProgress, for the progress screens, the Cancel row only.
#include "designer/screen_attributes_exchange.h"

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CLanguageCombo;
class CQMEdit;
class CVYXScreenBase;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CScreenPropsAttributesPage : public wxPanel {
public:
    // names: every screen name of the project (kept by the caller), or null.
    CScreenPropsAttributesPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen,
                               const std::vector<std::string>* names, bool bProgress);
    ~CScreenPropsAttributesPage() override;

    // The page came on top: the document's current language is chosen and the controls loaded.
    void OnSetActive();
    // The page is being left (another page, or OK): false, after saying why, keeps it on top.
    bool OnKillActive();
    // The controls into the screen in the language shown; false when a typed character cannot
    // be kept (the author was told).
    bool StoreControls();
    std::string GetHelpTopic() const { return m_exchange.GetHelpTopic(); }

    wxTextCtrl* GetScreenIDBox() const { return m_pScreenID; }
    wxTextCtrl* GetWindowTitleBox() const { return m_pWindowTitle; }
    wxTextCtrl* GetHeadingBox() const { return m_pHeading; }
    wxTextCtrl* GetSubheadingBox() const { return m_pSubheading; }
    wxRadioButton* GetBannerRadio(int index) const { return m_aBanner[static_cast<size_t>(index)]; }
    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }
    struct SButtonRow {
        wxTextCtrl* m_pText = nullptr;
        wxCheckBox* m_pEnabled = nullptr;
        wxCheckBox* m_pVisible = nullptr;
    };
    const std::vector<SButtonRow>& GetButtonRows() const { return m_aRows; }

private:
    wxSizer* MakeScreenGroup();
    wxSizer* MakeBannerGroup();
    wxSizer* MakeButtonsGroup();
    wxSizer* MakeLanguageRow(CDesignDoc& doc);
    wxTextCtrl* AddEdit(wxWindow* parent);
    void LoadControls(const CVYXLanguageMap* language);
    bool ReadControls();
    bool StoreIn(const CVYXLanguageMap* language);
    void OnBannerClicked();
    void UpdateHeadingEnabling();

    CScreenAttributesExchange m_exchange;
    SScreenAttributesValues m_values;
    std::vector<std::unique_ptr<CQMEdit>> m_aEdits;
    wxTextCtrl* m_pScreenID = nullptr;
    wxTextCtrl* m_pWindowTitle = nullptr;
    std::array<wxRadioButton*, 3> m_aBanner{};
    wxStaticText* m_pHeadingLabel = nullptr;
    wxTextCtrl* m_pHeading = nullptr;
    wxStaticText* m_pSubheadingLabel = nullptr;
    wxTextCtrl* m_pSubheading = nullptr;
    std::vector<SButtonRow> m_aRows;
    CLanguageCombo* m_pLanguage = nullptr;
    CDesignDoc& m_doc;
};

class CScreenPropsAttributesNavBtns : public CScreenPropsAttributesPage {
public:
    CScreenPropsAttributesNavBtns(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen,
                                  const std::vector<std::string>* names)
        : CScreenPropsAttributesPage(parent, doc, screen, names, false)
    {
    }
};

class CScreenPropsAttributesProgress : public CScreenPropsAttributesPage {
public:
    CScreenPropsAttributesProgress(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen,
                                   const std::vector<std::string>* names)
        : CScreenPropsAttributesPage(parent, doc, screen, names, true)
    {
    }
};
