/*
 * Offers two theme lists, one for the GUI and one for docking panes, bound to theme numbers in
 * m_Prefs. The labels come from CFrameThemes, and ThemeItems converts them to wx strings.
 */
#include "shell/ui/prefs_environment_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "shell/frame_themes.h"
#include "foundation/preferences.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Keeps the order of the labels, so an item's position in the list equals its index in the vector.
wxArrayString ThemeItems(const std::vector<std::string>& labels)
{
    wxArrayString items;
    for (const std::string& label : labels)
        items.Add(AnsiToWx(label));
    return items;
}

} // namespace

void CPrefsEnvironmentPage::CreateControls()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Themes");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1);
    // The setting holds a position in the label list, so reordering those labels would change what
    // a saved number selects.
    AddRow(grid, "&GUI:",
           BindChoice(box, ThemeItems(CFrameThemes::GuiThemeLabels()), m_Prefs.m_nGUIPaintTheme, "GUI"));
    AddRow(grid, "&Docking pane:",
           BindChoice(box, ThemeItems(CFrameThemes::PaneThemeLabels()), m_Prefs.m_nDockingPaneTheme,
                      "Docking pane"));
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);
}
