/*
 * Edits a screen's attributes through m_values, the page's working copy: LoadControls fills it
 * from m_exchange and then sets the controls, while ReadControls takes the controls back into it
 * before m_exchange stores it. The language combo uses the same path, with one listener to store
 * under a language and one to load from a language. The constructor only builds the controls;
 * OnSetActive brings in the screen's values. OnKillActive also checks the screen ID, and its false
 * result means that the input was refused.
 */
#include "designer/ui/screen_props_attributes_page.h"

#include "designer/ui/language_combo.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "foundation/ui/qm_edit.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kGap = 6;
constexpr int kTextWidth = 220; // room for a title such as "%ProductName% Setup"

wxStaticBoxSizer* Group(wxWindow* parent, const wxString& title)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, title);
}

// The labels of the Screen and Banner groups share the width of the longest, so that their boxes
// line up.
wxStaticText* FormLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    // Measured without the '&' of the real label "Su&bheading text:", since GetTextExtent would
    // count it as a drawn character. The -1 leaves the height to the control.
    label->SetMinSize(wxSize(parent->GetTextExtent("Subheading text:").x, -1));
    return label;
}

wxFlexGridSizer* LabelGrid(int columns)
{
    auto* grid = new wxFlexGridSizer(columns, kGap, kGap);
    // Column 1 holds the edits, which take up the spare width while the labels keep theirs.
    grid->AddGrowableCol(1);
    return grid;
}

} // namespace

CScreenPropsAttributesPage::CScreenPropsAttributesPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen,
                                                       const std::vector<std::string>* names, bool bProgress)
    : wxPanel(parent), m_exchange(screen, bProgress, names), m_doc(doc)
{
    // The Tab key follows the order in which controls are created, so the order of the Make calls
    // is also the order in which Tab walks the groups.
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(MakeScreenGroup(), 0, wxEXPAND);
    left->Add(MakeBannerGroup(), 0, wxEXPAND | wxTOP, kGap);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(MakeButtonsGroup(), 0, wxLEFT | wxALIGN_TOP, 2 * kGap);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND | wxALL, 2 * kGap);
    top->Add(MakeLanguageRow(doc), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kGap);
    SetSizer(top);
    // Reads the first banner button and switches the heading controls, so it has to come after
    // MakeBannerGroup.
    UpdateHeadingEnabling();
}

CScreenPropsAttributesPage::~CScreenPropsAttributesPage() = default;

wxTextCtrl* CScreenPropsAttributesPage::AddEdit(wxWindow* parent)
{
    auto* box = new wxTextCtrl(parent, wxID_ANY);
    box->SetMinSize(wxSize(kTextWidth, -1));
    // Each CQMEdit is held by pointer, so its address stays the same when m_aEdits grows.
    m_aEdits.push_back(std::make_unique<CQMEdit>());
    m_aEdits.back()->Attach(box);
    return box;
}

wxSizer* CScreenPropsAttributesPage::MakeScreenGroup()
{
    wxStaticBoxSizer* group = Group(this, "Screen");
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = LabelGrid(2);
    // The label is created just before its edit, because a label's mnemonic moves the focus to the
    // control that follows it.
    grid->Add(FormLabel(box, "Screen I&D:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pScreenID = AddEdit(box);
    m_pScreenID->SetMaxLength(CScreenAttributesExchange::kMaxScreenIDLength);
    grid->Add(m_pScreenID, 1, wxEXPAND);
    grid->Add(FormLabel(box, "&Window title:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pWindowTitle = AddEdit(box);
    grid->Add(m_pWindowTitle, 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND | wxALL, kGap);
    return group;
}

wxSizer* CScreenPropsAttributesPage::MakeBannerGroup()
{
    wxStaticBoxSizer* group = Group(this, "Banner");
    wxWindow* box = group->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    const char* labels[] = {"&Top", "&Side", "N&one"};
    // The index of a button is the value kept in m_nBanner: 0 for Top, 1 for Side, 2 for None. The
    // order of the labels must therefore not change on its own.
    for (size_t i = 0; i < m_aBanner.size(); ++i) {
        // wxRB_GROUP on the first button starts the group and the others join it, so choosing one
        // clears the rest.
        m_aBanner[i] = new wxRadioButton(box, wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        m_aBanner[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBannerClicked(); });
        radios->Add(m_aBanner[i], 0, wxRIGHT, 3 * kGap);
    }
    group->Add(radios, 0, wxALL, kGap);
    wxFlexGridSizer* grid = LabelGrid(2);
    m_pHeadingLabel = FormLabel(box, "&Heading text:");
    grid->Add(m_pHeadingLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_pHeading = AddEdit(box);
    grid->Add(m_pHeading, 1, wxEXPAND);
    m_pSubheadingLabel = FormLabel(box, "Su&bheading text:");
    grid->Add(m_pSubheadingLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_pSubheading = AddEdit(box);
    grid->Add(m_pSubheading, 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    return group;
}

wxSizer* CScreenPropsAttributesPage::MakeButtonsGroup()
{
    wxStaticBoxSizer* group = Group(this, "Buttons");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, kGap, kGap);
    // LoadControls and ReadControls pair m_aRows[i] with m_aButtons[i], so the rows must be added
    // in the order of ButtonRows.
    for (const SScreenAttributesButtonRow& row : m_exchange.ButtonRows()) {
        grid->Add(new wxStaticText(box, wxID_ANY, row.m_pszLabel), 0, wxALIGN_CENTER_VERTICAL);
        SButtonRow controls;
        controls.m_pText = AddEdit(box);
        // Replaces the width set by AddEdit: 220 * 2 / 3 gives 146 in whole numbers.
        controls.m_pText->SetMinSize(wxSize(kTextWidth * 2 / 3, -1));
        controls.m_pEnabled = new wxCheckBox(box, wxID_ANY, "Enabled");
        controls.m_pVisible = new wxCheckBox(box, wxID_ANY, "Visible");
        grid->Add(controls.m_pText, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(controls.m_pEnabled, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(controls.m_pVisible, 0, wxALIGN_CENTER_VERTICAL);
        m_aRows.push_back(controls);
    }
    group->Add(grid, 0, wxALL, kGap);
    return group;
}

wxSizer* CScreenPropsAttributesPage::MakeLanguageRow(CDesignDoc& doc)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Language:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    m_pLanguage = new CLanguageCombo(this, doc);
    m_pLanguage->SetMinSize(wxSize(160, -1));
    // Filled before the listeners are set, so that filling cannot store controls that have not
    // been loaded yet.
    m_pLanguage->Fill();
    m_pLanguage->SetListeners([this](const CVYXLanguageMap* language) { return StoreIn(language); },
                              [this](const CVYXLanguageMap* language) { LoadControls(language); });
    row->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

void CScreenPropsAttributesPage::OnSetActive()
{
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    m_pLanguage->SelectLanguage(current.m_nPrimary, current.m_aSecondary);
    // The language is read back from the combo, so the texts loaded belong to the language it
    // shows.
    LoadControls(m_pLanguage->GetSelectedLanguage());
}

bool CScreenPropsAttributesPage::OnKillActive()
{
    std::string typed;
    // The ID is converted, then checked, and the page is stored last, so a refused ID stores
    // nothing here.
    if (!WxToAnsiOrRefuse(m_pScreenID->GetValue(), &typed, this))
        return false;
    const auto refusal = m_exchange.CheckScreenID(typed);
    if (refusal != CScreenAttributesExchange::ERefusal::kNone) {
        const CScreenAttributesExchange::SMessage message = m_exchange.RefusalMessage(refusal);
        Notifier().Show(message.m_strCaption, message.m_strText);
        // The refused ID is selected whole, so that typing replaces it.
        m_pScreenID->SetFocus();
        m_pScreenID->SelectAll();
        return false;
    }
    return StoreControls();
}

bool CScreenPropsAttributesPage::StoreControls()
{
    return StoreIn(m_pLanguage->GetSelectedLanguage());
}

bool CScreenPropsAttributesPage::StoreIn(const CVYXLanguageMap* language)
{
    // A refused character stops the store before m_exchange is touched, and the combo's store
    // listener gets the false result too.
    if (!ReadControls())
        return false;
    m_exchange.Store(m_values, language);
    return true;
}

void CScreenPropsAttributesPage::LoadControls(const CVYXLanguageMap* language)
{
    m_exchange.Load(m_values, language);
    m_pScreenID->ChangeValue(AnsiToWx(m_values.m_strScreenID));
    // m_nBanner is used as an index without a check, so it must be one of the banner buttons.
    // SetValue sends no click event, so OnBannerClicked does not run and the headings are switched
    // below.
    m_aBanner[static_cast<size_t>(m_values.m_nBanner)]->SetValue(true);
    for (size_t i = 0; i < m_aRows.size(); ++i) {
        m_aRows[i].m_pEnabled->SetValue(m_values.m_aButtons[i].m_bEnabled);
        m_aRows[i].m_pVisible->SetValue(m_values.m_aButtons[i].m_bVisible);
    }
    UpdateHeadingEnabling();
    // The ID, banner and check boxes are set for each language; without texts for this one, the
    // title, heading and button boxes keep what they showed.
    if (!m_exchange.HasTexts(language))
        return;
    // ChangeValue, unlike SetValue, sends no text event, so loading is not taken for typing.
    m_pWindowTitle->ChangeValue(AnsiToWx(m_values.m_strWindowTitle));
    m_pHeading->ChangeValue(AnsiToWx(m_values.m_strHeading));
    m_pSubheading->ChangeValue(AnsiToWx(m_values.m_strSubheading));
    for (size_t i = 0; i < m_aRows.size(); ++i)
        m_aRows[i].m_pText->ChangeValue(AnsiToWx(m_values.m_aButtons[i].m_strText));
}

// Every box is read before any value changes, so a refused character leaves the values whole.
bool CScreenPropsAttributesPage::ReadControls()
{
    // Starting from a copy keeps whatever value no control on the page sets.
    SScreenAttributesValues values = m_values;
    // Gives each row an entry before the loop below indexes them.
    values.m_aButtons.resize(m_aRows.size());
    const std::pair<wxTextCtrl*, std::string*> boxes[] = {
        {m_pScreenID, &values.m_strScreenID},
        {m_pWindowTitle, &values.m_strWindowTitle},
        {m_pHeading, &values.m_strHeading},
        {m_pSubheading, &values.m_strSubheading},
    };
    for (const auto& [box, text] : boxes) {
        if (!WxToAnsiOrRefuse(box->GetValue(), text, this))
            return false;
    }
    for (size_t i = 0; i < m_aRows.size(); ++i) {
        if (!WxToAnsiOrRefuse(m_aRows[i].m_pText->GetValue(), &values.m_aButtons[i].m_strText, this))
            return false;
        values.m_aButtons[i].m_bEnabled = m_aRows[i].m_pEnabled->GetValue();
        values.m_aButtons[i].m_bVisible = m_aRows[i].m_pVisible->GetValue();
    }
    // If no button is chosen, m_nBanner keeps its former value.
    for (size_t i = 0; i < m_aBanner.size(); ++i) {
        if (m_aBanner[i]->GetValue())
            values.m_nBanner = static_cast<int>(i);
    }
    m_values = std::move(values);
    return true;
}

void CScreenPropsAttributesPage::OnBannerClicked()
{
    // Stores the whole page, not just the banner. When a character is refused nothing is stored,
    // but the button stays chosen and the next store reads it.
    StoreControls();
    UpdateHeadingEnabling();
}

// The headings keep their texts while they are off.
void CScreenPropsAttributesPage::UpdateHeadingEnabling()
{
    // With Side or None chosen, both labels and both boxes go grey. ReadControls still reads the
    // boxes, as a disabled box returns its text.
    const bool top = m_aBanner[0]->GetValue();
    for (wxWindow* window : {static_cast<wxWindow*>(m_pHeadingLabel), static_cast<wxWindow*>(m_pHeading),
                             static_cast<wxWindow*>(m_pSubheadingLabel), static_cast<wxWindow*>(m_pSubheading)})
        window->Enable(top);
}
