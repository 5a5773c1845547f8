#include "shell/ui/customize_commands_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/toolbar_layout.h"
#include "shell/ui/command_art.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxListCtrl* NewList(wxWindow* parent, const wxString& name, wxImageList* pictures)
{
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(220, 240),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    list->SetName(name);
    list->AppendColumn(name, wxLIST_FORMAT_LEFT, 200);
    list->SetImageList(pictures, wxIMAGE_LIST_SMALL);
    return list;
}

int SelectedRow(const wxListCtrl* list)
{
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void SelectRow(wxListCtrl* list, int row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

} // namespace

CCustomizeCommandsPage::CCustomizeCommandsPage(wxWindow* parent, const CMainFrameCommandTable& commands,
                                               CToolbarLayout& layout, std::function<void(size_t)> toolbarChanged)
    : wxPanel(parent, wxID_ANY), m_Commands(commands), m_Layout(layout),
      m_ToolbarChanged(std::move(toolbarChanged)), m_aCategories(CShortcutTable::Categories(commands))
{
    SetName("Commands");
    // The categories are the menus.
    m_aCategories.resize(CMainFrameCommandTable::GetMenuTitles().size());
    wxArrayString categories;
    for (const CShortcutCategory& category : m_aCategories)
        categories.Add(AnsiToWx(category.m_strName));
    m_pCategory = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(120, 240), categories);
    m_pCategory->SetName("Categories");
    auto* pictures = new wxImageList(16, 16, true);
    m_pCommands = NewList(this, "Commands", pictures);
    m_pButtons = NewList(this, "Toolbar buttons", pictures);
    // The two lists share the pictures; the page keeps them.
    m_pCommands->SetImageList(pictures, wxIMAGE_LIST_SMALL);
    wxArrayString toolbars;
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        toolbars.Add(AnsiToWx(toolbar.m_strName));
    m_pToolbar = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, toolbars);
    m_pToolbar->SetName("Toolbar");
    m_pAdd = new wxButton(this, wxID_ANY, "A&dd >");
    m_pRemove = new wxButton(this, wxID_ANY, "&Remove");
    m_pLeft = new wxButton(this, wxID_ANY, "Move &Left");
    m_pRight = new wxButton(this, wxID_ANY, "Move R&ight");
    m_pReset = new wxButton(this, wxID_ANY, "R&eset");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(CTabOrder::LabelFor(m_pCategory, "C&ategories:"));
    left->Add(m_pCategory, 1, wxEXPAND | wxTOP, 4);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(CTabOrder::LabelFor(m_pCommands, "Co&mmands:"));
    middle->Add(m_pCommands, 1, wxEXPAND | wxTOP, 4);
    middle->Add(m_pAdd, 0, wxTOP, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(CTabOrder::LabelFor(m_pToolbar, "&Toolbar:"));
    right->Add(m_pToolbar, 0, wxEXPAND | wxTOP, 4);
    right->Add(CTabOrder::LabelFor(m_pButtons, "B&uttons:"), 0, wxTOP, 8);
    right->Add(m_pButtons, 1, wxEXPAND | wxTOP, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_pRemove, m_pLeft, m_pRight, m_pReset})
        buttons->Add(button, 0, wxRIGHT, 4);
    right->Add(buttons, 0, wxTOP, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND | wxRIGHT, 8);
    columns->Add(middle, 1, wxEXPAND | wxRIGHT, 8);
    columns->Add(right, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND | wxALL, 12);
    SetSizer(sizer);

    m_pCategory->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillCommands(); });
    m_pToolbar->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillButtons(-1); });
    for (wxListCtrl* list : {m_pCommands, m_pButtons}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    m_pCommands->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { AddCommand(); });
    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddCommand(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveButton(); });
    m_pLeft->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveButton(-1); });
    m_pRight->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveButton(1); });
    m_pReset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetToolbar(); });
    // The Toolbars page may have reset toolbars meanwhile.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            FillButtons(GetSelectedButton());
        event.Skip();
    });
    SelectCategory(0);
    SelectToolbar(0);
}

int CCustomizeCommandsPage::PictureOf(int command)
{
    auto found = std::find(m_aPictureIds.begin(), m_aPictureIds.end(), command);
    if (found != m_aPictureIds.end())
        return static_cast<int>(found - m_aPictureIds.begin());
    m_aPictureIds.push_back(command);
    return m_pCommands->GetImageList(wxIMAGE_LIST_SMALL)->Add(CCommandArt::ListBitmap(command));
}

void CCustomizeCommandsPage::SelectCategory(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_aCategories.size())
        return;
    m_pCategory->SetSelection(index);
    FillCommands();
}

void CCustomizeCommandsPage::FillCommands()
{
    m_pCommands->DeleteAllItems();
    const int category = m_pCategory->GetSelection();
    if (category != wxNOT_FOUND) {
        for (int id : m_aCategories[category].m_aCommands) {
            const long row = m_pCommands->InsertItem(m_pCommands->GetItemCount(), CCommandArt::PlainText(m_Commands.Find(id)),
                                                     PictureOf(id));
            m_pCommands->SetItemData(row, id);
        }
    }
    SelectRow(m_pCommands, 0);
    UpdateButtons();
}

bool CCustomizeCommandsPage::SelectCommand(int command)
{
    for (int row = 0; row < m_pCommands->GetItemCount(); ++row) {
        if (static_cast<int>(m_pCommands->GetItemData(row)) == command) {
            SelectRow(m_pCommands, row);
            UpdateButtons();
            return true;
        }
    }
    return false;
}

void CCustomizeCommandsPage::SelectToolbar(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Layout.GetCount())
        return;
    m_pToolbar->SetSelection(index);
    FillButtons(-1);
}

void CCustomizeCommandsPage::FillButtons(int select)
{
    m_pButtons->DeleteAllItems();
    const int toolbar = m_pToolbar->GetSelection();
    if (toolbar != wxNOT_FOUND) {
        for (int id : m_Layout.GetCommands(toolbar)) {
            wxString text = id == 0 ? wxString("Separator")
                            : id == MainFrameCommand::kQuickHelpEdit ? wxString("Quick help")
                                                                    : CCommandArt::PlainText(m_Commands.Find(id));
            m_pButtons->InsertItem(m_pButtons->GetItemCount(), text, id == 0 ? -1 : PictureOf(id));
        }
    }
    SelectRow(m_pButtons, select);
    UpdateButtons();
}

void CCustomizeCommandsPage::SelectButton(int index)
{
    SelectRow(m_pButtons, index);
    UpdateButtons();
}

int CCustomizeCommandsPage::GetSelectedButton() const
{
    return SelectedRow(m_pButtons);
}

int CCustomizeCommandsPage::SelectedCommand() const
{
    const int row = SelectedRow(m_pCommands);
    return row < 0 ? 0 : static_cast<int>(m_pCommands->GetItemData(row));
}

bool CCustomizeCommandsPage::AddCommand()
{
    const int command = SelectedCommand();
    const int toolbar = m_pToolbar->GetSelection();
    if (command == 0 || toolbar == wxNOT_FOUND)
        return false;
    // After the selected button, else at the end.
    const int selected = GetSelectedButton();
    const size_t at = selected < 0 ? m_Layout.GetCommands(toolbar).size() : static_cast<size_t>(selected) + 1;
    if (!m_Layout.Add(toolbar, command, at))
        return false;
    Changed(static_cast<int>(at));
    return true;
}

bool CCustomizeCommandsPage::RemoveButton()
{
    const int toolbar = m_pToolbar->GetSelection();
    const int selected = GetSelectedButton();
    if (toolbar == wxNOT_FOUND || selected < 0 || !m_Layout.Remove(toolbar, selected))
        return false;
    const int count = static_cast<int>(m_Layout.GetCommands(toolbar).size());
    Changed(std::min(selected, count - 1));
    return true;
}

bool CCustomizeCommandsPage::MoveButton(int step)
{
    const int toolbar = m_pToolbar->GetSelection();
    const int selected = GetSelectedButton();
    if (toolbar == wxNOT_FOUND || selected < 0 || !m_Layout.Move(toolbar, selected, step))
        return false;
    Changed(selected + step);
    return true;
}

void CCustomizeCommandsPage::ResetToolbar()
{
    const int toolbar = m_pToolbar->GetSelection();
    if (toolbar == wxNOT_FOUND)
        return;
    m_Layout.Reset(toolbar);
    Changed(-1);
}

void CCustomizeCommandsPage::Changed(int select)
{
    FillButtons(select);
    if (m_ToolbarChanged)
        m_ToolbarChanged(static_cast<size_t>(m_pToolbar->GetSelection()));
}

void CCustomizeCommandsPage::UpdateButtons()
{
    const int toolbar = m_pToolbar->GetSelection();
    const int selected = GetSelectedButton();
    const int count = toolbar == wxNOT_FOUND ? 0 : static_cast<int>(m_Layout.GetCommands(toolbar).size());
    m_pAdd->Enable(SelectedCommand() != 0 && toolbar != wxNOT_FOUND);
    m_pRemove->Enable(selected >= 0);
    m_pLeft->Enable(selected > 0);
    m_pRight->Enable(selected >= 0 && selected + 1 < count);
    m_pReset->Enable(toolbar != wxNOT_FOUND && !m_Layout.IsDefault(toolbar));
}
