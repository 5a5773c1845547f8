#pragma once
// The environment's own settings record, kept in "Preferences.xml" in the user's preferences
// folder: folders, build behaviour, code-signing defaults, autosave and undo, the start-up choice,
// default client languages, the schedule of the environment's own update check, user-interface
// options and the spell checker's dictionaries. Every user loads the record before reading it and
// saves it after changing it; the destructor saves once more.
//
// Folder fields hold native paths (the user's folders as the system names them); paths read from
// the profile or the file may use backslashes and are converted where a file is opened.
#include <string>
#include <vector>

class CXmlDocument;

// The stored fields of the record, each with its default. The folders and the date of the last
// update check depend on the user's system and are filled in by CPreferences::SetDefaults.
struct CPreferenceFields {
    // The main dictionary that stands in when the file names none that exists: the system's
    // American English hunspell dictionary (the spelling checker reads hunspell ".dic" files).
    static constexpr const char* kDefaultMainDictionary = "/usr/share/hunspell/en_US.dic";

    int m_bAutoSyntaxCheck = 0;
    int m_bDoubleClickEditsAction = 1;
    int m_bConfirmScriptCancel = 1;
    int m_bShowDialogActionsOnMainScripts = 0;
    std::string m_strTempFilesFolder;
    std::string m_strClientOutputFolder;
    std::string m_strPreferencesXMLLocation;
    std::string m_strProjectsFolder;
    std::string m_strAdditionalThemesFolder;
    std::vector<std::string> m_defaultLanguages {"English"};
    std::string m_strDefaultLang = "English";
    std::string m_strCodeSignLocation;
    std::string m_strCodeSignSPCFile;
    std::string m_strCodeSignPVKFile;
    std::string m_strCodeSignTimeStampURL;
    int m_nCodeSignSetups = 0;
    int m_nCodeSignTool = 0; // 0: a PKCS#12 file, 1: a certificate and a private key
    std::string m_strCodeSignArguments;
    int m_nAutoSaveInterval = 15;
    int m_nAutoSavePurgeLevel = 10;
    int m_bAutoSaveEnabled = 1;
    int m_nUndoRedoLevels = 10;
    int m_bShowProjWizard = 1;
    int m_bBuildConfirm = 1;
    int m_bOpenFolderAfterBuild = 1;
    int m_bBuildWithWizard = 1;
    int m_bShowTodoAfterBuild = 1;
    std::string m_strExcludeFonts = "Arial, Courier New, Times New Roman";
    int m_bSupressResourceStampError = 0;
    int m_nStartupOption = 0; // 0 welcome dialog, 1 last project, 2 new project
    int m_nUpdateFrequency = 30;
    int m_bUpdateHideInterface = 0;
    int m_bUpdateEnabled = 1;
    unsigned int m_nJulianLastUpdateDate = 0;
    int m_nGUIPaintTheme = 0;
    int m_nDockingPaneTheme = 0;
    // A file without a spelling section, or a damaged one, gets the main dictionary that a
    // section naming none gets: the record then reads back as it was saved.
    std::vector<std::string> m_dictionaries {kDefaultMainDictionary};
    std::vector<std::string> m_customDictionaries;
    std::string m_strLastCustDict;
    int m_bAlwaysSuggestCorrections = 1;
    int m_bSuggestFromMainDictionariesOnly = 0;
    int m_bIgnoreWordsInUppercase = 1;
    int m_bIgnoreWordsWithNumbers = 1;
    int m_bIgnoreInternetAddresses = 1;
    int m_bCapitalizeSentences = 1;
};

class CPreferences : public CPreferenceFields {
public:
    // The defaults of the fields, empty folders; such a record never writes the file.
    CPreferences();
    // Saves the record (never throws; a failed save is ignored, as every caller ignores it).
    virtual ~CPreferences();

    // A copy holds the same fields but never writes the file (its m_bSaveAllowed is 0), so that a
    // dialog can edit one and throw it away. Assigning takes the fields and keeps the target's
    // own m_bSaveAllowed.
    CPreferences(const CPreferences& other);
    CPreferences& operator=(const CPreferences& other);

    // Puts every default in place, creating the projects and output folders and storing the
    // preferences folder in the profile ("Preferences", "FolderLocation").
    void SetDefaults();
    // SetDefaults, then reads the file: a missing file is written with the defaults; a file that
    // cannot be read, does not parse or has another root element is moved aside to
    // "Preferences.xml.bak" with the notice "Could not parse preferences file.  Using default
    // settings." and the defaults stay. Always 1.
    int Load();
    // Writes the whole file atomically. 1 when it was written; 0 when it could not be, or when the
    // record holds nothing of its own to write (see m_bSaveAllowed).
    int Save();
    // The preferences folder (created when missing) plus "Preferences.xml", as a native path.
    std::string GetFilePath() const;
    // The excluded fonts split at ',', trimmed of spaces, without repeats (case-sensitive).
    void GetExcludedFonts(std::vector<std::string>& list) const;

    // Not stored in the file. 1 once the record holds values worth writing (SetDefaults sets it);
    // 0 in a record never given its defaults, in a copy, and after Load found a bad file that it
    // could not move aside, so that Save never destroys a file nobody has a copy of.
    int m_bSaveAllowed = 0;

private:
    // Reads every group present in a document whose root is "Preferences".
    void ReadDocument(CXmlDocument& doc);
};

// The user's documents folder (no trailing separator); "/" when the system names none.
std::string GetMyDocumentsFolder();
// The path of a shell special folder by its number (see special_folders.h), without a trailing
// separator; empty when the folder is unknown.
std::string GetShellFolderPath(int folder);
// The system's temporary folder without trailing separators.
std::string GetTempFolder();
// The Julian day number of a calendar date; 1 January 2000 gives 2451545.
unsigned int GetJulianDay(int month, int day, int year);
// The Julian day number of today's local date, by the program's clock.
unsigned int GetJulianDayToday();
