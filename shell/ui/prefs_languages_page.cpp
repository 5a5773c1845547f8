/*
 * Edits a private list of language copies and writes its names and default into the preferences.
 * Buttons, keys and the context menu all end in RunCommand, which checks IsCommandEnabled, runs
 * the command and refreshes the buttons. The list's model is bound to m_aLanguages, so the
 * commands work on the same objects that StoreLanguages later reads. Each completed change is
 * followed by a checkpoint, which is what undo and redo move between.
 */
#include "shell/ui/prefs_languages_page.h"

#include "foundation/notifier.h"
#include "foundation/ui/tab_order.h"
#include "screens/vyx_language_map.h"
#include "screens/add_language_offer.h"
#include "foundation/preferences.h"
#include "foundation/ui/add_language_dlg.h"
#include "screens/language_map_list.h"
#include "shell/ui/language_list_ctrl.h"

#include <algorithm>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The id matters: CreateControls binds the button events on the page by id, not on the button.
wxButton* LanguageButton(wxWindow* parent, int id, const wxString& label, const wxArtID& art,
                         const wxString& tip)
{
    auto* button = new wxButton(parent, id, label);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

// Gives null for a null record as well as for one of another type, so a missing selection can be
// passed straight in.
CVYXLanguageMap* LanguageOf(CSerialObject* record)
{
    return dynamic_cast<CVYXLanguageMap*>(record);
}

} // namespace

// The list takes the order of the installed languages, not that of the preferences: with English,
// French and German installed and the names German, English, it becomes English, German.
CPrefsLanguagesPage::CPrefsLanguagesPage(CPreferences& prefs, const CLanguageMapList& installed)
    : CSAPrefsSubDlg(prefs, "PREFERENCES_LANGUAGES"), m_Installed(installed)
{
    const std::vector<std::string>& names = prefs.m_defaultLanguages;
    for (const auto& language : installed.GetLanguages()) {
        if (std::find(names.begin(), names.end(), language->m_strName) == names.end())
            continue;
        auto copy = std::make_unique<CVYXLanguageMap>();
        CVYXLanguageMap::CopyLanguage(language.get(), copy.get());
        // The default mark is worked out from the preferences for each copy, whatever mark the
        // installed language carries.
        copy->m_bDefault = language->m_strName == prefs.m_strDefaultLang ? 1 : 0;
        m_aLanguages.push_back(std::move(copy));
    }
    // This must follow the loop, because names refers to the same vector that StoreLanguages
    // clears.
    StoreLanguages();
}

// The base class goes first, and if it refuses, the languages in the preferences stay as they are.
bool CPrefsLanguagesPage::TransferDataFromWindow()
{
    if (!CSAPrefsSubDlg::TransferDataFromWindow())
        return false;
    StoreLanguages();
    return true;
}

// Reads m_aLanguages and no control, so it also works in the constructor, before the list control
// exists. If no entry is marked, m_strDefaultLang keeps its earlier value.
void CPrefsLanguagesPage::StoreLanguages()
{
    m_Prefs.m_defaultLanguages.clear();
    for (const auto& language : m_aLanguages) {
        m_Prefs.m_defaultLanguages.push_back(language->m_strName);
        if (language->m_bDefault)
            m_Prefs.m_strDefaultLang = language->m_strName;
    }
}

void CPrefsLanguagesPage::CreateControls()
{
    m_pList = new CLanguageListCtrl(this);
    m_pList->SetName("Default Languages");
    m_pList->m_strColumnNames = {"Language", "Default"};
    m_pList->m_aColumnWidths = {78, 78};
    m_pList->m_strProfileSection = "LangMgr";
    m_pList->GetModel().Bind(m_aLanguages);
    m_pList->Setup();
    // Setting up the list must not be undoable, so both histories are emptied and the filled list
    // is saved as the state that undo can go back to.
    m_pList->GetModel().ClearUndo();
    m_pList->GetModel().ClearRedo();
    m_pList->GetModel().SaveCheckpoint();

    auto* add = LanguageButton(this, kAdd, "&Add", wxART_PLUS, "Add support for a new language");
    m_pRemove = LanguageButton(this, kRemove, "&Remove", wxART_DELETE, "Remove selected language");
    m_pSetDefault = LanguageButton(this, kSetDefault, "&Set Default", wxART_TICK_MARK,
                                   "Make selected language the default language");
    for (int id : {int(kAdd), int(kRemove), int(kSetDefault)})
        Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunCommand(id); }, id);
    Bind(EVT_LANGUAGE_LIST_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
    // Key events do not travel up to parent windows, so the handler is bound to the list's inner
    // windows, which receive the keys.
    for (wxWindow* inner : m_pList->GetChildren())
        inner->Bind(wxEVT_KEY_DOWN, &CPrefsLanguagesPage::OnListKey, this);
    m_pList->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        // PopupMenu returns only once the menu is closed, so the local pointer keeps the menu
        // alive while its command runs.
        std::unique_ptr<wxMenu> menu = CreateContextMenu();
        menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); });
        PopupMenu(menu.get());
    });

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(add, 0, wxRIGHT, 6);
    buttons->Add(m_pRemove, 0, wxRIGHT, 6);
    buttons->Add(m_pSetDefault);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CTabOrder::LabelFor(m_pList, "Default &Languages to add to new projects:"), 0, wxBOTTOM, 4);
    sizer->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 8);
    sizer->Add(buttons);
    SetSizer(sizer);
    // Nothing may be selected yet, so the buttons get their proper state here and not only on the
    // first selection event.
    UpdateButtons();
}

// Modifiers must match exactly: Ctrl+Z gives kUndo, but Ctrl+Shift+Z gives 0, as does
// Shift+Delete. Key-down events report letters in upper case, so 'D' also covers an unshifted d.
int CPrefsLanguagesPage::CommandOfKey(int keyCode, int modifiers)
{
    if (modifiers == wxMOD_NONE) {
        if (keyCode == WXK_INSERT)
            return kAdd;
        if (keyCode == WXK_DELETE)
            return kRemove;
        return 0;
    }
    if (modifiers != wxMOD_CONTROL)
        return 0;
    switch (keyCode) {
    case 'D': return kSetDefault;
    case 'Z': return kUndo;
    case 'Y': return kRedo;
    case 'A': return kSelectAll;
    case 'U': return kDeselectAll;
    default: return 0;
    }
}

void CPrefsLanguagesPage::OnListKey(wxKeyEvent& event)
{
    const int command = CommandOfKey(event.GetKeyCode(), event.GetModifiers());
    if (command == 0) {
        // Skipping passes keys without a command, such as the arrows, on to the list. A key that
        // has a command is consumed even when that command is disabled.
        event.Skip();
        return;
    }
    RunCommand(command);
}

bool CPrefsLanguagesPage::SelectedIsNotDefault() const
{
    const CVYXLanguageMap* language = LanguageOf(m_pList->GetSelectedObject());
    return language && !language->m_bDefault;
}

bool CPrefsLanguagesPage::IsCommandEnabled(int command) const
{
    const size_t selected = m_pList->GetSelectedRows().size();
    switch (command) {
    case kAdd: return true;
    case kRemove: return selected > 0;
    case kSetDefault: return SelectedIsNotDefault();
    // The checkpoint from CreateControls is the starting state and has nothing before it, so undo
    // needs a second one, saved after a change.
    case kUndo: return m_pList->GetModel().GetUndoCount() >= 2;
    case kRedo: return m_pList->GetModel().GetRedoCount() >= 1;
    // In an empty list this compares 0 < 0, so there is nothing to select.
    case kSelectAll: return selected < m_pList->GetModel().GetCount();
    case kDeselectAll: return selected > 0;
    default: return false;
    }
}

// The check here is also the guard for the methods below: SetDefault, for one, relies on there
// being a selected language.
void CPrefsLanguagesPage::RunCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case kAdd: Add(); break;
    case kRemove: Remove(); break;
    case kSetDefault: SetDefault(); break;
    case kUndo: Restore(true); break;
    case kRedo: Restore(false); break;
    case kSelectAll: m_pList->SelectAll(); break;
    case kDeselectAll: m_pList->DeselectAll(); break;
    default: break;
    }
    UpdateButtons();
}

std::unique_ptr<wxMenu> CPrefsLanguagesPage::CreateContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kAdd, "&Add...");
    menu->Append(kSetDefault, "Se&t Default");
    const CVYXLanguageMap* language = LanguageOf(m_pList->GetSelectedObject());
    // SelectedIsNotDefault comes first because it is false when no language is selected; only then
    // may language be dereferenced.
    menu->Enable(kSetDefault, SelectedIsNotDefault() && !language->m_strMsgFile.empty());
    return menu;
}

void CPrefsLanguagesPage::Checkpoint()
{
    m_pList->GetModel().SaveCheckpoint();
}

void CPrefsLanguagesPage::Add()
{
    const std::vector<CAddLanguageOffer> offers = CAddLanguageOffer::Build(m_Installed, m_aLanguages, true);
    CAddLanguageDlg dialog(this, CAddLanguageOffer::TextsOf(offers));
    const int result = m_runDialog ? m_runDialog(dialog) : dialog.ShowModal();
    // A cancelled dialog or a negative choice leaves the list alone and saves no checkpoint, so
    // undo gains no empty step.
    if (result != wxID_OK || dialog.GetChosen() < 0)
        return;
    // The texts were made from offers, so the chosen position is used as an index into that same
    // vector.
    const CVYXLanguageMap* chosen = offers[static_cast<size_t>(dialog.GetChosen())].m_pLanguage;
    std::vector<std::unique_ptr<CVYXLanguageMap>>& list = m_aLanguages;
    // Names identify languages in the preferences, so a second entry with the same name is not
    // added.
    if (std::any_of(list.begin(), list.end(), [chosen](const auto& l) { return l->m_strName == chosen->m_strName; }))
        return;
    auto copy = std::make_unique<CVYXLanguageMap>();
    CVYXLanguageMap::CopyLanguage(chosen, copy.get());
    list.push_back(std::move(copy));
    // The new entry is the last one: adding to three languages makes four, and the row is 3.
    const long row = static_cast<long>(list.size() - 1);
    m_pList->InsertObjectItem(list.back().get(), static_cast<int>(row));
    m_pList->DeselectAll();
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pList->EnsureVisible(row);
    m_pList->SetFocus();
    Checkpoint();
}

void CPrefsLanguagesPage::Remove()
{
    // The whole selection is checked before anything goes. If it holds the default and two others,
    // none of the three is removed.
    for (size_t row : m_pList->GetSelectedRows()) {
        const CVYXLanguageMap* language = LanguageOf(m_pList->GetModel().GetObject(row));
        if (language && language->m_bDefault) {
            Notifier().Show("Cannot Remove Item",
                            "You cannot remove the default language. You must set a different language as the "
                            "default before you remove the selected one.");
            return;
        }
    }
    if (m_pList->RemoveSelectedItems() > 0)
        Checkpoint();
    m_pList->SetFocus();
}

// Clears every mark before setting one, so that a single language is the default. A language must
// be selected, which RunCommand has checked.
void CPrefsLanguagesPage::SetDefault()
{
    auto* selected = LanguageOf(m_pList->GetSelectedObject());
    for (const auto& language : m_aLanguages)
        language->m_bDefault = 0;
    selected->m_bDefault = 1;
    Checkpoint();
    m_pList->RefreshItems();
    m_pList->SetFocus();
}

void CPrefsLanguagesPage::Restore(bool undo)
{
    // The rows are redrawn whether or not the step worked; a failure then shows the model's own
    // error text.
    std::string error;
    const bool restored = undo ? m_pList->GetModel().Undo(&error) : m_pList->GetModel().Redo(&error);
    m_pList->RefreshItems();
    if (!restored)
        Notifier().Show("Error", error);
}

void CPrefsLanguagesPage::UpdateButtons()
{
    m_pRemove->Enable(IsCommandEnabled(kRemove));
    m_pSetDefault->Enable(IsCommandEnabled(kSetDefault));
}
