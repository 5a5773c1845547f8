/*
 * Builds the page that edits the project's languages and routes buttons, menu entries and keys to
 * the same handlers. The handlers leave the changes to the editor object, which works on the
 * document's language list and the list control's model, then repaint the list and update the
 * buttons. Menu and key commands go through a table that pairs each command id with the editor's
 * name for it and a handler. Leaving the page is allowed only when the editor finds no problem.
 */
#include "settings/ui/language_manager.h"

#include "foundation/notifier.h"
#include "settings/ui/sheet_page_controls.h"
#include "project/design_doc.h"
#include "settings/ui/project_language_list_ctrl.h"
#include "screens/add_language_offer.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/add_language_dlg.h"
#include "settings/ui/list_page_commands.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>

namespace {

struct SLanguageCommand {
    int m_nCommand;
    CProjectLanguageEditor::ECommand m_eCommand;
    void (CLanguageManager::*m_pRun)();
};

// A command needs its row here both to be enabled and to run. The middle value is what the editor
// is asked about, the last is the method called.
constexpr SLanguageCommand kLanguageCommands[] = {
    {MainFrameCommand::kEditUndo, CProjectLanguageEditor::ECommand::Undo, &CLanguageManager::OnUndo},
    {MainFrameCommand::kEditRedo, CProjectLanguageEditor::ECommand::Redo, &CLanguageManager::OnRedo},
    {MainFrameCommand::kEditSelectAll, CProjectLanguageEditor::ECommand::SelectAll, &CLanguageManager::OnSelectAll},
    {MainFrameCommand::kListAdd, CProjectLanguageEditor::ECommand::Add, &CLanguageManager::OnAdd},
    {MainFrameCommand::kEditDelete, CProjectLanguageEditor::ECommand::Remove, &CLanguageManager::OnRemove},
    {ListPopupMenus::kSetDefault, CProjectLanguageEditor::ECommand::SetDefault, &CLanguageManager::OnSetDefault},
};

// Null for an id without a row: IsCommandEnabled then answers false and RunCommand does nothing.
const SLanguageCommand* FindLanguageCommand(int command)
{
    for (const SLanguageCommand& entry : kLanguageCommands)
        if (entry.m_nCommand == command)
            return &entry;
    return nullptr;
}

} // namespace

CLanguageManager::CLanguageManager(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands)
    : CProjectSheetPage(parent, "LANGUAGES"), m_doc(doc), m_Commands(commands)
{
    m_pList = new CProjectLanguageListCtrl(this);
    // The editor is given the list control's model, so the list must be created first.
    // UpdateButtons asks the editor, so the editor must exist before the constructor's last call.
    m_pEditor =
        std::make_unique<CProjectLanguageEditor>(doc.Languages().List(), m_pList->GetModel());
    m_pList->Setup();
    auto* add = MakeIconButton(this, "&Add", wxART_PLUS, "Add support for a new language");
    m_pRemove = MakeIconButton(this, "&Remove", wxART_MINUS, "Remove selected language");
    m_pSetDefault = MakeIconButton(this, "&Set Default", wxART_TICK_MARK, "Make selected language the default language");
    auto* more = MakeIconButton(this, "&More Languages", wxART_GO_FORWARD, "Get more language modules on the Web");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {add, m_pRemove, m_pSetDefault})
        buttons->Add(button, 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(more);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_pSetDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetDefault(); });
    more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoreLanguages(); });
    // CallAfter puts the update off until the current event has been handled, so the buttons are
    // set from the selection as it stands then.
    Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { CallAfter([this] { UpdateButtons(); }); });
    CListPageCommands::Attach(
        m_pList, ListPopupMenus::kLanguages, m_Commands, [this](int command) { return IsCommandEnabled(command); },
        [this](int command) { RunCommand(command); });
    UpdateButtons();
}

bool CLanguageManager::IsCommandEnabled(int command) const
{
    // The answer depends on the selection at the moment of asking, so it must be asked anew for
    // each key press or menu.
    const SLanguageCommand* entry = FindLanguageCommand(command);
    return entry && m_pEditor->IsEnabled(entry->m_eCommand, m_pList->GetSelectedRows());
}

void CLanguageManager::RunCommand(int command)
{
    if (const SLanguageCommand* entry = FindLanguageCommand(command))
        (this->*entry->m_pRun)();
}

void CLanguageManager::Refill()
{
    m_pList->RefreshItems();
    UpdateButtons();
}

void CLanguageManager::UpdateButtons()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    using C = CProjectLanguageEditor::ECommand;
    m_pRemove->Enable(m_pEditor->IsEnabled(C::Remove, rows));
    m_pSetDefault->Enable(m_pEditor->IsEnabled(C::SetDefault, rows));
}

void CLanguageManager::OnAdd()
{
    const std::vector<CAddLanguageOffer> offers =
        CAddLanguageOffer::Build(m_doc.GetLanguageMapList(), m_doc.Languages().List(), false);
    CAddLanguageDlg dialog(this, CAddLanguageOffer::TextsOf(offers));
    // Leaves the project unchanged on Cancel, and also on OK with no language chosen, when the
    // index is negative.
    if (dialog.ShowModal() != wxID_OK || dialog.GetChosen() < 0)
        return;
    // The chosen number indexes offers, so the texts given to the dialog must stay in the order of
    // offers: choice 2 takes offers[2].
    const size_t row = m_pEditor->Add(*offers[static_cast<size_t>(dialog.GetChosen())].m_pLanguage);
    m_pList->RefreshItems();
    // The old selection is cleared first so that the new language ends up as the only selected
    // row, ready for Set Default.
    DeselectAllListItems(m_pList);
    m_pList->SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pList->EnsureVisible(static_cast<long>(row));
    m_pList->SetFocus();
    UpdateButtons();
}

void CLanguageManager::OnRemove()
{
    const std::vector<size_t> rows = m_pList->GetSelectedRows();
    // Asked here again because the Remove button calls this method directly, without the check the
    // keys and the menu make.
    if (!m_pEditor->CanRemove(rows)) {
        Notifier().Show(CProjectLanguageEditor::kCannotRemoveCaption, CProjectLanguageEditor::kCannotRemoveMessage);
        m_pList->SetFocus();
        return;
    }
    // Remove may put the row to select next here; if it stays -1, no row is selected afterwards.
    int selection = -1;
    // The modified flag and the repaint depend on a count above zero, so a call that removes
    // nothing does not mark the project.
    if (m_pEditor->Remove(rows, &selection) > 0) {
        m_pList->RefreshItems();
        DeselectAllListItems(m_pList);
        if (selection >= 0)
            m_pList->SetItemState(selection, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        UpdateButtons();
        // The sheet's Cancel brings the language back, but the project stays marked.
        m_doc.SetModifiedFlag();
    }
    m_pList->SetFocus();
}

void CLanguageManager::OnSetDefault()
{
    using ESet = CProjectLanguageEditor::ESetDefault;
    // Of the results, only a missing message file is explained to the user; when there is nothing
    // to do the method ends silently, otherwise the list is repainted.
    const ESet result = m_pEditor->SetDefault(m_pList->GetSelectedRows());
    if (result == ESet::NoMessageFile) {
        Notifier().Show("Notice", CProjectLanguageEditor::kNoMessageFileMessage);
        return;
    }
    if (result == ESet::Nothing)
        return;
    Refill();
    m_pList->SetFocus();
}

void CLanguageManager::OnUndo()
{
    // A repaint is needed only when the editor reports that it took a step back.
    if (m_pEditor->Undo())
        Refill();
}

void CLanguageManager::OnRedo()
{
    if (m_pEditor->Redo())
        Refill();
}

void CLanguageManager::OnSelectAll()
{
    m_pList->SelectAll();
    UpdateButtons();
}

void CLanguageManager::OnMoreLanguages()
{
    m_WebPage.Open(kMoreLanguagesAddress, [](int result) {
        // Values above 32 count as success, as with the Windows ShellExecute call: 33 shows
        // nothing, while 2 shows "Error # 2".
        if (result > 32)
            return;
        Notifier().Show("Error Opening Web Page", "Failed to open the Ravolin Languages download\npage on the Web.  "
                                                  "Error # " + std::to_string(result));
    });
}

bool CLanguageManager::OnKillActive()
{
    // An empty text means the page may be left. Otherwise Refuse gets the list and the message,
    // and false keeps the sheet from moving on.
    const std::string problem = m_pEditor->CheckLeave();
    if (problem.empty())
        return true;
    Refuse(m_pList, CProjectLanguageEditor::kValidationCaption, problem);
    return false;
}
