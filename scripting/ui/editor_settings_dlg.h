#pragma once
// "Editor Settings": the script editors' window options, colours, font, line numbers, undo limit
// and hot keys, on a copy of the settings record and of the hot-key table; OK hands both back.
#include "scripting/code_preferences.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxFontPickerCtrl;
class wxListBox;
class wxSpinCtrl;
class wxTextCtrl;

class CEditorSettingsDlg : public wxDialog {
public:
    // commandName: the text of an editor command code (for the hot-key list).
    CEditorSettingsDlg(wxWindow* parent, const wxString& caption, const CCodePreferences& preferences,
                       const CEditorKeyMap& keys, std::function<std::string(uint32_t)> commandName);

    bool TransferDataFromWindow() override;

    const CCodePreferences& GetPreferences() const { return m_Prefs; }
    const CEditorKeyMap& GetKeys() const { return m_Keys; }

    wxSpinCtrl* GetTabSize() const { return m_pTabSize; }
    wxSpinCtrl* GetUndoLimit() const { return m_pUndoLimit; }
    wxCheckBox* GetLineNumbers() const { return m_pLineNumbers; }
    wxChoice* GetCommand() const { return m_pCommand; }
    wxTextCtrl* GetNewKey() const { return m_pNewKey; }
    // Gives the chosen command the key typed into the key box; false without one.
    bool AssignKey(const std::string& keyText);
    // Takes the selected key from the chosen command.
    bool RemoveSelectedKey();
    uint32_t GetSelectedCommand() const;

private:
    wxWindow* CreateOptions(wxWindow* parent);
    wxWindow* CreateKeys(wxWindow* parent);
    void FillKeys();
    void OnColourItem();
    void OnKeyDown(wxKeyEvent& event);

    CCodePreferences m_Prefs;
    CEditorKeyMap m_Keys;
    std::function<std::string(uint32_t)> m_CommandName;
    std::vector<uint32_t> m_aCommands;
    std::string m_strEnteredKey;
    wxCheckBox* m_pColourSyntax = nullptr;
    wxCheckBox* m_pAutoIndent = nullptr;
    wxCheckBox* m_pExpandTabs = nullptr;
    wxCheckBox* m_pLineNumbers = nullptr;
    wxSpinCtrl* m_pTabSize = nullptr;
    wxSpinCtrl* m_pUndoLimit = nullptr;
    wxFontPickerCtrl* m_pFont = nullptr;
    wxChoice* m_pColourItem = nullptr;
    wxColourPickerCtrl* m_pColour = nullptr;
    wxChoice* m_pCommand = nullptr;
    wxListBox* m_pKeys = nullptr;
    wxTextCtrl* m_pNewKey = nullptr;
};
