/*
 * Builds a screen's settings page from a table of groups and fields and keeps its controls,
 * m_values and the screen in step. The constructor makes the controls and files checks, radio
 * pairs and text boxes in maps by ID. LoadIn goes from the screen through m_exchange to m_values
 * and on to the controls, and StoreIn goes back the same way, both for one language. ApplyRules
 * enables or disables controls by what the checks and radios show. Constructing loads nothing:
 * OnSetActive has to run before the page shows the screen's values.
 */
#include "designer/ui/screen_props_settings_page.h"

#include "designer/text_file_filter.h"
#include "designer/ui/language_combo.h"
#include "foundation/line_ends.h"
#include "foundation/notifier.h"
#include "foundation/text_import_reader.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "foundation/ui/qm_edit.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kSettingsGap = 6;
constexpr int kSettingsLanguageLabelID = 1275;
constexpr int kSettingsLanguageComboID = 1276;
constexpr int kSettingsTextHeight = 80;
constexpr int kSettingsBoxWidth = 160;

using Kind = EScreenSettingsField;

// Tells which text fields carry a label in the aligned column: single-line ones with a label that
// are not placed beside another control. Multi-line texts have theirs above the box, and a box
// placed beside another control shows none.
bool HasBoxLabel(const SScreenSettingsField& field)
{
    return (field.m_eKind == Kind::kText || field.m_eKind == Kind::kValueText) && *field.m_pszLabel != '\0' &&
           !field.m_bBeside;
}

bool GroupGrows(const SScreenSettingsGroup& group)
{
    for (const SScreenSettingsField& field : group.m_aFields)
        if (field.m_eKind == Kind::kMultiText)
            return true;
    return false;
}

// Texts keep the client's CR LF line ends; the box shows lines ended by LF alone.
wxString ShownText(const std::string& text)
{
    return AnsiToWx(CrLfToLf(text));
}

// The reverse of ShownText for multi-line boxes: a, LF, b from the box is stored as a, CR LF, b. A
// single-line text is kept as it is.
std::string StoredText(const std::string& shown, bool bMultiLine)
{
    return bMultiLine ? LfToCrLf(shown) : shown;
}

// The chosen path as the messages show it: in the project's code page where it fits.
std::string ShownPath(const wxString& path)
{
    std::string text;
    return WxToAnsi(path, &text) ? text : WxToPath(path);
}

} // namespace

CScreenPropsSettingsPage::CScreenPropsSettingsPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                                                   const SScreenSettingsTable& table)
    : wxPanel(parent), m_exchange(table, screen), m_doc(doc)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    MakeGroups(top);
    top->Add(MakeLanguageRow(doc), 0, wxALIGN_RIGHT | wxALL, 2 * kSettingsGap);
    SetSizer(top);
    // Last, because the rules read the checks and radios and look up windows by ID, so the
    // controls must exist.
    ApplyRules();
}

CScreenPropsSettingsPage::~CScreenPropsSettingsPage() = default;

CScreenPropsPageFactory::SPage CScreenPropsSettingsPage::Make(wxWindow* book,
                                                              const CScreenPropsPageFactory::SContext& context)
{
    CScreenPropsPageFactory::SPage made;
    const SScreenSettingsTable* table = CScreenSettingsTables::Find(context.m_screen.m_nType);
    // A type without a settings table gets a page without a window, which AddScreenPage ignores.
    if (!table)
        return made;
    auto* page = new CScreenPropsSettingsPage(book, context.m_doc, &context.m_screen, *table);
    made.m_pWindow = page;
    made.m_strTitle = CScreenSettingsTables::kPageTitle;
    made.m_strHelpTopic = table->m_pszHelpTopic;
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->StoreControls(); };
    made.m_Store = [page] { return page->StoreControls(); };
    return made;
}

// Groups placed left or right share two columns below the groups that span the page before them.
void CScreenPropsSettingsPage::MakeGroups(wxSizer* top)
{
    wxBoxSizer* columns[2] = {nullptr, nullptr};
    for (const SScreenSettingsGroup& group : m_exchange.GetTable().m_aGroups) {
        wxStaticBoxSizer* made = MakeGroup(group);
        const int grow = GroupGrows(group) ? 1 : 0;
        if (group.m_ePlace == SScreenSettingsGroup::kTop) {
            top->Add(made, grow, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kSettingsGap);
            continue;
        }
        // The two-column row is made at the first group that is not kTop, so a page of kTop groups
        // alone has none. A kTop group listed later lands below the row.
        if (!columns[0]) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            columns[0] = new wxBoxSizer(wxVERTICAL);
            columns[1] = new wxBoxSizer(wxVERTICAL);
            row->Add(columns[0], 1, wxEXPAND);
            row->Add(columns[1], 1, wxEXPAND | wxLEFT, 2 * kSettingsGap);
            top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kSettingsGap);
        }
        wxBoxSizer* column = columns[group.m_ePlace == SScreenSettingsGroup::kLeft ? 0 : 1];
        column->Add(made, grow, wxEXPAND | (column->IsEmpty() ? 0 : wxTOP), 2 * kSettingsGap);
    }
}

wxStaticBoxSizer* CScreenPropsSettingsPage::MakeGroup(const SScreenSettingsGroup& group)
{
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, group.m_pszTitle);
    wxWindow* box = sizer->GetStaticBox();
    // The labels of a group's boxes share the width of the longest, so the boxes line up.
    int labelWidth = 0;
    for (const SScreenSettingsField& field : group.m_aFields)
        if (HasBoxLabel(field))
            labelWidth = std::max(labelWidth, box->GetTextExtent(wxString(field.m_pszLabel).Remove('&')).x);
    wxBoxSizer* row = nullptr;
    for (const SScreenSettingsField& field : group.m_aFields) {
        // A field flagged beside joins the current row and the others start one. Text, button
        // beside, check gives two rows: text with button, then check. The null test covers a first
        // field flagged beside.
        if (!field.m_bBeside || !row) {
            const bool tall = field.m_eKind == Kind::kMultiText;
            row = new wxBoxSizer(tall ? wxVERTICAL : wxHORIZONTAL);
            sizer->Add(row, tall ? 1 : 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kSettingsGap);
        }
        MakeField(box, field, row, labelWidth);
    }
    sizer->AddSpacer(kSettingsGap);
    return sizer;
}

wxWindow* CScreenPropsSettingsPage::MakeField(wxWindow* box, const SScreenSettingsField& field, wxSizer* row,
                                              int labelWidth)
{
    // Measured before any label is added: a labelled box at the head of a row gets 0 here, as the
    // label's right margin already parts them.
    const int gap = row->IsEmpty() ? 0 : kSettingsGap;
    switch (field.m_eKind) {
    case Kind::kMultiText: {
        if (*field.m_pszLabel != '\0')
            row->Add(new wxStaticText(box, wxID_ANY, field.m_pszLabel), 0, wxBOTTOM, kSettingsGap / 2);
        wxTextCtrl* text = MakeTextBox(box, field);
        row->Add(text, 1, wxEXPAND);
        return text;
    }
    case Kind::kText:
    case Kind::kValueText: {
        if (HasBoxLabel(field)) {
            auto* label = new wxStaticText(box, field.m_nLabelID ? field.m_nLabelID : wxID_ANY, field.m_pszLabel);
            label->SetMinSize(wxSize(labelWidth, -1));
            row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kSettingsGap);
        }
        wxTextCtrl* text = MakeTextBox(box, field);
        row->Add(text, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
        return text;
    }
    case Kind::kCheck: {
        auto* check = new wxCheckBox(box, field.m_nID, field.m_pszLabel);
        check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyRules(); });
        m_aChecks[field.m_nID] = check;
        // A check beside another control is set off by 3 * 6 = 18 pixels; one at the head of the
        // row starts flush left.
        row->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap ? 3 * kSettingsGap : 0);
        return check;
    }
    case Kind::kRadioPair: {
        if (*field.m_pszLabel != '\0')
            row->Add(new wxStaticText(box, wxID_ANY, field.m_pszLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                     kSettingsGap);
        // wxRB_GROUP opens a new group, so several pairs in one box switch independently.
        auto* first = new wxRadioButton(box, field.m_nID, field.m_pszLabel1, wxDefaultPosition, wxDefaultSize,
                                        wxRB_GROUP);
        auto* second = new wxRadioButton(box, field.m_nID2, field.m_pszLabel2);
        for (wxRadioButton* radio : {first, second}) {
            // Both buttons report the first one's ID, because m_aRadios and the stored values know
            // the pair by that ID alone.
            radio->Bind(wxEVT_RADIOBUTTON, [this, id = field.m_nID](wxCommandEvent&) { OnRadio(id); });
            row->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3 * kSettingsGap);
        }
        m_aRadios[field.m_nID] = {first, second};
        return first;
    }
    case Kind::kBrowseButton:
    case Kind::kImportButton: {
        if (field.m_eKind == Kind::kImportButton)
            row->AddStretchSpacer();
        wxWindow* button = MakeButton(box, field);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
        return button;
    }
    }
    return nullptr;
}

wxTextCtrl* CScreenPropsSettingsPage::MakeTextBox(wxWindow* box, const SScreenSettingsField& field)
{
    const bool tall = field.m_eKind == Kind::kMultiText;
    auto* text = new wxTextCtrl(box, field.m_nID, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                tall ? wxTE_MULTILINE | wxVSCROLL : 0);
    text->SetMinSize(wxSize(kSettingsBoxWidth, tall ? kSettingsTextHeight : -1));
    // The page owns one CQMEdit per box. Being members, they are freed before the wxPanel base
    // deletes the boxes.
    m_aEdits.push_back(std::make_unique<CQMEdit>());
    m_aEdits.back()->Attach(text);
    m_aTextBoxes[field.m_nID] = text;
    return text;
}

wxWindow* CScreenPropsSettingsPage::MakeButton(wxWindow* box, const SScreenSettingsField& field)
{
    const bool browse = field.m_eKind == Kind::kBrowseButton;
    auto* button = new wxButton(box, field.m_nID, field.m_pszLabel);
    button->SetBitmap(wxArtProvider::GetBitmapBundle(browse ? wxART_FOLDER_OPEN : wxART_FILE_OPEN, wxART_BUTTON));
    button->SetToolTip(browse ? "Browse for file" : "Import text from file");
    button->Bind(wxEVT_BUTTON, [this, browse](wxCommandEvent&) { browse ? OnBrowse() : OnImport(); });
    return button;
}

wxSizer* CScreenPropsSettingsPage::MakeLanguageRow(CDesignDoc& doc)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, kSettingsLanguageLabelID, "&Language:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             kSettingsGap);
    m_pLanguage = new CLanguageCombo(this, doc, kSettingsLanguageComboID);
    m_pLanguage->SetMinSize(wxSize(160, -1));
    m_pLanguage->Fill();
    // The combo hands each listener the language to work in. The first one's false passes a
    // refused store back to the combo.
    m_pLanguage->SetListeners([this](const CVYXLanguageMap* language) { return StoreIn(language); },
                              [this](const CVYXLanguageMap* language) { LoadIn(language); });
    row->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxTextCtrl* CScreenPropsSettingsPage::GetTextBox(int32_t nID) const
{
    // Null when the table has no such text box; OnBrowse and OnImport rely on that for a table
    // without the file or body box.
    const auto found = m_aTextBoxes.find(nID);
    return found == m_aTextBoxes.end() ? nullptr : found->second;
}

void CScreenPropsSettingsPage::SetFileChooser(FileChooser chooser)
{
    m_ChooseFile = std::move(chooser);
}

void CScreenPropsSettingsPage::OnSetActive()
{
    // The document's current language may have changed since the page was last on top, so it is
    // chosen again before the texts are loaded.
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    m_pLanguage->SelectLanguage(current.m_nPrimary, current.m_aSecondary);
    LoadIn(m_pLanguage->GetSelectedLanguage());
}

void CScreenPropsSettingsPage::LoadControls()
{
    LoadIn(m_pLanguage->GetSelectedLanguage());
}

bool CScreenPropsSettingsPage::StoreControls()
{
    return StoreIn(m_pLanguage->GetSelectedLanguage());
}

bool CScreenPropsSettingsPage::StoreIn(const CVYXLanguageMap* language)
{
    // The copy starts from the current values, so entries no control shows are carried on to Store
    // unchanged.
    SScreenSettingsValues values = m_values;
    if (!ReadControls(values))
        return false;
    m_values = std::move(values);
    m_exchange.Store(m_values, language);
    return true;
}

void CScreenPropsSettingsPage::LoadIn(const CVYXLanguageMap* language)
{
    // Load fills m_values, WriteControls shows them and ApplyRules reads the controls, so the
    // order is fixed. Setting a check or radio from code sends no event, hence the explicit
    // ApplyRules.
    m_exchange.Load(m_values, language);
    WriteControls(m_exchange.HasTexts(language));
    ApplyRules();
}

// Every box is read before any value changes, so a refused character leaves the values whole.
bool CScreenPropsSettingsPage::ReadControls(SScreenSettingsValues& values)
{
    for (const auto& [id, check] : m_aChecks)
        values.m_aInts[id] = check->GetValue() ? 1 : 0;
    // A pair is stored as one number: 1 when the second button is on, else 0. WriteControls and
    // ApplyRules count the same way.
    for (const auto& [id, radios] : m_aRadios)
        values.m_aInts[id] = radios.second->GetValue() ? 1 : 0;
    for (const auto& [id, box] : m_aTextBoxes) {
        std::string text;
        if (!WxToAnsiOrRefuse(box->GetValue(), &text, this)) {
            box->SetFocus();
            return false;
        }
        values.m_aTexts[id] = StoredText(text, box->IsMultiLine());
    }
    return true;
}

// Message texts only when the language's texts were loaded; values always.
void CScreenPropsSettingsPage::WriteControls(bool bTexts)
{
    for (const auto& [id, check] : m_aChecks)
        if (const auto value = m_values.m_aInts.find(id); value != m_values.m_aInts.end())
            check->SetValue(value->second != 0);
    for (const auto& [id, radios] : m_aRadios)
        if (const auto value = m_values.m_aInts.find(id); value != m_values.m_aInts.end())
            (value->second != 0 ? radios.second : radios.first)->SetValue(true);
    for (const auto& [id, box] : m_aTextBoxes) {
        const SScreenSettingsField* field = m_exchange.GetTable().FindField(id);
        const auto text = m_values.m_aTexts.find(id);
        // A field with a message ID belongs to the language: without loaded texts its box keeps
        // what it shows. A field without one is written for any language.
        if (text == m_values.m_aTexts.end() || (*field->m_pszMessageID != '\0' && !bTexts))
            continue;
        // ChangeValue, unlike SetValue, sends no text event, so filling a box does not look like
        // typing.
        box->ChangeValue(ShownText(text->second));
    }
}

void CScreenPropsSettingsPage::ApplyRules()
{
    // The rules are judged by what the controls show now and not by m_values, since a click on a
    // check reaches m_values only at the next store.
    SScreenSettingsValues shown;
    for (const auto& [id, check] : m_aChecks)
        shown.m_aInts[id] = check->GetValue() ? 1 : 0;
    for (const auto& [id, radios] : m_aRadios)
        shown.m_aInts[id] = radios.second->GetValue() ? 1 : 0;
    for (const auto& [id, enabled] : CScreenSettingsExchange::EnabledStates(m_exchange.GetTable(), shown))
        if (wxWindow* window = FindWindow(id))
            window->Enable(enabled);
}

// A pair that enables other controls stores the page first; the others wait for the next store.
void CScreenPropsSettingsPage::OnRadio(int32_t nID)
{
    if (!m_exchange.GetTable().IsRuleSource(nID))
        return;
    StoreControls();
    ApplyRules();
}

bool CScreenPropsSettingsPage::IsHtmlChosen() const
{
    // The second button of the pair stands for HTML; a table without the pair counts as not HTML.
    const auto html = m_aRadios.find(CScreenSettingsTables::kHtmlRadioID);
    return html != m_aRadios.end() && html->second.second->GetValue();
}

wxString CScreenPropsSettingsPage::ChooseFile(bool bHtmlFirst)
{
    const wxString filter = TextFileFilter(bHtmlFirst);
    if (m_ChooseFile)
        return m_ChooseFile(this, filter);
    wxFileDialog dialog(this, "Open", wxEmptyString, wxEmptyString, filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void CScreenPropsSettingsPage::OnBrowse()
{
    if (!StoreControls())
        return;
    const wxString path = ChooseFile(IsHtmlChosen());
    wxTextCtrl* file = GetTextBox(CScreenSettingsTables::kFileBoxID);
    if (path.empty() || !file)
        return;
    file->ChangeValue(path);
    StoreControls();
}

void CScreenPropsSettingsPage::OnImport()
{
    // The table picks one of two ways. With the flag set, Import stores the page first and passes
    // the HTML choice to the filter; without it, no store comes before the dialog and the filter
    // gets false.
    const bool likeBrowse = m_exchange.GetTable().m_bImportLikeBrowse;
    if (likeBrowse && !StoreControls())
        return;
    const wxString path = ChooseFile(likeBrowse && IsHtmlChosen());
    wxTextCtrl* body = GetTextBox(CScreenSettingsTables::kBodyBoxID);
    if (path.empty() || !body)
        return;
    CTextImportReader reader;
    const int result = reader.Load(WxToPath(path));
    // On failure the body box keeps its text and the author gets the reader's message.
    if (result != CTextImportReader::kLoaded) {
        Notifier().Show(CTextImportReader::kErrorCaption, reader.GetErrorMessage(result, ShownPath(path)));
        return;
    }
    // The box takes LF ends and StoreControls puts CR LF back for a multi-line box: one, CR LF,
    // two is shown as one, LF, two and stored as one, CR LF, two.
    body->ChangeValue(ShownText(reader.GetText()));
    StoreControls();
}
