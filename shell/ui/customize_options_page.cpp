/*
 * Ties a page of check boxes and one choice list to a CCommandBarOptions that the page holds by
 * reference. The constructor builds the controls, fills them through ShowOptions and then binds
 * the events. From then on a click or choice runs TakeControls, which copies the controls into the
 * options, calls ShowOptions again to refresh the page and last calls m_OnChanged. The options
 * object must outlive the page.
 */
#include "shell/ui/customize_options_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// The name is given apart from the label because the label carries the ampersand that marks its
// Alt key, and the name is the same text without it.
wxCheckBox* NewBox(wxWindow* parent, const wxString& label, const wxString& name)
{
    auto* box = new wxCheckBox(parent, wxID_ANY, label);
    box->SetName(name);
    return box;
}

} // namespace

CCustomizeOptionsPage::CCustomizeOptionsPage(wxWindow* parent, CCommandBarOptions& options,
                                             std::function<void()> onChanged)
    : wxPanel(parent, wxID_ANY), m_Options(options), m_OnChanged(std::move(onChanged))
{
    SetName("Options");
    auto* menus = new wxStaticBoxSizer(wxVERTICAL, this, "Personalized menus and toolbars");
    // The boxes are children of the static box, not of the page. Their command events still climb
    // to the page, so the two Bind calls at the end serve all the controls.
    wxWindow* menusBox = menus->GetStaticBox();
    m_pFullMenus = NewBox(menusBox, "Always show f&ull menus", "Always show full menus");
    m_pAfterDelay = NewBox(menusBox, "Show full menus after a short de&lay", "Show full menus after a short delay");
    menus->Add(m_pFullMenus, 0, wxALL, 4);
    menus->Add(m_pAfterDelay, 0, wxALL, 4);

    auto* other = new wxStaticBoxSizer(wxVERTICAL, this, "Other");
    wxWindow* otherBox = other->GetStaticBox();
    m_pLargeIcons = NewBox(otherBox, "Lar&ge icons", "Large icons");
    m_pScreenTips = NewBox(otherBox, "Show Screen&Tips on toolbars", "Show ScreenTips on toolbars");
    m_pShortcuts = NewBox(otherBox, "Show shortcut &keys in ScreenTips", "Show shortcut keys in ScreenTips");
    wxArrayString animations;
    // The order of these labels matters: the place of the chosen entry is the number kept in
    // m_nMenuAnimation.
    for (const std::string& label : CCommandBarOptions::AnimationLabels())
        animations.Add(AnsiToWx(label));
    m_pAnimation = new wxChoice(otherBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, animations);
    m_pAnimation->SetName("Menu animations");
    other->Add(m_pLargeIcons, 0, wxALL, 4);
    other->Add(m_pScreenTips, 0, wxALL, 4);
    other->Add(m_pShortcuts, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    auto* animation = new wxBoxSizer(wxHORIZONTAL);
    animation->Add(CTabOrder::LabelFor(m_pAnimation, "&Menu animations:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    animation->Add(m_pAnimation);
    other->Add(animation, 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(menus, 0, wxEXPAND | wxALL, 12);
    sizer->Add(other, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(sizer);
    ShowOptions();
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { TakeControls(); });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { TakeControls(); });
}

void CCustomizeOptionsPage::ShowOptions()
{
    m_pFullMenus->SetValue(m_Options.m_bAlwaysShowFullMenus);
    m_pAfterDelay->SetValue(m_Options.m_bShowFullMenusAfterDelay);
    m_pLargeIcons->SetValue(m_Options.m_bLargeIcons);
    m_pScreenTips->SetValue(m_Options.m_bShowScreenTips);
    m_pShortcuts->SetValue(m_Options.m_bShowShortcutsInTips);
    const int animation = m_Options.m_nMenuAnimation;
    // A number outside the list shows as the first entry: with three labels, 2 selects the last
    // one, while 3 or -1 selects 0. The option itself keeps its old number until the next
    // TakeControls stores the entry shown.
    m_pAnimation->SetSelection(animation >= 0 && static_cast<unsigned>(animation) < m_pAnimation->GetCount() ? animation : 0);
    // Each second box means something only while its first allows it.
    m_pAfterDelay->Enable(!m_Options.m_bAlwaysShowFullMenus);
    // Disabling a box leaves its tick alone, so TakeControls still stores the value and it is
    // there again when the box is enabled.
    m_pShortcuts->Enable(m_Options.m_bShowScreenTips);
}

// Reads every control whichever one sent the event, so the handlers need not tell them apart.
void CCustomizeOptionsPage::TakeControls()
{
    m_Options.m_bAlwaysShowFullMenus = m_pFullMenus->GetValue();
    m_Options.m_bShowFullMenusAfterDelay = m_pAfterDelay->GetValue();
    m_Options.m_bLargeIcons = m_pLargeIcons->GetValue();
    m_Options.m_bShowScreenTips = m_pScreenTips->GetValue();
    m_Options.m_bShowShortcutsInTips = m_pShortcuts->GetValue();
    m_Options.m_nMenuAnimation = m_pAnimation->GetSelection();
    // Brings the enabled state of the dependent boxes up to date before the callback runs.
    // SetValue and SetSelection send no events, so this does not lead back here.
    ShowOptions();
    if (m_OnChanged)
        m_OnChanged();
}
