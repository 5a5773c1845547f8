#pragma once
// The "Style" page: one style in a property grid beside a picture of a screen drawn with it. Every
// edit goes into the style at once and redraws the picture.
//
// Screen mode (the "Screen Properties" sheet): the edited screen's own style; "&Override project
// theme" decides whether the screen keeps a style of its own (off: it takes the project theme's
// style at once and the grid is read-only). A right-click on the picture offers "Save as Theme".
// Theme mode (the "Theme Properties" sheet): a theme's style, shown on a sample screen whose banner
// the three radio buttons choose; chosen images are kept in the theme's folder.
#include <array>
#include <functional>
#include <string>
#include <wx/panel.h>

class CScreenPreviewStatic;
class CStyleData;
class CVYXScreenBase;
class wxCheckBox;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxRadioButton;
class wxStaticText;

class CScreenPropsStyle : public wxPanel {
public:
    static constexpr int kSaveAsThemeCommand = 33090;
    static constexpr int kGridId = 9999;

    // Screen mode: the screen's own style.
    CScreenPropsStyle(wxWindow* parent, CVYXScreenBase& screen);
    // Theme mode: the theme's style on the sample screen (which may be null: no picture).
    CScreenPropsStyle(wxWindow* parent, CStyleData& style, CVYXScreenBase* sample, const std::string& themeName,
                      const std::string& themeFolder);

    // The page came on top: from now on the picture is drawn.
    void OnSetActive();
    // The controls into the screen: the override flag (screen mode) or the sample's banner.
    void StoreControls();
    std::string GetHelpTopic() const;

    // The image choice of rows 25 to 27: the chosen file as the row keeps it (empty: no change).
    std::string ChooseImageFile();
    // A file chosen for an image row: in theme mode a file outside the theme's folder is copied
    // there when the author agrees. Empty when the row keeps its value.
    std::string TakeImageFile(const std::string& path);
    // Whether a right-click at that point of the screen offers "Save as Theme".
    bool OffersSaveAsTheme(const wxPoint& screenPoint);
    // "Save as Theme": asks for a name and makes a theme of the style.
    void SaveAsTheme();

    // ---- for tests ----
    wxPropertyGrid* GetGrid() const { return m_pGrid; }
    wxPGProperty* GetItem(int id) const { return m_aItems[static_cast<size_t>(id)]; }
    wxCheckBox* GetOverrideBox() const { return m_pOverride; }
    wxRadioButton* GetBannerRadio(int index) const { return m_aBanner[static_cast<size_t>(index)]; }
    wxStaticText* GetBannerLabel() const { return m_pBannerLabel; }
    CScreenPreviewStatic* GetPicture() const { return m_pPicture; }
    // Runs the grid's change of a row as an edit in it does.
    void OnItemChanged(wxPGProperty* item);
    // Clicks on the override box and the banner radio buttons.
    void OnOverrideClicked();
    void OnBannerClicked();
    // How the name of a new theme is asked for (tests answer without the dialog).
    std::function<bool(std::string& name)> m_AskThemeName;

private:
    void Build(const std::string& caption);
    wxSizer* MakePictureColumn();
    void BuildGrid();
    wxPGProperty* MakeItem(int id);
    void LoadControls();
    void UpdateControlState();
    void TakeProjectTheme();
    void ApplyItemStates();
    void ApplyCustomStates();
    void RefreshSummary(int summaryId);
    void RefreshPicture();
    void OnContextMenu(wxContextMenuEvent& event);
    int IdOf(const wxPGProperty* item) const;

    bool m_bThemeMode;
    std::string m_strThemeName;
    std::string m_strThemeFolder;
    CStyleData* m_pStyle;
    CVYXScreenBase* m_pScreen;
    int m_nOverride = 1;
    int m_nBanner = 0;
    bool m_bActivated = false;
    wxPropertyGrid* m_pGrid = nullptr;
    CScreenPreviewStatic* m_pPicture = nullptr;
    wxCheckBox* m_pOverride = nullptr;
    wxStaticText* m_pBannerLabel = nullptr;
    std::array<wxRadioButton*, 3> m_aBanner{};
    std::array<wxPGProperty*, 50> m_aItems{};
};
