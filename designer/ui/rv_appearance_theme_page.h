#pragma once
// The "Theme" page of the "Project Settings" sheet: chooses the project theme and manages the
// themes. It works on a copy of the project's theme name, which the sheet's OK takes over; the
// theme files that Save As, Edit and Remove change are on disk at once. A picture shows the
// gallery's Welcome screen in the chosen theme with the banner style chosen below it (kept in the
// profile, "Preferences"/"ThemePreviewBannerStyle").
#include "screens/screen_loader.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CQMResizePropSheet;
class CScreenPreviewStatic;
class CVYXScreenBase;
class CVYXThemeData;
class wxButton;
class wxChoice;
class wxRadioButton;

class CRVAppearanceThemePage : public wxPanel {
public:
    static constexpr const char* kHelpTopic = "THEME";
    static constexpr const char* kPlacementKey = "AppearanceThemePage";

    CRVAppearanceThemePage(wxWindow* parent, CDesignDoc& doc, const std::string& themeName);

    // The theme chosen (the copy the sheet's OK takes over).
    const std::string& GetThemeName() const { return m_strThemeName; }
    // True once a theme's style was changed or a theme removed, so that OK applies the theme again
    // even under the same name.
    bool HasChangedThemes() const { return m_bThemesChanged; }

    void SaveAs();
    void Edit();
    void Remove();
    // The controls into the page's values, the banner into the profile, and the picture anew.
    void RefreshPicture();

    // ---- for tests ----
    wxChoice* GetCombo() const { return m_pCombo; }
    wxRadioButton* GetBannerRadio(int index) const { return m_aBanner[static_cast<size_t>(index)]; }
    CScreenPreviewStatic* GetPicture() const { return m_pPicture; }
    CVYXScreenBase* GetSample() const { return m_aSamples.empty() ? nullptr : m_aSamples.front().get(); }
    // How a theme name is asked for and how the "Theme Properties" sheet runs (tests answer).
    std::function<bool(std::string& name)> m_AskThemeName;
    std::function<int(CQMResizePropSheet& sheet)> m_RunSheet;

private:
    wxSizer* MakePreviewGroup();
    wxSizer* MakeThemeRow();
    wxButton* MakeButton(int id, const wxString& label, const wxString& art, const wxString& tip);
    void LoadSample();
    void FillCombo();
    void LoadControls();
    void StoreControls();
    CVYXThemeData* SelectedTheme() const;
    bool AskName(std::string& name);

    CDesignDoc& m_doc;
    std::string m_strThemeName;
    int m_nBanner = 1;
    bool m_bThemesChanged = false;
    CScreenList m_aSamples;
    CScreenPreviewStatic* m_pPicture = nullptr;
    wxChoice* m_pCombo = nullptr;
    std::array<wxRadioButton*, 3> m_aBanner{};
};
