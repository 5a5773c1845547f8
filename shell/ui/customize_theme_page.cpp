/*
 * Shows two theme lists and writes what is chosen in them to the preferences. Clicks arrive
 * through OnChoice and calls from code through ChooseGuiTheme or ChoosePaneTheme; both end in
 * TakeSelections, which updates the fields and the preferences, saves, and then calls m_Apply. The
 * selected place in each list is itself the number stored.
 */
#include "shell/ui/customize_theme_page.h"

#include "foundation/preferences.h"
#include "foundation/ui/tab_order.h"
#include "shell/frame_themes.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxArrayString Choices(const std::vector<std::string>& labels)
{
    wxArrayString choices;
    for (const std::string& label : labels)
        choices.Add(wxString::FromUTF8(label));
    return choices;
}

} // namespace

CCustomizeThemePage::CCustomizeThemePage(wxWindow* parent, CPreferences& preferences,
                                         std::function<void()> apply)
    : wxPanel(parent, wxID_ANY), m_Preferences(preferences), m_Apply(std::move(apply))
{
    SetName("Themes");
    m_pGuiTheme = new wxChoice(this, kGuiThemeId, wxDefaultPosition, wxDefaultSize,
                               Choices(CFrameThemes::GuiThemeLabels()));
    m_pPaneTheme = new wxChoice(this, kPaneThemeId, wxDefaultPosition, wxDefaultSize,
                                Choices(CFrameThemes::PaneThemeLabels()));
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->AddGrowableCol(1);
    grid->Add(CTabOrder::LabelFor(m_pGuiTheme, "&GUI theme:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pGuiTheme, 1, wxEXPAND);
    grid->Add(CTabOrder::LabelFor(m_pPaneTheme, "&Docking pane theme:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pPaneTheme, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 12);
    SetSizer(sizer);
    m_pGuiTheme->SetName("GUI theme");
    m_pPaneTheme->SetName("Docking pane theme");

    // The stored numbers pass through CFrameThemes before they serve as list places. The
    // preferences are not rewritten here, so opening the page alone changes nothing in them.
    m_nGuiTheme = CFrameThemes::NormalGuiTheme(m_Preferences.m_nGUIPaintTheme);
    m_nPaneTheme = CFrameThemes::NormalPaneTheme(m_Preferences.m_nDockingPaneTheme);
    m_pGuiTheme->SetSelection(m_nGuiTheme);
    m_pPaneTheme->SetSelection(m_nPaneTheme);
    Bind(wxEVT_CHOICE, &CCustomizeThemePage::OnChoice, this);
}

void CCustomizeThemePage::ChooseGuiTheme(int index)
{
    m_pGuiTheme->SetSelection(index);
    // SetSelection sends no choice event, so the selection has to be taken by a direct call.
    TakeSelections();
}

void CCustomizeThemePage::ChoosePaneTheme(int index)
{
    m_pPaneTheme->SetSelection(index);
    TakeSelections();
}

void CCustomizeThemePage::OnChoice(wxCommandEvent&)
{
    TakeSelections();
}

// Takes both lists whichever one changed, so a choice in one also stores the number shown in the
// other.
void CCustomizeThemePage::TakeSelections()
{
    m_nGuiTheme = m_pGuiTheme->GetSelection();
    m_nPaneTheme = m_pPaneTheme->GetSelection();
    m_Preferences.m_nGUIPaintTheme = m_nGuiTheme;
    m_Preferences.m_nDockingPaneTheme = m_nPaneTheme;
    // Saving comes before m_Apply, so the new numbers are already in the preferences and saved
    // when the callback runs.
    m_Preferences.Save();
    if (m_Apply)
        m_Apply();
}
