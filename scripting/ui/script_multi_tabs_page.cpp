/*
 * Holds one editor panel per event in a notebook and guards the ways off a tab or the page.
 * Changing the tab or the sheet's page, and OK, go through SelectedScriptFails, which can hold
 * them back; Cancel asks the change list instead. m_aPanels runs parallel to m_Events, and
 * StoreScripts relies on that to write each text back. Panels start without an editor and GetPanel
 * makes it, so code that shows a tab calls GetPanel first.
 */
#include "scripting/ui/script_multi_tabs_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "scripting/ui/script_editor_dlg.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <algorithm>
#include <wx/notebook.h>
#include <wx/sizer.h>

CScriptMultiTabsPage::CScriptMultiTabsPage(wxWindow* parent, CDesignDoc& doc, IFrameHelp& help,
                                           IFrameCommands& commands, EventList& events)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Actions"), m_Doc(doc),
      m_Help(help), m_Commands(commands), m_Events(events)
{
    m_pTabs = new wxNotebook(this, wxID_ANY);
    m_pTabs->SetName("Events");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTabs, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CScriptMultiTabsPage::OnTabChanging, this);
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CScriptMultiTabsPage::OnTabChanged, this);
    BuildTabs();

    // Either cast may give null, when the parent is no book or the top window no dialog. The hooks
    // for it are then left out.
    m_pSheetBook = dynamic_cast<wxBookCtrlBase*>(parent);
    m_pSheet = dynamic_cast<wxDialog*>(wxGetTopLevelParent(parent));
    if (m_pSheet) {
        // Handlers bound later run earlier, so these see the button before the sheet's own
        // handling. Only event.Skip() lets the sheet go on and close.
        m_pSheet->Bind(wxEVT_BUTTON, &CScriptMultiTabsPage::OnSheetOk, this, wxID_OK);
        m_pSheet->Bind(wxEVT_BUTTON, &CScriptMultiTabsPage::OnSheetCancel, this, wxID_CANCEL);
        m_pSheet->Bind(wxEVT_INIT_DIALOG, &CScriptMultiTabsPage::OnSheetInit, this);
    }
    if (m_pSheetBook) {
        m_pSheetBook->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CScriptMultiTabsPage::OnSheetPageChanging, this);
        m_pSheetBook->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CScriptMultiTabsPage::OnSheetPageChanged, this);
    }
}

CScriptMultiTabsPage::~CScriptMultiTabsPage()
{
    // The sheet and the book are windows of their own and may send events after this page is gone,
    // so their bindings to it are removed first.
    if (m_pSheet) {
        m_pSheet->Unbind(wxEVT_BUTTON, &CScriptMultiTabsPage::OnSheetOk, this, wxID_OK);
        m_pSheet->Unbind(wxEVT_BUTTON, &CScriptMultiTabsPage::OnSheetCancel, this, wxID_CANCEL);
        m_pSheet->Unbind(wxEVT_INIT_DIALOG, &CScriptMultiTabsPage::OnSheetInit, this);
    }
    if (m_pSheetBook) {
        m_pSheetBook->Unbind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CScriptMultiTabsPage::OnSheetPageChanging, this);
        m_pSheetBook->Unbind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CScriptMultiTabsPage::OnSheetPageChanged, this);
    }
    // The panels still exist here: their windows go after this body.
    StoreScripts();
    // The list was given pointers to the panels, so it is emptied before they are destroyed.
    m_Changes.RemoveAll();
}

void CScriptMultiTabsPage::BuildTabs()
{
    // Emptied before DeleteAllPages, which destroys the panels whose pointers the list was given.
    m_Changes.RemoveAll();
    m_pTabs->DeleteAllPages();
    m_aPanels.clear();
    for (const auto& event : m_Events) {
        auto* panel = new CScriptEditorDlg(m_Doc, m_Help, m_Commands);
        panel->SetEvent(event.get());
        panel->SetScriptText(event->m_strScript);
        // A screen has many events and most tabs are never opened: each tab's editor is made
        // when the tab is first shown.
        panel->CreatePanel(m_pTabs);
        // The list gets the panel as an IScriptEditorText, through which it can ask for the
        // current text; a tab never opened answers with no value.
        m_Changes.Add(event->m_strScript, panel);
        m_pTabs->AddPage(panel, AnsiToWx(event->m_strName));
        m_aPanels.push_back(panel);
    }
    SetTabIndex(m_nTabIndex);
}

void CScriptMultiTabsPage::SetControlList(const CScriptControlList* controls)
{
    for (CScriptEditorDlg* panel : m_aPanels)
        panel->SetControlList(controls);
}

void CScriptMultiTabsPage::SetTabIndex(int index)
{
    // A kept index beyond this screen's events shows the first tab.
    m_nTabIndex = index >= 0 && index < GetPanelCount() ? index : 0;
    // With no events the index has just become 0 and there is no page to select.
    if (GetPanelCount() == 0)
        return;
    // Called for its effect: the tab's editor must exist before the tab is shown.
    GetPanel(m_nTabIndex);
    // ChangeSelection sends no page events, unlike SetSelection, so neither the syntax check nor
    // OnTabChanged runs here.
    m_pTabs->ChangeSelection(static_cast<size_t>(m_nTabIndex));
}

void CScriptMultiTabsPage::SetHelpTopic(const std::string& key)
{
    m_strHelpTopic = key;
    // In any other kind of dialog the key still serves ShowHelp.
    if (auto* sheet = dynamic_cast<CQMResizePropSheet*>(m_pSheet))
        sheet->SetPageHelpTopic(this, key);
}

bool CScriptMultiTabsPage::ShowHelp() const
{
    return CHelpTopicBinding::Show(m_strHelpTopic);
}

CScriptEditorDlg* CScriptMultiTabsPage::GetPanel(int index) const
{
    // Covers the -1 a notebook gives when no tab is selected, so callers may pass GetSelection
    // straight in and test for null.
    if (index < 0 || index >= GetPanelCount())
        return nullptr;
    CScriptEditorDlg* panel = m_aPanels[static_cast<size_t>(index)];
    // Makes the editor on first access, although the method is const. Code that must not create
    // editors, such as StoreScripts, reads m_aPanels directly.
    panel->CreateContents();
    return panel;
}

bool CScriptMultiTabsPage::SelectedScriptFails()
{
    if (!m_Doc.Environment().Preferences().m_bAutoSyntaxCheck)
        return false;
    CScriptEditorDlg* panel = GetPanel(m_pTabs->GetSelection());
    CQMCodeEditorWnd* editor = panel ? panel->GetEditor() : nullptr;
    // SyntaxCheck gives true for a script that passes. Without an editor there is nothing to hold
    // the author back for.
    if (!editor || editor->SyntaxCheck(false))
        return false;
    editor->SetFocus();
    return true;
}

bool CScriptMultiTabsPage::OnKillActive()
{
    return !SelectedScriptFails();
}

bool CScriptMultiTabsPage::OnQueryCancel()
{
    return !m_Changes.ConfirmCancel(m_Doc.Environment().Preferences());
}

void CScriptMultiTabsPage::StoreScripts()
{
    // The smaller count keeps the loop within both lists if events were added or removed since
    // BuildTabs. The pairing still needs their order unchanged.
    const size_t count = std::min(m_Events.size(), m_aPanels.size());
    for (size_t i = 0; i < count; ++i) {
        // A tab never shown has no editor, and its event keeps its script.
        CQMCodeEditorWnd* editor = m_aPanels[i]->GetEditor();
        if (!editor)
            continue;
        CQMEvent& event = *m_Events[i];
        event.m_strScript = m_aPanels[i]->GetScriptText();
        event.m_aBookmarks = editor->GetBookmarks();
    }
}

bool CScriptMultiTabsPage::TransferDataFromWindow()
{
    StoreScripts();
    return wxPanel::TransferDataFromWindow();
}

void CScriptMultiTabsPage::FocusSelectedPanel()
{
    CScriptEditorDlg* panel = GetPanel(m_pTabs->GetSelection());
    if (panel && panel->GetEditor())
        panel->GetEditor()->SetFocus();
}

bool CScriptMultiTabsPage::IsOnTop() const
{
    // Without a book no other page can cover this one.
    return !m_pSheetBook || m_pSheetBook->GetCurrentPage() == this;
}

// The handlers of the tab control do not pass its events on: the sheet's book would take them
// for its own page changes.
void CScriptMultiTabsPage::OnTabChanging(wxBookCtrlEvent& event)
{
    if (SelectedScriptFails()) {
        event.Veto();
        return;
    }
    // In this event GetSelection is the tab about to open, so its editor is made before it shows.
    GetPanel(event.GetSelection());
}

void CScriptMultiTabsPage::OnTabChanged(wxBookCtrlEvent& event)
{
    m_nTabIndex = std::max(0, event.GetSelection());
    // Put off until the notebook has finished the switch, so the focus set here comes last.
    CallAfter([this] { FocusSelectedPanel(); });
}

void CScriptMultiTabsPage::OnSheetOk(wxCommandEvent& event)
{
    // When another page is on top, OK passes unchecked: leaving this page already ran the check.
    if (!IsOnTop() || OnKillActive())
        event.Skip();
}

void CScriptMultiTabsPage::OnSheetCancel(wxCommandEvent& event)
{
    if (OnQueryCancel())
        event.Skip();
}

void CScriptMultiTabsPage::OnSheetPageChanging(wxBookCtrlEvent& event)
{
    // Book events travel up from nested books, so the sender is compared. An old selection of -1
    // means no page is being left, and as a size_t it would be a huge index.
    const bool leaving = event.GetEventObject() == m_pSheetBook && event.GetOldSelection() >= 0 &&
                         m_pSheetBook->GetPage(static_cast<size_t>(event.GetOldSelection())) == this;
    // A veto counts only in an event that is taken, not passed on.
    if (leaving && !OnKillActive()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void CScriptMultiTabsPage::OnSheetInit(wxInitDialogEvent& event)
{
    // Passed on first so that the dialog's own initialisation still runs.
    event.Skip();
    if (IsOnTop())
        CallAfter([this] { FocusSelectedPanel(); });
}

void CScriptMultiTabsPage::OnSheetPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == m_pSheetBook && IsOnTop())
        CallAfter([this] { FocusSelectedPanel(); });
}
