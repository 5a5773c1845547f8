#pragma once
// Runs a project's Client Script in Lua 5.1 as the client would, for tests: every action of the
// catalogue is a stand-in that records its call and answers as the scenario says, Screen.Show
// walks the named screen list (each screen's On Preload, then On Start and On Finish for a screen
// that has them, else On Next as if the user pressed Next, following Screen.Next, Back and
// Return), and Ravolin.RunScript runs the project's script of that name. A call of anything the
// catalogue lacks, or a script that does not run, ends the run with an error.
#include <string>
#include <vector>

class CActionTemplateList;
class CDesignDoc;

struct SClientRunScenario {
    // Whether the update servers deliver the server files.
    bool m_bServersAnswer = true;
    // What every read of the installed version finds (registry, INI file, file version, date, CRC).
    std::string m_strInstalledValue;
    // Whether the download of the installer/patch succeeds.
    bool m_bDownloadSucceeds = true;
    // What the installer/patch returns when it is run.
    int m_nPatchReturnCode = 0;
    // Whether the installer/patch starts when it is run.
    bool m_bPatchStarts = true;
};

struct SClientRun {
    // Every action called, in order ("Ravolin.GetServerFile").
    std::vector<std::string> m_aCalls;
    // Every screen shown, in order ("Client Screens/Welcome").
    std::vector<std::string> m_aScreens;
    // The texts of the messages shown by Dialog.Message.
    std::vector<std::string> m_aMessages;
    // Why the run failed; empty when it ended normally or by Application.Exit.
    std::string m_strError;
    bool m_bExited = false;

    bool Called(const std::string& action) const;
    // The position of the first call of the action, or -1.
    int FirstCall(const std::string& action) const;
    bool Showed(const std::string& screen) const;
};

class CClientScriptRunner {
public:
    // The document and the catalogue must outlive the runner; constantsFile is the program's
    // constants file (_constants.xml), whose names become globals.
    CClientScriptRunner(const CDesignDoc& doc, const CActionTemplateList& catalogue, std::string constantsFile);

    // Scripts run first, as the client runs its global include scripts.
    void AddInclude(std::string script) { m_aIncludes.push_back(std::move(script)); }

    SClientRun Run(const SClientRunScenario& scenario) const;

private:
    const CDesignDoc& m_doc;
    const CActionTemplateList& m_catalogue;
    std::string m_strConstantsFile;
    std::vector<std::string> m_aIncludes;
};
