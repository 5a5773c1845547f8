#include "import_v1/import_screen_templates.h"

#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/screen_template_writer.h"
#include "screens/vyx_language_file.h"

namespace {

constexpr const char* kPreloadEvent = "On Preload";

#define RV_SETTINGS_NOTE \
    "-- The settings of this step. Converted projects set each one from the global variable\r\n" \
    "-- their server script assigns before showing the screen.\r\n"

const char* const kHttpPreload =
    RV_SETTINGS_NOTE
    "screen_globals.SourceURL = \"\";\r\n"
    "screen_globals.Port = 80;\r\n"
    "screen_globals.Timeout = 30;\r\n"
    "screen_globals.UseBasicAuth = false;\r\n"
    "screen_globals.AuthUsername = \"\";\r\n"
    "screen_globals.AuthPassword = \"\";\r\n"
    "screen_globals.TransferType = MODE_BINARY;\r\n"
    "screen_globals.DestinationPath = \"\";\r\n";

const char* const kFtpPreload =
    RV_SETTINGS_NOTE
    "screen_globals.SourceAddress = \"\";\r\n"
    "screen_globals.Port = 21;\r\n"
    "screen_globals.Timeout = 30;\r\n"
    "screen_globals.AuthUsername = \"anonymous\";\r\n"
    "screen_globals.AuthPassword = \"\";\r\n"
    "screen_globals.UsePassiveMode = true;\r\n"
    "screen_globals.TransferType = MODE_BINARY;\r\n"
    "screen_globals.DestinationPath = \"\";\r\n";

const char* const kFileJobPreload =
    RV_SETTINGS_NOTE
    "screen_globals.SourcePath = \"\";\r\n"
    "screen_globals.DestinationPath = \"\";\r\n"
    "screen_globals.Recurse = false;\r\n"
    "screen_globals.Overwrite = true;\r\n"
    "screen_globals.AbortOnFail = true;\r\n"
    "screen_globals.IncludeHiddenFiles = false;\r\n";

const char* const kUnzipPreload =
    RV_SETTINGS_NOTE
    "screen_globals.ZipSource = \"\";\r\n"
    "screen_globals.tableFiles = {\"*.*\"};\r\n"
    "screen_globals.Destination = \"\";\r\n"
    "screen_globals.Recurse = true;\r\n"
    "screen_globals.UseInternalFolders = true;\r\n"
    "screen_globals.AuthPassword = \"\";\r\n"
    "screen_globals.Overwrite = ZIP_OVERWRITE_NEWER;\r\n";

#undef RV_SETTINGS_NOTE

void SetHeaderText(CVYXScreenBase& screen, const char* id, const char* text)
{
    for (auto& table : screen.GetLanguageFiles()) {
        if (table->FindMessage(id))
            CVYXScreenBase::SetMessageText(table->m_aMessages, id, text);
    }
}

} // namespace

const std::vector<SImportScreenTemplate>& CImportScreenTemplates::GetTemplates()
{
    static const std::vector<SImportScreenTemplate> templates = {
        {"Download File (HTTP)", kScreenProgressBars, "Downloads a file over HTTP.",
         "Downloading File", "Please wait while a file is downloaded.", kHttpPreload},
        {"Download File (FTP)", kScreenProgressBars, "Downloads a file over FTP.",
         "Downloading File", "Please wait while a file is downloaded.", kFtpPreload},
        {"Copy File", kScreenProgressBars, "Copies files.", "Copying Files",
         "Please wait while files are copied.", kFileJobPreload},
        {"Move File", kScreenProgressBars, "Moves files.", "Moving Files",
         "Please wait while files are moved.", kFileJobPreload},
        {"Extract from Zip", kScreenProgressBars, "Extracts files from a zip archive.",
         "Extracting Files", "Please wait while files are extracted.", kUnzipPreload},
        {"Update Failed", kScreenStaticText, "Tells that the update failed.", "Update Failed",
         "The update could not be completed.", ""},
    };
    return templates;
}

std::unique_ptr<CVYXScreenBase> CImportScreenTemplates::MakeScreen(
    const SImportScreenTemplate& entry, const CLanguageMapVector* languages)
{
    std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(entry.type);
    if (!screen)
        return nullptr;
    screen->m_strName = entry.name;
    screen->SynchronizeLanguages(languages);
    screen->AddStringIDs();
    SetHeaderText(*screen, "IDS_HEADER_TEXT", entry.header);
    SetHeaderText(*screen, "IDS_SUBHEADER_TEXT", entry.subheader);
    CQMEvent* preload = screen->FindEvent(kPreloadEvent);
    if (!preload) {
        screen->m_aEvents.push_back(std::make_unique<CQMEvent>());
        preload = screen->m_aEvents.back().get();
        preload->m_strName = kPreloadEvent;
    }
    preload->m_strScript = entry.preload;
    return screen;
}

bool CImportScreenTemplates::WriteAll(const std::string& screensFolder,
                                      const CLanguageMapVector* languages, std::string& error)
{
    for (const SImportScreenTemplate& entry : GetTemplates()) {
        std::unique_ptr<CVYXScreenBase> screen = MakeScreen(entry, languages);
        if (!screen) {
            error = std::string("No screen kind for \"") + entry.name + "\".";
            return false;
        }
        if (!CScreenTemplateWriter().Write(*screen, screensFolder, entry.name, entry.description,
                                           error))
            return false;
    }
    return true;
}
