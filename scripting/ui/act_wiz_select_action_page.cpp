/*
 * Builds the wizard page on which the user picks a category and then an action, and commits the
 * choice when Next or Finish is pressed. A new category refills the action list, which in turn
 * refreshes the name link, the description and the wizard buttons. Activating the page notes the
 * action's current name, which Commit later passes to the model with the choice. The page works
 * directly on the caller's action and last choice through plain pointers, so both must outlive it.
 */
#include "scripting/ui/act_wiz_select_action_page.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "project/action_template.h"
#include "project/vyx_action.h"
#include "scripting/ui/wizard_image_strip.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Called from the constructor's initialiser list, so it takes the setup as a parameter and uses no
// member of the page.
std::vector<std::string> HiddenCategories(const SActionPageSetup& setup)
{
    if (setup.m_bDialogActions)
        return {};
    return CActionWizardModel::DialogCategories();
}

std::string ToAnsi(const wxString& text)
{
    std::string ansi;
    WxToAnsi(text, &ansi);
    return ansi;
}

} // namespace

CActWizSelectActionPage::CActWizSelectActionPage(wxWindow* parent, CVYXAction* action, const SActionPageSetup& setup)
    : wxPanel(parent), m_pAction(action), m_Setup(setup), m_Model(setup.m_pCatalogue, HiddenCategories(setup))
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, "Step &1 - Choose a category:"), 0, wxBOTTOM, 3);
    m_pCategory = new wxChoice(this, 1046);
    column->Add(m_pCategory, 0, wxEXPAND | wxBOTTOM, 8);
    m_pActions = new wxListBox(this, 1596, wxDefaultPosition, wxSize(-1, 120), 0, nullptr, wxLB_SINGLE);
    column->Add(CTabOrder::LabelFor(m_pActions, "Step &2 - Choose an action:"), 0, wxBOTTOM, 3);
    column->Add(m_pActions, 1, wxEXPAND | wxBOTTOM, 8);
    auto* about = new wxStaticBoxSizer(wxVERTICAL, this, "");
    // wxHyperlinkCtrl expects a label or a URL, so a single blank fills the label while no action
    // is shown.
    m_pName = new wxHyperlinkCtrl(about->GetStaticBox(), 1392, " ", "", wxDefaultPosition, wxDefaultSize,
                                  wxHL_ALIGN_LEFT | wxNO_BORDER);
    m_pName->SetFont(m_pName->GetFont().Bold());
    about->Add(m_pName, 0, wxBOTTOM, 4);
    m_pDescription = new wxStaticText(about->GetStaticBox(), 1391, "", wxDefaultPosition, wxSize(-1, 48));
    about->Add(m_pDescription, 0, wxEXPAND);
    column->Add(about, 0, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new CWizardImageStrip(this, m_Setup.m_strImagePath), 0, wxEXPAND | wxRIGHT, 10);
    row->Add(column, 1, wxEXPAND | wxALL, 8);
    SetSizer(row);

    m_pCategory->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillActions(); });
    m_pActions->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelchangeAction(); });
    m_pActions->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnDblclkAction(); });
    // The handler does not skip the event, which keeps wxWidgets from opening the empty URL in a
    // browser. Trimming the label filters out the blank used when there is no action.
    m_pName->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) {
        if (m_Setup.m_Link && !m_pName->GetLabel().Trim().empty())
            m_Setup.m_Link(ToAnsi(m_pName->GetLabel()));
    });
    // These calls reach all four controls through OnSelchangeAction, so they must follow the
    // creation of the controls.
    FillCategories();
    SelectCurrent();
}

CQMResizePropSheet* CActWizSelectActionPage::GetSheet() const
{
    // Null when the page sits in some other kind of top-level window, so callers have to test it.
    // The const_cast is there because wxGetTopLevelParent takes a non-const window.
    return dynamic_cast<CQMResizePropSheet*>(wxGetTopLevelParent(const_cast<CActWizSelectActionPage*>(this)));
}

void CActWizSelectActionPage::FillCategories()
{
    m_pCategory->Clear();
    for (const std::string& category : m_Model.GetCategories())
        m_pCategory->Append(AnsiToWx(category));
}

void CActWizSelectActionPage::SelectCurrent()
{
    const std::string last = m_Setup.m_pLastChoice ? *m_Setup.m_pLastChoice : std::string();
    // The category has to be selected before FillActions, which reads it to build the list.
    m_pCategory->SetStringSelection(AnsiToWx(m_Model.GetFirstCategory(*m_pAction, last)));
    FillActions();
    std::vector<std::string> actions;
    for (const wxString& entry : m_pActions->GetStrings())
        actions.push_back(ToAnsi(entry));
    // FillActions has already selected the first entry; a non-empty answer here overrides that
    // choice.
    const std::string first = CActionWizardModel::GetFirstAction(*m_pAction, actions);
    if (!first.empty())
        m_pActions->SetStringSelection(AnsiToWx(first));
    // Selecting from code sends no list box event, so the details are refreshed by hand.
    OnSelchangeAction();
}

void CActWizSelectActionPage::FillActions()
{
    if (!m_Setup.m_pCatalogue) {
        Notifier().Show("Ravolin", "Error, template pointer lost.");
        return;
    }
    // With no category selected the list stays as it was.
    if (m_pCategory->GetSelection() == wxNOT_FOUND)
        return;
    m_pActions->Clear();
    for (const std::string& name : m_Model.GetActions(ToAnsi(m_pCategory->GetStringSelection())))
        m_pActions->Append(AnsiToWx(name));
    if (!m_pActions->IsEmpty())
        m_pActions->SetSelection(0);
    // Runs for an empty list too, so that the details of the former category do not stay on show.
    OnSelchangeAction();
}

void CActWizSelectActionPage::WrapDescription()
{
    // Wrap puts line breaks into the label itself, so each pass starts again from the unbroken
    // text. The lower limit of 100 serves a box that has no real width yet: a width of 60 wraps at
    // 100, one of 400 at 384.
    m_pDescription->SetLabel(m_strDescription);
    m_pDescription->Wrap(std::max(100, m_pDescription->GetParent()->GetClientSize().x - 16));
}

std::string CActWizSelectActionPage::GetSelectedAction() const
{
    return m_pActions->GetSelection() == wxNOT_FOUND ? std::string() : ToAnsi(m_pActions->GetStringSelection());
}

void CActWizSelectActionPage::OnSelchangeAction()
{
    const CActionTemplate* definition = m_Model.Find(GetSelectedAction());
    m_pName->SetLabel(definition ? AnsiToWx(definition->m_strName) : wxString(" "));
    m_strDescription = definition ? AnsiToWx(definition->m_strDescription) : wxString();
    WrapDescription();
    Layout();
    // A page being activated is not laid out yet: the text wraps again at the width it gets.
    CallAfter([this] { WrapDescription(); });
    CQMResizePropSheet* sheet = GetSheet();
    // Outside a wizard, or with no action found, the buttons are left alone.
    if (!definition || !sheet || !sheet->IsWizard())
        return;
    const bool finishOnly = CActionWizardModel::GetButtons(*definition) == CActionWizardModel::EButtons::kFinishOnly;
    sheet->SetWizardButtons(finishOnly ? CWizardSequence::kFinish : CWizardSequence::kNext);
}

void CActWizSelectActionPage::OnSetActive()
{
    // Taken at each activation, so on coming back to the page an action committed earlier is the
    // new starting point.
    m_strNameAtActivation = m_pAction->m_strName;
    if (CQMResizePropSheet* sheet = GetSheet())
        sheet->SetWizardButtons(CWizardSequence::kNext);
    SelectCurrent();
}

bool CActWizSelectActionPage::Commit()
{
    // Gives the model a string to work on when the setup has no place for the last choice; it is
    // then simply dropped.
    std::string scratch;
    std::string& last = m_Setup.m_pLastChoice ? *m_Setup.m_pLastChoice : scratch;
    CActionWizardModel::SRefusal refusal;
    if (m_Model.Commit(GetSelectedAction(), ToAnsi(m_pCategory->GetStringSelection()), m_strNameAtActivation,
                       *m_pAction, last, refusal))
        return true;
    // The model supplies caption and text of a refusal, and the false result is handed on by
    // OnWizardNext and OnWizardFinish.
    Notifier().Show(refusal.m_strCaption, refusal.m_strMessage);
    return false;
}

bool CActWizSelectActionPage::OnWizardNext()
{
    return Commit();
}

bool CActWizSelectActionPage::OnWizardFinish()
{
    return Commit();
}

void CActWizSelectActionPage::OnDblclkAction()
{
    CQMResizePropSheet* sheet = GetSheet();
    if (!sheet)
        return;
    switch (CActionWizardModel::GetDoubleClick(m_Model.Find(GetSelectedAction()))) {
    case CActionWizardModel::EDoubleClick::kFinish:
        // The buttons are switched to Finish before the press, so that it does not depend on what
        // an earlier selection left showing.
        sheet->SetWizardButtons(CWizardSequence::kFinish);
        sheet->PressWizardButton(CQMResizePropSheet::kWizardFinish);
        break;
    case CActionWizardModel::EDoubleClick::kNext: sheet->PressWizardButton(wxID_FORWARD); break;
    case CActionWizardModel::EDoubleClick::kNothing: break;
    }
}

void CActWizSelectActionPage::OnHelp()
{
    const std::string selected = GetSelectedAction();
    // Uses the same callback as the name link, but takes the name from the list, and does nothing
    // without a selection.
    if (m_Setup.m_Link && !selected.empty())
        m_Setup.m_Link(selected);
}
