// The pages of the settings sheets, one line each in tab order, with what each page is given and
// what its OK writes back. A page that is not listed leaves a gap its sheet closes.
#include "app/settings_sheet_pages.h"

#include "builder/ui/build_settings_code_signing_page.h"
#include "builder/ui/build_settings_constants.h"
#include "builder/ui/build_settings_pre_post_build.h"
#include "builder/ui/build_settings_resource_page.h"
#include "builder/ui/build_settings_update_files.h"
#include "builder/ui/build_settings_upload_page.h"
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "designer/ui/rv_appearance_theme_page.h"
#include "project/design_doc.h"
#include "project/screen_designer_hooks.h"
#include "settings/ui/gen_design_application_pg.h"
#include "settings/ui/gen_design_script_files_pg.h"
#include "settings/ui/gen_design_server_file_loc_pg.h"
#include "settings/ui/gen_design_session_variables_pg.h"
#include "settings/ui/if_source_folder_writable_page.h"
#include "settings/ui/language_manager.h"
#include "settings/ui/plugins_page.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "shell/ui/settings_sheet_page_factory.h"

namespace {

using SPage = CSettingsSheetPageFactory::SPage;

CRVBuildData& BuildData(CDesignDoc& doc) { return doc.m_ProjectData.m_BuildData; }

// Output: copies of the output values; BuiltBefore is shown, never written back.
SPage MakeOutputPage(wxWindow* book, CDesignDoc& doc)
{
    CRVBuildData& data = BuildData(doc);
    auto* page = new CBuildSettingsUpdateFiles(book);
    page->m_strCliFolder = data.m_strCliFolder;
    page->m_strCliFilename = data.m_strCliFilename;
    page->m_strSvrShortName = data.m_strSvrShortName;
    page->m_bCompressExecutable = data.m_bCompressExecutable;
    page->m_bBuiltBefore = data.m_bBuiltBefore;
    return {page, page->GetHelpTopic(), [page, &data] {
                data.m_strCliFolder = page->m_strCliFolder;
                data.m_strCliFilename = page->m_strCliFilename;
                data.m_strSvrShortName = page->m_strSvrShortName;
                data.m_bCompressExecutable = page->m_bCompressExecutable;
            }};
}

// Upload and Constants edit the project's lists in place; Cancel restores them.
SPage MakeUploadPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CBuildSettingsUploadPage(book, BuildData(doc).m_aUploadLocations);
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeConstantsPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CBuildSettingsConstants(book, BuildData(doc));
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeCodeSigningPage(wxWindow* book, CDesignDoc& doc)
{
    CCodeSigningData& record = BuildData(doc).m_CodeSigningData;
    auto* page = new CBuildSettingsCodeSigningPage(book, record);
    return {page, page->GetHelpTopic(), [page, &record] { page->SaveSettings(record); }};
}

SPage MakeResourcesPage(wxWindow* book, CDesignDoc& doc)
{
    CRVResourceStampData& record = BuildData(doc).m_ResourceStampData;
    auto* page = new CBuildSettingsResourcePage(book, record);
    return {page, page->GetHelpTopic(), [page, &record] { page->SaveSettings(record); }};
}

SPage MakePrePostBuildPage(wxWindow* book, CDesignDoc& doc)
{
    CRVBuildData& data = BuildData(doc);
    auto* page = new CBuildSettingsPrePostBuild(book);
    page->m_strPreBuildProg = data.m_strPreBuildProg;
    page->m_strPreBuildCmdLine = data.m_strPreBuildCmdLine;
    page->m_bPreBuildWait = data.m_bPreBuildWait;
    page->m_strPostBuildProg = data.m_strPostBuildProg;
    page->m_strPostBuildCmdLine = data.m_strPostBuildCmdLine;
    page->m_bPostBuildWait = data.m_bPostBuildWait;
    return {page, page->GetHelpTopic(), [page, &data] {
                data.m_strPreBuildProg = page->m_strPreBuildProg;
                data.m_strPreBuildCmdLine = page->m_strPreBuildCmdLine;
                data.m_bPreBuildWait = page->m_bPreBuildWait;
                data.m_strPostBuildProg = page->m_strPostBuildProg;
                data.m_strPostBuildCmdLine = page->m_strPostBuildCmdLine;
                data.m_bPostBuildWait = page->m_bPostBuildWait;
            }};
}

// Project Settings: the update servers and the session variables are edited in place.
SPage MakeServersPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CGenDesignServerFileLocPg(book, doc.m_ClientData.m_aServerFileLocations);
    return {page, CGenDesignServerFileLocPg::kHelpTopic, nullptr};
}

SSessionVariableDialogs SessionVariableDialogs()
{
    SSessionVariableDialogs dialogs;
    dialogs.m_AskNew = [](wxWindow* parent, const CSessionVarList& variables, std::string& name, std::string& value) {
        CNewSessionVariableDlg dialog(parent);
        dialog.m_strName = name;
        dialog.m_strValue = value;
        dialog.m_pVariables = &variables;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        name = dialog.m_strName;
        value = dialog.m_strValue;
        return true;
    };
    dialogs.m_AskRename = [](wxWindow* parent, std::string& name) {
        CRenameSessionVariableDlg dialog(parent);
        dialog.m_strName = name;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        name = dialog.m_strName;
        return true;
    };
    return dialogs;
}

SPage MakeSessionVariablesPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CGenDesignSessionVariablesPg(book, &doc.m_SessionVars, SessionVariableDialogs());
    return {page, CGenDesignSessionVariablesPg::kHelpTopic, nullptr};
}

// Theme: a copy of the project's theme name. A theme edited or removed under the same name is
// applied anew here; a new name is applied by the sheet's commit.
SPage MakeThemePage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CRVAppearanceThemePage(book, doc, doc.GetProjectThemeName());
    return {page, CRVAppearanceThemePage::kHelpTopic, [page, &doc] {
                const bool bSameName = doc.GetProjectThemeName() == page->GetThemeName();
                doc.SetProjectThemeName(page->GetThemeName());
                if (!bSameName || !page->HasChangedThemes())
                    return;
                doc.m_Themes.ApplyProjectTheme("");
                ScreenDesignerHooks().OnProjectThemeChanged();
            }};
}

// Options: copies of the client's window and log settings and of the key.
SPage MakeOptionsPage(wxWindow* book, CDesignDoc& doc)
{
    CRVWindowSettings& window = doc.m_ClientData.m_WindowSettings;
    CClientData& log = doc.m_ClientData;
    std::string& key = BuildData(doc).m_strEncKey;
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
    page->m_RunKeyDialog = [](wxWindow* parent, std::string& newKey) {
        CNewEncryptionKeyDlg dialog(parent);
        dialog.m_strKey = newKey;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        newKey = dialog.m_strKey;
        return true;
    };
    page->TransferDataToWindow();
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
}

// Advanced: copies of the two fail rules and the privilege level.
SPage MakeAdvancedPage(wxWindow* book, CDesignDoc& doc)
{
    CServerFileData& server = doc.m_ServerData;
    int32_t& level = BuildData(doc).m_nUserPrivilegeLevel;
    auto* page = new CIfSourceFolderWritablePage(book);
    page->m_nDatFailRule = server.m_nDatFailRule;
    page->m_nClientFailRule = server.m_nClientFailRule;
    page->SetPrivilegeLevel(level);
    page->TransferDataToWindow();
    return {page, page->GetHelpTopic(), [page, &server, &level] {
                server.m_nDatFailRule = page->m_nDatFailRule;
                server.m_nClientFailRule = page->m_nClientFailRule;
                level = page->GetPrivilegeLevel();
            }};
}

// Plug-ins, include scripts and languages edit the project's lists in place; Cancel restores them.
SPage MakePluginsPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CPluginsPage(book, doc);
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeIncludesPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CGenDesignScriptFilesPg(book, doc);
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeLanguagesPage(wxWindow* book, CDesignDoc& doc)
{
    auto* page = new CLanguageManager(book, doc);
    return {page, page->GetHelpTopic(), nullptr};
}

} // namespace

void RegisterSettingsSheetPages()
{
    using Factory = CSettingsSheetPageFactory;
    constexpr ESettingsSheet kBuild = ESettingsSheet::kBuildSettings;
    Factory::Register(kBuild, 0, "Output", MakeOutputPage);
    Factory::Register(kBuild, 1, "Upload", MakeUploadPage);
    Factory::Register(kBuild, 2, "Constants", MakeConstantsPage);
    Factory::Register(kBuild, 3, "Code Signing", MakeCodeSigningPage);
    Factory::Register(kBuild, 4, "Resources", MakeResourcesPage);
    Factory::Register(kBuild, 5, "Pre/Post Build", MakePrePostBuildPage);
    constexpr ESettingsSheet kProject = ESettingsSheet::kProjectSettings;
    Factory::Register(kProject, 0, "Ravolin Servers", MakeServersPage);
    Factory::Register(kProject, 1, "Session Variables", MakeSessionVariablesPage);
    Factory::Register(kProject, 2, "Theme", MakeThemePage);
    Factory::Register(kProject, 3, "Options", MakeOptionsPage);
    Factory::Register(kProject, 4, "Advanced", MakeAdvancedPage);
    Factory::Register(ESettingsSheet::kResources, 0, "Plugins", MakePluginsPage);
    Factory::Register(ESettingsSheet::kResources, 1, "Includes", MakeIncludesPage);
    Factory::Register(ESettingsSheet::kLanguages, 0, "Settings", MakeLanguagesPage);
    Factory::RegisterSheetSetup(kBuild, [](CQMResizePropSheet& sheet) { CBuildSettingsPage::AttachToSheet(sheet); });
}
