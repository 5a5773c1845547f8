#pragma once
// Export Language: the texts of one screen in one language, written for translation as an
// "ExportedScreenData" document ("ScreenType", then the table as "VYX70Messages"). The folder of
// the last export is remembered in the profile ("Preferences"/"LastExportedLanguageFolder").
#include <string>

class CVYXLanguageFile;
class CVYXScreenBase;
class CXmlDocument;

class CScreenLanguageExporter {
public:
    static constexpr const char* kProfileSection = "Preferences";
    static constexpr const char* kProfileKey = "LastExportedLanguageFolder";

    // The folder the Save dialog starts in (native) for a screen's texts: the remembered one, else
    // the projects folder of its document's preferences + "/Exported Screen Strings"; created
    // when missing.
    static std::string GetStartFolder(const CVYXScreenBase& screen);
    // "Export " + the language's name + " Strings".
    static std::string GetDialogTitle(const CVYXLanguageFile& table);
    // The screen's name, "_", the language's name and ".xml", made safe as one file name so that
    // it stays in the folder it is proposed in.
    static std::string ProposeFileName(const CVYXScreenBase& screen, const CVYXLanguageFile& table);
    // The document of the table: only the messages of the items the screen uses.
    static bool BuildDocument(CVYXScreenBase& screen, const CVYXLanguageFile& table, CXmlDocument& doc);
    // Writes the table at the index to the path (replacing the file only once the new one is
    // complete), remembers the path's folder and reports the outcome. False when nothing was
    // written (no such table, or the save failed).
    static bool Export(CVYXScreenBase& screen, size_t tableIndex, const std::string& path);
};
