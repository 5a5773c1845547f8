/*
 * Converts a version-1.0 client project and its server file into a new project, saves it and
 * writes a log beside it. Import asks the host for the choice, then ImportIntoOwnDocument runs
 * RunSteps of a second importer on a separate document and hands the outcome to the open one.
 * RunSteps works through an ordered list in which a zero result means go on and any other ends the
 * run. The order matters: the server data is decoded with the client project's code page, and both
 * are read before anything is converted.
 */
#include "import_v1/legacy_project_importer.h"

#include "import_v1/scrambled_file.h"
#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"
#include "foundation/atomic_file.h"
#include "foundation/native_path.h"
#include "foundation/private_folder.h"
#include "foundation/termination_signals.h"
#include "platform/shared_library.h"
#include "project/design_doc.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "scripting/lua_syntax_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shared by the creation of the temporary folder and the removal of abandoned ones, so that
// leftovers can be recognised by it.
constexpr const char* kTempFolderPrefix = "rv1imp_";
// The converter is given only a folder, so this must be the file name it writes there.
constexpr const char* kExtractedDataFileName = "updateinfo.dat";
constexpr const char* kConverterExport = "ALExtractDataFile";
constexpr size_t kMaxReasonLength = 1024;

using ExtractFunction = int (*)(const char*, const char*);

std::string Reason(const char* text) { return std::string(text).substr(0, kMaxReasonLength); }

// Reads the whole file; false with the system's reason when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = Reason(std::strerror(errno));
        return false;
    }
    bytes.clear();
    char block[4096];
    ssize_t count;
    while ((count = ::read(fd, block, sizeof block)) > 0)
        bytes.append(block, static_cast<size_t>(count));
    // The reason is taken before the file is closed, since closing may change errno.
    if (count < 0)
        reason = Reason(std::strerror(errno));
    ::close(fd);
    // The loop ends with 0 at the end of the file and with -1 on an error, so only a complete read
    // counts as success.
    return count == 0;
}

std::string OpenFailedText(const std::string& path, const std::string& reason)
{
    return "Failed to open file: " + path + " (" + reason + ")";
}

// The converter library's result codes, as its header lists them.
std::string ExtractResultText(int result)
{
    // Indexed by the result code. The empty first entry only keeps the positions right, because
    // ExtractDataFile returns before asking for the text of result 0.
    static const char* const kTexts[] = {
        "",
        "the converter was called wrongly",
        "not a zip archive: a damaged file, or a wrong server file key",
        "the archive holds no data file",
        "the data file is too large",
        "the data file in the archive cannot be read",
        "the data file cannot be written",
    };
    // Negative codes and codes past the table get the general text; code 3 gives "converter result
    // 3: the archive holds no data file".
    const char* text = result > 0 && result < static_cast<int>(std::size(kTexts))
                           ? kTexts[result]
                           : "unknown failure";
    return "converter result " + std::to_string(result) + ": " + text;
}

// "C:\\..." or "c:" and the like: a folder of the machine the project was made on.
bool IsDriveLetterPath(const std::string& path)
{
    // The cast is needed because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string ReadFailedText(const std::string& reason)
{
    return "Failed to serialize file data (" + reason.substr(0, kMaxReasonLength) + ")";
}

} // namespace

// The preferences start as those of the document's own environment; ImportIntoOwnDocument points
// the second importer to the first one's instead.
CLegacyProjectImporter::CLegacyProjectImporter(CDesignDoc& doc, ILegacyImportHost& host)
    : m_doc(doc), m_host(host), m_pPreferences(&doc.Environment().Preferences())
{
}

void CLegacyProjectImporter::Log(const std::string& text)
{
    // Kept as well as shown, because WriteLogFile builds the file from these lines.
    m_aLogLines.push_back(text);
    m_host.AppendLogLine(text);
}

std::string CLegacyProjectImporter::LogFilePath(const std::string& projectPath)
{
    const fs::path project(projectPath);
    // The project "/work/Game.rv2" gets the log "/work/Game import log.txt".
    return (project.parent_path() / (project.stem().string() + " import log.txt")).string();
}

void CLegacyProjectImporter::WriteLogFile(const std::string& path)
{
    std::string text;
    for (const std::string& line : m_aLogLines)
        text += line + "\n";
    std::string error;
    // A log that cannot be written is only a warning, since the project is already saved by then.
    // This warning reaches the Output pane but not the file.
    if (!WriteFileAtomic(path, text, &error))
        LogWarning("The import log could not be written: " + error, kLogNotWritten);
}

bool CLegacyProjectImporter::IsInterrupted()
{
    // The program is ending (a termination signal): the import stops between its steps and
    // saves nothing.
    if (!CTerminationSignals::IsRequested())
        return false;
    Log("Import stopped: Ravolin is ending. Nothing was saved.");
    return true;
}

void CLegacyProjectImporter::LogError(const std::string& text, int number)
{
    Log("ERROR (#" + std::to_string(number) + "): " + text);
}

void CLegacyProjectImporter::LogWarning(const std::string& text, int number)
{
    Log("WARNING (#" + std::to_string(number) + "): " + text);
}

int CLegacyProjectImporter::Import(const std::string& clientProjectPath,
                                   const std::string& serverFilePath)
{
    CLegacyImportChoice choice;
    choice.m_strClientProject = clientProjectPath;
    choice.m_strServerFile = serverFilePath;
    int result = kNothingChanged;
    // The order of the two questions matters: cancelling the dialog ends the import before the
    // user is asked about saving the open project.
    if (m_host.RunImportDialog(choice) && m_host.ReleaseOpenProject())
        result = ImportIntoOwnDocument(choice, serverFilePath);
    // Runs after a cancelled import too, not only after a finished one.
    ScreenDesignerHooks().ReloadScreenPanes(true);
    return result;
}

int CLegacyProjectImporter::ImportIntoOwnDocument(const CLegacyImportChoice& choice,
                                                  const std::string& serverFilePath)
{
    // The steps run on a worker, and a new project reloads the preferences: the document there
    // gets an environment of its own, so the windows' one is never written off their thread.
    CDesignEnvironment ownEnvironment;
    // Declared after its environment and therefore destroyed before it, as the document works with
    // that environment.
    CDesignDoc own(ownEnvironment, CDesignDoc::ERole::kApart);
    CLegacyProjectImporter steps(own, m_host);
    // Without this the steps would take the temporary folder from the fresh environment and not
    // from the preferences in use.
    steps.m_pPreferences = m_pPreferences;
    steps.m_strConverterLibrary = m_strConverterLibrary;
    // The steps work on their own document alone: what they make is made for it.
    const int result = m_host.RunImportSteps([&] { return steps.RunSteps(choice, serverFilePath); });
    // Copied before the result is examined, so the count is available after an interrupted or
    // failed import too.
    m_nLostTexts = steps.m_nLostTexts;
    // What an interrupted import made is half a project: the open one stays.
    if (result == kInterrupted)
        return result;
    // A project converted whole but not saved stays open as a modified one, so that closing asks
    // to save it.
    if (result == kSaveFailed)
        own.SetModifiedFlag(true);
    // Every result except kInterrupted gets here. After a step that failed, the open project is
    // therefore also replaced, by what the steps had made up to then.
    m_doc.TakeProjectOf(own);
    return result;
}

int CLegacyProjectImporter::RunSteps(const CLegacyImportChoice& choice,
                                     const std::string& serverFilePath)
{
    Log("Starting project import...");
    // The steps fill an empty, untitled project; the real name is set only after saving succeeds.
    m_doc.SetPathName("Untitled", false);
    m_doc.OnNewDocument();
    // Each entry returns kImported, which is zero, to let the next one run. The client project
    // comes first because ReadDataFile needs its code page and the short name may come from its
    // data file name.
    const std::function<int()> steps[] = {
        [&] { return ReadClientProject(choice.m_strClientProject); },
        [&] { return ReadServerFile(choice.m_strServerFile, choice.m_bPasswordProtected, choice.m_strPassword); },
        [&] {
            ReportLostCharacters();
            return ImportLanguages();
        },
        [&] {
            PrepareConverter();
            return ImportSessionVariables();
        },
        [&] { return ImportCustomVariables(); },
        [&] {
            // The short name follows the server file actually read when one was opened.
            ImportProjectData(serverFilePath.empty() ? std::string() : choice.m_strServerFile);
            // Only the result of ImportScreens decides whether this step counts as failed.
            ImportClientData();
            return ImportScreens();
        },
        [&] { return ImportVersions(); },
        [&] { return ImportClientScript(); },
    };
    for (const std::function<int()>& step : steps) {
        // Tested before each step, so a step that has begun runs to its end.
        if (IsInterrupted())
            return kInterrupted;
        if (int result = step())
            return result;
    }
    // Scripts that do not compile produce warnings and do not stop the import. Checking before the
    // log is written puts those warnings into the file.
    CheckGeneratedScripts();
    Log("Saving Ravolin project file: " + choice.m_strOutputPath);
    // The last point at which the import can be interrupted; once saving has begun it runs to the
    // end.
    if (IsInterrupted())
        return kInterrupted;
    if (!m_doc.OnSaveDocument(choice.m_strOutputPath)) {
        LogError("Failed to save doument: " + choice.m_strOutputPath, kSaveFailed);
        return kSaveFailed;
    }
    std::error_code ec;
    // The document gets an absolute path, so its name and the log's place do not depend on the
    // working folder. If that path cannot be formed, the path as chosen is used.
    fs::path saved = fs::absolute(choice.m_strOutputPath, ec);
    m_doc.SetPathName(ec ? choice.m_strOutputPath : saved.string(), false);
    const std::string logFile = LogFilePath(m_doc.GetPathName());
    Log("Writing the import log: " + logFile);
    // Logged before the file is written, so the count of lost texts is part of it.
    if (m_nLostTexts > 0)
        Log(LostTextsText(m_nLostTexts));
    WriteLogFile(logFile);
    return kImported;
}

// The variable table holds every variable the project writes before anything is converted.
void CLegacyProjectImporter::PrepareConverter()
{
    // Emptied first, so that variables from an earlier use do not remain; the standard ones go in
    // before the project's own.
    m_builtIns.RemoveAll();
    m_builtIns.LoadStandardVariables();
    RegisterVariables();
    m_converter.m_pVariableMap = &m_builtIns;
    // The converter only borrows these objects from the document and this importer, so it may be
    // used only while both exist.
    m_converter.m_pDocument = &m_doc;
    m_converter.m_pInstalledPlugins = &m_doc.Environment().Plugins();
    m_converter.m_pProjectPluginNames = &m_doc.ClientData().m_aPluginNames;
    // The sink gets the number first while LogWarning takes it last. It captures this importer,
    // which must outlive its use.
    m_converter.m_warningSink = [this](int32_t number, const std::string& text) {
        LogWarning(text, number);
    };
}

int CLegacyProjectImporter::ReadClientProject(const std::string& path)
{
    Log("Reading Ravolin 1.0 client project file: " + path);
    std::string bytes, reason;
    if (!ReadWholeFile(path, bytes, reason)) {
        LogError(OpenFailedText(path, reason), kOpenFailed);
        return kOpenFailed;
    }
    // Load reports failure by a text, so an empty one means the project was read.
    std::string error = m_client.Load(bytes);
    if (error.empty())
        return kImported;
    LogError(ReadFailedText(error), kReadFailed);
    return kReadFailed;
}

int CLegacyProjectImporter::ReadServerFile(const std::string& path, bool passwordProtected,
                                           const std::string& password)
{
    Log("Reading Ravolin 1.0 server file: " + path);
    // The copy and the data file live in a folder of this import only, removed on return; the
    // folders of imports that were killed go first.
    const std::string& tempFiles = m_pPreferences->m_strTempFilesFolder;
    std::error_code ec;
    // An empty preference means the system's temporary folder.
    const fs::path parent = tempFiles.empty() ? fs::temp_directory_path(ec) : fs::path(tempFiles);
    CPrivateFolder::RemoveAbandoned(parent, kTempFolderPrefix);
    CPrivateFolder temp;
    std::string reason;
    if (!temp.Create(parent, kTempFolderPrefix, &reason)) {
        LogError("Failed to open output file for writing: " + reason, kOpenFailed);
        return kOpenFailed;
    }
    const std::string folder = temp.GetPath().string();
    std::string copy = folder + "/_qm_rv1imp_tmpfile.tmp";
    // The three stages feed each other through files in the private folder: the descrambled copy,
    // the data file extracted from it, and then its contents in memory. The first nonzero result
    // ends the chain, and the folder goes away on that path too.
    if (int result = DescrambleServerFile(path, copy, GetServerFileKey()))
        return result;
    if (int result = ExtractDataFile(copy, folder, path))
        return result;
    if (int result = ReadDataFile(folder + "/" + kExtractedDataFileName))
        return result;
    // Comes last because the password is judged by the loaded server data, which does not exist
    // earlier.
    return CheckPassword(passwordProtected, password);
}

int CLegacyProjectImporter::ExtractDataFile(const std::string& container, const std::string& folder,
                                            const std::string& serverFile)
{
    std::string libraryPath = GetConverterLibraryPath();
    // The library object stays in scope until after the call, as a function found in a shared
    // library may be used only while the library is loaded.
    CSharedLibrary library(libraryPath);
    if (!library.IsOpen()) {
        LogError("Failed to load helper DLL: " + libraryPath, kLibraryMissing);
        return kLibraryMissing;
    }
    // The lookup is by name alone, so ExtractFunction must match the export's real signature: two
    // C strings in, an int out.
    auto extract = library.Find<ExtractFunction>(kConverterExport);
    if (!extract) {
        LogError("Failed to load function.", kExportMissing);
        return kExportMissing;
    }
    // A failed extraction is reported with the converter's own result: the data file it would
    // have written does not exist.
    const int result = extract(container.c_str(), folder.c_str());
    if (result == 0)
        return kImported;
    // Names the server file the user chose, not the temporary copy that was passed to the
    // converter.
    LogError(OpenFailedText(serverFile, ExtractResultText(result)), kOpenFailed);
    return kOpenFailed;
}

int CLegacyProjectImporter::ReadDataFile(const std::string& path)
{
    std::string bytes, reason;
    if (!ReadWholeFile(path, bytes, reason)) {
        LogError(OpenFailedText(path, reason), kOpenFailed);
        return kOpenFailed;
    }
    // Needs the client project to be loaded already, since its code page decides how the server
    // texts are read.
    std::string error = m_server.Load(bytes, m_client.GetCodePage());
    if (error.empty())
        return kImported;
    LogError(ReadFailedText(error), kReadFailed);
    return kReadFailed;
}

int CLegacyProjectImporter::CheckPassword(bool passwordProtected, const std::string& password)
{
    if (m_server.AcceptsPassword(passwordProtected, password))
        return kImported;
    LogError("Incorrect password.", kBadPassword);
    return kBadPassword;
}

int CLegacyProjectImporter::DescrambleServerFile(const std::string& source,
                                                 const std::string& target, const std::string& key)
{
    Log("Decrypting server file: " + source);
    std::error_code ec;
    // The result is ignored on purpose: in a new folder there is normally no such file to remove.
    fs::remove(target, ec);
    CScrambledFile in;
    if (!in.Open(source, key, CScrambledFile::modeRead, false)) {
        LogError(OpenFailedText(source, Reason(in.GetError().c_str())), kOpenFailed);
        return kOpenFailed;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        LogError("Failed to open output file for writing: " + target, kOpenFailed);
        return kOpenFailed;
    }
    std::vector<char> block;
    // Turns a failed allocation into a logged result, so it ends the import like any other failed
    // step and does not leave as an exception.
    try {
        block.resize(CServerFileContainer::kBlockSize);
    } catch (const std::bad_alloc&) {
        LogError("Failed to allocate memory.", kOutOfMemory);
        return kOutOfMemory;
    }
    // Read gives 0 both at the end and on a failure, so the loop alone cannot tell them apart; the
    // error text below does.
    while (size_t count = in.Read(block.data(), block.size()))
        out.write(block.data(), static_cast<std::streamsize>(count));
    // A source that opens but cannot be read (a folder, a failing disk) is not a server file.
    if (!in.GetError().empty()) {
        LogError(OpenFailedText(source, Reason(in.GetError().c_str())), kOpenFailed);
        return kOpenFailed;
    }
    // Returning destroys the output stream, which writes out its buffered rest before
    // ExtractDataFile opens the copy.
    return kImported;
}

std::string CLegacyProjectImporter::GetConverterLibraryPath() const
{
    // A library set explicitly wins and is not looked for here; a wrong path shows when loading
    // fails.
    if (!m_strConverterLibrary.empty())
        return m_strConverterLibrary;
    fs::path installed = fs::path(m_doc.GetProgramFolder()) / "Data" / "Converter" / "rv1imp.so";
    std::error_code ec;
#ifdef RV1IMP_BUILD_PATH
    // Builds that define this path use it only when no installed library exists.
    if (!fs::exists(installed, ec))
        return RV1IMP_BUILD_PATH;
#endif
    // Returned even when the file does not exist, so that the load error can name the expected
    // place.
    return installed.string();
}

void CLegacyProjectImporter::CheckGeneratedScripts()
{
    // The location serves both the checker and the warning, so the text must identify the script:
    // a screen event appears as list, screen and event name, such as "Main: Welcome: On Show".
    auto check = [this](const std::string& location, const std::string& script) {
        const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(script, location);
        if (!result.m_bOk)
            LogWarning("The script \"" + location + "\" does not compile: " +
                           result.GetDisplayText(),
                       kScriptDoesNotCompile);
    };
    auto checkEvents = [&](const std::string& where, const CEventList& events) {
        for (const auto& event : events)
            if (event)
                check(where + ": " + event->m_strName, event->m_strScript);
    };
    // Generic, so the same code walks the client and the server lists; null lists, screens and
    // events are skipped.
    auto checkLists = [&](const auto& lists) {
        for (const auto& list : lists) {
            if (!list)
                continue;
            for (const auto& screen : list->m_aScreens)
                if (screen)
                    checkEvents(list->m_strName + ": " + screen->m_strName, screen->m_aEvents);
        }
    };
    m_doc.Scripts().ForEachScript([&check](CQMEvent& script, bool bServerSide) {
        check((bServerSide ? "Server Scripts: " : "Client Scripts: ") + script.m_strName, script.m_strScript);
    });
    checkLists(m_doc.ScreenLists().Lists(CProjectScreenLists::ESide::kClient));
    checkLists(m_doc.ScreenLists().Lists(CProjectScreenLists::ESide::kServer));
}

int CLegacyProjectImporter::ImportProjectData(const std::string& serverFilePath)
{
    Log("Importing project data");
    const v1::CProjectInfo& info = m_client.m_projectInfo;
    CRVBuildData& build = m_doc.ProjectData().m_BuildData;
    // Copied unchanged even when it is a drive path such as "C:\Out"; the import only warns and
    // leaves the choice to the user.
    build.m_strCliFolder = info.m_strOutputFolder;
    if (IsDriveLetterPath(build.m_strCliFolder))
        LogWarning("The output folder \"" + build.m_strCliFolder + "\" is a Windows drive path; "
                   "choose a folder of this system in Build Settings before building.",
                   kDriveOutputFolder);
    build.m_strCliFilename = info.m_strClientExeName;
    // An empty path here makes the short name come from the client project's data file name.
    build.m_strSvrShortName = GetServerShortName(serverFilePath);
    CheckFileName("client file name", build.m_strCliFilename);
    CheckFileName("server file name", build.m_strSvrShortName);
    CRVWindowSettings& window = m_doc.ClientData().m_WindowSettings;
    window.m_bUseCustomIcon = info.m_bUseCustomIcon;
    window.m_strCustomIcon = info.m_strCustomIconFile;
    return kImported;
}

void CLegacyProjectImporter::CheckFileName(const std::string& what, const std::string& name)
{
    // The conversion leaves "?" for a character it cannot represent, so that mark is what is
    // searched for. A question mark that was in the name from the start gives the same warning.
    if (name.find('?') == std::string::npos)
        return;
    LogWarning("The " + what + " \"" + name + "\" lost characters in the conversion to the ANSI code page; "
               "a build stops at it: choose a name in Build Settings before building.",
               kFileNameLostCharacters);
}

// A name from the server file's path is a file name of this system (UTF-8), which the project
// keeps as a Windows-1252 text: a character the code page lacks becomes "?".
std::string CLegacyProjectImporter::GetServerShortName(const std::string& serverFilePath) const
{
    // The stem drops the folder and the last extension only: "/srv/update.v2.dat" gives
    // "update.v2".
    std::string name = Utf8PathToAnsi(fs::path(serverFilePath).stem().string(), QuestionMarkFor);
    if (!name.empty())
        return name;
    // Reached when the path has no file name, for example when it ends in a slash.
    if (!serverFilePath.empty())
        return serverFilePath.substr(0, serverFilePath.rfind('.'));
    const std::string& dataFile = m_client.m_projectInfo.m_strDataFileName;
    // Without a point rfind gives npos and substr keeps the whole name, so "data" stays "data" and
    // "data.dat" becomes "data" as well.
    return dataFile.substr(0, dataFile.rfind('.'));
}

// Server-side events are searched before client-side ones.
CQMEvent* CLegacyProjectImporter::FindEvent(const std::string& name) const
{
    // A name used on both sides gives the server-side event, so the two script setters below
    // cannot reach the client-side one by that name. Null means neither side has it.
    if (CQMEvent* event = m_doc.ServerData().FindScript(name))
        return event;
    return m_doc.ClientData().FindScript(name);
}

int CLegacyProjectImporter::SetProjectScript(const std::string& eventName, const std::string& script)
{
    CQMEvent* event = FindEvent(eventName);
    // An unknown name is reported by the result alone: no event is created and nothing is logged
    // here.
    if (!event)
        return kNoSuchScript;
    event->m_strScript = script;
    return kImported;
}

int CLegacyProjectImporter::AppendProjectScript(const std::string& eventName, const std::string& text)
{
    CQMEvent* event = FindEvent(eventName);
    if (!event)
        return kNoSuchScript;
    // The line break goes before the new text even when the script is empty, which then starts
    // with a blank line. Repeated calls add their texts in call order.
    event->m_strScript.Edit() += "\r\n" + text;
    return kImported;
}
