#include "designer/ui/screen_props_custom.h"

#include "designer/screen_props_custom_model.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/run_custom_control_prop_dlg.h"
#include "designer/ui/screen_editor_wnd.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_custom.h"

#include <memory>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

using PageModel = CScreenPropsCustomModel;

constexpr int kCustomPageGap = 6;
// Menu ids of the Insert commands, which stay within the range menus take.
constexpr int kInsertMenuBase = wxID_HIGHEST + 700;

wxBitmapBundle CustomPageIcon(const wxArtID& art)
{
    return wxArtProvider::GetBitmapBundle(art, wxART_BUTTON, wxSize(16, 16));
}

} // namespace

CScreenPropsCustom::CScreenPropsCustom(wxWindow* parent, CDesignDoc& doc, CVYXScreenCustom& screen)
    : wxPanel(parent), m_doc(doc), m_screen(screen)
{
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    m_screen.GetLanguageSelector().SelectLanguage(current.m_nPrimary, current.m_aSecondary);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Screen");
    m_pEditor = new CScreenEditorWnd(&m_doc, &m_screen, PageModel::kClientWidth, PageModel::kClientHeight);
    m_bUsable = m_pEditor->Create(group->GetStaticBox());
    if (!m_bUsable) {
        // A window that was made goes with its children; one that was not is deleted here.
        if (m_pEditor->GetHandle())
            m_pEditor->Destroy();
        else
            delete m_pEditor;
        m_pEditor = nullptr;
        return;
    }
    m_pEditor->SetName("Screen");
    m_pEditor->SetMinSize(wxSize(FromDIP(420), FromDIP(300)));
    group->Add(m_pEditor, 1, wxEXPAND | wxALL, kCustomPageGap);
    m_pEditor->SetPropertiesDialog([this](wxWindow* parent, CVYXCtrlBase& control, CVYXScreenCustom& screen) {
        return RunCustomControlPropDlg(parent, m_doc, control, screen);
    });
    m_pEditor->SetSelectionChangedHandler([this](CVYXCtrlBase*) { ShowSelection(false); });
    m_pEditor->SetControlsChangedHandler([this](CVYXCtrlBase*) { ShowSelection(true); });
    m_pEditor->SetPropertiesClosedHandler([this] { ShowCurrentLanguage(); });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kCustomPageGap);
    top->Add(MakeButtonRow(), 0, wxEXPAND | wxALL, 2 * kCustomPageGap);
    SetSizer(top);
    FillControlList();
    ShowSelection(false);
}

wxSizer* CScreenPropsCustom::MakeButtonRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pInsert = new wxButton(this, wxID_ANY, "&Insert");
    m_pInsert->SetBitmap(CustomPageIcon(wxART_PLUS));
    m_pInsert->SetToolTip("Add a new item");
    m_pInsert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsert(); });
    row->Add(m_pInsert, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kCustomPageGap);

    m_pControlList = new wxChoice(this, wxID_ANY);
    m_pControlList->SetName("Controls");
    m_pControlList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnControlListChoice(); });
    row->Add(m_pControlList, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kCustomPageGap);

    m_pEdit = new wxBitmapButton(this, wxID_ANY, CustomPageIcon(wxART_EDIT));
    m_pEdit->SetName("Edit");
    m_pEdit->SetToolTip("Edit the selected item");
    m_pEdit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pEditor->EditControlProperties(m_pEditor->GetSelectedControl()); });
    row->Add(m_pEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kCustomPageGap);
    m_pRemove = new wxBitmapButton(this, wxID_ANY, CustomPageIcon(wxART_DELETE));
    m_pRemove->SetName("Remove");
    m_pRemove->SetToolTip("Remove the selected item");
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pEditor->RemoveSelected(); });
    row->Add(m_pRemove, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3 * kCustomPageGap);

    row->Add(new wxStaticText(this, wxID_ANY, "&Language:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kCustomPageGap);
    m_pLanguage = new CLanguageCombo(this, m_doc);
    m_pLanguage->SetName("Language");
    m_pLanguage->SetMinSize(wxSize(FromDIP(150), -1));
    m_pLanguage->Fill();
    // The page keeps no texts of its own: nothing to store before the switch.
    m_pLanguage->SetListeners([](const CVYXLanguageMap*) { return true; },
                              [this](const CVYXLanguageMap*) { m_pEditor->RefreshLanguage(); });
    row->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

void CScreenPropsCustom::OnSetActive()
{
    if (!m_pEditor)
        return;
    ShowCurrentLanguage();
    m_pEditor->RefreshLanguage();
}

bool CScreenPropsCustom::OnKillActive()
{
    m_screen.BuildControlConstants();
    return true;
}

void CScreenPropsCustom::ShowCurrentLanguage()
{
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    m_pLanguage->SelectLanguage(current.m_nPrimary, current.m_aSecondary);
}

void CScreenPropsCustom::FillControlList()
{
    std::vector<std::string> names;
    m_pEditor->GetControlNames(names, 2);
    m_aEntries = PageModel::ListEntries(std::move(names));
    m_pControlList->Clear();
    for (const std::string& entry : m_aEntries)
        m_pControlList->Append(AnsiToWx(entry));
    m_pControlList->SetSelection(0);
}

void CScreenPropsCustom::ShowSelection(bool bRefill)
{
    if (bRefill)
        FillControlList();
    const CVYXCtrlBase* selected = m_pEditor->GetSelectedControl();
    m_pRemove->Enable(PageModel::IsRemoveEnabled(selected != nullptr));
    const std::string name = selected ? selected->GetConstantName() : std::string();
    m_pControlList->SetSelection(static_cast<int>(PageModel::EntryOf(m_aEntries, name)));
}

void CScreenPropsCustom::OnControlListChoice()
{
    const int index = m_pControlList->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    if (index == 0)
        m_pEditor->DeselectAll();
    else
        m_pEditor->SelectControlByName(m_aEntries.at(static_cast<size_t>(index)));
    ShowSelection(false);
}

wxMenu* CScreenPropsCustom::MakeInsertMenu() const
{
    auto* menu = new wxMenu;
    for (const PageModel::SInsertItem& item : PageModel::InsertItems())
        menu->Append(kInsertMenuBase + item.m_nCommand - PageModel::kFirstToolCommand, item.m_pszLabel);
    return menu;
}

void CScreenPropsCustom::OnInsert()
{
    std::unique_ptr<wxMenu> menu(MakeInsertMenu());
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        RunToolCommand(event.GetId() - kInsertMenuBase + PageModel::kFirstToolCommand);
    });
    const wxRect button = m_pInsert->GetRect();
    PopupMenu(menu.get(), wxPoint(button.GetRight(), button.GetTop()));
}

void CScreenPropsCustom::RunToolCommand(int nCommand)
{
    const std::string tool = PageModel::ToolNameOf(nCommand);
    if (tool.empty())
        return;
    m_pEditor->SetTool(tool);
    // The keyboard goes on where the kind is placed: Enter there places it at the cross-hair.
    m_pEditor->SetFocus();
}
