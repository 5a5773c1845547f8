/*
 * Previews a project's theme on a sample screen and lets the user choose, copy, edit and remove
 * themes. The choices are kept in m_strThemeName and m_nBanner: LoadControls shows them in the
 * controls, and RefreshPicture begins by reading them back through StoreControls. SaveAs and
 * Remove change the set of themes, so they set the name, refill the list, reload the controls and
 * redraw, in that order. Edit changes a theme in place and restores it from a saved copy unless
 * the sheet ends with OK.
 */
#include "designer/ui/rv_appearance_theme_page.h"

#include "designer/theme_actions.h"
#include "designer/style_grid_items.h"
#include "designer/ui/screen_preview_static.h"
#include "designer/ui/screen_props_style.h"
#include "designer/ui/theme_name_dlg.h"
#include "foundation/app_context.h"
#include "foundation/archive.h"
#include "foundation/mem_file.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "screens/language_selector.h"
#include "screens/screen_loader.h"
#include "screens/theme_image_files.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_language_file.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <wx/artprov.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

constexpr int kThemeGap = 6;
constexpr const char* kProfileSection = "Preferences";
constexpr const char* kBannerEntry = "ThemePreviewBannerStyle";

int ReadBannerChoice()
{
    const std::string text = AppContext().GetProfileString(kProfileSection, kBannerEntry, "1");
    const int value = std::atoi(text.c_str());
    // The result indexes m_aBanner, so it has to stay within 0 to 2: a stored 3 or -1 becomes 1,
    // while text that is no number is read by atoi as 0.
    return value >= 0 && value <= 2 ? value : 1;
}

// The texts in the screen's default language, else its first.
void SelectShownLanguage(CVYXScreenBase& screen)
{
    CLanguageSelector& selector = screen.GetLanguageSelector();
    const CVYXLanguageFile* shown = selector.FindDefaultLanguageFile();
    if (!shown && selector.GetList() && !selector.GetList()->empty())
        shown = selector.GetList()->front().get();
    if (!shown)
        return;
    // A copy, so that the arguments do not refer into the selector's own list while it changes its
    // selection.
    const CVYXLanguageMap language = shown->m_Language;
    selector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
}

} // namespace

CRVAppearanceThemePage::CRVAppearanceThemePage(wxWindow* parent, CDesignDoc& doc, const std::string& themeName)
    : wxPanel(parent), m_doc(doc), m_strThemeName(themeName)
{
    wxBusyCursor wait;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePreviewGroup(), 1, wxEXPAND | wxALL, 2 * kThemeGap);
    top->Add(MakeThemeRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kThemeGap);
    SetSizer(top);
    FillCombo();
    LoadSample();
    // Read before LoadControls uses it as an index and before RefreshPicture writes the choice
    // back to the profile.
    m_nBanner = ReadBannerChoice();
    LoadControls();
    // Needs LoadControls to have run, because it reads the controls into the members before it
    // draws.
    RefreshPicture();
    // The sheet takes the placement it had when this page was last on top, once the page first
    // comes on top (the sheet opens on it, or the user switches to it), and keeps it for next time.
    if (auto* sheet = dynamic_cast<CQMResizePropSheet*>(wxGetTopLevelParent(parent)))
        sheet->SetPagePlacementKey(this, kPlacementKey);
}

wxSizer* CRVAppearanceThemePage::MakePreviewGroup()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
    wxWindow* box = group->GetStaticBox();
    m_pPicture = new CScreenPreviewStatic(box, 1069, wxSize(420, 300));
    group->Add(m_pPicture, 1, wxEXPAND | wxALL, kThemeGap);
    auto* banner = new wxBoxSizer(wxHORIZONTAL);
    banner->Add(new wxStaticText(box, 1865, "Preview &banner style:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kThemeGap);
    const char* labels[] = {"Top", "Side", "None"};
    for (size_t i = 0; i < m_aBanner.size(); ++i) {
        // The buttons get the numbers 1888 to 1890; only the first carries wxRB_GROUP, which makes
        // the three exclude each other.
        m_aBanner[i] = new wxRadioButton(box, static_cast<int>(1888 + i), labels[i], wxDefaultPosition,
                                         wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_aBanner[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { RefreshPicture(); });
        banner->Add(m_aBanner[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kThemeGap);
    }
    group->Add(banner, 0, wxLEFT | wxRIGHT | wxBOTTOM, kThemeGap);
    return group;
}

wxSizer* CRVAppearanceThemePage::MakeThemeRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, 1521, "Project &theme:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kThemeGap);
    // The control sorts its entries, so a position in it says nothing about the place in
    // GetThemes; SelectedTheme therefore goes by the pointer stored with the entry.
    m_pCombo = new wxChoice(this, 1046, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    m_pCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshPicture(); });
    row->Add(m_pCombo, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kThemeGap);
    row->Add(MakeButton(1169, "&Save As", wxART_FILE_SAVE_AS, "Create a new theme based on the current theme"), 0,
             wxRIGHT, kThemeGap);
    row->Add(MakeButton(1315, "&Edit", wxART_EDIT, "Edit the current theme"), 0, wxRIGHT, kThemeGap);
    row->Add(MakeButton(1329, "&Remove", wxART_DELETE, "Remove the current theme"), 0);
    // A button's command event travels up to its parent, so the page can handle the three buttons
    // by their identifiers.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveAs(); }, 1169);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(); }, 1315);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, 1329);
    return row;
}

wxButton* CRVAppearanceThemePage::MakeButton(int id, const wxString& label, const wxString& art, const wxString& tip)
{
    auto* button = new wxButton(this, id, label);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

void CRVAppearanceThemePage::LoadSample()
{
    CScreenLoader loader(&m_doc);
    // Failing to load the sample only ends this method; the page still opens, as RefreshPicture
    // and Edit check for a missing sample.
    if (!loader.AddScreenFromFile(
            &m_aSamples,
            m_doc.Environment().Folders().m_strScreensFolder + "\\Welcome\\Welcome.dat", -1, false))
        return;
    // Its texts are read again now that it names its gallery folder, which holds its message files.
    CVYXScreenBase& welcome = *m_aSamples.back();
    welcome.GetLanguageFiles().clear();
    welcome.SynchronizeLanguages(&m_doc.Languages().List());
    welcome.AddStringIDs();
    SelectShownLanguage(welcome);
}

void CRVAppearanceThemePage::FillCombo()
{
    m_pCombo->Clear();
    // Each entry carries a plain pointer to a theme owned elsewhere, so the list has to be filled
    // again after a theme is added or deleted.
    for (const auto& theme : m_doc.Environment().Themes().GetThemes())
        m_pCombo->Append(AnsiToWx(theme->m_strName), theme.get());
}

CVYXThemeData* CRVAppearanceThemePage::SelectedTheme() const
{
    const int selection = m_pCombo->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : static_cast<CVYXThemeData*>(m_pCombo->GetClientData(selection));
}

void CRVAppearanceThemePage::LoadControls()
{
    m_aBanner[static_cast<size_t>(m_nBanner)]->SetValue(true);
    // For a name without a theme nothing is selected, and StoreControls then leaves m_strThemeName
    // alone, so the unknown name lasts until the user picks a theme.
    if (!m_doc.Environment().Themes().FindTheme(m_strThemeName))
        return;
    const int found = m_pCombo->FindString(AnsiToWx(m_strThemeName));
    if (found != wxNOT_FOUND)
        m_pCombo->SetSelection(found);
}

void CRVAppearanceThemePage::StoreControls()
{
    for (size_t i = 0; i < m_aBanner.size(); ++i)
        if (m_aBanner[i]->GetValue())
            m_nBanner = static_cast<int>(i);
    if (const CVYXThemeData* theme = SelectedTheme())
        m_strThemeName = theme->m_strName;
}

// The sample shows the selected theme with its images read from that theme's folder.
void CRVAppearanceThemePage::RefreshPicture()
{
    // The list and banner handlers call only this method, so this is where a user's choice reaches
    // the members.
    StoreControls();
    // Written at every redraw, so the banner choice is remembered whether or not the sheet is
    // later closed with OK.
    AppContext().WriteProfileString(kProfileSection, kBannerEntry, std::to_string(m_nBanner));
    m_pPicture->ClearCache();
    CVYXScreenBase* sample = GetSample();
    if (!sample) {
        m_pPicture->PostShowScreen(nullptr, SingleScreenFinder(nullptr));
        return;
    }
    const CVYXThemeData* theme = SelectedTheme();
    if (!theme)
        return;
    // The style is reset before the copy, so a value the copy does not carry falls back to its
    // default and not to the theme shown before.
    sample->m_Style.SetDefaults();
    CopyBySerialize(theme->m_StyleData, sample->m_Style);
    // Has to follow the copy, which brings in the theme's image names. Only the sample's style is
    // passed, not the theme's own data.
    CThemeImageFiles::ResolveInFolder(sample->m_Style, theme->m_strFolder);
    sample->m_bOverrideProjTheme = true;
    sample->m_nBannerStyle = CStyleGridItems::BannerStyleOf(m_nBanner);
    m_pPicture->PostShowScreen(sample, SingleScreenFinder(sample));
    m_pPicture->Refresh();
}

bool CRVAppearanceThemePage::AskName(std::string& name)
{
    // When set, m_AskThemeName answers in place of the dialog: it fills in the name and returns
    // false to give up.
    if (m_AskThemeName)
        return m_AskThemeName(name);
    CThemeNameDlg dialog(this, m_doc.Environment().Themes());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.m_strName;
    return true;
}

void CRVAppearanceThemePage::SaveAs()
{
    CVYXThemeData* theme = SelectedTheme();
    std::string name;
    // The name is asked for only when a theme is selected to copy from.
    if (!theme || !AskName(name))
        return;
    if (!m_doc.Environment().Themes().AddTheme(theme, name)) {
        Notifier().Show("Error",
                        "Failed to save theme: " + m_doc.Environment().Themes().GetErrorText());
        return;
    }
    // Set before the refill, which drops the selection; LoadControls then finds the new theme by
    // this name. After a failed AddTheme the method has already returned with the old name and
    // list in place.
    m_strThemeName = name;
    FillCombo();
    LoadControls();
    RefreshPicture();
}

void CRVAppearanceThemePage::Edit()
{
    CVYXThemeData* theme = SelectedTheme();
    CVYXScreenBase* sample = GetSample();
    if (!sample || !theme)
        return;
    const CThemeActions::EEdit verdict = CThemeActions::Edit(theme, m_doc.Environment().Themes());
    // Neither of these verdicts opens the sheet: Yes continues with SaveAs, any other answer
    // changes nothing, and Edit ends in both cases.
    if (verdict == CThemeActions::EEdit::kAskDefault || verdict == CThemeActions::EEdit::kAskInstalled) {
        if (Notifier().Ask(CThemeActions::kEditCaption, CThemeActions::EditQuestion(verdict, *theme),
                           NotifyAnswer::No) == NotifyAnswer::Yes)
            SaveAs();
        return;
    }
    CQMResizePropSheet sheet(this, "Theme Properties");
    sheet.SetTabBitmap("theme_properties_tabs.png", wxColour(204, 204, 204));
    auto* page = new CScreenPropsStyle(sheet.GetBookCtrl(), theme->m_StyleData, sample, theme->m_strName,
                                       theme->m_strFolder);
    sheet.GetBookCtrl()->AddPage(page, "Style");
    sheet.SetPageHelpTopic(page, page->GetHelpTopic());
    sheet.CreateSheetButtons();
    sheet.InitPlacement();
    page->OnSetActive();

    // The style data are saved just before the sheet runs and after OnSetActive, so Cancel brings
    // back the state the sheet opened with, whatever the page has written meanwhile.
    CMemFile saved(32768);
    {
        // The inner block destroys the storing archive before the sheet runs, so the file is
        // complete when Cancel reads it.
        CArchive ar(saved, CArchive::store);
        theme->m_StyleData.Serialize(ar);
    }
    // When set, m_RunSheet runs the sheet in place of ShowModal, and its result is judged the same
    // way.
    const int answer = m_RunSheet ? m_RunSheet(sheet) : sheet.ShowModal();
    if (answer != wxID_OK) {
        theme->m_StyleData.SetDefaults();
        // Storing left the position at the end of the file, so loading has to go back to the start
        // first.
        saved.SeekToBegin();
        CArchive ar(saved, CArchive::load);
        theme->m_StyleData.Serialize(ar);
        RefreshPicture();
        return;
    }
    // Comes before SaveTheme, so that the theme is saved with the values last shown in the page's
    // controls.
    page->StoreControls();
    // Set before saving, so it also holds when SaveTheme fails: the theme in memory has been
    // edited by then.
    m_bThemesChanged = true;
    if (!m_doc.Environment().Themes().SaveTheme(theme)) {
        Notifier().Show("Error",
                        "Failed to update theme: " + m_doc.Environment().Themes().GetErrorText());
        return;
    }
    RefreshPicture();
}

void CRVAppearanceThemePage::Remove()
{
    CVYXThemeData* theme = SelectedTheme();
    // Only kConfirm goes on past the switch; the other verdicts return, two of them after telling
    // the user why.
    switch (CThemeActions::Remove(theme, m_doc.Environment().Themes())) {
    case CThemeActions::ERemove::kNothing:
        return;
    case CThemeActions::ERemove::kRefuseDefault:
        Notifier().Show(CThemeActions::kRemoveCaption, CThemeActions::kRemoveDefaultText);
        return;
    case CThemeActions::ERemove::kRefuseInstalled:
        Notifier().Show(CThemeActions::kRemoveCaption, CThemeActions::kRemoveInstalledText);
        return;
    case CThemeActions::ERemove::kConfirm:
        break;
    }
    if (Notifier().Ask("Confirm", CThemeActions::kConfirmRemoveText, NotifyAnswer::No) != NotifyAnswer::Yes)
        return;
    // The default theme takes over as the chosen name, so LoadControls has an entry to select once
    // the removed one is gone.
    m_strThemeName = CThemeActions::kDefaultThemeName;
    m_bThemesChanged = true;
    // From here until FillCombo the list still holds the pointer to the deleted theme, so it has
    // to be refilled before RefreshPicture asks for the selected theme.
    m_doc.Environment().Themes().DeleteTheme(theme);
    FillCombo();
    LoadControls();
    RefreshPicture();
}
