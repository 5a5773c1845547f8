#pragma once
// The checks a build runs before it builds anything: the build settings (output folder, file
// names, the programs run before and after the build), the project theme, the update servers and
// languages of the working copies, and then the Lua syntax of every script (CScriptSyntaxChecker).
//
// The checks stop at the first failure that stops the build, except that both file names are
// examined before the build stops, so the author sees both at once. A client without update
// servers only gets a warning.
#include <cstdint>
#include <string>

class CActionTemplateList;
class CBuildContent;
class IBuildLog;
class CRVBuildData;
class IScreenDocument;

class CPreBuildChecks {
public:
    enum : int32_t {
        kOutputFolderError = 1024,
        kClientFileNameError = 1030,
        kServerFileNameError = 1031,
        kProjectThemeError = 1032,
        kPreBuildProgramMissing = 2001,
        kPostBuildProgramMissing = 2002,
        kNoLanguages = 2040,
        kWarningNoServers = 7101,
    };

    // Reports to log and checks the working copies of content; document gives the theme
    // list and the project theme's name; the scripts' action calls are checked against catalogue
    // when there is one. All must outlive the checks.
    CPreBuildChecks(IBuildLog& log, const CBuildContent& content,
                    IScreenDocument& document, const CActionTemplateList* catalogue = nullptr);

    // Runs every check on the build settings (their texts already expanded) and the working
    // copies. The output folder is created when missing. 0 when the build may go on, otherwise the
    // code of the error that stops it (kNoBuildSettings for null settings).
    int32_t PreBuildChecks(const CRVBuildData* buildData);

private:
    int32_t CheckProjectTheme();
    int32_t CheckOutputFolder(const std::string& folder);
    // Both names; the client name's error is returned only after the server name has passed.
    int32_t CheckFileNames(const CRVBuildData& buildData);
    int32_t CheckProgram(const std::string& path, int32_t code, const std::string& what);
    int32_t CheckScripts();

    IBuildLog& m_log;
    const CBuildContent& m_content;
    IScreenDocument& m_document;
    const CActionTemplateList* m_pCatalogue;
};
