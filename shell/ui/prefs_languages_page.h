#pragma once
// Preferences > "Languages": the languages that new projects start with, one marked as the
// default. The list edits the page's own copies of the installed languages that the preferences
// name, with undo and redo; Add offers every installed language. The list belongs to the
// preferences, so editing it leaves the open project alone.
//
// The page puts its list back into the preferences it edits when it is made, so that names of
// languages not installed drop out on OK even when the page was never shown, and again on OK.
#include "screens/vyx_language_map.h"
#include "shell/ui/sa_prefs_sub_dlg.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/menu.h>

class CLanguageListCtrl;
class CLanguageMapList;
class wxDialog;

class CPrefsLanguagesPage : public CSAPrefsSubDlg {
public:
    enum : int { kAdd = wxID_HIGHEST + 600, kRemove, kSetDefault, kUndo, kRedo, kSelectAll, kDeselectAll };

    CPrefsLanguagesPage(CPreferences& prefs, const CLanguageMapList& installed);

    bool TransferDataFromWindow() override;

    void RunCommand(int command);
    bool IsCommandEnabled(int command) const;
    std::unique_ptr<wxMenu> CreateContextMenu() const;
    // The command that the key runs in the list; 0 for none.
    static int CommandOfKey(int keyCode, int modifiers);

    CLanguageListCtrl* GetList() const { return m_pList; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetSetDefaultButton() const { return m_pSetDefault; }

    // Set by tests: runs the "Add New Language" dialog in place of ShowModal.
    std::function<int(wxDialog& dialog)> m_runDialog;

protected:
    void CreateControls() override;

private:
    void Add();
    void Remove();
    void SetDefault();
    void Restore(bool undo);
    void UpdateButtons();
    void Checkpoint();
    bool SelectedIsNotDefault() const;
    void OnListKey(wxKeyEvent& event);
    // The list's names, in its order, and its default into the preferences.
    void StoreLanguages();

    const CLanguageMapList& m_Installed;
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aLanguages;
    CLanguageListCtrl* m_pList = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pSetDefault = nullptr;
};
