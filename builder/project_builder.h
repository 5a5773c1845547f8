#pragma once
// The object that carries one build: it runs the steps in their order (CBuildSequence, handed
// this builder as its log and publisher and the settings below), is the build log the steps
// report to (IBuildLog: the numbered errors and warnings, the cancel state, the progress tracker)
// and publishes the server files (IServerFilePublisher). The codes it returns are IBuildLog's.
//
// The base logs nothing, pumps nothing and is never cancelled. Its variants decide where the log
// goes and how a cancel reaches the build: CDesignWindowBuilder (the Output pane),
// CUnattendedBuilder (console and log file), CPublishWizardBuilder (the wizard's building page).
#include "builder/build_content.h"
#include "builder/build_copy.h"
#include "builder/build_log.h"
#include "builder/build_paths.h"
#include "builder/build_progress.h"
#include "builder/build_sequence_settings.h"
#include "builder/server_file_publisher.h"
#include "foundation/secret_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDesignDoc;
class CFileCopyOperation;
class IRemotePublishChannel;
class CRVBuildData;
class CServerPublishData;
class CUploadLocation;

class CProjectBuilder : public IBuildLog, public IServerFilePublisher {
public:
    CProjectBuilder();
    CProjectBuilder(const CProjectBuilder&) = delete;
    CProjectBuilder& operator=(const CProjectBuilder&) = delete;

    void LogLine(const std::string& text) override;
    void AddWarning(int32_t code, const std::string& text) override;
    void AddError(int32_t code, const std::string& text) override;
    bool IsCancelled() override;
    void PumpMessages() override;
    void StepTransferProgress(uint64_t done, uint64_t total) override;
    // The build summary; goes to LogLine unchanged.
    void LogSummaryLine(const std::string& text) override;

    // Runs one whole build of the document on these build settings, on this thread:
    // TakeBuildCopy, BuildCopy and ApplyBuildResults. 0, or the code of the error that stopped
    // the build; kNoBuildSettings at once, nothing logged, for null settings. Called once per
    // builder.
    int32_t Build(CDesignDoc& doc, CRVBuildData* buildData);
    // The three parts of a build, for a build whose steps run on another thread than the one that
    // owns the document. First, on the owner's thread: applies the project theme to the
    // document's screens and copies what the build changes (CBuildCopy).
    void TakeBuildCopy(CDesignDoc& doc, CRVBuildData& buildData);
    // Then, on any thread: every step in its fixed order, the summary and the publish report, on
    // the copy; the document is only read. 0 or the code of the error that stopped the build.
    int32_t BuildCopy(CDesignDoc& doc);
    // Last, on the owner's thread once BuildCopy has returned: buildData (the settings given to
    // TakeBuildCopy) is marked as built after a build without error, and the project's upload
    // locations take the last-upload times of this build. The settings keep their stored texts:
    // the build expanded its copy only.
    void ApplyBuildResults(CRVBuildData& buildData);

    // Empties the counts and texts of errors and warnings, the working copies, collections and
    // paths of the build, and forgets the progress control.
    void Reset();

    int32_t GetErrorCount() const override { return m_nErrorCount; }
    const std::string& GetErrorText() const override { return m_strErrorText; }
    int32_t GetWarningCount() const override { return m_nWarningCount; }
    const std::string& GetWarningText() const { return m_strWarningText; }
    void ClearCounts() override { m_nErrorCount = m_nWarningCount = 0; }

    // The progress bar the build drives (not owned; may be null). Set before the build.
    void SetProgressControl(IBuildProgressBar* control) { m_Settings.m_pProgressControl = control; }
    CBuildProgress& GetProgress() override { return m_Progress; }

    // The working copies of the project and the collections the steps fill; they keep their
    // content after Build returns, until the builder is destroyed.
    CBuildContent& GetContent() { return m_Content; }

    // The paths the build made from its expanded settings, once it has (empty before): what it
    // wrote where. Written on the build's thread; read once the build has ended.
    const CBuildPaths& GetBuildPaths() const { return m_Paths; }

    // The server file name of the build settings, kept for the build: the name the server files
    // carry at every upload location.
    const std::string& GetServerFileName() const { return m_strServerFileName; }
    void SetServerFileName(const std::string& name) { m_strServerFileName = name; }

    // The build settings the open project keeps (not owned; may be null). Publishing stamps the
    // last-upload time into these records, also when the build works on a copy of them.
    void SetProjectBuildData(CRVBuildData* buildData) { m_pProjectBuildData = buildData; }

    // The password of a protected signing certificate or key that a person typed for this build;
    // the build hands it to the signing step and wipes it when it ends, whatever its result.
    void SetSigningPassword(CSecretText password) { m_SigningPassword = std::move(password); }
    const CSecretText& GetSigningPassword() const { return m_SigningPassword; }

    // Whether the open project is closed unsaved after the build, as in build mode: the build then
    // frees the project's screens once it has its working copies of them.
    void SetDocumentDiscardedAfterBuild(bool bDiscarded) { m_Settings.m_bDocumentDiscarded = bDiscarded; }

    // The constants file named after "/CONST:" on the command line of a build-mode run; empty
    // for every other build.
    void SetUnattendedConstantsFile(const std::string& path) { m_Settings.m_strUnattendedConstantsFile = path; }

    // ---- publishing to the upload locations ----

    // Publishes the server files at localBase (output folder and server file name; a file is the
    // base plus ".ts1", ".ts2" or ".ts3") to every enabled upload location in list order, until
    // one fails. 0, kNoBuildSettings, or the code of the first location that failed.
    int32_t PublishServerFiles(CRVBuildData* buildData, const std::string& localBase);
    // The same for the build's sequence, with the server file name it made.
    int32_t PublishBuiltServerFiles(CRVBuildData& buildData, const std::string& localBase,
                                    const std::string& serverFileName) override;
    // By the location's method; 0 without doing anything for an unknown method.
    int32_t PublishToLocation(CUploadLocation* location, const std::string& localBase,
                              const std::string& signature);
    // Copies the server files into the location's folder; 0, kNoUploadLocation or kTs1NotSent to
    // kTs3NotSent.
    int32_t PublishByFileCopy(CUploadLocation* location, const std::string& localBase,
                              const std::string& signature);
    // Sends the server files to the FTP server of the location; 0, kCancelled, kNoUploadLocation
    // or kTs1NotSent to kTs3NotSent.
    int32_t PublishByFTP(CUploadLocation* location, const std::string& localBase,
                         const std::string& signature);
    // Sends the server files to the SFTP server of the location, whose host key must be in the
    // known-hosts file already (a build never accepts a new key); 0, kCancelled,
    // kNoUploadLocation, kTs1NotSent to kTs3NotSent, or kSftpNotConnected.
    int32_t PublishBySFTP(CUploadLocation* location, const std::string& localBase,
                          const std::string& signature);
    // Stamps the current time as the last upload of every upload location of the project's
    // build settings whose ID equals the location's; during a build, when the build ends
    // (ApplyBuildResults).
    void StampLastUpload(const CUploadLocation* location);

protected:
    // The send decisions that every publish method applies once the location's record is read:
    // clears sendTs3 when the location holds the same client (same version and signature) or a
    // newer one (with warning 7406); with compareCrcLists, clears sendTs2 when both records list
    // the same client data archive.
    void ApplySendRules(const CServerPublishData& local, const CServerPublishData& location,
                        bool compareCrcLists, bool& sendTs2, bool& sendTs3);

private:
    // The body of PublishByFTP and PublishBySFTP: the folder check, then the procedure over a
    // TChannel (CPublishFTPTransfer or CPublishSFTPTransfer) for the location.
    template <class TChannel>
    int32_t PublishByChannel(CUploadLocation* location, const std::string& localBase,
                             const std::string& signature);
    // The procedure FTP and SFTP share: read the location's record, decide, send ".ts1", ".ts2"
    // and ".ts3", then the new record last, so a location whose publish failed or was cancelled
    // keeps the record of its previous publish.
    int32_t PublishThroughChannel(IRemotePublishChannel& channel, CUploadLocation& location,
                                  const std::string& localBase, const std::string& signature);
    int32_t SendServerFile(IRemotePublishChannel& channel, const CUploadLocation& location,
                           const std::string& localPath, const std::string& extension,
                           int32_t failCode);
    int32_t SendLocationRecord(IRemotePublishChannel& channel, const CUploadLocation& location,
                               const CServerPublishData& record);
    // LogLine and AddError with the location's password hidden, whatever a server or an address
    // typed by the author put into the text.
    void LogMasked(const CUploadLocation& location, const std::string& text);
    void AddErrorMasked(const CUploadLocation& location, int32_t code, const std::string& text);
    // A warning line without a number of its own: counted and kept like AddWarning's, logged as
    // it is.
    void AddUnnumberedWarning(const std::string& line);
    // A counted warning for a file sent that the server could not show it holds.
    void WarnUnverified(const IRemotePublishChannel& channel, const CUploadLocation& location);
    // Once per publish: a line saying that names outside ASCII go to servers as UTF-8.
    void NoteNonAsciiNames(const CUploadLocation& location);
    int32_t CopyServerFile(CFileCopyOperation& job, const std::string& source,
                           const std::string& destFolder, int32_t failCode);
    int32_t WriteLocationRecord(const CServerPublishData& record, const std::string& path,
                                const std::string& destFolder);
    void StampProject(const std::string& locationId, uint32_t time);

    int32_t m_nErrorCount = 0;
    std::string m_strErrorText;
    int32_t m_nWarningCount = 0;
    std::string m_strWarningText;
    CBuildProgress m_Progress;
    CBuildContent m_Content;
    std::string m_strServerFileName;
    CBuildPaths m_Paths;
    CRVBuildData* m_pProjectBuildData = nullptr;
    std::unique_ptr<CBuildCopy> m_pCopy; // from TakeBuildCopy to ApplyBuildResults
    std::vector<std::pair<std::string, uint32_t>> m_aPendingStamps; // location ID, time
    bool m_bNonAsciiNamesNoted = false;
    int32_t m_nUnverifiedCount = 0; // files of this publish that went live with no size shown
    CSecretText m_SigningPassword;
    // What the sequence reads; its signing password is m_SigningPassword.
    SBuildSequenceSettings m_Settings;
};
