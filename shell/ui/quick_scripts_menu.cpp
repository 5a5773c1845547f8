/*
 * Keeps a menu's template items in step with the template list by removing and appending them
 * again whenever the menu opens. The constructor drops the placeholder, hooks the open event and
 * fills the list once. The destructor unhooks it through the stored pointer, so the menu must
 * still exist then.
 */
#include "shell/ui/quick_scripts_menu.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/code_template_list.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/wx_command_id.h"

#include <utility>
#include <vector>
#include <wx/menu.h>

CQuickScriptsMenu::CQuickScriptsMenu(wxMenu* menu, const CCodeTemplateList& templates,
                                     std::function<bool()> canInsert)
    : m_pMenu(menu), m_Templates(templates), m_CanInsert(std::move(canInsert))
{
    const int placeholder = WxIdOfCommand(MainFrameCommand::kQuickScripts);
    if (m_pMenu->FindItem(placeholder))
        m_pMenu->Destroy(placeholder);
    m_pMenu->Bind(wxEVT_MENU_OPEN, &CQuickScriptsMenu::OnMenuOpen, this);
    Rebuild();
}

CQuickScriptsMenu::~CQuickScriptsMenu()
{
    m_pMenu->Unbind(wxEVT_MENU_OPEN, &CQuickScriptsMenu::OnMenuOpen, this);
}

void CQuickScriptsMenu::Rebuild()
{
    // Items are collected first and destroyed afterwards, because Destroy changes the very list
    // this loop walks.
    std::vector<wxMenuItem*> old;
    for (wxMenuItem* item : m_pMenu->GetMenuItems()) {
        if (item->GetId() >= kFirstItem && item->GetId() <= kLastItem)
            old.push_back(item);
    }
    for (wxMenuItem* item : old)
        m_pMenu->Destroy(item);
    const bool enabled = m_CanInsert && m_CanInsert();
    for (const auto& codeTemplate : m_Templates.GetTemplates()) {
        const int id = codeTemplate->m_nCommandID;
        // Ids outside the range are left out: the removal above goes by that range, so such items
        // would stay and pile up with each opening.
        if (id < kFirstItem || id > kLastItem)
            continue;
        // Mnemonics are not meant here: a template named "A&B" shows its ampersand.
        wxString label = AnsiToWx(codeTemplate->m_strName);
        label.Replace("&", "&&");
        m_pMenu->Append(id, label)->Enable(enabled);
    }
}

void CQuickScriptsMenu::OnMenuOpen(wxMenuEvent& event)
{
    if (event.GetMenu() == m_pMenu)
        Rebuild();
    event.Skip();
}
