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

// Fetches the server files from the first update server that delivers them and runs the server
// script, which shows what comes next; false when no update server delivered them.
constexpr const char* kCheckForUpdate = "-- Fetches the server files from the first update server that delivers them and runs the\n"
                                        "-- Server Script, which shows what comes next; false when no update server delivered them.\n"
                                        "function g_CheckForUpdate()\n"
                                        "\tlocal tServers = Ravolin.GetUpdateServerList();\n"
                                        "\tif tServers then\n"
                                        "\t\tfor nIndex, strServer in ipairs(tServers) do\n"
                                        "\t\t\tif Ravolin.GetServerFile(strServer, false, nil) then\n"
                                        "\t\t\t\tRavolin.RunScript(\"Server Script\");\n"
                                        "\t\t\t\treturn true;\n"
                                        "\t\t\tend\n"
                                        "\t\tend\n"
                                        "\tend\n"
                                        "\treturn false;\n"
                                        "end\n"
                                        "\n";

inline std::string ClientScript(int interfaceType)
{
    if (interfaceType == 2)
        return CrLf(std::string("-- Client Script: runs first when the client starts. The silent client shows no\n"
                                "-- interface at all.\n"
                                "g_SilentUntilUpdateAvailable = true;\n"
                                "\n") +
                    kCheckForUpdate + "g_CheckForUpdate();\n");
    return CrLf(std::string("-- Client Script: runs first when the client starts.\n"
                            "-- While this is true, the client shows nothing until an update is available.\n"
                            "g_SilentUntilUpdateAvailable = __QM_INSERT_SILENT_UNTIL_AVAILABLE__;\n"
                            "\n") +
                kCheckForUpdate +
                "if g_SilentUntilUpdateAvailable then\n"
                "\tg_CheckForUpdate();\n"
                "else\n"
                "\t-- The last of these screens checks for the update.\n"
                "\tScreen.Show(\"Client Screens\");\n"
                "end\n");
}

// Runs the patch only after a download that succeeded, as the wizard's answers about waiting and
// the return code say; every download of every interface style ends here.
constexpr const char* kRunDownloadedPatch =
    "-- Runs the downloaded installer/patch when its download succeeded (nDownloadError is 0), waiting\n"
    "-- for it and checking its return code as chosen; nil when all went well, else what went wrong.\n"
    "function g_RunDownloadedPatch(nDownloadError)\n"
    "\tif nDownloadError ~= 0 then\n"
    "\t\treturn \"The update of %ProductName% could not be downloaded.\";\n"
    "\tend\n"
    "\tlocal nResult = File.Run(SessionVar.Expand(g_PatchDestination), g_PatchArguments, \"\", SW_SHOWNORMAL, g_PatchWaitForReturn);\n"
    "\tif Application.GetLastError() ~= 0 then\n"
    "\t\treturn \"The update of %ProductName% could not be started.\";\n"
    "\tend\n"
    "\tif g_PatchWaitForReturn and g_PatchCheckReturnCode and (nResult ~= g_PatchReturnCode) then\n"
    "\t\treturn \"The update of %ProductName% did not finish successfully.\";\n"
    "\tend\n"
    "\treturn nil;\n"
    "end\n"
    "\n";

// What the server script does when no update is needed: the wizard style shows a screen, the
// dialog style a message, both only when the client shows anything before an update is found.
inline std::string UpToDateBranch(int interfaceType)
{
    if (interfaceType == 0)
        return "elseif not g_SilentUntilUpdateAvailable then\n"
               "\tScreen.Show(\"Update Not Required\");\n";
    if (interfaceType == 1)
        return "elseif not g_SilentUntilUpdateAvailable then\n"
               "\tDialog.Message(\"%ProductName%\", \"%ProductName% is up to date.\", MB_OK, MB_ICONINFORMATION);\n";
    return {};
}

inline std::string StandardServerScript(int interfaceType)
{
    std::string head = std::string("-- Server Script: runs when the server configuration files have been downloaded. It finds\n"
                                   "-- the installed version, compares it with the target version and brings the product up\n"
                                   "-- to date.\n"
                                   "-- <<QM_INSERT_VERSION_DETECTION_VARS>>\n"
                                   "-- <<QM_INSERT_DOWNLOAD_VARS>>\n"
                                   "g_UpdateNeeded = false;\n"
                                   "\n") +
                       kRunDownloadedPatch +
                       "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\n"
                       "\n";
    if (interfaceType == 0)
        return CrLf(head + "if g_UpdateNeeded then\n"
                           "\t-- The screens of this list offer the update, then download and run the installer/patch.\n"
                           "\tScreen.Show(\"Download Patch\");\n" +
                    UpToDateBranch(interfaceType) + "end\n");
    return CrLf(head + "if g_UpdateNeeded then\n"
                       "\t-- <<QM_INSERT_DOWNLOAD_SCRIPT>>\n" +
                UpToDateBranch(interfaceType) + "end\n");
}

inline std::string CustomServerScript(int interfaceType)
{
    return CrLf("-- Server Script: finds the installed version and, when it is older than the target\n"
                "-- version, runs the update program installed with the product.\n"
                "-- <<QM_INSERT_VERSION_DETECTION_VARS>>\n"
                "g_UpdateNeeded = false;\n"
                "\n"
                "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>\n"
                "\n"
                "if g_UpdateNeeded then\n"
                "\tFile.Run(SessionVar.Expand(\"%SourceFolder%\\\\Updater.exe\"), \"/update\", \"\", SW_SHOWNORMAL, true);\n" +
                UpToDateBranch(interfaceType) + "end\n");
}

// A screen of the screen gallery under the name the template gives it, with the scripts given for
// its events; null when the gallery file does not load.
inline std::unique_ptr<CVYXScreenBase> GalleryScreen(CDesignDoc& doc, const std::string& file, const std::string& name,
                                                     const std::vector<std::pair<const char*, std::string>>& events)
{
    CScreenLoader loader(&doc);
    std::unique_ptr<CVYXScreenBase> screen =
        loader.LoadScreenFile(doc.Environment().Folders().m_strScreensFolder + "\\" + file + "\\" + file + ".dat");
    if (!screen)
        return nullptr;
    screen->m_strName = name;
    for (const auto& [event, script] : events)
        screen->FindEvent(event)->m_strScript = CrLf(script);
    return screen;
}

// The last client screen: it looks for an update, and the server script shows what comes next.
inline bool AddCheckScreen(CDesignDoc& doc)
{
    auto screen = GalleryScreen(doc, "Download Server Script", "Check for Update",
                                {{"On Start", "-- Look for an update; the Server Script shows what comes next.\n"
                                              "if not g_CheckForUpdate() then\n"
                                              "\tDialog.Message(\"%ProductName%\", \"None of the update servers could be reached. "
                                              "Please try again later.\", MB_OK, MB_ICONSTOP);\n"
                                              "end\n"},
                                 {"On Finish", "Screen.Next();\n"}});
    CScreenListData* list = doc.ScreenLists().FindScreenList("Client Screens");
    if (!screen || !list)
        return false;
    list->m_aScreens.push_back(std::move(screen));
    return true;
}

// The server screen list the wizard style shows when the product is up to date.
inline bool AddUpToDateScreens(CDesignDoc& doc)
{
    auto screen = GalleryScreen(doc, "Already At Target", "Already At Target", {});
    if (!screen)
        return false;
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = "Update Not Required";
    list->m_aScreens.push_back(std::move(screen));
    doc.ServerData().m_aScreenLists.push_back(std::move(list));
    return true;
}

// The download screens of a wizard-style template after the screen that offers the update, one
// per download method.
inline bool AddDownloadScreens(CDesignDoc& doc)
{
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = "Download Patch";
    auto offer = GalleryScreen(doc, "Update Available", "Update Available", {});
    if (!offer)
        return false;
    list->m_aScreens.push_back(std::move(offer));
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
        screen->FindEvent("On Preload")->m_strScript =
            CrLf(std::string("-- Download the installer/patch, then run it when the download succeeded.\n") + download +
                 "local strProblem = g_RunDownloadedPatch(Application.GetLastError());\n"
                 "if strProblem then\n"
                 "\tDialog.Message(\"Error\", strProblem, MB_OK, MB_ICONSTOP);\n"
                 "end\n");
        list->m_aScreens.push_back(std::move(screen));
    }
    doc.ServerData().m_aScreenLists.push_back(std::move(list));
    return true;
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
        made.custom ? CustomServerScript(made.interfaceType) : StandardServerScript(made.interfaceType);
    if (made.interfaceType != 2 && !AddCheckScreen(doc))
        return false;
    if (made.interfaceType == 0 && !AddUpToDateScreens(doc))
        return false;
    if (made.interfaceType == 0 && !made.custom && !AddDownloadScreens(doc))
        return false;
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
