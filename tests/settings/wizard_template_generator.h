#pragma once
// The project templates the new-project wizard opens, made through the document model: the four
// standard templates of "Data\Project Wizard" and the custom template "Run Updater" of
// "Templates" with its description. Their scripts hold the markers and tokens the wizard fills;
// wizard-style templates carry the server screen list "Download Patch" with one download screen
// per method.
#include "foundation/xml_document.h"
#include "project/design_doc.h"
#include "project/project_template_data.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wizard_templates {

// Lua text with CR LF line ends, as the wizard's scripts are written.
inline std::string CrLf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Fetches the server files quietly from the first update server that answers, then runs the
// server script, which shows something only when an update is needed.
constexpr const char* kQuietCheck = "-- Look for the server files quietly, one update server after the other; the Server Script\n"
                                    "-- shows something only when an update is available.\n"
                                    "function g_CheckForUpdateQuietly()\n"
                                    "\tlocal tServers = Ravolin.GetUpdateServerList();\n"
                                    "\tif tServers then\n"
                                    "\t\tfor nIndex, strServer in pairs(tServers) do\n"
                                    "\t\t\tif Ravolin.GetServerFile(strServer, false, nil) then\n"
                                    "\t\t\t\tRavolin.RunScript(\"Server Script\");\n"
                                    "\t\t\t\treturn;\n"
                                    "\t\t\tend\n"
                                    "\t\tend\n"
                                    "\tend\n"
                                    "end\n"
                                    "\n";

inline std::string ClientScript(int interfaceType)
{
    if (interfaceType == 2)
        return CrLf(std::string("-- Client Script: runs first when the client starts. The silent client shows no\n"
                                "-- interface at all.\n"
                                "g_SilentUntilUpdateAvailable = true;\n"
                                "\n") +
                    kQuietCheck + "g_CheckForUpdateQuietly();\n");
    return CrLf(std::string("-- Client Script: runs first when the client starts.\n"
                            "-- While this is true, the client shows nothing until an update is available.\n"
                            "g_SilentUntilUpdateAvailable = __QM_INSERT_SILENT_UNTIL_AVAILABLE__;\n"
                            "\n") +
                kQuietCheck +
                "if g_SilentUntilUpdateAvailable then\n"
                "\tg_CheckForUpdateQuietly();\n"
                "else\n"
                "\tScreen.Show(\"Client Screens\");\n"
                "end\n");
}

inline std::string StandardServerScript(int interfaceType)
{
    std::string head = "-- Server Script: runs when the server configuration files have been downloaded. It finds\n"
                       "-- the installed version, compares it with the target version and brings the product up\n"
                       "-- to date.\n"
                       "-- <<QM_INSERT_VERSION_DETECTION_VARS>>\n"
                       "-- <<QM_INSERT_DOWNLOAD_VARS>>\n"
                       "g_UpdateNeeded = false;\n"
                       "\n"
                       "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\n"
                       "\n";
    if (interfaceType == 0)
        return CrLf(head + "if g_UpdateNeeded then\n"
                           "\t-- The screens of this list download and run the installer/patch.\n"
                           "\tScreen.Show(\"Download Patch\");\n"
                           "end\n");
    return CrLf(head + "if g_UpdateNeeded then\n"
                       "\t-- <<QM_INSERT_DOWNLOAD_SCRIPT>>\n"
                       "end\n");
}

inline std::string CustomServerScript()
{
    return CrLf("-- Server Script: finds the installed version and, when it is older than the target\n"
                "-- version, runs the update program installed with the product.\n"
                "-- <<QM_INSERT_VERSION_DETECTION_VARS>>\n"
                "g_UpdateNeeded = false;\n"
                "\n"
                "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\n"
                "\n"
                "if g_UpdateNeeded then\n"
                "\tFile.Run(SessionVar.Expand(\"%SourceFolder%\\\\Updater.exe\"), \"/update\", \"\", SW_SHOWNORMAL, true);\n"
                "end\n");
}

// The download screens of a wizard-style template, one per download method.
inline void AddDownloadScreens(CDesignDoc& doc)
{
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = "Download Patch";
    const std::pair<const char*, const char*> screens[] = {
        {"Download File (HTTP)", "HTTP.Download(g_DownloadURL, SessionVar.Expand(g_PatchDestination), "
                                 "g_DownloadTransferType, g_DownloadTimeout, g_DownloadPort, g_DownloadUseAuth, "
                                 "g_DownloadUserName, g_DownloadPassword, g_DownloadUseHTTPS, nil);\n"},
        {"Download File (FTP)", "FTP.Download(g_DownloadAddress, SessionVar.Expand(g_PatchDestination), "
                                "g_DownloadUserName, g_DownloadPassword, g_DownloadTransferType, g_DownloadPort, "
                                "g_DownloadTimeout, g_DownloadUsePassiveMode, nil);\n"},
        {"Download File (LAN)", "File.Copy(SessionVar.Expand(g_DownloadSourcePath), "
                                "SessionVar.Expand(g_PatchDestination), true, true, false, true, nil);\n"},
    };
    for (const auto& [name, download] : screens) {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(kScreenCustom);
        screen->SetDocument(&doc);
        screen->m_strName = name;
        screen->FindEvent("On Preload")->m_strScript = (CrLf(std::string("-- Download the installer/patch, then run it.\n") +
                                                download +
                                                "File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, "
                                                "\"\", SW_SHOWNORMAL, g_PatchWaitForReturn);\n"));
        list->m_aScreens.push_back(std::move(screen));
    }
    doc.ServerData().m_aScreenLists.push_back(std::move(list));
}

struct STemplate {
    std::string file; // below the program's data folder
    int interfaceType;
    bool custom;
};

inline const std::vector<STemplate>& Templates()
{
    static const std::vector<STemplate> list = {
        {"Data/Project Wizard/standard_wizard.rv2", 0, false},
        {"Data/Project Wizard/standard_wizard_silent_until_available.rv2", 0, false},
        {"Data/Project Wizard/standard_dialog.rv2", 1, false},
        {"Data/Project Wizard/standard_silent.rv2", 2, false},
        {"Templates/Run Updater Wizard.rv2", 0, true},
        {"Templates/Run Updater Dialog.rv2", 1, true},
        {"Templates/Run Updater Silent.rv2", 2, true},
    };
    return list;
}

constexpr const char* kCustomDescription = "Templates/Run Updater.xml";

// Turns the open document into the template and saves it below dataFolder.
inline bool MakeTemplate(CDesignDoc& doc, const STemplate& made, const std::filesystem::path& dataFolder)
{
    if (!doc.OnNewDocument())
        return false;
    // The wizard fills in the key and the output folder; a template holds none of its own.
    doc.ClientData().m_strEncryptionKey.clear();
    doc.ProjectData().m_BuildData.m_strEncKey.clear();
    doc.ProjectData().m_BuildData.m_strCliFolder.clear();
    // A new project builds at once, also where no executable packer is installed.
    doc.ProjectData().m_BuildData.m_bCompressExecutable = 0;
    doc.Scripts().FindScript("Client Script")->m_strScript = ClientScript(made.interfaceType);
    doc.Scripts().FindScript("Server Script")->m_strScript =
        made.custom ? CustomServerScript() : StandardServerScript(made.interfaceType);
    if (made.interfaceType == 0 && !made.custom)
        AddDownloadScreens(doc);
    std::filesystem::path path = dataFolder / made.file;
    std::filesystem::create_directories(path.parent_path());
    return doc.SaveProject(path.string(), true);
}

inline bool MakeCustomDescription(const std::filesystem::path& dataFolder)
{
    CProjectTemplateData data;
    data.m_strName = "Run Updater";
    data.m_strDescription = "Runs the update program installed with your product when the installed "
                            "version is older than the target version.";
    data.m_strWizardFile = "Run Updater Wizard.rv2";
    data.m_strDialogFile = "Run Updater Dialog.rv2";
    data.m_strSilentFile = "Run Updater Silent.rv2";
    CXmlDocument xml;
    return data.SaveXML(xml) && xml.SaveFile((dataFolder / kCustomDescription).string());
}

} // namespace wizard_templates
