/*
 * Supplies what the wizard's pages share: helpers that build controls and tie them to members of
 * the answers, and the transfer between the two. A page's constructor calls the Add methods in
 * display order; they keep a current group and a current two-column grid, and record a binding for
 * each stored control. Showing a page copies answers to controls through these bindings. Next
 * stores texts and choices but hands numbers over as text to be checked, while Back stores what it
 * can without refusing.
 */
#include "settings/ui/project_wizard_page.h"

#include "foundation/typed_integer.h"
#include "foundation/ui/ansi_wx_text.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"
#include "foundation/ui/shell_folder_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kGap = 6;
// The intro texts wrap to the page's width less the group's margins.
constexpr int kWrapWidth = CProjectWizardDlg::kPageWidth - 40;

} // namespace

CProjectWizardPage::CProjectWizardPage(CProjectWizardDlg* wizard, int page)
    : wxWizardPage(wizard), m_pWizard(wizard), m_nPage(page)
{
    m_pColumn = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pColumn);
    SetName(CProjectWizardPageTexts::Title(page));
}

CProjectWizardAnswers& CProjectWizardPage::Answers() const { return m_pWizard->GetAnswers(); }

CProjectWizardSheet& CProjectWizardPage::Sheet() const { return m_pWizard->GetSheet(); }

wxWizardPage* CProjectWizardPage::GetPrev() const
{
    // Back goes to the page last visited, not the one before it in a fixed order; an empty history
    // means there is nowhere to go.
    const std::vector<int>& history = Sheet().m_aPageHistory;
    return history.empty() ? nullptr : m_pWizard->FindPage(history.back());
}

wxWizardPage* CProjectWizardPage::GetNext() const
{
    // A page without a successor makes the wizard label its button Finish.
    if (m_nPage == kPageFinished)
        return nullptr;
    // Evaluated on every call, since the answers decide which page follows.
    return m_pWizard->FindPage(m_pWizard->GetNavigator().PeekNext(m_nPage));
}

bool CProjectWizardPage::TransferDataFromWindow()
{
    CProjectWizardAnswers& answers = Answers();
    // All texts are converted before any is stored, so a refusal halfway leaves the answers' texts
    // untouched. The number boxes are left out here; they travel through GetNumberTexts.
    std::vector<std::string> texts;
    for (const STextBinding& text : m_aTexts) {
        std::string value;
        if (!WxToAnsiOrRefuse(text.box->GetValue(), &value, this)) {
            text.box->SetFocus();
            return false;
        }
        texts.push_back(std::move(value));
    }
    // Both lists have the same order and length at this point, as one text was pushed for each
    // binding.
    for (size_t i = 0; i < m_aTexts.size(); ++i)
        answers.*m_aTexts[i].answer = std::move(texts[i]);
    TakeChoices();
    return true;
}

void CProjectWizardPage::TakeChoices()
{
    CProjectWizardAnswers& answers = Answers();
    for (const SFlagBinding& flag : m_aFlags)
        answers.*flag.answer = flag.box->GetValue() ? 1 : 0;
    for (const SRadioBinding& radio : m_aRadios) {
        for (size_t i = 0; i < radio.buttons.size(); ++i) {
            // The position of the set button is the answer; if none is set, the previous answer
            // stays.
            if (radio.buttons[i]->GetValue())
                answers.*radio.answer = static_cast<int32_t>(i);
        }
    }
    // With nothing selected this stores -1, and SetSelection(-1) shows it as no selection again.
    for (const SChoiceBinding& choice : m_aChoices)
        answers.*choice.answer = choice.choice->GetSelection();
}

bool CProjectWizardPage::TransferDataToWindow()
{
    const CProjectWizardAnswers& answers = Answers();
    // ChangeValue, unlike SetValue, raises no text event, so filling the page does not look like
    // typing.
    for (const STextBinding& text : m_aTexts)
        text.box->ChangeValue(AnsiToWx(answers.*text.answer));
    for (const SNumberBinding& number : m_aNumbers)
        number.box->ChangeValue(wxString::Format("%d", answers.*number.answer));
    for (const SFlagBinding& flag : m_aFlags)
        flag.box->SetValue(answers.*flag.answer != 0);
    for (const SRadioBinding& radio : m_aRadios) {
        // An answer outside the buttons' range leaves the group as it is. With three buttons, 0 to
        // 2 are accepted.
        const int32_t chosen = answers.*radio.answer;
        if (chosen >= 0 && chosen < static_cast<int32_t>(radio.buttons.size()))
            radio.buttons[static_cast<size_t>(chosen)]->SetValue(true);
    }
    for (const SChoiceBinding& choice : m_aChoices)
        choice.choice->SetSelection(answers.*choice.answer);
    return true;
}

WizardNumberTexts CProjectWizardPage::GetNumberTexts() const
{
    WizardNumberTexts numbers;
    for (const SNumberBinding& number : m_aNumbers) {
        std::string text;
        WxToAnsi(number.box->GetValue(), &text);
        // Keyed by the field name, so the number boxes of one page need distinct names.
        numbers[number.field] = text;
    }
    return numbers;
}

// Unlike TransferDataFromWindow, this has no way to refuse, so the user can go back from a
// half-filled page.
void CProjectWizardPage::TakeForBack()
{
    CProjectWizardAnswers& answers = Answers();
    for (const STextBinding& text : m_aTexts)
        WxToAnsi(text.box->GetValue(), &(answers.*text.answer));
    for (const SNumberBinding& number : m_aNumbers) {
        std::string text;
        WxToAnsi(number.box->GetValue(), &text);
        // Text that does not parse keeps the earlier answer, which is then what the box shows on
        // the next visit.
        if (std::optional<int32_t> value = ParseTypedInteger(text))
            answers.*number.answer = *value;
    }
    TakeChoices();
}

// Finds the box by the field name given when it was added; false when the page has no text or
// number box of that name.
bool CProjectWizardPage::FocusField(const std::string& field)
{
    for (const STextBinding& text : m_aTexts) {
        if (text.field == field) {
            text.box->SetFocus();
            return true;
        }
    }
    for (const SNumberBinding& number : m_aNumbers) {
        if (number.field == field) {
            number.box->SetFocus();
            // The refused number is selected so that typing replaces it.
            number.box->SelectAll();
            return true;
        }
    }
    return false;
}

wxStaticBox* CProjectWizardPage::AddGroup(const wxString& title, const wxString& intro, int proportion)
{
    m_pGroup = new wxStaticBoxSizer(wxVERTICAL, this, title);
    // Set before AddNote, which asks GroupWindow for its parent. From here on, new controls go
    // into this group.
    m_pGroupBox = m_pGroup->GetStaticBox();
    // Forgets the previous group's grid, so the next labelled row starts a new one here.
    m_pGrid = nullptr;
    m_pColumn->Add(m_pGroup, proportion, wxEXPAND | wxBOTTOM, 8);
    if (!intro.empty())
        AddNote(intro);
    return m_pGroupBox;
}

wxStaticText* CProjectWizardPage::AddNote(const wxString& text, int indent)
{
    auto* note = new wxStaticText(GroupWindow(), wxID_ANY, text);
    // The indent takes room from the line: with a width of 470 the text wraps at 430, and an
    // indent of 20 brings that to 410.
    note->Wrap(kWrapWidth - indent);
    // Closes the grid, so that rows added later appear below the note and not in the grid above
    // it.
    m_pGrid = nullptr;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(indent);
    row->Add(note, 1);
    GroupSizer()->Add(row, 0, wxALL | wxEXPAND, kGap);
    return note;
}

wxWindow* CProjectWizardPage::GroupWindow() const
{
    if (m_pGroupBox)
        return m_pGroupBox;
    // Before the first AddGroup, controls belong to the page itself; GroupSizer falls back to the
    // page's column in the same way, so parent and sizer match.
    return const_cast<CProjectWizardPage*>(this);
}

wxSizer* CProjectWizardPage::GroupSizer() const
{
    if (m_pGroup)
        return m_pGroup;
    return m_pColumn;
}

void CProjectWizardPage::SetGroupTitle(const wxString& title)
{
    if (m_pGroupBox)
        m_pGroupBox->SetLabel(title);
}

wxFlexGridSizer* CProjectWizardPage::Grid()
{
    if (!m_pGrid) {
        // Made on first use and shared by the rows that follow until something sets it to null.
        // Column 0 holds labels and column 1 inputs, which take the spare width.
        m_pGrid = new wxFlexGridSizer(2, kGap, 8);
        m_pGrid->AddGrowableCol(1);
        GroupSizer()->Add(m_pGrid, 0, wxEXPAND | wxALL, kGap);
    }
    return m_pGrid;
}

wxStaticText* CProjectWizardPage::AddLabel(const wxString& label)
{
    m_pLastLabel = new wxStaticText(GroupWindow(), wxID_ANY, label);
    // Fills one cell, so the caller must add exactly one item next, or later rows slip a column.
    Grid()->Add(m_pLastLabel, 0, wxALIGN_CENTER_VERTICAL);
    return m_pLastLabel;
}

wxTextCtrl* CProjectWizardPage::AddText(const wxString& label, std::string A::* answer, const std::string& field,
                                        wxButton* button, long style)
{
    AddLabel(label);
    auto* box = new wxTextCtrl(GroupWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    box->SetName(label);
    if (!button) {
        Grid()->Add(box, 1, wxEXPAND);
    } else {
        // Box and button share a nested row, because the grid has just one cell left for them.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(box, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, kGap);
        Grid()->Add(row, 1, wxEXPAND);
    }
    STextBinding binding{box, answer, field, nullptr};
    // Password boxes are plain boxes: the shared box's menu would offer to copy them.
    if (field.find("Password") == std::string::npos) {
        // Held by pointer, so the attached object keeps its address when the binding is moved or
        // the vector grows.
        binding.edit = std::make_unique<CQMEdit>();
        binding.edit->Attach(box);
    }
    m_aTexts.push_back(std::move(binding));
    return box;
}

wxTextCtrl* CProjectWizardPage::AddWideText(const wxString& label, std::string A::* answer,
                                            const std::string& field, wxButton* button)
{
    // The label sits above a box of full width, which does not fit the two columns, so the grid is
    // closed first.
    m_pGrid = nullptr;
    m_pLastLabel = new wxStaticText(GroupWindow(), wxID_ANY, label);
    GroupSizer()->Add(m_pLastLabel, 0, wxLEFT | wxRIGHT | wxTOP, kGap);
    auto* box = new wxTextCtrl(GroupWindow(), wxID_ANY);
    box->SetName(label);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(box, 1, wxALIGN_CENTER_VERTICAL);
    if (button)
        row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, kGap);
    GroupSizer()->Add(row, 0, wxEXPAND | wxALL, kGap);
    STextBinding binding{box, answer, field, std::make_unique<CQMEdit>()};
    binding.edit->Attach(box);
    m_aTexts.push_back(std::move(binding));
    return box;
}

wxTextCtrl* CProjectWizardPage::AddNumber(const wxString& label, int32_t A::* answer, const std::string& field,
                                          wxWindow* after)
{
    AddLabel(label);
    wxTextCtrl* box = MakeNumber(label, answer, field);
    if (!after) {
        // Added without wxEXPAND, so the box keeps its short width.
        Grid()->Add(box, 0);
    } else {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(after, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, kGap);
        Grid()->Add(row, 0);
    }
    return box;
}

wxTextCtrl* CProjectWizardPage::MakeNumber(const wxString& name, int32_t A::* answer, const std::string& field)
{
    auto* box = new wxTextCtrl(GroupWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxSize(GetCharWidth() * 10, -1));
    box->SetName(name);
    // Registers the box but leaves the placing to the caller, as AddNumber and AddFlagNumber
    // arrange it differently.
    m_aNumbers.push_back({box, answer, field});
    return box;
}

wxCheckBox* CProjectWizardPage::AddFlagNumber(const wxString& label, int32_t A::* flag, wxTextCtrl** box,
                                              int32_t A::* number, const std::string& field)
{
    auto* check = new wxCheckBox(GroupWindow(), wxID_ANY, label);
    // The check box takes the label's cell and the number the input's. They are bound to separate
    // answers, so clearing the flag keeps the number.
    Grid()->Add(check, 0, wxALIGN_CENTER_VERTICAL);
    m_aFlags.push_back({check, flag});
    *box = MakeNumber(label, number, field);
    Grid()->Add(*box, 0);
    return check;
}

void CProjectWizardPage::BrowseForFolder(wxTextCtrl* box)
{
    // Stores the whole page's inputs before the dialog opens, even if it is then cancelled. The
    // folder chosen goes just into the box and reaches the answers when the page is next taken.
    TakeForBack();
    std::string start;
    WxToAnsi(box->GetValue(), &start);
    CShellFolderDialog dialog("Select Folder", start, this);
    if (dialog.DoModal() == CShellFolderDialog::kChosen)
        box->ChangeValue(PathToWx(dialog.GetPath()));
}

wxCheckBox* CProjectWizardPage::AddCheck(const wxString& label, int32_t A::* answer)
{
    auto* box = new wxCheckBox(GroupWindow(), wxID_ANY, label);
    if (m_pGrid) {
        // An empty first cell moves the check box under the inputs and keeps the columns in step.
        m_pGrid->AddSpacer(0);
        m_pGrid->Add(box, 0);
    } else {
        GroupSizer()->Add(box, 0, wxALL, kGap);
    }
    // A null answer leaves the box unbound, so its state is then the caller's business.
    if (answer)
        m_aFlags.push_back({box, answer});
    return box;
}

std::vector<wxRadioButton*> CProjectWizardPage::AddRadios(const std::vector<wxString>& labels, int32_t A::* answer)
{
    m_pGrid = nullptr;
    std::vector<wxRadioButton*> buttons;
    for (size_t i = 0; i < labels.size(); ++i) {
        // wxRB_GROUP on the first button starts a new set, so two calls on one page do not clear
        // each other's choice.
        auto* button = new wxRadioButton(GroupWindow(), wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        GroupSizer()->Add(button, 0, wxLEFT | wxRIGHT | wxTOP, kGap + 10);
        buttons.push_back(button);
    }
    GroupSizer()->AddSpacer(kGap);
    m_aRadios.push_back({buttons, answer});
    return buttons;
}

wxChoice* CProjectWizardPage::AddChoice(const wxString& label, const std::vector<wxString>& items,
                                        int32_t A::* answer)
{
    AddLabel(label);
    auto* choice = new wxChoice(GroupWindow(), wxID_ANY);
    for (const wxString& item : items)
        choice->Append(item);
    choice->SetName(label);
    Grid()->Add(choice, 0, wxEXPAND);
    // The item's position is stored, not its text, so the order of the items is part of the
    // answer's meaning.
    m_aChoices.push_back({choice, answer});
    return choice;
}

wxButton* CProjectWizardPage::MakeButton(const wxString& label, const wxArtID& art, const wxString& tooltip)
{
    // Gets the current group as parent but no sizer; the caller passes it to an Add method, which
    // places it.
    auto* button = new wxButton(GroupWindow(), wxID_ANY, label);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tooltip);
    return button;
}
