/*
 * Gives the property dialogs of custom screen controls their row helpers, their language choice
 * and the transfer of data. A derived constructor adds its rows and then calls Finish, which adds
 * the language list and buttons and fills the controls. Values live in m_values and pass through
 * the pairs of functions kept by BindExtra; texts depend on the language and pass through
 * m_aTextBoxes, whose indexes match m_aTextIDs. StoreIn reads both kinds for OK and for a change
 * of language, and Apply hands the values to the control.
 */
#include "designer/ui/cust_ctrl_prop_dlg.h"

#include "designer/ui/language_combo.h"
#include "foundation/line_ends.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_custom.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_edit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCustCtrlGap = 6;
constexpr int kCustCtrlTextWidth = 260;

} // namespace

// The dialog works on values read from the control here. m_aTextBoxes takes its size from
// m_aTextIDs, so the class must declare m_aTextIDs first: members are initialised in the order of
// declaration.
CCustCtrlPropDlg::CCustCtrlPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                   CVYXScreenCustom& screen)
    : wxDialog(parent, wxID_ANY, AnsiToWx(CCustCtrlPropsModel::CaptionOf(control)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_doc(doc), m_control(control), m_screen(screen), m_values(CCustCtrlPropsModel::Read(control)),
      m_aTextIDs(CCustCtrlPropsModel::TextIDs(control)), m_aTextBoxes(m_aTextIDs.size(), nullptr),
      m_strHelpTopic(CCustCtrlPropsModel::HelpTopicOf(control.GetType()))
{
    CInnerEditorKeys::Bind(this);
}

CCustCtrlPropDlg::~CCustCtrlPropDlg() = default;

// StoreIn leaves the values in m_values, and this call passes them on to the control. The texts
// are not part of it, as StoreIn has already handed them to StoreTexts.
void CCustCtrlPropDlg::Apply()
{
    CCustCtrlPropsModel::Apply(m_values, m_control);
}

void CCustCtrlPropDlg::Attach(wxTextCtrl* box)
{
    // The dialog owns the helper object, which lasts as long as m_aEdits does.
    m_aEdits.push_back(std::make_unique<CQMEdit>());
    m_aEdits.back()->Attach(box);
}

// Makes the box for the text at index row of m_aTextIDs. A row beyond the control's texts makes
// at() throw; a row used twice would keep the later box alone.
wxTextCtrl* CCustCtrlPropDlg::AddTextRow(wxWindow* parent, wxSizer* sizer, const wxString& label, size_t row,
                                         bool bMultiLine)
{
    if (!label.empty())
        sizer->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 2);
    auto* box = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                               wxSize(kCustCtrlTextWidth, bMultiLine ? 110 : -1), bMultiLine ? wxTE_MULTILINE : 0);
    // "&Button text:" becomes the name "Button text". BeforeLast gives an empty string when there
    // is no colon, so a label needs one to yield a name.
    if (!label.empty())
        box->SetName(wxStripMenuCodes(label).BeforeLast(':'));
    sizer->Add(box, bMultiLine ? 1 : 0, wxEXPAND | wxBOTTOM, kCustCtrlGap);
    Attach(box);
    m_aTextBoxes.at(row) = box;
    return box;
}

wxTextCtrl* CCustCtrlPropDlg::AddVariableBox(wxWindow* parent, wxSizer* sizer, const wxString& label)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 2);
    auto* box = new wxTextCtrl(parent, wxID_ANY);
    box->SetName(wxStripMenuCodes(label).BeforeLast(':'));
    sizer->Add(box, 0, wxEXPAND | wxBOTTOM, kCustCtrlGap);
    Attach(box);
    BindExtra([box](const SCustCtrlValues& values) { box->ChangeValue(AnsiToWx(values.m_strVariable)); },
              [box, this](SCustCtrlValues& values) {
                  // The conversion writes straight into the working copy of StoreIn, so a refused
                  // text does not reach m_values.
                  return WxToAnsiOrRefuse(box->GetValue(), &values.m_strVariable, this);
              });
    return box;
}

wxCheckBox* CCustCtrlPropDlg::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                       bool SCustCtrlValues::*member)
{
    auto* check = new wxCheckBox(parent, wxID_ANY, label);
    sizer->Add(check, 0, wxBOTTOM, kCustCtrlGap);
    // The pointer to member lets the same two functions serve any bool of SCustCtrlValues. It is
    // captured by value, since the functions outlive this call.
    BindExtra([check, member](const SCustCtrlValues& values) { check->SetValue(values.*member); },
              [check, member](SCustCtrlValues& values) {
                  values.*member = check->GetValue();
                  return true;
              });
    return check;
}

void CCustCtrlPropDlg::AddVisibleRow(wxSizer* body, const wxString& label,
                                     bool SCustCtrlValues::*member)
{
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    AddCheck(this, checks, "&Visible", &SCustCtrlValues::m_bVisible);
    checks->AddSpacer(18);
    AddCheck(this, checks, label, member);
    body->Add(checks);
}

// Adds one group of buttons whose positions in labels are the values of the member, so reordering
// the labels changes what stored numbers mean.
std::vector<wxRadioButton*> CCustCtrlPropDlg::AddRadios(wxWindow* parent, wxSizer* sizer,
                                                        const std::vector<wxString>& labels,
                                                        int SCustCtrlValues::*member, int orientation)
{
    auto* row = new wxBoxSizer(orientation);
    std::vector<wxRadioButton*> radios;
    for (size_t i = 0; i < labels.size(); ++i) {
        // wxRB_GROUP on the first button starts a new group; without it, choosing here could clear
        // a button of a group made earlier under the same parent.
        auto* radio = new wxRadioButton(parent, wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
        row->Add(radio, 0, orientation == wxHORIZONTAL ? wxRIGHT : wxBOTTOM, kCustCtrlGap * 2);
        radios.push_back(radio);
    }
    sizer->Add(row, 0, wxBOTTOM, kCustCtrlGap);
    BindExtra(
        [radios, member](const SCustCtrlValues& values) {
            const int index = values.*member;
            // A stored number without a button, such as 5 with three labels, leaves the buttons as
            // they stand. In the same way the reader below keeps the member's value when no button
            // is set.
            if (index >= 0 && static_cast<size_t>(index) < radios.size())
                radios[static_cast<size_t>(index)]->SetValue(true);
        },
        [radios, member](SCustCtrlValues& values) {
            for (size_t i = 0; i < radios.size(); ++i) {
                if (radios[i]->GetValue())
                    values.*member = static_cast<int>(i);
            }
            return true;
        });
    return radios;
}

// Keeps a load and a read function for one field. They run in the order of adding, so the first
// refusal comes from the earliest field at fault. Fields must be bound before Finish to be filled
// by its first load.
void CCustCtrlPropDlg::BindExtra(std::function<void(const SCustCtrlValues&)> load,
                                 std::function<bool(SCustCtrlValues&)> read)
{
    m_aLoaders.push_back(std::move(load));
    m_aReaders.push_back(std::move(read));
}

void CCustCtrlPropDlg::Finish(wxSizer* body)
{
    auto* language = new wxBoxSizer(wxHORIZONTAL);
    language->Add(new wxStaticText(this, wxID_ANY, "&Language:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                  kCustCtrlGap);
    m_pLanguage = new CLanguageCombo(this, m_doc);
    m_pLanguage->SetName("Language");
    m_pLanguage->SetMinSize(wxSize(FromDIP(160), -1));
    m_pLanguage->Fill();
    // The first function stores the boxes under the language being left and returns false if one
    // is refused. The second reloads the values and then the texts of the chosen language, so the
    // order of the two keeps typed text from being overwritten unread.
    m_pLanguage->SetListeners([this](const CVYXLanguageMap* old) { return StoreIn(old); },
                              [this](const CVYXLanguageMap* chosen) {
                                  for (const auto& load : m_aLoaders)
                                      load(m_values);
                                  LoadTexts(chosen);
                              });
    language->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, kCustCtrlGap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, kCustCtrlGap);
    buttons->Add(new wxButton(this, wxID_HELP, "Help"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kCustCtrlGap);
    top->Add(language, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 2 * kCustCtrlGap);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kCustCtrlGap);
    top->Add(buttons, 0, wxEXPAND | wxALL, 2 * kCustCtrlGap);
    SetSizerAndFit(top);
    // The fitted size becomes the smallest one, as the dialog can be resized and would otherwise
    // shrink over its controls.
    SetMinSize(GetSize());
    static_cast<wxButton*>(FindWindow(wxID_OK))->SetDefault();
    CHelpTopicBinding::Bind(this, m_strHelpTopic);
    // Needs all rows and m_pLanguage in place, which is why the derived constructors call Finish
    // last.
    TransferDataToWindow();
    CDialogPlacement::CentreOnOpener(*this);
}

bool CCustCtrlPropDlg::TransferDataToWindow()
{
    for (const auto& load : m_aLoaders)
        load(m_values);
    // UpdateEnabling follows the loaders because it may look at the buttons they have just set.
    LoadTexts(m_pLanguage ? m_pLanguage->GetSelectedLanguage() : nullptr);
    UpdateEnabling();
    return true;
}

// wxDialog calls this for its OK button and stays open when the result is false.
bool CCustCtrlPropDlg::TransferDataFromWindow()
{
    return StoreIn(m_pLanguage ? m_pLanguage->GetSelectedLanguage() : nullptr);
}

// Every box is read before anything is kept, so a refusal leaves the values and texts whole.
bool CCustCtrlPropDlg::StoreIn(const CVYXLanguageMap* language)
{
    // The readers change this copy. If the third field is refused, what the first two wrote is
    // dropped with it.
    SCustCtrlValues values = m_values;
    std::vector<std::string> texts;
    if (!ReadValues(values) || !ReadTexts(texts))
        return false;
    m_values = std::move(values);
    CCustCtrlPropsModel::StoreTexts(m_screen, language, m_aTextIDs, texts);
    return true;
}

bool CCustCtrlPropDlg::ReadValues(SCustCtrlValues& values)
{
    for (const auto& read : m_aReaders) {
        if (!read(values))
            return false;
    }
    return true;
}

bool CCustCtrlPropDlg::ReadTexts(std::vector<std::string>& texts)
{
    // One entry per row, with or without a box, keeps the indexes in step with m_aTextIDs.
    texts.resize(m_aTextBoxes.size());
    for (size_t i = 0; i < m_aTextBoxes.size(); ++i) {
        if (m_aTextBoxes[i] && !WxToAnsiOrRefuse(m_aTextBoxes[i]->GetValue(), &texts[i], this))
            return false;
        // A multi-line box separates lines with LF while the stored text uses CR LF: "a\nb" is
        // kept as "a\r\nb". LoadTexts does the reverse.
        if (m_aTextBoxes[i] && m_aTextBoxes[i]->IsMultiLine())
            texts[i] = LfToCrLf(texts[i]);
    }
    return true;
}

void CCustCtrlPropDlg::LoadTexts(const CVYXLanguageMap* language)
{
    const auto texts = CCustCtrlPropsModel::LoadTexts(m_screen, language, m_aTextIDs);
    // Without texts for the language the boxes keep what they show.
    if (!texts)
        return;
    for (size_t i = 0; i < m_aTextBoxes.size(); ++i) {
        if (!m_aTextBoxes[i])
            continue;
        const bool bLines = m_aTextBoxes[i]->IsMultiLine();
        m_aTextBoxes[i]->ChangeValue(AnsiToWx(bLines ? CrLfToLf((*texts)[i]) : (*texts)[i]));
    }
}
