/*
 * Holds a fixed table of default screens and turns each entry into a screen template on disk.
 * WriteAll walks the table, has MakeScreen build a screen of the entry's kind, and passes it to
 * the template writer. MakeScreen lays the entry's messages and scripts over what the new screen
 * already has, so an entry lists only what differs. The scripts are text constants for the
 * screen's own script engine and are not run here.
 */
#include "import_v1/import_screen_templates.h"

#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/screen_template_writer.h"
#include "screens/vyx_language_file.h"

namespace {

// Shared by the table entries below, so that the event is spelled alike in each; SetScript looks
// it up by this name and would add a second event for a different spelling.
constexpr const char* kPreloadEvent = "On Preload";

// A macro and not a constant, because only adjacent string literals are joined by the compiler
// into one script text. It is undefined again after the last script that uses it.
#define RV_SETTINGS_NOTE \
    "-- The settings of this step. Converted projects set each one from the global variable\r\n" \
    "-- their server script assigns before showing the screen.\r\n"

// Each setting stands as one complete statement on its own line, so that a converter can replace
// it singly. Keep this form when adding one.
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

// Used by both the Copy File and the Move File entries, so a change here reaches both screens.
const char* const kFileJobPreload =
    RV_SETTINGS_NOTE
    "screen_globals.SourcePath = \"\";\r\n"
    "screen_globals.DestinationPath = \"\";\r\n"
    "screen_globals.Recurse = false;\r\n"
    "screen_globals.Overwrite = true;\r\n"
    "screen_globals.AbortOnFail = true;\r\n"
    "screen_globals.IncludeHiddenFiles = false;\r\n";

// The file list is a script table even for its single pattern, unlike the plain strings around it.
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

// Check for Update: the screen fetches the server files from the first update server that
// delivers them, for the client script to read the outcome from screen_globals.
const char* const kFetchServerFiles =
    "-- Try the update servers in their order until one delivers the server files.\r\n"
    "if (not screen_globals) then\r\n"
    "\tscreen_globals = {};\r\n"
    "end\r\n"
    "screen_globals.GotServerFiles = false;\r\n"
    "local tableRavolinServers = Ravolin.GetUpdateServerList();\r\n"
    "if(tableRavolinServers) then\r\n"
    "\tfor index, ServerName in tableRavolinServers do\r\n"
    "\t\tscreen_globals.CurrentServerIndex = index;\r\n"
    "\t\tscreen_globals.GotServerFiles = Ravolin.GetServerFile(ServerName, false, nil);\r\n"
    "\t\tif(screen_globals.GotServerFiles) then\r\n"
    "\t\t\tbreak;\r\n"
    "\t\tend\r\n"
    "\tend\r\n"
    "end\r\n";

// Runs at "On Finish" of the server file screen and moves on whether or not the files came; it
// does not look at GotServerFiles, which stays set for later scripts.
const char* const kGoOn = "Screen.Next();\r\n";

// The only button of a finishing screen reads "Close": it ends the screen list, asking nothing.
const char* const kCloseEndsTheList =
    "-- The Close button: the update is over, the screen list ends.\r\n"
    "Screen.Next();\r\n";

// Sets the same text in the table of each language, so the templates start out untranslated. A
// table without the id is passed over without an error, so a misspelt id in an entry simply has no
// effect.
void SetMessage(CVYXScreenBase& screen, const char* id, const char* text)
{
    for (auto& table : screen.GetLanguageFiles()) {
        if (table->FindMessage(id))
            CVYXScreenBase::SetMessageText(table->m_aMessages, id, text);
    }
}

// Replaces the whole script of the event, keeping nothing of what the screen kind supplied. An
// event that is not there is appended under the given name.
void SetScript(CVYXScreenBase& screen, const char* eventName, const char* script)
{
    CQMEvent* event = screen.FindEvent(eventName);
    if (!event) {
        screen.m_aEvents.push_back(std::make_unique<CQMEvent>());
        // The screen owns the event through its unique_ptr; the raw pointer only serves to fill it
        // in below.
        event = screen.m_aEvents.back().get();
        event->m_strName = eventName;
    }
    event->m_strScript = script;
}

// The header and subheader of a screen.
std::vector<std::pair<const char*, const char*>> Headers(const char* header, const char* subheader)
{
    // For entries that change only these two texts; the others write out their full list.
    return {{"IDS_HEADER_TEXT", header}, {"IDS_SUBHEADER_TEXT", subheader}};
}

} // namespace

const std::vector<SImportScreenTemplate>& CImportScreenTemplates::GetTemplates()
{
    // Built at the first call and kept until the program ends, so the returned reference and the
    // entries in it stay valid. The entries hold plain pointers, which is sound because they point
    // to string literals. The empty "On Preload" script of Update Failed is deliberate data: it
    // clears that event instead of leaving it as the screen kind has it.
    static const std::vector<SImportScreenTemplate> templates = {
        {"Download File (HTTP)", kScreenProgressBars, "Downloads a file over HTTP.",
         Headers("Downloading File", "Please wait while a file is downloaded."),
         {{kPreloadEvent, kHttpPreload}}},
        {"Download File (FTP)", kScreenProgressBars, "Downloads a file over FTP.",
         Headers("Downloading File", "Please wait while a file is downloaded."),
         {{kPreloadEvent, kFtpPreload}}},
        {"Copy File", kScreenProgressBars, "Copies files.",
         Headers("Copying Files", "Please wait while files are copied."),
         {{kPreloadEvent, kFileJobPreload}}},
        {"Move File", kScreenProgressBars, "Moves files.",
         Headers("Moving Files", "Please wait while files are moved."),
         {{kPreloadEvent, kFileJobPreload}}},
        {"Extract from Zip", kScreenProgressBars, "Extracts files from a zip archive.",
         Headers("Extracting Files", "Please wait while files are extracted."),
         {{kPreloadEvent, kUnzipPreload}}},
        {"Update Failed", kScreenStaticText, "Tells that the update failed.",
         Headers("Update Failed", "The update could not be completed."),
         {{kPreloadEvent, ""}}},
        {"Download Server Script", kScreenProgressBars,
         "Downloads the server files from the first update server that delivers them.",
         {{"IDS_HEADER_TEXT", "Checking for Update"},
          {"IDS_SUBHEADER_TEXT", "Please wait while the update information is downloaded."},
          {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
           "Please wait while the latest update information for %ProductName% is downloaded."},
          {"IDS_CTRL_STATICTEXT_LABEL_01", "Update information"},
          {"IDS_CTRL_STATICTEXT_LABEL_02", "Contacting the update servers..."}},
         {{"On Start", kFetchServerFiles}, {"On Finish", kGoOn}}},
        {"Update Available", kScreenStaticText, "Tells that an update is available.",
         {{"IDS_HEADER_TEXT", "Update Available"},
          {"IDS_SUBHEADER_TEXT", "A newer version of %ProductName% is available."},
          {"IDS_CTRL_STATICTEXT_BODY",
           "A newer version of %ProductName% is available.\r\n\r\nClick Next to update it now."}},
         {}},
        {"Already At Target", kScreenStaticText, "Tells that no update is needed.",
         {{"IDS_HEADER_TEXT", "No Update Required"},
          {"IDS_SUBHEADER_TEXT", "%ProductName% is up to date."},
          {"IDS_CTRL_STATICTEXT_BODY",
           "You already have the latest version of %ProductName%.\r\n\r\nClick Close to exit."},
          {"IDS_CTRL_BUTTON_CANCEL", "Close"}},
         {{"On Cancel", kCloseEndsTheList}}},
        {"Update Finished", kScreenStaticText, "Tells that the update is complete.",
         {{"IDS_HEADER_TEXT", "Update Finished"},
          {"IDS_SUBHEADER_TEXT", "%ProductName% has been updated."},
          {"IDS_CTRL_STATICTEXT_BODY",
           "%ProductName% was updated successfully.\r\n\r\nClick Close to exit."},
          {"IDS_CTRL_BUTTON_CANCEL", "Close"}},
         {{"On Cancel", kCloseEndsTheList}}},
    };
    return templates;
}

std::unique_ptr<CVYXScreenBase> CImportScreenTemplates::MakeScreen(
    const SImportScreenTemplate& entry, const CLanguageMapVector* languages)
{
    // The kind is looked up at run time, so its class has to be registered with the loader before
    // this call; otherwise the result is null.
    std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(entry.type);
    if (!screen)
        return nullptr;
    screen->m_strName = entry.name;
    // The order matters: the language tables and then their string ids must exist before the texts
    // are set, because SetMessage skips a table that lacks the id. Set earlier, the entry's texts
    // could be lost without any error.
    screen->SynchronizeLanguages(languages);
    screen->AddStringIDs();
    for (const auto& [id, text] : entry.messages)
        SetMessage(*screen, id, text);
    // An entry with an empty script list, such as Update Available, keeps the events of its screen
    // kind as they are.
    for (const auto& [eventName, script] : entry.scripts)
        SetScript(*screen, eventName, script);
    return screen;
}

// Stops at the first failure and does not remove the templates written before it, so a failed run
// can leave the folder partly updated.
bool CImportScreenTemplates::WriteAll(const std::string& screensFolder,
                                      const CLanguageMapVector* languages, std::string& error)
{
    for (const SImportScreenTemplate& entry : GetTemplates()) {
        std::unique_ptr<CVYXScreenBase> screen = MakeScreen(entry, languages);
        if (!screen) {
            // Only this failure gets its text here, since MakeScreen reports it just by a null
            // result; the writer is handed the error string to fill in for its own.
            error = std::string("No screen kind for \"") + entry.name + "\".";
            return false;
        }
        // The entry's name serves twice: as the screen's name set in MakeScreen and as the
        // template name given to the writer. Names in the table must therefore be unique and
        // usable as file names.
        if (!CScreenTemplateWriter().Write(*screen, screensFolder, entry.name, entry.description,
                                           error))
            return false;
    }
    return true;
}
