#pragma once
// The main sequence of one build (CProjectBuilder::Build): the steps in their fixed order, each
// followed by a cancellation test and, for most, one step of the progress bar; the end lines, the
// summary and the publish report; and the build settings put back as they were.
//
// The steps work on the builder's working copies of the project, read from the document's binary
// form, never on the document. A step that stops the build sets the result; a stop before the
// paths are made still makes them, so the failure report finds the output folder.
#include "builder/build_paths.h"

#include <chrono>
#include <cstdint>
#include <string>

class CBuildContent;
class CDesignDoc;
class CProjectBuilder;
class CRVBuildData;
class CSessionVarList;

class CBuildSequence {
public:
    static constexpr const char* kPublishErrorText = "Error publishing server files";
    static constexpr const char* kRuntimeErrorText = "Failed to copy runtime engine";
    static constexpr int32_t kRuntimeCopyFailed = 1011;

    // All three must outlive the sequence; buildData may be the document's own settings.
    CBuildSequence(CProjectBuilder& builder, CDesignDoc& doc, CRVBuildData& buildData);

    // Runs the whole build once: 0, or the code of the error that stopped it.
    int32_t Run();

private:
    void Start();
    // Themes, build copy, constants and pre-build checks.
    void Prepare();
    void MakePaths();
    // The pre-build program and everything the client data file carries.
    bool CollectContent();
    // The runtime copied to the client executable and finished.
    bool MakeClientExecutable();
    // The client data file and the server files ".ts1" to ".ts3".
    bool WriteOutputFiles();
    void PublishAndRunPostBuild();
    void End();

    void WriteBuildCopy();
    void ReadBuildCopy();
    bool CopyRuntime();
    void SetClientVersion();
    void LogSummary();
    void WriteReport(const CSessionVarList& constants);
    void PutBackBuildData();

    // Pumps messages and asks for a cancel, which becomes error 1000 unless a code stopped the
    // build already. True while the build goes on.
    bool Test();
    void Advance();
    // A step's result, one step of the bar and the test.
    bool StepDone(int32_t result);
    std::string MakeTemporaryFolder() const;

    CProjectBuilder& m_builder;
    CDesignDoc& m_doc;
    CRVBuildData& m_buildData;
    CBuildContent& m_content;

    int32_t m_nResult = 0;
    std::chrono::system_clock::time_point m_startTime;
    std::string m_strSnapshot;  // the build settings as they were at the start
    std::string m_strBuildCopy; // the document's binary form
    std::string m_strTempFolder;
    CBuildPaths m_paths;
};
