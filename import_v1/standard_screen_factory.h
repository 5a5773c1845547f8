#pragma once
// The current screens that stand in for the eight standard wizard screens of a version-1.0
// project: loaded from the program's screen templates, renamed, with their buttons and controls
// shown or hidden, and the version-1.0 texts of each language copied into their message tables.
#include "import_v1/language.h"
#include "import_v1/screen_data.h"
#include "import_v1/script_text_builder.h"

#include <memory>
#include <string>
#include <vector>

class CVYXScreenBase;
class IScreenDocument;

class CStandardScreenFactory {
public:
    // The version-1.0 identity bits of the eight screens.
    enum EScreenBit : uint32_t {
        Welcome = 1,
        CheckForUpdate = 2,
        UpdateAvailable = 4,
        AlreadyUpdated = 8,
        UpdatingSoftware = 16,
        UpdateFinished = 32,
        UpdateFailed = 64,
        UpdateCancelled = 128,
    };

    // languages: the version-1.0 languages, not owned (null makes no screens); document: the
    // project the screens are made for, whose program folder holds "Screens".
    CStandardScreenFactory(const std::vector<std::unique_ptr<v1::CLanguage>>* languages,
                           IScreenDocument& document);
    virtual ~CStandardScreenFactory() = default;

    // The screen for the record's identity bit, or null: no record, no languages, an identity
    // that is none of the eight bits, or a template that does not load.
    std::unique_ptr<CVYXScreenBase> CreateScreen(const v1::CScreenData* record);

    std::unique_ptr<CVYXScreenBase> CreateWelcomeScreen();
    std::unique_ptr<CVYXScreenBase> CreateCheckForUpdateScreen();
    std::unique_ptr<CVYXScreenBase> CreateUpdateAvailableScreen();
    std::unique_ptr<CVYXScreenBase> CreateUpdatingSoftwareScreen();
    std::unique_ptr<CVYXScreenBase> CreateAlreadyUpdatedScreen();
    std::unique_ptr<CVYXScreenBase> CreateUpdateFinishedScreen();
    std::unique_ptr<CVYXScreenBase> CreateUpdateFailedScreen();
    std::unique_ptr<CVYXScreenBase> CreateUpdateCancelledScreen();

    // Sets the Visible flag of each of the four standard buttons the screen has.
    static void SetButtonVisibility(CVYXScreenBase& screen, bool help, bool back, bool next,
                                    bool cancel);
    // The version-1.0 text of key in each language goes to messageId of the screen's tables of
    // that language; "\n" (either case) becomes a line break.
    void SetControlMessage(CVYXScreenBase& screen, const std::string& key,
                           const std::string& messageId) const;
    // The same for the window title, the text unchanged.
    void SetWindowTitle(CVYXScreenBase& screen, const std::string& key) const;
    // The program folder, "/Screens/", the name, "/", the name and ".dat" (native form).
    std::string GetTemplatePath(const std::string& templateName) const;

    struct SScreenRecipe;

private:
    std::unique_ptr<CVYXScreenBase> Make(const SScreenRecipe& recipe);
    void CopyText(CVYXScreenBase& screen, const std::string& key, const std::string& messageId,
                  bool lineBreaks) const;
    void WriteProgressScripts(CVYXScreenBase& screen);

    const std::vector<std::unique_ptr<v1::CLanguage>>* m_pLanguages;
    IScreenDocument& m_Document;
    std::string m_strProgramFolder;
    CScriptTextBuilder m_script;
};
