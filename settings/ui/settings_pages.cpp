/*
 * Makes the pages of the settings sheets and registers a maker for each. A maker builds its page
 * over the document and returns it with a help topic and an optional function that writes values
 * back. Most care is needed over which of two ways a page works: some are handed the project's own
 * objects and return null, while Options and Advanced work on copies and return a write-back.
 * RegisterSettingsPages gives the makers to the factory by sheet, position and title.
 */
#include "settings/ui/settings_pages.h"

#include "foundation/ui/settings_sheet_page_factory.h"
#include "project/design_doc.h"
#include "settings/ui/gen_design_application_pg.h"
#include "settings/ui/gen_design_script_files_pg.h"
#include "settings/ui/gen_design_server_file_loc_pg.h"
#include "settings/ui/if_source_folder_writable_page.h"
#include "settings/ui/language_manager.h"
#include "settings/ui/plugins_page.h"
#include "project/settings_sheet_transaction.h"

namespace {

using SPage = CSettingsSheetPageFactory::SPage;
using Maker = CSettingsSheetPageFactory::Maker;

// Project Settings: the update servers and the session variables are edited in place.
SPage MakeServersPage(wxWindow* book, CDesignDoc& doc, IFrameCommands& commands)
{
    // The page gets the document's own server list, not a copy, so there is nothing to write back
    // and the last member is null.
    auto* page = new CGenDesignServerFileLocPg(book, doc.ClientData().m_aServerFileLocations, commands);
    return {page, CGenDesignServerFileLocPg::kHelpTopic, nullptr};
}

Maker SessionVariablesPageMaker(const SSessionVariableDialogs& dialogs)
{
    // The dialogs are captured by value because the maker can run after RegisterSettingsPages has
    // returned, when its argument may be gone.
    return [dialogs](wxWindow* book, CDesignDoc& doc, IFrameCommands&) -> SPage {
        auto* page = new CGenDesignSessionVariablesPg(book, &doc.SessionVars(), dialogs);
        return {page, CGenDesignSessionVariablesPg::kHelpTopic, nullptr};
    };
}

// Options: copies of the client's window and log settings and of the key.
Maker OptionsPageMaker(const std::function<bool(wxWindow* parent, std::string& key)>& askKey)
{
    // A copy of askKey for the same reason; a captured reference could dangle by the time the
    // sheet is opened.
    return [askKey](wxWindow* book, CDesignDoc& doc, IFrameCommands&) -> SPage {
        // These three references name objects inside the document, so the write-back can still use
        // them after this maker returns, as long as the document lives.
        CRVWindowSettings& window = doc.ClientData().m_WindowSettings;
        CClientData& log = doc.ClientData();
        std::string& key = doc.ProjectData().m_BuildData.m_strEncKey;
        auto* page = new CGenDesignApplicationPg(book);
        page->m_strTaskbarTitle = window.m_strTaskbarTitle;
        page->m_nTaskbarVisibility = window.m_nTaskbarVisibility;
        page->m_bUseCustomIcon = static_cast<int32_t>(window.m_bUseCustomIcon);
        page->m_strCustomIcon = window.m_strCustomIcon;
        page->m_bCreateLogFile = static_cast<int32_t>(log.m_bCreateLogFile);
        page->m_strLogFile = log.m_strLogFilePath;
        page->m_nWriteMode = log.m_nWriteMode;
        page->m_nActionDetail = log.m_nActionDetail;
        page->m_strEncryptionKey = key;
        page->m_RunKeyDialog = askKey;
        // Comes after the members are filled, because it carries them into the controls; a member
        // set later would not show.
        page->TransferDataToWindow();
        // The write-back reads the page's members, not its controls, so the controls must have
        // been transferred first. It holds a plain pointer to the page and must run before the
        // page is destroyed. A field added to the copies above needs its line here too, or its
        // edits are lost.
        return {page, page->GetHelpTopic(), [page, &window, &log, &key] {
                    window.m_strTaskbarTitle = page->m_strTaskbarTitle;
                    window.m_nTaskbarVisibility = page->m_nTaskbarVisibility;
                    window.m_bUseCustomIcon = static_cast<uint32_t>(page->m_bUseCustomIcon);
                    window.m_strCustomIcon = page->m_strCustomIcon;
                    log.m_bCreateLogFile = static_cast<uint32_t>(page->m_bCreateLogFile);
                    log.m_strLogFilePath = page->m_strLogFile;
                    log.m_nWriteMode = page->m_nWriteMode;
                    log.m_nActionDetail = page->m_nActionDetail;
                    key = page->m_strEncryptionKey;
                }};
    };
}

// Advanced: copies of the two fail rules and the privilege level.
SPage MakeAdvancedPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    CServerFileData& server = doc.ServerData();
    // A reference, so that the assignment in the write-back changes the project; with a plain
    // int32_t it would change only a copy.
    int32_t& level = doc.ProjectData().m_BuildData.m_nUserPrivilegeLevel;
    auto* page = new CIfSourceFolderWritablePage(book);
    page->m_nDatFailRule = server.m_nDatFailRule;
    page->m_nClientFailRule = server.m_nClientFailRule;
    // The level goes through the page's setter and getter, unlike the two fail rules, but like
    // them it must be set before the transfer to the controls.
    page->SetPrivilegeLevel(level);
    page->TransferDataToWindow();
    // Until this runs the document keeps its old rules and level, so a sheet that ends without
    // calling it changes nothing here.
    return {page, page->GetHelpTopic(), [page, &server, &level] {
                server.m_nDatFailRule = page->m_nDatFailRule;
                server.m_nClientFailRule = page->m_nClientFailRule;
                level = page->GetPrivilegeLevel();
            }};
}

// Plug-ins, include scripts and languages edit the project's lists in place; Cancel restores them.
SPage MakePluginsPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    // Given the whole document, this page works on the project directly and has no copies to
    // return.
    auto* page = new CPluginsPage(book, doc);
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeIncludesPage(wxWindow* book, CDesignDoc& doc, IFrameCommands& commands)
{
    auto* page = new CGenDesignScriptFilesPg(book, doc, commands);
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeLanguagesPage(wxWindow* book, CDesignDoc& doc, IFrameCommands& commands)
{
    auto* page = new CLanguageManager(book, doc, commands);
    return {page, page->GetHelpTopic(), nullptr};
}

} // namespace

void RegisterSettingsPages(const SSettingsPagesDialogs& dialogs)
{
    using Factory = CSettingsSheetPageFactory;
    constexpr ESettingsSheet kProject = ESettingsSheet::kProjectSettings;
    Factory::Register(kProject, 0, "Ravolin Servers", MakeServersPage);
    Factory::Register(kProject, 1, "Session Variables", SessionVariablesPageMaker(dialogs.m_SessionVariables));
    // The position goes from 1 to 3 because the sheet's Theme page is not registered here; keep
    // the gap when adding pages.
    Factory::Register(kProject, 3, "Options", OptionsPageMaker(dialogs.m_AskKey));
    Factory::Register(kProject, 4, "Advanced", MakeAdvancedPage);
    // Positions start from 0 again for each sheet.
    Factory::Register(ESettingsSheet::kResources, 0, "Plugins", MakePluginsPage);
    Factory::Register(ESettingsSheet::kResources, 1, "Includes", MakeIncludesPage);
    Factory::Register(ESettingsSheet::kLanguages, 0, "Settings", MakeLanguagesPage);
}
