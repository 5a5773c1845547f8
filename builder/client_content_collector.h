#pragma once
// The build steps that gather what the client carries besides its records: the fonts its screens
// use, their banner and body images, the language modules, the global include scripts and the
// constant definitions. Each step logs through the build log, fills the build content and returns
// 0 to let the build go on, or the code of the error that stops it (after logging that error).
//
// The main sequence calls them in this order: CollectFonts, BuildImages, ProcessLanguages,
// IncludeGlobalScripts, IncludeConstants (the screen files step runs between the images and the
// languages).
#include "screens/screen_loader.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CBuildContent;
class IBuildLog;
class CVYXLanguageFile;
class CVYXLanguageMap;
class CVYXScreenBase;
class IScreenDocument;

class CClientContentCollector {
public:
    enum : int32_t {
        kCancelled = 1000,
        kNoScreenList = 1010,
        kGlobalIncludeNotLoaded = 1022,
        kConstantsFileMissing = 1023,
        kImageNotFound = 2053,
        kImageNotConverted = 2057,
        kNoDefaultLanguage = 2080,
        kNoDefaultMessageFile = 2081,
        kDefaultMessageFileUnreadable = 2082,
        kWarningNoTopBannerImage = 7000,
        kWarningNoSideBannerImage = 7001,
    };

    // The file name of the entry that carries the constants to the client.
    static constexpr const char* kConstantsEntryName = "Constant Definitions";

    // document gives the preferences, the theme list and the program folder.
    CClientContentCollector(IBuildLog& log, CBuildContent& content,
                            IScreenDocument& document);

    // Embeds the custom fonts of every client screen, then every server screen; 0 or 1000.
    int32_t CollectFonts();
    int32_t CollectScreenFonts(const CScreenList& screens);

    // Collects the screens' images and writes a prepared copy of each into the temporary folder;
    // 0 or 1000. Missing and unconvertible images are errors that do not stop the build.
    int32_t BuildImages(const std::string& tempFolder);
    // 0, 1000, or 1010 for a null list.
    int32_t CollectScreenImages(CScreenList* screens, const std::string& listName);

    // The default language's module, then every other project language's (or a copy of the
    // default texts); 0, 1000, 2080, 2081 or 2082. The temporary folder is not used.
    int32_t ProcessLanguages(const std::string& tempFolder);

    // Loads the text of every global include script into its entry; 0 or 1022.
    int32_t IncludeGlobalScripts();

    // Puts the "Constant Definitions" entry, made from the program's constants files, at the head
    // of the global include scripts; 0 or 1023.
    int32_t IncludeConstants();

private:
    // Pumps messages; a cancel turns a result of 0 into 1000, with its error.
    int32_t TestCancel(int32_t result);
    void CollectImage(CVYXScreenBase& screen, std::string& path, int32_t kind, bool bUsed,
                      int32_t warningCode, const char* warningText);
    // An image as a screen names it, resolved against the project theme's folder, and whether the
    // file is there.
    struct ResolvedImage {
        std::string path;
        bool bExists = false;
    };
    const ResolvedImage& ResolveImage(const std::string& path, bool bOverrideProjTheme);
    int32_t ConvertImages(const std::string& tempFolder);
    void AddLanguage(const CVYXLanguageMap& language, const CVYXLanguageFile& defaultFile);
    // Appends "name=value;\r\n" for every complete "Constant" of the program's file (relative:
    // "Data\..."); false when the file does not load or has no "Constants" element.
    static bool AppendConstants(const std::string& programFolder, const std::string& relative,
                                std::string& script);

    IBuildLog& m_log;
    CBuildContent& m_Content;
    IScreenDocument& m_Document;
    // The images of one screen list, each resolved once: the screens that follow the project theme
    // all name its few files, and each resolution asks the file system two or three times.
    std::map<std::pair<std::string, bool>, ResolvedImage> m_ResolvedImages;
};
