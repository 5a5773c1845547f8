#include "builder/client_data_file_writer.h"

#include "foundation/app_context.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/path_text.h"
#include "foundation/unique_fd.h"
#include "foundation/zip_archive_builder.h"

#include <chrono>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// The drive and folder of a stored or native path, with its last separator.
std::string FolderOf(const std::string& path)
{
    size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

// Failures are of no concern: a file that stays in the way shows when it is written anew.
void DeleteFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(ToNativePath(path), ec);
}

std::string LittleEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

} // namespace

CClientDataFileWriter::CClientDataFileWriter(IBuildLog& log, CBuildContent& content)
    : m_log(log), m_Content(content)
{
    // A setting of the profile ("Keys", "ClientDataPassword"); its default is the password every
    // client runtime of this version opens the file with.
    m_strArchivePassword =
        AppContext().GetProfileString("Keys", "ClientDataPassword", kDefaultArchivePassword);
    if (m_strArchivePassword.empty())
        m_strArchivePassword = kDefaultArchivePassword;
}

int32_t CClientDataFileWriter::CollectExternalFiles()
{
    CRVWindowSettings& window = m_Content.m_ClientData.m_WindowSettings;
    std::error_code ec;
    if (!window.m_bUseCustomIcon || !fs::is_regular_file(ToNativePath(window.m_strCustomIcon), ec))
        return 0;
    m_Content.m_aSupportFiles.push_back(window.m_strCustomIcon);
    // The client finds the icon among its data files.
    window.m_strCustomIcon = FileNameOf(window.m_strCustomIcon);
    return 0;
}

int32_t CClientDataFileWriter::WriteClientDataFile(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string projectData = folder + kProjectDataName;
    const std::string projectTime = folder + kProjectTimeName;
    DeleteFile(path);
    m_log.LogLine("Creating client data file...");
    if (!WriteInnerFile(projectData, [this](int fd) { return WriteProjectData(fd); }))
        return kCannotWriteDataFile;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        Clock().Now().time_since_epoch());
    const std::string time = LittleEndian32(static_cast<uint32_t>(now.count()));
    if (!WriteInnerFile(projectTime, [&time](int fd) { return WriteAll(fd, time); })) {
        DeleteFile(projectData);
        return kCannotWriteDataFile;
    }
    int32_t result = ZipFiles(path, projectData, projectTime);
    for (const std::string& file : m_Content.m_aTempFiles)
        DeleteFile(file);
    DeleteFile(projectData);
    DeleteFile(projectTime);
    if (result == 0)
        m_Content.m_ServerData.m_ZipCRCInfo.ReadFromZip(path);
    return result;
}

// The archive keeps file names without their folders: two files of one name (a plug-in listed
// twice, say) cannot both go in. The first such name, as shown; empty when there is none.
std::string CClientDataFileWriter::FirstSharedFileName(const std::vector<std::string>& temp,
                                                       const std::vector<std::string>& support)
{
    std::set<std::string> names;
    for (const std::vector<std::string>* list : {&temp, &support}) {
        for (const std::string& file : *list) {
            const std::string name = FileNameOf(DisplayPath(file));
            if (!names.insert(name).second)
                return name;
        }
    }
    return {};
}

bool CClientDataFileWriter::WriteInnerFile(const std::string& path,
                                           const std::function<bool(int fd)>& write)
{
    DeleteFile(path);
    std::string error;
    if (WriteFileAtomicWith(ToNativePath(path), write, &error))
        return true;
    m_log.AddError(kCannotWriteDataFile,
                   "Failed to open config file for writing: " + DisplayPath(path) + " (" +
                       error + ")");
    return false;
}

// The client reads this layout: a 32-bit 0, the client data, the embedded fonts, the images, the
// language files, the session variables and the global include scripts. Written as it is made:
// held whole, the bytes of a large project would take as much memory again as its records.
bool CClientDataFileWriter::WriteProjectData(int fd)
{
    CArchive ar(CArchive::SFile{fd});
    // The content owns each of its records once: no table of the objects written, which for a
    // large project takes tens of megabytes.
    ar.SetEachObjectWrittenOnce();
    ar << uint32_t(0);
    m_Content.m_ClientData.Serialize(ar);
    m_Content.m_EmbeddedFonts.Serialize(ar);
    m_Content.m_Images.Serialize(ar);
    ar.WriteObjectList(m_Content.m_aLanguageFiles);
    m_Content.m_SessionVars.Serialize(ar);
    m_Content.m_IncludeList.Serialize(ar);
    return ar.Flush();
}

int32_t CClientDataFileWriter::ZipFiles(const std::string& path, const std::string& projectData,
                                        const std::string& projectTime)
{
    CZipArchiveBuilder zip;
    zip.SetCompressionLevel(5);
    zip.SetPathOption(false);
    zip.SetArchiveName(path);
    zip.SetPassword(true, m_strArchivePassword);
    zip.AddFiles(m_Content.m_aTempFiles);
    zip.AddFiles(m_Content.m_aSupportFiles);
    zip.AddFile(projectData);
    zip.AddFile(projectTime);
    int code = zip.Create();
    if (code == 0)
        return 0;
    std::string reason = zip.GetErrorText();
    const std::string shared = FirstSharedFileName(m_Content.m_aTempFiles, m_Content.m_aSupportFiles);
    if (!shared.empty())
        reason += ": \"" + shared + "\" is included twice";
    m_log.AddError(kCannotWriteDataFile,
                   "Failed to create client data file: " + DisplayPath(path) + " (" + reason + ")");
    return kCannotWriteDataFile;
}
