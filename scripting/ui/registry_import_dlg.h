#pragma once
// "Import Registry Key/Values": the five hives as a tree whose branches are read when they open,
// what to import (sub keys, values or both) and whether to recurse. It only chooses: after OK the
// caller reads the hive index, the key path, the mode and the recurse flag. The registry's files
// are read first, on a worker behind "Enumerating Registry...", when they changed since the last
// time; a file that cannot be read is reported and the others still serve.
#include "scripting/registry_key_tree.h"

#include <string>
#include <wx/dialog.h>
#include <wx/treebase.h>

class CRegistryStore;
class wxCheckBox;
class wxRadioButton;
class wxTreeCtrl;
class wxTreeEvent;

class CRegistryImportDlg : public wxDialog {
public:
    CRegistryImportDlg(wxWindow* parent, CRegistryStore& store);

    // Before the dialog runs: 0 sub keys only, 1 values only, 2 sub keys and values.
    void SetImportMode(int mode);
    void SetRecurse(bool recurse);

    // After OK.
    int GetHive() const { return m_nHive; }
    const std::string& GetKeyPath() const { return m_strKeyPath; }
    int GetImportMode() const { return m_nImportMode; }
    bool GetRecurse() const { return m_bRecurse; }

    // Reads the store's files when they changed, behind a progress window over parent, and
    // reports each file that could not be read ("Error").
    static void ReadStore(wxWindow* parent, CRegistryStore& store);

    // The hives as the dialog starts: after the store was read (done once the dialog shows).
    void FillHives();
    // OK as its button does: false (with "Please select a key.") when nothing is selected.
    bool Accept();
    // The item's path from its hive down ("HKEY_CURRENT_USER\Software").
    std::string GetFullPath(const wxTreeItemId& item) const;
    wxTreeCtrl* GetTree() const { return m_pTree; }

private:
    wxTreeItemId AppendKey(const wxTreeItemId& parent, const std::string& name);
    void AddPlaceholder(const wxTreeItemId& item);
    void FillChildren(const wxTreeItemId& item);
    void OnExpanding(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);

    CRegistryStore& m_Store;
    CRegistryKeyTree m_KeyTree;
    wxTreeCtrl* m_pTree = nullptr;
    wxRadioButton* m_apModes[3] = {};
    wxCheckBox* m_pRecurse = nullptr;
    int m_nHive = 0;
    std::string m_strKeyPath;
    int m_nImportMode = 0;
    bool m_bRecurse = false;
};
