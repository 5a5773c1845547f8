#pragma once
// The "Actions" page of a screen's properties sheet: one tab per event of the screen, each with an
// event script panel. The texts and bookmarks go back into the events when the page goes (or when
// its data is transferred, as a preview does); what becomes of them is the owner's choice, which
// restores the screen unless the sheet ends with OK. With "AutoSyntaxCheck" on, a script that does
// not compile keeps its tab and the page; a Cancel of the sheet asks first when a script changed
// and "ConfirmScriptCancel" is on.
//
// Create it with the sheet's book as parent and add it as the page "Actions"; it hooks the
// sheet's OK and Cancel buttons and the book's page changes itself.
#include "scripting/action_argument_rows.h"
#include "scripting/script_change_list.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CQMEvent;
class CScriptEditorDlg;
class IFrameCommands;
class IFrameHelp;
class wxBookCtrlBase;
class wxBookCtrlEvent;
class wxDialog;
class wxInitDialogEvent;
class wxNotebook;

class CScriptMultiTabsPage : public wxPanel {
public:
    using EventList = std::vector<std::unique_ptr<CQMEvent>>;
    static constexpr const char* kCaption = "Actions";

    // events: the screen's events, which must outlive the page; help and commands: the frame the
    // panels' editors work for.
    CScriptMultiTabsPage(wxWindow* parent, CDesignDoc& doc, IFrameHelp& help, IFrameCommands& commands,
                         EventList& events);
    ~CScriptMultiTabsPage() override;

    // The screen's controls, offered by the panels' action wizards (may be null).
    void SetControlList(const CScriptControlList* controls);
    // The tab shown; kept with the screen by the owner.
    void SetTabIndex(int index);
    int GetTabIndex() const { return m_nTabIndex; }
    // The page's topic for Help and F1.
    void SetHelpTopic(const std::string& key);
    const std::string& GetHelpTopic() const { return m_strHelpTopic; }
    bool ShowHelp() const;

    int GetPanelCount() const { return static_cast<int>(m_aPanels.size()); }
    // The panel of a tab, its editor made if it was not yet.
    CScriptEditorDlg* GetPanel(int index) const;
    wxNotebook* GetTabs() const { return m_pTabs; }

    // False keeps the page on top (a script that fails the syntax check, with AutoSyntaxCheck).
    bool OnKillActive();
    // False refuses the sheet's Cancel (the author answered No).
    bool OnQueryCancel();
    // Every panel's text and bookmarks into its event.
    void StoreScripts();
    bool TransferDataFromWindow() override;
    // The keyboard to the shown tab's editor.
    void FocusSelectedPanel();

private:
    void BuildTabs();
    bool SelectedScriptFails();
    void OnTabChanging(wxBookCtrlEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);
    void OnSheetOk(wxCommandEvent& event);
    void OnSheetCancel(wxCommandEvent& event);
    void OnSheetPageChanging(wxBookCtrlEvent& event);
    void OnSheetPageChanged(wxBookCtrlEvent& event);
    // The sheet opening on this page, or coming to it: the keyboard goes to the shown editor.
    void OnSheetInit(wxInitDialogEvent& event);
    bool IsOnTop() const;

    CDesignDoc& m_Doc;
    IFrameHelp& m_Help;
    IFrameCommands& m_Commands;
    EventList& m_Events;
    int m_nTabIndex = 0;
    std::string m_strHelpTopic;
    CScriptChangeList m_Changes;
    wxNotebook* m_pTabs = nullptr;
    std::vector<CScriptEditorDlg*> m_aPanels;
    wxBookCtrlBase* m_pSheetBook = nullptr;
    wxDialog* m_pSheet = nullptr;
};
