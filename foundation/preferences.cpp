#include "foundation/preferences.h"

#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/create_folder_tree.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/folder_locations.h"
#include "foundation/path_text.h"
#include "foundation/tokenizer.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "platform/shell_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoot = "Preferences";
constexpr const char* kFileName = "Preferences.xml";
constexpr const char* kBackupSuffix = ".bak";
constexpr int kMaxBackups = 1000;
constexpr const char* kProfileSection = "Preferences";
constexpr const char* kProfileKey = "FolderLocation";
constexpr const char* kParseNotice = "Could not parse preferences file.  Using default settings.";

// One stored field of a group: a number or a text member.
struct SField {
    const char* key;
    int CPreferenceFields::*pInt;
    std::string CPreferenceFields::*pText;
};

constexpr SField Int(const char* key, int CPreferenceFields::*p) { return {key, p, nullptr}; }
constexpr SField Text(const char* key, std::string CPreferenceFields::*p) { return {key, nullptr, p}; }

using P = CPreferenceFields;

constexpr SField kFolders[] = {
    Text("TempFilesFolder", &P::m_strTempFilesFolder),
    Text("ClientOutputFolder", &P::m_strClientOutputFolder),
    Text("ProjectsFolder", &P::m_strProjectsFolder),
    Text("PreferencesXMLLocation", &P::m_strPreferencesXMLLocation),
    Text("AdditionalThemesFolder", &P::m_strAdditionalThemesFolder),
};

constexpr SField kBuild[] = {
    Int("BuildConfirm", &P::m_bBuildConfirm),
    Int("OpenFolderAfterBuild", &P::m_bOpenFolderAfterBuild),
    Int("BuildWithWizard", &P::m_bBuildWithWizard),
    Int("ShowTodoAfterBuild", &P::m_bShowTodoAfterBuild),
    Text("ExcludeFonts", &P::m_strExcludeFonts),
    Int("SupressResourceStampError", &P::m_bSupressResourceStampError),
};

constexpr SField kCodeSigning[] = {
    Text("CodeSignLocation", &P::m_strCodeSignLocation),
    Text("CodeSignSPCFile", &P::m_strCodeSignSPCFile),
    Text("CodeSignPVKFile", &P::m_strCodeSignPVKFile),
    Text("CodeSignTimeStampURL", &P::m_strCodeSignTimeStampURL),
    Int("CodeSignSetups", &P::m_nCodeSignSetups),
    Int("CodeSignTool", &P::m_nCodeSignTool),
    Text("CodeSignArguments", &P::m_strCodeSignArguments),
};

constexpr SField kDocuments[] = {
    Int("AutoSaveInterval", &P::m_nAutoSaveInterval),
    Int("AutoSavePurgeLevel", &P::m_nAutoSavePurgeLevel),
    Int("AutoSaveEnabled", &P::m_bAutoSaveEnabled),
    Int("UndoRedoLevels", &P::m_nUndoRedoLevels),
    Int("ShowProjWizard", &P::m_bShowProjWizard),
};

constexpr SField kStartupOptions[] = {
    Int("StartupOption", &P::m_nStartupOption),
};

// "JulianLastUpdateDate" follows these; it is unsigned.
constexpr SField kUpdates[] = {
    Int("Frequency", &P::m_nUpdateFrequency),
    Int("HideInterface", &P::m_bUpdateHideInterface),
    Int("UpdateEnabled", &P::m_bUpdateEnabled),
};

constexpr SField kGUI[] = {
    Int("GUIPaintTheme", &P::m_nGUIPaintTheme),
    Int("DockingPaneTheme", &P::m_nDockingPaneTheme),
    Int("DoubleClickEditsAction", &P::m_bDoubleClickEditsAction),
    Int("AutoSyntaxCheck", &P::m_bAutoSyntaxCheck),
    Int("ConfirmScriptCancel", &P::m_bConfirmScriptCancel),
    Int("ShowDialogActionsOnMainScripts", &P::m_bShowDialogActionsOnMainScripts),
};

// The spell checker's options follow its dictionary lists.
constexpr SField kSpellChecker[] = {
    Text("LastCustDict", &P::m_strLastCustDict),
    Int("AlwaysSuggestCorrections", &P::m_bAlwaysSuggestCorrections),
    Int("SuggestFromMainDictionariesOnly", &P::m_bSuggestFromMainDictionariesOnly),
    Int("IgnoreWordsInUppercase", &P::m_bIgnoreWordsInUppercase),
    Int("IgnoreWordsWithNumbers", &P::m_bIgnoreWordsWithNumbers),
    Int("IgnoreInternetAddresses", &P::m_bIgnoreInternetAddresses),
    Int("CapitalizeSentences", &P::m_bCapitalizeSentences),
};

std::string LanguageKey(size_t index)
{
    char key[32];
    std::snprintf(key, sizeof key, "Lang%02zu", index);
    return key;
}

bool IsExistingFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(ToNativePath(path), ec);
}

void WriteFields(CXmlDocument& doc, const CPreferences& prefs, std::span<const SField> fields)
{
    for (const SField& field : fields) {
        if (field.pInt)
            XMLWriteInt(doc, field.key, prefs.*field.pInt);
        else
            XMLWriteString(doc, field.key, prefs.*field.pText);
    }
}

void ReadFields(CXmlDocument& doc, CPreferences& prefs, std::span<const SField> fields)
{
    for (const SField& field : fields) {
        if (field.pInt)
            XMLReadInt(doc, field.key, prefs.*field.pInt);
        else
            XMLReadString(doc, field.key, prefs.*field.pText);
    }
}

// Adds a group under the current element, lets body write its keys into it and steps back out,
// so that the next group follows this one.
template <typename Body>
void WriteGroup(CXmlDocument& doc, const char* name, Body body)
{
    doc.AddElement(name, nullptr, false, true);
    doc.IntoElement();
    body();
    doc.OutOfElement();
}

// Finds a group among the children of the current element (from the first child, or after the
// child position) and lets body read it. False when the group is missing.
template <typename Body>
bool ReadGroup(CXmlDocument& doc, const char* name, bool bFromFirstChild, Body body)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    if (bFromFirstChild)
        doc.SetPosition(iParent, iCurrent, 0);
    if (!doc.FindChildElement(name)) {
        doc.SetPosition(iParent, iCurrent, iChild);
        return false;
    }
    doc.IntoElement();
    body();
    doc.OutOfElement();
    return true;
}

// The text of every child with that name, in document order.
std::vector<std::string> ChildTexts(CXmlDocument& doc, const char* name)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    doc.SetPosition(iParent, iCurrent, 0);
    std::vector<std::string> texts;
    while (doc.FindChildElement(name))
        texts.push_back(doc.GetChildText());
    return texts;
}

// The index of a "Lang%02d" name, or -1 when the name is not one.
long LanguageIndex(const std::string& name)
{
    constexpr std::string_view kPrefix = "Lang";
    if (name.size() <= kPrefix.size() + 1 || name.size() > kPrefix.size() + 10 ||
        name.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    std::string digits = name.substr(kPrefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    long index = std::stol(digits);
    return LanguageKey(static_cast<size_t>(index)) == name ? index : -1;
}

// "Lang00" to "Lang<count-1>", each the first element of its name, in index order. One pass over
// the children, so a huge count in a damaged file costs nothing.
std::vector<std::string> ReadLanguageList(CXmlDocument& doc, int count)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    doc.SetPosition(iParent, iCurrent, 0);
    std::map<long, std::string> byIndex;
    while (doc.FindChildElement(nullptr)) {
        long index = LanguageIndex(doc.GetChildElementName());
        if (index >= 0 && index < count)
            byIndex.try_emplace(index, doc.GetChildText());
    }
    std::vector<std::string> list;
    for (auto& entry : byIndex)
        list.push_back(std::move(entry.second));
    return list;
}

// Moves a file that could not be used out of the way, so that writing the defaults does not
// destroy what the user had. Renaming keeps the bytes and works for files that cannot be read. An
// earlier backup is never replaced: the file goes to the first free name of ".bak", ".bak.1", ...
bool MoveAside(const fs::path& file, std::string& error)
{
    for (int n = 0; n < kMaxBackups; ++n) {
        fs::path backup = file;
        backup += kBackupSuffix;
        if (n > 0)
            backup += "." + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST) {
            error = "Cannot rename \"" + file.string() + "\" to \"" + backup.string() +
                    "\": " + std::strerror(errno);
            return false;
        }
    }
    error = "Cannot keep \"" + file.string() + "\" aside: every backup name is taken";
    return false;
}

// The preferences folder the profile names; an empty or relative one, which would put the file
// wherever the program happens to start, means the settings folder.
std::string PreferencesFolder(const CAppContext& app)
{
    std::string folder = app.GetProfileString(kProfileSection, kProfileKey, "");
    if (folder.empty() || !ToNativePath(folder).is_absolute())
        return app.GetSettingsFolder();
    return folder;
}

} // namespace

CPreferences::CPreferences() = default;

CPreferences::CPreferences(const CPreferences& other) : CPreferenceFields(other) {}

CPreferences& CPreferences::operator=(const CPreferences& other)
{
    CPreferenceFields::operator=(other);
    return *this;
}

CPreferences::~CPreferences()
{
    try {
        Save();
    } catch (...) {
        // A destructor must not throw; the file keeps its last saved state.
    }
}

void CPreferences::SetDefaults()
{
    static_cast<CPreferenceFields&>(*this) = CPreferenceFields();
    m_strTempFilesFolder = GetTempFolder();
    CAppContext& app = AppContext();
    m_strClientOutputFolder = WithoutTrailingSeparators(GetMyDocumentsFolder()) + "/Ravolin Output";
    if (!app.IsHeadless())
        CreateFolderTree(m_strClientOutputFolder);

    m_strPreferencesXMLLocation = PreferencesFolder(app);
    app.WriteProfileString(kProfileSection, kProfileKey, m_strPreferencesXMLLocation);

    m_strProjectsFolder =
        WithoutTrailingSeparators(GetSpecialFolderPath(kFolderDocuments)) + "/Ravolin Projects";
    if (!app.IsHeadless())
        CreateFolderTree(m_strProjectsFolder);
    m_nJulianLastUpdateDate = GetJulianDayToday();
    m_bSaveAllowed = 1;
}

int CPreferences::Load()
{
    SetDefaults();
    fs::path path = GetFilePath();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        Save();
        return 1;
    }
    CXmlDocument doc;
    bool bParsed = doc.LoadFile(path.string());
    if (bParsed && doc.FindElement() && doc.GetNodeName() == kRoot) {
        ReadDocument(doc);
        return 1;
    }
    NotifyNotice(kParseNotice);
    std::string error;
    if (!MoveAside(path, error)) {
        m_bSaveAllowed = 0;
        NotifyError(error + ". Preferences will not be saved.");
        return 1;
    }
    // A file with another root element stays set aside until the next save; an unreadable one is
    // replaced by the defaults at once.
    if (!bParsed)
        Save();
    return 1;
}

void CPreferences::ReadDocument(CXmlDocument& doc)
{
    ReadGroup(doc, "Folders", true, [&] { ReadFields(doc, *this, kFolders); });
    ReadGroup(doc, "Build", true, [&] { ReadFields(doc, *this, kBuild); });
    ReadGroup(doc, "CodeSigning", true, [&] { ReadFields(doc, *this, kCodeSigning); });
    ReadGroup(doc, "Documents", true, [&] { ReadFields(doc, *this, kDocuments); });
    bool bStartup = ReadGroup(doc, "StartupOptions", true, [&] { ReadFields(doc, *this, kStartupOptions); });
    // Files written by Save keep "Languages" right after "StartupOptions".
    ReadGroup(doc, "Languages", !bStartup, [&] {
        XMLReadString(doc, "DefaultLang", m_strDefaultLang);
        int count = 0;
        if (!XMLReadInt(doc, "NumDefLangs", count) || count <= 0)
            return;
        // A count that names no language reads as no list, as a count of 0 does: an empty list
        // saved would otherwise come back as the defaults, a different record.
        std::vector<std::string> languages = ReadLanguageList(doc, count);
        if (!languages.empty())
            m_defaultLanguages = std::move(languages);
    });
    ReadGroup(doc, "Updates", true, [&] {
        ReadFields(doc, *this, kUpdates);
        XMLReadUInt(doc, "JulianLastUpdateDate", m_nJulianLastUpdateDate);
    });
    ReadGroup(doc, "GUI", true, [&] { ReadFields(doc, *this, kGUI); });
    ReadGroup(doc, "SpellChecker", true, [&] {
        // Without a main dictionary that exists the default one stays.
        std::vector<std::string> dictionaries;
        for (std::string& path : ChildTexts(doc, "Dictionary"))
            if (IsExistingFile(path))
                dictionaries.push_back(std::move(path));
        if (!dictionaries.empty())
            m_dictionaries = std::move(dictionaries);
        for (std::string& path : ChildTexts(doc, "CustDictionary"))
            if (IsExistingFile(path))
                m_customDictionaries.push_back(std::move(path));
        ReadFields(doc, *this, kSpellChecker);
    });
}

int CPreferences::Save()
{
    if (!m_bSaveAllowed)
        return 0;
    CXmlDocument doc;
    if (!doc.AddElement(kRoot))
        return 0;
    WriteGroup(doc, "Folders", [&] { WriteFields(doc, *this, kFolders); });
    WriteGroup(doc, "Build", [&] { WriteFields(doc, *this, kBuild); });
    WriteGroup(doc, "CodeSigning", [&] { WriteFields(doc, *this, kCodeSigning); });
    WriteGroup(doc, "Documents", [&] { WriteFields(doc, *this, kDocuments); });
    WriteGroup(doc, "StartupOptions", [&] { WriteFields(doc, *this, kStartupOptions); });
    WriteGroup(doc, "Languages", [&] {
        XMLWriteString(doc, "DefaultLang", m_strDefaultLang);
        XMLWriteInt(doc, "NumDefLangs", static_cast<int>(m_defaultLanguages.size()));
        for (size_t i = 0; i < m_defaultLanguages.size(); ++i)
            XMLWriteString(doc, LanguageKey(i), m_defaultLanguages[i]);
    });
    WriteGroup(doc, "Updates", [&] {
        WriteFields(doc, *this, kUpdates);
        XMLWriteUInt(doc, "JulianLastUpdateDate", m_nJulianLastUpdateDate);
    });
    WriteGroup(doc, "GUI", [&] { WriteFields(doc, *this, kGUI); });
    WriteGroup(doc, "SpellChecker", [&] {
        for (const std::string& path : m_dictionaries)
            if (IsExistingFile(path))
                XMLWriteString(doc, "Dictionary", path);
        for (const std::string& path : m_customDictionaries)
            if (IsExistingFile(path))
                XMLWriteString(doc, "CustDictionary", path);
        WriteFields(doc, *this, kSpellChecker);
    });
    // Programs running at the same time rewrite the file only for a real change.
    const std::string path = GetFilePath();
    std::string existing;
    if (ReadFileBytes(path, existing) && existing == doc.GetDocumentText())
        return 1;
    return doc.SaveFile(path) ? 1 : 0;
}

std::string CPreferences::GetFilePath() const
{
    std::string folder = WithoutTrailingSeparators(m_strPreferencesXMLLocation);
    CreateFolderTree(folder);
    return ToNativePath(folder).string() + "/" + kFileName;
}

void CPreferences::GetExcludedFonts(std::vector<std::string>& list) const
{
    list.clear();
    CTokenizer fonts(m_strExcludeFonts, ",", false, true, " ");
    for (const std::string& font : fonts.GetItems())
        if (std::find(list.begin(), list.end(), font) == list.end())
            list.push_back(font);
}

std::string GetMyDocumentsFolder()
{
    // The XDG user folders already stand in for the registry's record of the documents folder;
    // the root of the file system stands in for the system drive.
    std::string folder = GetShellFolderPath(kFolderDocuments);
    return folder.size() < 3 ? "/" : folder;
}

std::string GetShellFolderPath(int folder)
{
    return GetSpecialFolderPath(folder);
}

std::string GetTempFolder()
{
    return WithoutTrailingSeparators(GetTempFolderPath());
}

unsigned int GetJulianDay(int month, int day, int year)
{
    if (month == 1 || month == 2) {
        month += 12;
        year -= 1;
    }
    return static_cast<unsigned int>(day + (153 * month - 457) / 5 + 365 * year + year / 4 -
                                     year / 100 + year / 400 + 1721119);
}

unsigned int GetJulianDayToday()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local {};
    localtime_r(&now, &local);
    return GetJulianDay(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}
