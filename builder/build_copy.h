#pragma once
// What a build changes, copied from the open project when it starts, on the thread that owns the
// document: the build settings it runs on (it expands, signs and marks them) and the project's
// build settings whose constants it expands. The build works on these alone, so the document is
// only read while it runs, on whichever thread; what a build keeps in the project goes back on
// the owner's thread once it has ended (CProjectBuilder::ApplyBuildResults).
#include <memory>
#include <string>

class CDesignDoc;
class CRVBuildData;
class CSessionVarList;

class CBuildCopy {
public:
    // settings: the settings to build, the project's own or a working copy of them.
    CBuildCopy(CDesignDoc& doc, CRVBuildData& settings);
    ~CBuildCopy();
    CBuildCopy(const CBuildCopy&) = delete;
    CBuildCopy& operator=(const CBuildCopy&) = delete;

    CRVBuildData& GetSettings() { return *m_pSettings; }
    // The project's build constants and the built-in ones, as the document gives them, from the
    // copy: when the settings built are the project's own, a value the build gave a constant
    // counts.
    void BuildConstants(CSessionVarList& list) const;

private:
    std::unique_ptr<CRVBuildData> m_pSettings;
    // The project's settings when they are not the ones built; null when they are.
    std::unique_ptr<CRVBuildData> m_pProjectSettings;
    std::string m_strProgramFolder;
    std::string m_strPathName;
};
