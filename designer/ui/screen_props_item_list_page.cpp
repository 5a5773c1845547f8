#include "designer/ui/screen_props_item_list_page.h"

#include "designer/ui/item_list_ctrl.h"
#include "designer/ui/language_combo.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "foundation/ui/qm_edit.h"
#include "foundation/ui/tab_order.h"
#include "foundation/ui/wx_command_id.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kItemPageGap = 6;
constexpr int kSizeSpinMax = 500;

wxBitmap ItemButtonIcon(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_BUTTON, wxSize(16, 16));
}

int ItemListKeyOf(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return CItemListModel::kKeyInsert;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return CItemListModel::kKeyDelete;
    case WXK_UP:
    case WXK_NUMPAD_UP: return CItemListModel::kKeyUp;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return CItemListModel::kKeyDown;
    default: break;
    }
    const int code = event.GetKeyCode();
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

} // namespace

CScreenPropsItemListPage::CScreenPropsItemListPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase& screen,
                                                   const CItemListKind& kind)
    : wxPanel(parent), m_doc(doc), m_model(doc, &screen, kind), m_Dialog(DialogOf(doc, kind))
{
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(MakeListGroup(), 1, wxEXPAND);
    if (wxSizer* options = MakeOptionsGroup())
        middle->Add(options, 0, wxEXPAND | wxLEFT, kItemPageGap);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeInstructionsGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kItemPageGap);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kItemPageGap);
    top->Add(MakeLanguageRow(), 0, wxALIGN_RIGHT | wxALL, 2 * kItemPageGap);
    SetSizer(top);

    m_pLanguage->GetSelectedLanguage();
    m_values = m_model.Start();
    m_pList->Setup();
    ShowValues(m_values);
    ShowRows({});
    ShowDefaultList();
    UpdateButtons();
}

CScreenPropsItemListPage::~CScreenPropsItemListPage() = default;

wxTextCtrl* CScreenPropsItemListPage::AddEdit(wxWindow* parent, long style)
{
    auto* box = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    m_aEdits.push_back(std::make_unique<CQMEdit>());
    m_aEdits.back()->Attach(box);
    return box;
}

wxSizer* CScreenPropsItemListPage::MakeInstructionsGroup()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Instructions");
    wxWindow* box = group->GetStaticBox();
    const wxSize boxSize(-1, 3 * GetCharHeight());
    group->Add(new wxStaticText(box, wxID_ANY, "&Top:"), 0, wxLEFT | wxRIGHT, kItemPageGap);
    m_pTop = AddEdit(box, wxTE_MULTILINE);
    m_pTop->SetMinSize(boxSize);
    group->Add(m_pTop, 0, wxEXPAND | wxALL, kItemPageGap);
    group->Add(new wxStaticText(box, wxID_ANY, "&Bottom:"), 0, wxLEFT | wxRIGHT, kItemPageGap);
    m_pBottom = AddEdit(box, wxTE_MULTILINE);
    m_pBottom->SetMinSize(boxSize);
    group->Add(m_pBottom, 0, wxEXPAND | wxALL, kItemPageGap);
    return group;
}

wxSizer* CScreenPropsItemListPage::MakeListGroup()
{
    const SItemListKindInfo& info = m_model.Info();
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, info.m_pszGroupCaption);
    wxWindow* box = group->GetStaticBox();
    m_pList = new CItemListCtrl(box, m_model);
    m_pList->SetMinSize(wxSize(320, 8 * GetCharHeight()));
    CTabOrder::GroupLeadsTo(group->GetStaticBox(), m_pList);
    group->Add(m_pList, 1, wxEXPAND | wxALL, kItemPageGap);

    const bool iconsOnly = info.m_eOptions == EItemListOptions::kRadio;
    const struct {
        EButton button;
        const char* label;
        wxArtID icon;
        int command;
    } buttons[] = {
        {kAdd, "&Add", wxART_PLUS, kItemAdd},
        {kRemove, "&Remove", wxART_DELETE, kItemRemove},
        {kEdit, "&Edit", wxART_EDIT, kItemProperties},
        {kMoveUp, "", wxART_GO_UP, kItemMoveUp},
        {kMoveDown, "", wxART_GO_DOWN, kItemMoveDown},
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& each : buttons) {
        const wxString label = iconsOnly ? wxString() : wxString(each.label);
        auto* button = new wxButton(box, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                    label.empty() ? wxBU_EXACTFIT : 0);
        button->SetBitmap(ItemButtonIcon(each.icon));
        button->SetToolTip(info.m_aTooltips[each.button]);
        if (label.empty())
            button->SetName(info.m_aTooltips[each.button]);
        const int command = each.command;
        button->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunCommand(command); });
        row->Add(button, 0, wxRIGHT, each.button == kEdit ? 3 * kItemPageGap : kItemPageGap / 2);
        m_aButtons[each.button] = button;
    }
    group->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, kItemPageGap);

    m_pList->Bind(wxEVT_KEY_DOWN, &CScreenPropsItemListPage::OnKey, this);
    m_pList->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnContextMenu(); });
    Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
    Bind(EVT_OBJECT_LIST_DOUBLE_CLICK, [this](wxCommandEvent&) { RunCommand(kItemProperties); });
    return group;
}

wxTextCtrl* CScreenPropsItemListPage::AddNumber(wxWindow* parent, wxSizer* row, int nMin, int nMax)
{
    auto* box = new wxTextCtrl(parent, wxID_ANY);
    box->SetMinSize(wxSize(5 * GetCharWidth(), -1));
    auto* spin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(nMin, nMax);
    spin->Bind(wxEVT_SPIN, [box](wxSpinEvent& event) { box->ChangeValue(wxString::Format("%d", event.GetPosition())); });
    box->Bind(wxEVT_TEXT, [box, spin](wxCommandEvent& event) {
        long value = 0;
        if (box->GetValue().ToLong(&value) && value >= spin->GetMin() && value <= spin->GetMax())
            spin->SetValue(static_cast<int>(value));
        event.Skip();
    });
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxEXPAND);
    return box;
}

wxSizer* CScreenPropsItemListPage::MakeOptionsGroup()
{
    const EItemListOptions options = m_model.Info().m_eOptions;
    if (options == EItemListOptions::kNone)
        return nullptr;
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, options == EItemListOptions::kRadio ? "Options" : "&Options");
    wxWindow* box = group->GetStaticBox();
    const bool buttonSize = options == EItemListOptions::kButtonSize;
    wxSizer* made = buttonSize ? MakeButtonSizeOptions(box, group) : MakeColumnsOptions(box, group);
    CTabOrder::GroupLeadsTo(group->GetStaticBox(), buttonSize ? m_pHeight : m_pColumns);
    return made;
}

wxSizer* CScreenPropsItemListPage::MakeColumnsOptions(wxWindow* box, wxSizer* group)
{
    group->Add(new wxStaticText(box, wxID_ANY, "&Number of columns:"), 0, wxLEFT | wxRIGHT | wxTOP, kItemPageGap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pColumns = AddNumber(box, row, 1, 4);
    group->Add(row, 0, wxALL, kItemPageGap);
    group->Add(new wxStaticText(box, wxID_ANY, "Distribute:"), 0, wxLEFT | wxRIGHT, kItemPageGap);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_aDistribute[0] = new wxRadioButton(box, wxID_ANY, "&Vertical", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_aDistribute[1] = new wxRadioButton(box, wxID_ANY, "&Horizontal");
    radios->Add(m_aDistribute[0], 0, wxRIGHT, 2 * kItemPageGap);
    radios->Add(m_aDistribute[1]);
    group->Add(radios, 0, wxALL, kItemPageGap);
    if (m_model.Info().m_eOptions != EItemListOptions::kRadio)
        return group;
    group->Add(new wxStaticText(box, wxID_ANY, "&Default selection"), 0, wxLEFT | wxRIGHT | wxTOP, kItemPageGap);
    m_pDefault = new wxChoice(box, wxID_ANY);
    m_pDefault->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { m_model.OnDefaultSelChange(event.GetSelection()); });
    group->Add(m_pDefault, 0, wxEXPAND | wxALL, kItemPageGap);
    group->Add(new wxStaticText(box, wxID_ANY, "Store &result in session variable:"), 0, wxLEFT | wxRIGHT,
               kItemPageGap);
    m_pVariable = AddEdit(box, 0);
    group->Add(m_pVariable, 0, wxEXPAND | wxALL, kItemPageGap);
    return group;
}

wxSizer* CScreenPropsItemListPage::MakeButtonSizeOptions(wxWindow* box, wxSizer* group)
{
    auto* grid = new wxFlexGridSizer(2, kItemPageGap, kItemPageGap);
    grid->Add(new wxStaticText(box, wxID_ANY, "&Height:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* height = new wxBoxSizer(wxHORIZONTAL);
    m_pHeight = AddNumber(box, height, 1, kSizeSpinMax);
    grid->Add(height);
    grid->Add(new wxStaticText(box, wxID_ANY, "&Width"), 0, wxALIGN_CENTER_VERTICAL);
    auto* width = new wxBoxSizer(wxHORIZONTAL);
    m_pWidth = AddNumber(box, width, 1, kSizeSpinMax);
    grid->Add(width);
    group->Add(grid, 0, wxALL, kItemPageGap);
    return group;
}

wxSizer* CScreenPropsItemListPage::MakeLanguageRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Language:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kItemPageGap);
    m_pLanguage = new CLanguageCombo(this, m_doc);
    m_pLanguage->SetMinSize(wxSize(160, -1));
    m_pLanguage->Fill();
    m_pLanguage->SetListeners([this](const CVYXLanguageMap*) { return StoreIn(); },
                              [this](const CVYXLanguageMap*) { LoadControls(); });
    row->Add(m_pLanguage, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

void CScreenPropsItemListPage::OnSetActive()
{
    SelectDocumentLanguage();
    if (m_bActivated) {
        // Back from another page of the sheet, which edits the same screen.
        m_model.RestartHistory();
        LoadControls();
    }
    m_bActivated = true;
}

void CScreenPropsItemListPage::SelectDocumentLanguage()
{
    const CVYXLanguageMap& current = m_doc.Languages().CurrentDesign();
    m_pLanguage->SelectLanguage(current.m_nPrimary, current.m_aSecondary);
    m_pLanguage->GetSelectedLanguage();
}

bool CScreenPropsItemListPage::StoreControls()
{
    return StoreIn();
}

bool CScreenPropsItemListPage::StoreIn()
{
    SItemListPageValues values;
    if (!ReadControls(values))
        return false;
    SItemListRefusal refusal;
    if (!m_model.Store(values, &refusal)) {
        NotifyNotice(refusal.m_strMessage);
        wxTextCtrl* box = refusal.m_eField == SItemListRefusal::kHeight  ? m_pHeight
                          : refusal.m_eField == SItemListRefusal::kWidth ? m_pWidth
                                                                         : m_pColumns;
        if (box) {
            box->SetFocus();
            box->SelectAll();
        }
        return false;
    }
    m_values = values;
    return true;
}

void CScreenPropsItemListPage::LoadControls()
{
    m_values = m_model.Load();
    ShowValues(m_values);
    ShowRows({});
    ShowDefaultList();
    UpdateButtons();
}

void CScreenPropsItemListPage::ShowValues(const SItemListPageValues& values)
{
    m_pTop->ChangeValue(AnsiToWx(values.m_strTop));
    m_pBottom->ChangeValue(AnsiToWx(values.m_strBottom));
    if (m_pColumns) {
        m_pColumns->SetValue(AnsiToWx(values.m_strColumns));
        m_aDistribute[values.m_nDistribute == 1 ? 1 : 0]->SetValue(true);
    }
    if (m_pHeight) {
        m_pHeight->SetValue(AnsiToWx(values.m_strHeight));
        m_pWidth->SetValue(AnsiToWx(values.m_strWidth));
    }
    if (m_pVariable)
        m_pVariable->ChangeValue(AnsiToWx(values.m_strVariable));
}

// Every box is read before any value changes, so a refused character leaves the values whole.
bool CScreenPropsItemListPage::ReadControls(SItemListPageValues& values)
{
    values = m_values;
    const std::pair<wxTextCtrl*, std::string*> boxes[] = {
        {m_pTop, &values.m_strTop},           {m_pBottom, &values.m_strBottom},
        {m_pColumns, &values.m_strColumns},   {m_pHeight, &values.m_strHeight},
        {m_pWidth, &values.m_strWidth},       {m_pVariable, &values.m_strVariable},
    };
    for (const auto& [box, text] : boxes) {
        if (box && !WxToAnsiOrRefuse(box->GetValue(), text, this))
            return false;
    }
    if (m_aDistribute[1])
        values.m_nDistribute = m_aDistribute[1]->GetValue() ? 1 : 0;
    return true;
}

void CScreenPropsItemListPage::ShowInstructions()
{
    m_model.LoadInstructions(m_values);
    m_pTop->ChangeValue(AnsiToWx(m_values.m_strTop));
    m_pBottom->ChangeValue(AnsiToWx(m_values.m_strBottom));
}

void CScreenPropsItemListPage::ShowDefaultList()
{
    if (!m_pDefault)
        return;
    m_pDefault->Clear();
    for (const CRadioDefaultList::SEntry& entry : m_model.GetDefaultList().GetEntries())
        m_pDefault->Append(AnsiToWx(entry.m_strText));
    m_pDefault->SetSelection(m_model.GetDefaultList().GetSelection());
}

void CScreenPropsItemListPage::ShowRows(const std::vector<size_t>& selected)
{
    m_pList->DeselectAll();
    m_pList->RefreshItems();
    for (size_t row : selected)
        m_pList->SelectRow(static_cast<int>(row), false);
}

std::vector<size_t> CScreenPropsItemListPage::SelectedRows() const
{
    return m_pList->GetSelectedRows();
}

void CScreenPropsItemListPage::UpdateButtons()
{
    const SItemListButtonStates states = m_model.GetButtonStates(SelectedRows(), m_pList->GetFocusedRow());
    m_aButtons[kAdd]->Enable(states.m_bAdd);
    m_aButtons[kRemove]->Enable(states.m_bRemove);
    m_aButtons[kEdit]->Enable(states.m_bEdit);
    m_aButtons[kMoveUp]->Enable(states.m_bMoveUp);
    m_aButtons[kMoveDown]->Enable(states.m_bMoveDown);
}

bool CScreenPropsItemListPage::IsCommandEnabled(int command) const
{
    return m_model.IsCommandEnabled(command, SelectedRows(), m_pList->GetFocusedRow());
}

void CScreenPropsItemListPage::RunCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case kItemAdd: OnAdd(); break;
    case kItemProperties: OnEdit(); break;
    case kItemRemove: OnRemove(); break;
    case kItemMoveUp: OnMove(true); break;
    case kItemMoveDown: OnMove(false); break;
    case kItemUndo: OnUndoRedo(true); break;
    case kItemRedo: OnUndoRedo(false); break;
    case kItemCopy: m_model.Copy(SelectedRows()); break;
    case kItemCut:
        if (m_model.Copy(SelectedRows()))
            OnRemove();
        break;
    case kItemPaste: OnPaste(); break;
    case kItemSelectAll: m_pList->SelectAll(); break;
    case kItemDeselectAll: m_pList->DeselectAll(); break;
    default: break;
    }
    UpdateButtons();
}

CItemListModel::ItemEditor CScreenPropsItemListPage::Editor()
{
    return [this](CSerialObject& record, CVYXScreenBase& screen) {
        return m_Dialog && m_Dialog(this, record, screen);
    };
}

// The dialog may choose another language: what the page shows is kept under the language it was
// typed in first, and shown again in the language chosen.
void CScreenPropsItemListPage::OnAdd()
{
    SItemListPageValues values;
    if (!ReadControls(values))
        return;
    m_values = values;
    m_model.StoreInstructions(values);
    const int row = m_model.Add(Editor());
    SelectDocumentLanguage();
    ShowInstructions();
    ShowDefaultList();
    if (row < 0)
        return;
    ShowRows({static_cast<size_t>(row)});
    m_pList->SetFocus();
}

void CScreenPropsItemListPage::OnEdit()
{
    const std::vector<size_t> rows = SelectedRows();
    SItemListPageValues values;
    if (rows.size() != 1 || !ReadControls(values))
        return;
    m_values = values;
    m_model.StoreInstructions(values);
    m_model.Edit(rows.front(), Editor());
    SelectDocumentLanguage();
    ShowInstructions();
    ShowRows(rows);
}

void CScreenPropsItemListPage::OnRemove()
{
    int selection = -1;
    if (m_model.Remove(SelectedRows(), &selection) == 0)
        return;
    ShowRows(selection >= 0 ? std::vector<size_t>{static_cast<size_t>(selection)} : std::vector<size_t>{});
    ShowDefaultList();
    m_pList->SetFocus();
}

void CScreenPropsItemListPage::OnMove(bool bUp)
{
    const std::vector<size_t> rows = SelectedRows();
    const int target = bUp ? m_model.MoveRowUp(rows) : m_model.MoveRowDown(rows);
    if (target < 0)
        return;
    ShowRows({static_cast<size_t>(target)});
    m_pList->SetFocus();
}

void CScreenPropsItemListPage::OnUndoRedo(bool bUndo)
{
    wxBusyCursor wait;
    if (!(bUndo ? m_model.UndoStep() : m_model.RedoStep()))
        return;
    ShowRows({});
    StoreIn();
    ShowDefaultList();
}

void CScreenPropsItemListPage::OnPaste()
{
    wxBusyCursor wait;
    const std::vector<size_t> pasted = m_model.Paste(static_cast<size_t>(m_pList->GetInsertIndex()));
    if (pasted.empty())
        return;
    ShowRows(pasted);
    m_pList->EnsureVisible(static_cast<long>(std::min(pasted.back() + 1, m_model.GetCount() - 1)));
    ShowDefaultList();
}

void CScreenPropsItemListPage::OnKey(wxKeyEvent& event)
{
    const int command = CItemListModel::CommandOfKey(ItemListKeyOf(event), event.ControlDown(), event.AltDown());
    if (command == 0) {
        event.Skip();
        return;
    }
    RunCommand(command);
}

void CScreenPropsItemListPage::OnContextMenu()
{
    wxMenu menu;
    for (const SItemListMenuEntry& entry : CItemListModel::MenuEntries()) {
        if (entry.m_nCommand == 0) {
            menu.AppendSeparator();
            continue;
        }
        menu.Append(WxIdOfCommand(entry.m_nCommand), entry.m_pszCaption)->Enable(IsCommandEnabled(entry.m_nCommand));
    }
    const int chosen = m_pList->GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE)
        RunCommand(CommandOfWxId(chosen));
}
