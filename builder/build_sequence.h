#pragma once
// The main sequence of one build: the steps in their fixed order, each followed by a cancellation
// test and, for most, one step of the progress bar; the end lines, the summary and the publish
// report. It is handed the build log it reports to, the publisher of the server files and the
// settings it reads of whoever runs it, and gives back the paths and the server file name it made.
//
// The steps work on the builder's working copies of the project, read from the document's binary
// form, and on the build's copy of its settings (CBuildCopy), never on the document: the document
// is only read, so a build may run on another thread than the one that owns it. A step that stops the build sets the result; a stop before the
// paths are made still makes them, so the failure report finds the output folder.
//
// Temporary files go into a private folder of the build under the temporary-files folder; the
// outputs are written in full beside their targets and renamed over them (CBuildOutputs). Both
// private folders go when the build ends, and those of killed builds with the next build.
#include "builder/build_outputs.h"
#include "builder/build_paths.h"
#include "builder/build_sequence_settings.h"
#include "foundation/private_folder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

class CBuildContent;
class CBuildCopy;
class CDesignDoc;
class CRVBuildData;
class CSessionVarList;
class IBuildLog;
class IServerFilePublisher;

class CBuildSequence {
public:
    static constexpr const char* kPublishErrorText = "Error publishing server files";
    static constexpr const char* kRuntimeErrorText = "Failed to copy runtime engine";
    static constexpr int32_t kRuntimeCopyFailed = 1011;
    static constexpr int32_t kOutputNotWritten = 1012;
    // The code of a working buffer that could not be allocated, as the file cipher gives it.
    static constexpr int32_t kOutOfMemory = 1012;
    // The private temporary folders of builds are named this and six characters.
    static constexpr const char* kTempFolderPrefix = "rvbuild-";
    // The document's binary form in that folder, while the working copies are read from it.
    static constexpr const char* kBuildCopyName = "_BuildCopy.bin";

    // log, publisher, doc, copy and content must outlive the sequence; copy holds the settings
    // built, content the working copies and collections the steps fill.
    CBuildSequence(IBuildLog& log, IServerFilePublisher& publisher, const SBuildSequenceSettings& settings,
                   CDesignDoc& doc, CBuildCopy& copy, CBuildContent& content);

    // Runs the whole build once: 0, or the code of the error that stopped it. Running out of
    // memory stops the build with kOutOfMemory; the private folders go either way, and the log
    // ends with the result line either way.
    int32_t Run();
    // What the run made: the paths from the expanded settings (empty until made) and the server
    // file name the server files carry at every upload location.
    const CBuildPaths& GetPaths() const { return m_paths; }
    const std::string& GetServerFileName() const { return m_strServerFileName; }

    // The line that ends every build's log: "Build completed successfully" or "Build failed",
    // then the counts of errors and warnings. Logged with an empty line before it.
    static void LogResultLine(IBuildLog& log, bool succeeded, int32_t errors, int32_t warnings);

private:
    void RunSteps();
    void Start();
    // Themes, build copy, constants and pre-build checks.
    void Prepare();
    void MakePaths();
    // The pre-build program and everything the client data file carries.
    bool CollectContent();
    void NameImagesAfterTheTemporaryFilesFolder();
    // The runtime copied to the client executable and finished.
    bool MakeClientExecutable();
    // The client data file and the server files ".ts1" to ".ts3".
    bool WriteOutputFiles();
    void PublishAndRunPostBuild();
    void End();

    bool MakeWorkingCopies();
    std::string WriteBuildCopy(const std::filesystem::path& path);
    // Reads the copy once; its bytes are dropped as they are read.
    void ReadBuildCopy(const std::filesystem::path& path);
    void FailBuildCopy(const std::string& error);
    void ReleaseDocumentScreens();
    bool CopyRuntime(std::string& error);
    bool CommitOutputs();
    void SetClientVersion();
    void LogSummary();
    // The report written beside its target and renamed over it; one that cannot be written
    // fails the build.
    void WriteReport(const CSessionVarList& constants);
    // Makes the private folder of the outputs once; false with error when it cannot be made.
    bool BeginOutputs(std::string& error);
    // The staged copy of an output of m_paths.
    std::string Staged(const std::string& target) const { return m_Outputs.Staged(target); }

    // Pumps messages and asks for a cancel, which becomes error 1000 unless a code stopped the
    // build already. True while the build goes on.
    bool Test();
    void Advance();
    // A step's result, one step of the bar and the test.
    bool StepDone(int32_t result);
    void MakeTemporaryFolder();

    IBuildLog& m_log;
    IServerFilePublisher& m_publisher;
    const SBuildSequenceSettings& m_settings;
    CDesignDoc& m_doc;
    CBuildCopy& m_copy;
    CRVBuildData& m_buildData;
    CBuildContent& m_content;

    int32_t m_nResult = 0;
    bool m_bResultLogged = false;
    std::chrono::system_clock::time_point m_startTime;
    CPrivateFolder m_TempFolder;
    std::string m_strTempFilesFolder; // the folder it lies in, stored form
    std::string m_strTempFolder;      // the private temporary folder, stored form
    std::string m_strTempError;  // why it could not be made
    CBuildPaths m_paths;
    std::string m_strServerFileName;
    CBuildOutputs m_Outputs;
};
