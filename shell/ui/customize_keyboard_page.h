#pragma once
// The "Keyboard" page of the Customize dialog: pick a category and a command, see its keys,
// press a new key and assign it (taking it from whatever command had it), remove a key, or go
// back to the default keys. Every change reaches the shortcut table at once and onChanged tells
// the frame, which applies and keeps the new set.
#include <functional>
#include <string>
#include <vector>
#include <wx/panel.h>

#include "foundation/shortcut_table.h"

class CMainFrameCommandTable;
class wxButton;
class wxChoice;
class wxKeyEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CCustomizeKeyboardPage : public wxPanel {
public:
    CCustomizeKeyboardPage(wxWindow* parent, const CMainFrameCommandTable& commands,
                           CShortcutTable& shortcuts, std::function<void()> onChanged);

    // What a person does on the page.
    void SelectCategory(int index);
    bool SelectCommand(int command);
    // As if the key were pressed in the new-key box.
    void EnterKey(const std::string& key);
    bool AssignEnteredKey();
    bool RemoveSelectedKey();
    void ResetAll();
    int GetSelectedCommand() const;
    wxListBox* GetKeysList() const { return m_pKeys; }
    wxTextCtrl* GetNewKeyBox() const { return m_pNewKey; }
    const std::string& GetEnteredKey() const { return m_strEnteredKey; }
    wxString GetAssignedToText() const;

private:
    void FillCommands();
    void FillKeys();
    void UpdateButtons();
    void OnKeyDown(wxKeyEvent& event);
    void Changed();

    const CMainFrameCommandTable& m_Commands;
    CShortcutTable& m_Shortcuts;
    std::function<void()> m_OnChanged;
    std::vector<CShortcutCategory> m_aCategories;
    std::vector<int> m_aShownCommands;
    std::string m_strEnteredKey;

    wxChoice* m_pCategory = nullptr;
    wxListBox* m_pCommands = nullptr;
    wxListBox* m_pKeys = nullptr;
    wxTextCtrl* m_pNewKey = nullptr;
    wxStaticText* m_pAssignedTo = nullptr;
    wxStaticText* m_pDescription = nullptr;
    wxButton* m_pAssign = nullptr;
    wxButton* m_pRemove = nullptr;
};
