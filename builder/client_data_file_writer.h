#pragma once
// The build steps that write the client data file: the external-files step, which adds the
// client's custom icon to the files that travel with the client data, and the client data file
// step, which writes the project data the client needs as "_RVProj.dat" and "_RVProjDT.dat" and
// packs them, after the collected temporary and support files, into a password-protected zip
// archive beside the client executable.
//
// The archive password is the one the client runtime opens the file with: the profile's
// "Keys"/"ClientDataPassword" setting, kDefaultArchivePassword when it is not set, unless the
// caller sets another. It is never logged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBuildContent;
class IBuildLog;

class CClientDataFileWriter {
public:
    enum : int32_t {
        kCannotWriteDataFile = 1012,
    };

    // The password every client runtime of this version expects.
    static constexpr const char* kDefaultArchivePassword = "5E0A71C6B2D94F38A6E01D7B9C43F825";
    static constexpr const char* kProjectDataName = "_RVProj.dat";
    static constexpr const char* kProjectTimeName = "_RVProjDT.dat";

    CClientDataFileWriter(IBuildLog& log, CBuildContent& content);

    void SetArchivePassword(std::string password) { m_strArchivePassword = std::move(password); }

    // With a custom icon that exists: its path joins the support files and the client data's
    // icon becomes its bare file name. Always 0.
    int32_t CollectExternalFiles();

    // Writes the client data file at path (stored or native form) and, on success, replaces the
    // server data's CRC list with the archive's entries. The temporary files are deleted after
    // zipping; the support files stay. 0 or 1012.
    int32_t WriteClientDataFile(const std::string& path);

private:
    static std::string FirstSharedFileName(const std::vector<std::string>& temp,
                                           const std::vector<std::string>& support);
    // Writes the file anew through write (see WriteFileAtomicWith); false (error 1012 logged)
    // when it cannot be.
    bool WriteInnerFile(const std::string& path, const std::function<bool(int fd)>& write);
    bool WriteProjectData(int fd);
    int32_t ZipFiles(const std::string& path, const std::string& projectData,
                     const std::string& projectTime);

    IBuildLog& m_log;
    CBuildContent& m_Content;
    std::string m_strArchivePassword;
};
