/*
 * Shows the shortcut keys of a chosen command and lets the user press a new one to assign, or
 * remove and reset keys. Choices run downwards: the category fills the commands, the command fills
 * its keys and description, and the keys end in UpdateButtons. Edits go straight to the shared
 * shortcut table, then the keys are read back from it and the owner's callback is run.
 */
#include "shell/ui/customize_keyboard_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/tab_order.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/command_art.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The command and shortcut tables are kept by reference and must outlive the page. The last step
// chooses the first category, which fills the other controls, so it has to come after they are all
// made.
CCustomizeKeyboardPage::CCustomizeKeyboardPage(wxWindow* parent, const CMainFrameCommandTable& commands,
                                               CShortcutTable& shortcuts, std::function<void()> onChanged)
    : wxPanel(parent, wxID_ANY), m_Commands(commands), m_Shortcuts(shortcuts),
      m_OnChanged(std::move(onChanged)), m_aCategories(CShortcutTable::Categories(commands))
{
    SetName("Keyboard");
    wxArrayString names;
    for (const CShortcutCategory& category : m_aCategories)
        names.Add(AnsiToWx(category.m_strName));
    m_pCategory = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
    m_pCategory->SetName("Category");
    m_pCommands = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 200));
    m_pCommands->SetName("Commands");
    m_pKeys = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(160, 90));
    m_pKeys->SetName("Current keys");
    m_pNewKey = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(160, -1));
    m_pNewKey->SetName("Press new shortcut key");
    m_pAssignedTo = new wxStaticText(this, wxID_ANY, "");
    m_pDescription = new wxStaticText(this, wxID_ANY, "");
    m_pAssign = new wxButton(this, wxID_ANY, "&Assign");
    m_pRemove = new wxButton(this, wxID_ANY, "&Remove");
    auto* reset = new wxButton(this, wxID_ANY, "Reset A&ll");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(CTabOrder::LabelFor(m_pCategory, "&Category:"));
    left->Add(m_pCategory, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(CTabOrder::LabelFor(m_pCommands, "C&ommands:"));
    left->Add(m_pCommands, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(CTabOrder::LabelFor(m_pKeys, "Current &keys:"));
    right->Add(m_pKeys, 0, wxEXPAND);
    right->Add(m_pRemove, 0, wxTOP | wxBOTTOM, 4);
    right->Add(CTabOrder::LabelFor(m_pNewKey, "&Press new shortcut key:"), 0, wxTOP, 4);
    right->Add(m_pNewKey, 0, wxEXPAND);
    right->Add(m_pAssignedTo, 0, wxEXPAND | wxTOP, 4);
    right->Add(m_pAssign, 0, wxTOP, 4);
    right->AddStretchSpacer();
    right->Add(reset, 0, wxTOP, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 12);
    columns->Add(right, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND | wxALL, 12);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Description:"), 0, wxLEFT | wxRIGHT, 12);
    sizer->Add(m_pDescription, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(sizer);

    m_pCategory->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillCommands(); });
    m_pCommands->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillKeys(); });
    m_pKeys->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    // Keys are caught at key down, before the text box or the character event can make text of
    // them.
    m_pNewKey->Bind(wxEVT_KEY_DOWN, &CCustomizeKeyboardPage::OnKeyDown, this);
    CBookPageKeys::LeaveToWindow(m_pNewKey);
    m_pNewKey->Bind(wxEVT_CHAR, [](wxKeyEvent&) {}); // the box shows keys, never types them
    m_pAssign->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AssignEnteredKey(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedKey(); });
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetAll(); });
    SelectCategory(0);
}

// Setting the selection from code sends no event, so the commands are filled directly. The index
// must be a place in m_aCategories, as FillCommands uses it unchecked.
void CCustomizeKeyboardPage::SelectCategory(int index)
{
    m_pCategory->SetSelection(index);
    FillCommands();
}

// Finds only commands of the category now shown; for others it returns false and leaves the
// selection alone.
bool CCustomizeKeyboardPage::SelectCommand(int command)
{
    for (size_t i = 0; i < m_aShownCommands.size(); ++i) {
        if (m_aShownCommands[i] == command) {
            m_pCommands->SetSelection(static_cast<int>(i));
            FillKeys();
            return true;
        }
    }
    return false;
}

// Row n of the list is m_aShownCommands[n], so the list must stay unsorted and both must be filled
// together. 0 means that no command is selected.
int CCustomizeKeyboardPage::GetSelectedCommand() const
{
    const int selection = m_pCommands->GetSelection();
    return selection == wxNOT_FOUND ? 0 : m_aShownCommands[selection];
}

wxString CCustomizeKeyboardPage::GetAssignedToText() const
{
    return m_pAssignedTo->GetLabel();
}

// Empties the list and its ids together and selects the first command, if there is one. FillKeys
// runs even for an empty category, to clear what the last command left.
void CCustomizeKeyboardPage::FillCommands()
{
    m_pCommands->Clear();
    m_aShownCommands.clear();
    const int category = m_pCategory->GetSelection();
    if (category != wxNOT_FOUND) {
        for (int id : m_aCategories[category].m_aCommands) {
            m_aShownCommands.push_back(id);
            m_pCommands->Append(CCommandArt::PlainText(m_Commands.Find(id)));
        }
    }
    if (!m_aShownCommands.empty())
        m_pCommands->SetSelection(0);
    FillKeys();
}

// Reads the keys from the table each time, so it also serves as the refresh after an edit.
// Clearing the list drops its selection, which leaves Remove disabled until a key is chosen.
void CCustomizeKeyboardPage::FillKeys()
{
    m_pKeys->Clear();
    const int command = GetSelectedCommand();
    for (const std::string& key : m_Shortcuts.KeysOf(command))
        m_pKeys->Append(wxString::FromUTF8(key));
    const CMainFrameCommand* found = m_Commands.Find(command);
    m_pDescription->SetLabel(found ? AnsiToWx(found->m_strHelp) : wxString());
    UpdateButtons();
}

// Assign needs both a command and an entered key. The line below the box names the command that
// holds the entered key now, so the user sees a clash before assigning.
void CCustomizeKeyboardPage::UpdateButtons()
{
    m_pRemove->Enable(m_pKeys->GetSelection() != wxNOT_FOUND);
    m_pAssign->Enable(GetSelectedCommand() != 0 && !m_strEnteredKey.empty());
    wxString assigned;
    if (!m_strEnteredKey.empty()) {
        const int owner = m_Shortcuts.CommandOf(m_strEnteredKey);
        assigned = owner ? "Assigned to: " + CCommandArt::PlainText(m_Commands.Find(owner)) : wxString("Unassigned");
    }
    m_pAssignedTo->SetLabel(assigned);
}

// Puts the key in its canonical form, so that the box and the lookup in the table use the same
// text. An empty key clears the entry.
void CCustomizeKeyboardPage::EnterKey(const std::string& key)
{
    m_strEnteredKey = CanonicalKeyText(key);
    m_pNewKey->ChangeValue(wxString::FromUTF8(m_strEnteredKey));
    UpdateButtons();
}

void CCustomizeKeyboardPage::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Only a plain Tab leaves the box; Tab with a modifier goes on to be read as a key stroke.
    if (code == WXK_TAB && !event.HasAnyModifiers()) {
        event.Skip(); // Tab moves on, as everywhere
        return;
    }
    if (CBookPageKeys::IsDropKey(event)) {
        EnterKey("");
        return;
    }
    const std::string key = KeyStrokeText(event);
    // A stroke with no text of its own leaves the key entered before in place.
    if (!key.empty())
        EnterKey(key);
}

// Relies on Assign to refuse what it can't take. The entered key stays in the box, and FillKeys
// looks up its owner again through UpdateButtons.
bool CCustomizeKeyboardPage::AssignEnteredKey()
{
    const int command = GetSelectedCommand();
    if (!m_Shortcuts.Assign(command, m_strEnteredKey))
        return false;
    FillKeys();
    Changed();
    return true;
}

bool CCustomizeKeyboardPage::RemoveSelectedKey()
{
    const int selection = m_pKeys->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    // The row's text is what identifies the key to the table, so rows must show keys just as
    // KeysOf gives them. It is copied before FillKeys clears the list.
    const std::string key = m_pKeys->GetString(selection).ToStdString();
    if (!m_Shortcuts.Remove(GetSelectedCommand(), key))
        return false;
    FillKeys();
    Changed();
    return true;
}

// Resets the whole table, not just the selected command, and then shows that command's keys again.
void CCustomizeKeyboardPage::ResetAll()
{
    m_Shortcuts.ResetToDefaults();
    FillKeys();
    Changed();
}

// Called after the page has been refreshed, and only for a change the table accepted or a reset.
// The callback may be empty.
void CCustomizeKeyboardPage::Changed()
{
    if (m_OnChanged)
        m_OnChanged();
}
