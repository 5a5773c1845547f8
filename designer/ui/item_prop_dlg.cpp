/*
 * Builds the common frame of an item dialog and moves texts between its boxes and the screen's
 * messages. A derived constructor first adds its boxes, which collects one pattern per message
 * text, and then calls Finish, which makes the text exchange, the language row and the buttons.
 * Showing the dialog runs TransferDataToWindow; a language switch goes through StoreTexts and
 * LoadTexts; OK goes through PressOk to TransferDataFromWindow.
 */
#include "designer/ui/item_prop_dlg.h"

#include "designer/item_prop_texts.h"
#include "designer/ui/language_combo.h"
#include "foundation/notifier.h"
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "project/design_doc.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_edit.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

constexpr int kItemDlgGap = 6;
constexpr int kItemDlgMargin = 10;
constexpr int kItemLanguageWidth = 140;

} // namespace

// Without a parent, the window that FrontWindow returns becomes the opener. The controls are left
// to the derived constructor and Finish.
CItemPropDlg::CItemPropDlg(wxWindow* parent, CDesignDoc& doc, const wxString& title, std::string helpTopic,
                           CVYXScreenBase* screen, int32_t number)
    : wxDialog(parent ? parent : CDialogPlacement::FrontWindow(nullptr), wxID_ANY, title,
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_doc(doc), m_strHelpTopic(std::move(helpTopic)), m_pScreen(screen), m_nNumber(number)
{
    CInnerEditorKeys::Bind(this);
}

// Defined here, where CItemPropTexts and CQMEdit are complete types, because the unique_ptr
// members need that to delete them.
CItemPropDlg::~CItemPropDlg() = default;

wxStaticBoxSizer* CItemPropDlg::Group(wxWindow* parent, const wxString& title)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, title);
}

wxStaticText* CItemPropDlg::AddLabel(wxSizer* to, wxWindow* parent, const wxString& label)
{
    auto* text = new wxStaticText(parent, wxID_ANY, label);
    // The gap under a label is 6 / 2 = 3 pixels against 6 under a box, so the label visibly
    // belongs to the box below it.
    to->Add(text, 0, wxBOTTOM, kItemDlgGap / 2);
    return text;
}

void CItemPropDlg::AddUnderLabel(wxSizer* to, wxStaticText* label, wxWindow* box, int proportion)
{
    to->Add(box, proportion, wxEXPAND | wxBOTTOM, kItemDlgGap);
    // The mnemonic mark and the colon are dropped from the name: "La&bel:" names its box "Label".
    wxString name = wxStripMenuCodes(label->GetLabel());
    if (name.EndsWith(":"))
        name.RemoveLast();
    box->SetName(name);
}

wxTextCtrl* CItemPropDlg::AddLabelledText(wxSizer* to, wxWindow* parent, const wxString& label,
                                          const std::string& pattern, bool multiLine,
                                          wxStaticText** labelOut)
{
    wxStaticText* text = AddLabel(to, parent, label);
    wxTextCtrl* box = AddTextBox(parent, pattern, multiLine);
    AddUnderLabel(to, text, box, multiLine ? 1 : 0);
    if (labelOut)
        *labelOut = text;
    return box;
}

wxTextCtrl* CItemPropDlg::AddLabelledEdit(wxSizer* to, wxWindow* parent, const wxString& label)
{
    wxStaticText* text = AddLabel(to, parent, label);
    wxTextCtrl* box = AddEditBox(parent);
    AddUnderLabel(to, text, box, 0);
    return box;
}

void CItemPropDlg::AddToGroup(wxStaticBoxSizer* group, wxSizer* content, int proportion)
{
    group->Add(content, proportion, wxEXPAND | wxALL, kItemDlgGap);
}

wxTextCtrl* CItemPropDlg::AddTextBox(wxWindow* parent, const std::string& pattern, bool multiLine)
{
    wxTextCtrl* box = AddEditBox(parent, multiLine ? wxTE_MULTILINE : 0);
    // Replaces the minimum size set by AddEditBox with a height of five text lines, 80 pixels at a
    // character height of 16.
    if (multiLine)
        box->SetMinSize(wxSize(m_nTextWidth, 5 * GetCharHeight()));
    // Both vectors grow together, so one index stands for a box and its pattern; StoreTexts and
    // LoadTexts exchange the texts by that index.
    m_aPatterns.push_back(pattern);
    m_aTextBoxes.push_back(box);
    return box;
}

wxTextCtrl* CItemPropDlg::AddEditBox(wxWindow* parent, long style)
{
    auto* box = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               style);
    box->SetMinSize(wxSize(m_nTextWidth, -1));
    // The helpers live as long as the dialog, and being held by unique_ptr they keep their address
    // when the vector grows.
    m_aEdits.push_back(std::make_unique<CQMEdit>());
    m_aEdits.back()->Attach(box);
    return box;
}

void CItemPropDlg::Finish(wxSizer* body)
{
    // Made from the patterns collected so far, so the AddTextBox calls have to come before Finish.
    // It also has to exist before a language switch, whose listeners use m_pTexts without a check.
    m_pTexts = std::make_unique<CItemPropTexts>(m_pScreen, m_nNumber, m_aPatterns);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kItemDlgMargin);
    top->Add(MakeLanguageRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, kItemDlgMargin);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kItemDlgMargin);
    top->Add(MakeButtonRow(), 0, wxALIGN_RIGHT | wxALL, kItemDlgMargin);
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    CHelpTopicBinding::Bind(this, m_strHelpTopic);
    // The handler does not skip the event, so the default OK handling of wxDialog does not run as
    // well, and PressOk alone decides whether the dialog ends.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
    CDialogPlacement::CentreOnOpener(*this);
}

wxSizer* CItemPropDlg::MakeLanguageRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Created just before the combo, so that the label's mnemonic leads to it.
    row->Add(new wxStaticText(this, wxID_ANY, "&Language:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, kItemDlgGap);
    m_pLanguage = new CLanguageCombo(this, m_doc);
    m_pLanguage->SetMinSize(wxSize(kItemLanguageWidth, -1));
    // The list is filled before the listeners are set, so filling cannot store or load texts; the
    // first texts arrive with TransferDataToWindow.
    m_pLanguage->Fill();
    m_pLanguage->SetListeners(
        [this](const CVYXLanguageMap* language) { return StoreTexts(language); },
        [this](const CVYXLanguageMap* language) { LoadTexts(language); });
    row->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* CItemPropDlg::MakeButtonRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    row->Add(ok, 0, wxRIGHT, kItemDlgGap);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, kItemDlgGap);
    row->Add(new wxButton(this, wxID_HELP, "Help"));
    return row;
}

bool CItemPropDlg::PressOk()
{
    if (!TransferDataFromWindow())
        return false;
    // EndModal is valid only while a modal loop runs; otherwise just the return code is set and
    // the window stays open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
    return true;
}

bool CItemPropDlg::TransferDataToWindow()
{
    ShowFields();
    LoadTexts(m_pLanguage->GetSelectedLanguage());
    return true;
}

bool CItemPropDlg::TransferDataFromWindow()
{
    // The fields go first, so when ReadFields refuses a value no text has been stored yet.
    return ReadFields() && StoreTexts(m_pLanguage->GetSelectedLanguage());
}

// Every box is read before anything is stored, so a refused character stores nothing.
bool CItemPropDlg::StoreTexts(const CVYXLanguageMap* language)
{
    std::vector<std::string> texts(m_aTextBoxes.size());
    for (size_t i = 0; i < m_aTextBoxes.size(); ++i) {
        if (!ReadTyped(m_aTextBoxes[i], &texts[i]))
            return false;
    }
    m_pTexts->Store(language, texts);
    return true;
}

// Without an exchange (no screen, or a language the screen lacks) the boxes keep what they hold.
void CItemPropDlg::LoadTexts(const CVYXLanguageMap* language)
{
    const auto texts = m_pTexts->Load(language);
    if (!texts)
        return;
    // The shorter of the two lists ends the loop. ChangeValue sends no text event, so loading is
    // not taken for typing.
    for (size_t i = 0; i < m_aTextBoxes.size() && i < texts->size(); ++i)
        m_aTextBoxes[i]->ChangeValue(AnsiToWx((*texts)[i]));
}

bool CItemPropDlg::ReadTyped(wxTextCtrl* box, std::string* text)
{
    // A refusal travels up as false: from PressOk it keeps the dialog open, and from a language
    // switch it keeps the old language.
    if (WxToAnsiOrRefuse(box->GetValue(), text, this))
        return true;
    box->SetFocus();
    return false;
}

void CItemPropDlg::Refuse(wxWindow* box, const std::string& message)
{
    Notifier().Show("Notice", message);
    box->SetFocus();
    // Only a text box has a text to select, so other controls just get the focus; with the text
    // selected, typing replaces the refused value.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(box))
        edit->SelectAll();
}
