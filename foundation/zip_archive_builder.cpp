/*
 * Adds a list of files to a ZIP archive through libzip, creating the archive or replacing members
 * that are already in it. A run checks the settings, plans a member for each file, sets up
 * deflating ahead for those that suit it, and registers one data source per member. The sources
 * are mostly idle until zip_close, which pulls the bytes through their callback and writes the
 * archive. During that time sources and libzip callbacks report progress to the builder and ask it
 * for cancellation. The builder and the compressor must therefore outlive the open archive, and a
 * failure before closing discards it without writing.
 */
#include "foundation/zip_archive_builder.h"

#include "platform/ansi_text.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/tokenizer.h"
#include "foundation/unique_fd.h"
#include "foundation/zip_member_compressor.h"
#include "foundation/zip_result.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t kNoJob = static_cast<size_t>(-1);

// One listed file and the member it becomes.
struct PlannedMember {
    // The path as the caller listed it, which is what the status callback shows; path below is its
    // native form.
    std::string item;
    fs::path path;
    std::string name;
    // Taken while planning and used to decide about deflating ahead. The size the archive records
    // comes from the source's Stat.
    uint64_t size = 0;
    size_t job = kNoJob; // its place in the compressor's list, if it goes through it
};

// The general-purpose flags libzip's deflate gives a member at a level, and the bits of them it may
// set, so that a member deflated ahead is flagged as one deflated while writing.
constexpr zip_uint16_t kDeflateFlagMask = 0x0836;

// Bits 1 and 2 of a member's flags record how hard deflate worked: levels below 3 give 4 (fast), 3
// to 7 give 0 (normal), 8 and 9 give 2 (maximum).
zip_uint16_t DeflateFlags(int level)
{
    if (level < 3)
        return 2 << 1;
    return level > 7 ? 1 << 1 : 0;
}

// Reads one listed file for libzip, reporting the item's progress and honouring the cancel flag.
// A member the compressor deflated ahead is handed over as its finished stream; otherwise (or
// when that failed) libzip reads the file and deflates it itself.
class CFileItemSource {
public:
    CFileItemSource(CZipArchiveBuilder& builder, const PlannedMember& member,
                    CZipMemberCompressor* pCompressor, size_t nJob)
        : m_builder(builder), m_item(member.item), m_path(member.path), m_pCompressor(pCompressor),
          m_nJob(nJob)
    {
        zip_error_init(&m_error);
    }
    // Closes a file that is still open when libzip drops the source in the middle of a read.
    ~CFileItemSource()
    {
        Close();
        zip_error_fini(&m_error);
    }

    // libzip hands back the state pointer given to zip_source_function, which is the object
    // itself.
    static zip_int64_t Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        return static_cast<CFileItemSource*>(state)->Handle(data, len, cmd);
    }

    // The readable set covers open, read, close, stat, error and free; file attributes are added
    // to it. Seeking is not offered, so libzip reads from front to back. The -1 ends the variable
    // argument list.
    static zip_int64_t Supports()
    {
        return ZIP_SOURCE_SUPPORTS_READABLE |
               zip_source_make_command_bitmap(ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    }

private:
    zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            return Open();
        case ZIP_SOURCE_READ:
            return Read(data, len);
        case ZIP_SOURCE_CLOSE:
            Close();
            return 0;
        case ZIP_SOURCE_STAT:
            return Stat(data, len);
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
            return Attributes(data, len);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, len);
        case ZIP_SOURCE_FREE:
            // libzip sends this when the last reference to the source goes. The object was created
            // with new and owns itself from then on, so nothing may touch it after this.
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return Supports();
        default:
            return Fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    // The -1 tells libzip that the command failed; it then fetches the stored error with
    // ZIP_SOURCE_ERROR.
    zip_int64_t Fail(int zipError, int systemError)
    {
        zip_error_set(&m_error, zipError, systemError);
        return -1;
    }

    // Takes the compressor's stream once; without one the file is read as it is.
    void TakeStream()
    {
        if (!m_pCompressor)
            return;
        const CZipMemberCompressor::Stream& stream = m_pCompressor->Get(m_nJob);
        if (stream.bOk) {
            // This points into the compressor's own storage, while the figures are copied into
            // m_stream with an empty data member, so that they survive Release.
            m_pStream = &stream;
            m_stream = {true, stream.size, stream.crc, stream.mtime, {}};
            // Here the size is that of the deflated bytes, since those are what Read hands over
            // and progress counts.
            m_size = stream.data.size();
        } else {
            // Without a usable stream the source drops the compressor and behaves like one that
            // never had a job: Open then opens the file itself.
            m_pCompressor->Release(m_nJob);
            m_pCompressor = nullptr;
        }
    }

    zip_int64_t Open()
    {
        // A stream taken in Stat is already in memory and needs no descriptor.
        if (!m_pStream) {
            m_fd = OpenRegularFile(m_path);
            if (m_fd < 0)
                return Fail(ZIP_ER_OPEN, errno);
        }
        m_done = 0;
        // No percentage equals -1, so the first report after opening goes out even at 0. The
        // item's name is sent before it, so the percentage belongs to the name on display.
        m_percent = -1;
        m_builder.OnStatusText(m_item);
        ReportProgress();
        return 0;
    }

    zip_int64_t Read(void* data, zip_uint64_t len)
    {
        // Asked before every piece, and a piece from a file is at most 1 MiB, so a cancel takes
        // effect in the middle of a large file.
        if (m_builder.IsCancelRequested())
            return Fail(ZIP_ER_CANCELLED, 0);
        if (m_pStream)
            return Copy(data, len);
        const ssize_t n =
            ReadRetrying(m_fd, data, static_cast<size_t>(std::min<zip_uint64_t>(len, 1u << 20)));
        if (n < 0)
            return Fail(ZIP_ER_READ, errno);
        // At the end of the file n is 0, which libzip takes as the end of the data.
        m_done += static_cast<zip_uint64_t>(n);
        ReportProgress();
        return n;
    }

    // The next piece of the finished stream.
    zip_int64_t Copy(void* data, zip_uint64_t len)
    {
        // With 100000 bytes and a buffer of 65536, the calls return 65536, 34464 and then 0, which
        // ends the data.
        const zip_uint64_t n = std::min<zip_uint64_t>(len, m_size - m_done);
        std::copy_n(m_pStream->data.data() + m_done, n, static_cast<char*>(data));
        m_done += n;
        ReportProgress();
        return static_cast<zip_int64_t>(n);
    }

    zip_int64_t Stat(void* data, zip_uint64_t len)
    {
        // The macro checks that the buffer holds a zip_stat_t; if not, it sets the error and gives
        // null.
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &m_error);
        if (!st)
            return -1;
        // libzip may ask for the figures more than once, but the stream is taken a single time.
        if (!m_bStatted) {
            TakeStream();
            m_bStatted = true;
        }
        // Tests the copied figures rather than m_pStream, which Close sets to null once the stream
        // is written.
        if (m_stream.bOk)
            return StatStream(st);
        struct stat info;
        if (::stat(m_path.c_str(), &info) != 0)
            return Fail(ZIP_ER_READ, errno);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(info.st_size);
        st->mtime = info.st_mtime;
        // With no compression method marked valid, libzip treats the bytes as plain data and
        // compresses them as the member's settings ask.
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        m_size = st->size;
        return sizeof(zip_stat_t);
    }

    // The stream's own figures; they stay after the stream itself is released.
    zip_int64_t StatStream(zip_stat_t* st)
    {
        zip_stat_init(st);
        st->size = m_stream.size;
        st->comp_size = m_size;
        st->crc = m_stream.crc;
        st->mtime = m_stream.mtime;
        // The member is set to deflate as well, so libzip sees matching methods and passes the
        // bytes through instead of deflating them twice. It cannot derive the uncompressed size
        // and checksum from these bytes as they pass, so both are supplied here.
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                     ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
    }

    // What libzip's deflate tells of a member it deflated; nothing for a file read as it is.
    zip_int64_t Attributes(void* data, zip_uint64_t len)
    {
        if (len < sizeof(zip_file_attributes_t))
            return Fail(ZIP_ER_INVAL, 0);
        // The valid field is left alone, so libzip chooses the attributes itself for a file it
        // deflates or stores.
        if (!m_stream.bOk)
            return sizeof(zip_file_attributes_t);
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        attributes->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        // 20 stands for version 2.0 of the ZIP format, which deflate requires of the reader.
        attributes->version_needed = 20;
        attributes->general_purpose_bit_mask = kDeflateFlagMask;
        attributes->general_purpose_bit_flags = DeflateFlags(m_builder.GetCompressionLevel());
        return sizeof(zip_file_attributes_t);
    }

    // Called by libzip and again by the destructor. Resetting the descriptor and the stream
    // pointer makes a second call do nothing.
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        // A written stream is not needed again: its memory goes back at once.
        if (m_pStream && m_done == m_size) {
            // Reached when every byte was handed over. A stream left half read, as after a cancel,
            // stays with the compressor until that is destroyed.
            m_pStream = nullptr;
            m_pCompressor->Release(m_nJob);
        }
    }

    // Percent of the item read; reported only when it changes.
    void ReportProgress()
    {
        // An empty item counts as 100 at once, which also avoids dividing by zero. The cap keeps a
        // file that grew after Stat at 100; 3 of 8 bytes gives 37.
        int percent = m_size == 0 ? 100 : static_cast<int>(std::min<zip_uint64_t>(m_done, m_size) * 100 / m_size);
        if (percent == m_percent)
            return;
        m_percent = percent;
        m_builder.OnItemProgress(percent);
    }

    CZipArchiveBuilder& m_builder;
    std::string m_item;
    fs::path m_path;
    CZipMemberCompressor* m_pCompressor;
    size_t m_nJob;
    bool m_bStatted = false;
    CZipMemberCompressor::Stream m_stream; // the stream's figures, without its bytes
    // Null while the file itself is read, and again after a fully written stream was released.
    const CZipMemberCompressor::Stream* m_pStream = nullptr;
    int m_fd = -1;
    // How many bytes Read is expected to hand over: the file's size, or the deflated size when a
    // stream is used.
    zip_uint64_t m_size = 0;
    zip_uint64_t m_done = 0;
    int m_percent = -1;
    zip_error_t m_error;
};

// The member name of a listed file: its file name alone, or its normalised path without root and
// without leading ".." (a member must never point outside the folder it is extracted to).
std::string MemberName(const fs::path& path, bool storePaths)
{
    // Files of the same name from different folders become the same member here, which PlanMembers
    // then refuses.
    if (!storePaths)
        return path.filename().string();
    std::string name;
    for (const fs::path& part : path.lexically_normal().relative_path()) {
        std::string piece = part.string();
        // Normalising leaves ".." at the front of a relative path: "../x/./a.txt" becomes
        // "../x/a.txt" and is stored as "x/a.txt". An empty part comes from a trailing slash.
        if (piece.empty() || piece == "." || piece == "..")
            continue;
        if (!name.empty())
            name += '/';
        name += piece;
    }
    return name;
}

// The folder entries a member's path asks for, outermost first ("a/", "a/b/").
std::vector<std::string> FolderEntries(const std::string& memberName)
{
    std::vector<std::string> folders;
    for (size_t slash = memberName.find('/'); slash != std::string::npos;
         slash = memberName.find('/', slash + 1))
        folders.push_back(memberName.substr(0, slash + 1));
    return folders;
}

int ArchiveError(zip_t* archive)
{
    // Gives the libzip code alone; Create supplies the text for it when no fuller one was kept.
    return zip_error_code_zip(zip_get_error(archive));
}

// Existing members by folded name, so that a listed file replaces a member of the same name.
std::map<std::string, zip_uint64_t> ExistingMembers(zip_t* archive)
{
    std::map<std::string, zip_uint64_t> members;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // Deleted entries have no name and are skipped. When names differ only in case, emplace
        // keeps the first index, so that member is the one replaced.
        if (name)
            members.emplace(AnsiLower(name), static_cast<zip_uint64_t>(i));
    }
    return members;
}

void ProgressThunk(zip_t*, double fraction, void* builder)
{
    auto* self = static_cast<CZipArchiveBuilder*>(builder);
    // The fraction runs from 0 to 1 and is rounded to a whole percent: 0.256 gives 26. Once a
    // cancel is requested the overall figure stands still.
    if (!self->IsCancelRequested())
        self->OnOverallProgress(static_cast<int>(fraction * 100.0 + 0.5));
}

int CancelThunk(zip_t*, void* builder)
{
    // A nonzero answer makes zip_close stop with a cancelled error.
    return static_cast<CZipArchiveBuilder*>(builder)->IsCancelRequested() ? 1 : 0;
}

} // namespace

CZipArchiveBuilder::CZipArchiveBuilder()
{
    Reset();
}

CZipArchiveBuilder::~CZipArchiveBuilder() = default;

// Returns the list, options and callbacks to their defaults; the constructor relies on it too. The
// cancel flag pointer is left as it is.
void CZipArchiveBuilder::Reset()
{
    m_files.clear();
    m_strArchiveName.clear();
    m_bPassword = false;
    m_strPassword.clear();
    SetPathOption(false);
    m_nLevel = kDefaultLevel;
    m_nCompressionThreads = CZipMemberCompressor::DefaultThreads();
    m_fnOverall = nullptr;
    m_fnStatus = nullptr;
    m_fnItem = nullptr;
    m_strLastStatus.clear();
}

void CZipArchiveBuilder::SetArchiveName(const std::string& name)
{
    m_strArchiveName = name;
}

void CZipArchiveBuilder::SetPassword(bool usePassword, const std::string& password)
{
    // The password is kept even when the flag is off; WriteArchive looks at the flag before
    // passing it on.
    m_bPassword = usePassword;
    m_strPassword = password;
}

void CZipArchiveBuilder::SetPathOption(bool storePaths)
{
    // One choice drives three flags, so members stored by file name alone get no folder entries
    // either.
    m_bStorePaths = storePaths;
    m_bNoFolderNames = !storePaths;
    m_bNoFolderEntries = !storePaths;
}

void CZipArchiveBuilder::SetCompressionLevel(int level)
{
    m_nLevel = std::clamp(level, 0, 9);
}

void CZipArchiveBuilder::SetCompressionThreads(int threads)
{
    // Zero, which negative values also become, turns deflating ahead off and leaves the work to
    // libzip during closing.
    m_nCompressionThreads = std::max(threads, 0);
}

void CZipArchiveBuilder::SetProgressWindows(ProgressCallback overall, StatusCallback status,
                                            ProgressCallback item)
{
    m_fnOverall = std::move(overall);
    m_fnStatus = std::move(status);
    m_fnItem = std::move(item);
}

void CZipArchiveBuilder::AddFile(const std::string& path)
{
    m_files.push_back(path);
}

void CZipArchiveBuilder::AddFiles(const std::vector<std::string>& paths)
{
    m_files.insert(m_files.end(), paths.begin(), paths.end());
}

void CZipArchiveBuilder::AddFilesFromText(const std::string& text, const std::string& delimiter)
{
    CTokenizer tokenizer(text, delimiter, false, false);
    for (const std::string& item : tokenizer.GetItems())
        if (!item.empty()) // an empty delimiter yields the text itself, even when empty
            AddFile(item);
}

void CZipArchiveBuilder::ClearFiles()
{
    m_files.clear();
}

void CZipArchiveBuilder::GetFileList(std::vector<std::string>& files) const
{
    files = m_files;
}

std::string CZipArchiveBuilder::BuildFileListText() const
{
    std::string text;
    // Each path is quoted so that one with spaces stays in one piece: "a.txt" "b c.txt".
    for (const std::string& file : m_files) {
        if (!text.empty())
            text += ' ';
        text += '"' + file + '"';
    }
    return text;
}

void CZipArchiveBuilder::OnOverallProgress(int value)
{
    if (m_fnOverall)
        m_fnOverall(value);
}

void CZipArchiveBuilder::OnItemProgress(int value)
{
    if (m_fnItem)
        m_fnItem(value);
}

void CZipArchiveBuilder::OnStatusText(const std::string& text)
{
    // An unchanged text is not sent again. WriteArchive clears the remembered text before closing,
    // so a second run reports its first file even if it was the last one shown.
    if (!m_fnStatus || text == m_strLastStatus)
        return;
    m_strLastStatus = text;
    m_fnStatus(text);
}

namespace {

int CheckSettings(const std::string& archiveName, bool usePassword, const std::string& password,
                  size_t fileCount)
{
    if (archiveName.empty() || archiveName.size() > CZipArchiveBuilder::kMaxArchiveName)
        return kZipErrInvalid;
    if (usePassword && password.size() > CZipArchiveBuilder::kMaxPassword)
        return kZipErrInvalid;
    return fileCount == 0 ? kZipErrInvalid : kZipOk;
}

// Checks every listed file and names its member; two files may not share a member name.
int PlanMembers(const std::vector<std::string>& files, bool storePaths,
                std::vector<PlannedMember>& members)
{
    std::set<std::string> names;
    for (const std::string& item : files) {
        PlannedMember member{item, ToNativePath(item), {}};
        std::error_code ec;
        // The error code overload does not throw. It follows links, so a link to a regular file is
        // accepted, while a folder fails with kZipErrOpen.
        fs::file_status status = fs::status(member.path, ec);
        if (!fs::exists(status))
            return kZipErrNoSuchFile;
        if (!fs::is_regular_file(status))
            return kZipErrOpen;
        member.name = MemberName(member.path, storePaths);
        member.size = fs::file_size(member.path, ec);
        // Compared in lower case, so "A.txt" and "a.txt" clash. Planning runs before the archive
        // is opened, so such a list changes nothing on disk.
        if (!names.insert(AnsiLower(member.name)).second)
            return kZipErrExists;
        members.push_back(std::move(member));
    }
    return kZipOk;
}

int AddFolderEntries(zip_t* archive, const std::string& memberName,
                     std::map<std::string, zip_uint64_t>& existing)
{
    for (const std::string& folder : FolderEntries(memberName)) {
        std::string key = AnsiLower(folder);
        if (existing.count(key))
            continue;
        zip_int64_t index = zip_dir_add(archive, folder.c_str(), ZIP_FL_ENC_CP437);
        if (index < 0)
            return ArchiveError(archive);
        // Remembered at once, so the next file below the same folder does not add the entry again.
        existing.emplace(key, static_cast<zip_uint64_t>(index));
    }
    return kZipOk;
}

// Adds the file as a new member or in place of the member of the same name; returns its index.
zip_int64_t AddOrReplace(zip_t* archive, zip_source_t* source, const std::string& name,
                         std::map<std::string, zip_uint64_t>& existing)
{
    auto found = existing.find(AnsiLower(name));
    // Replacing keeps the member's index and its stored name, so the spelling already in the
    // archive wins over the listed one.
    if (found != existing.end())
        return zip_file_replace(archive, found->second, source, 0) == 0
                   ? static_cast<zip_int64_t>(found->second)
                   : -1;
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_CP437);
    if (index >= 0)
        existing.emplace(AnsiLower(name), static_cast<zip_uint64_t>(index));
    return index;
}

// The members worth deflating ahead on worker threads, given their places in its list; none when
// the archive stores its members or the builder uses no threads.
std::unique_ptr<CZipMemberCompressor> CompressAhead(std::vector<PlannedMember>& members, int level,
                                                    int threads, const CancelFlag* pCancel)
{
    std::vector<fs::path> files;
    for (PlannedMember& member : members) {
        if (threads > 0 && CZipMemberCompressor::Suits(member.size, level)) {
            // The job is the index in the compressor's list, not in members: if the first and
            // third members suit, they get jobs 0 and 1.
            member.job = files.size();
            files.push_back(member.path);
        }
    }
    if (files.empty())
        return nullptr;
    return std::make_unique<CZipMemberCompressor>(std::move(files), level, threads, pCancel);
}

int AddFileMember(zip_t* archive, CZipArchiveBuilder& builder, const PlannedMember& member,
                  std::map<std::string, zip_uint64_t>& existing, const char* password,
                  CZipMemberCompressor* pCompressor)
{
    // A member without a job gets no compressor, so its kNoJob index is not used for a lookup.
    auto* state = new CFileItemSource(builder, member, member.job == kNoJob ? nullptr : pCompressor,
                                      member.job);
    zip_source_t* source = zip_source_function(archive, CFileItemSource::Callback, state);
    if (!source) {
        // No source exists to own the state yet, so it is deleted directly. After success the
        // source owns it, and deleting it here would free it twice.
        delete state;
        return ArchiveError(archive);
    }
    zip_int64_t index = AddOrReplace(archive, source, member.name, existing);
    if (index < 0) {
        // The archive takes over the source only when adding succeeds. Freeing it here sends
        // ZIP_SOURCE_FREE, which deletes the state as well. The later error returns must not free
        // it, since discarding the archive does.
        zip_source_free(source);
        return ArchiveError(archive);
    }
    auto at = static_cast<zip_uint64_t>(index);
    int level = builder.GetCompressionLevel();
    // Level 0 stores the bytes as they are, as unzip programs expect of it.
    if (zip_set_file_compression(archive, at, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level)) != 0)
        return ArchiveError(archive);
    if (zip_file_set_encryption(archive, at, password ? ZIP_EM_TRAD_PKWARE : ZIP_EM_NONE, password) != 0)
        return ArchiveError(archive);
    return kZipOk;
}

int AddMembers(zip_t* archive, CZipArchiveBuilder& builder,
               const std::vector<PlannedMember>& members, const char* password,
               CZipMemberCompressor* pCompressor)
{
    std::map<std::string, zip_uint64_t> existing = ExistingMembers(archive);
    // Stops at the first failure; the members added so far go when WriteArchive discards the
    // archive.
    for (const PlannedMember& member : members) {
        int code = builder.GetNoFolderEntries() ? kZipOk : AddFolderEntries(archive, member.name, existing);
        if (code == kZipOk)
            code = AddFileMember(archive, builder, member, existing, password, pCompressor);
        if (code != kZipOk)
            return code;
    }
    return kZipOk;
}

} // namespace

int CZipArchiveBuilder::Create()
{
    m_strErrorText.clear();
    const int code = WriteArchive();
    // KeepError has already stored libzip's fuller text for opening and closing failures, so the
    // general text fills in for the others.
    if (code != kZipOk && m_strErrorText.empty())
        m_strErrorText = ZipResultText(code);
    return code;
}

int CZipArchiveBuilder::WriteArchive()
{
    int code = CheckSettings(m_strArchiveName, m_bPassword, m_strPassword, m_files.size());
    if (code != kZipOk)
        return code;
    std::vector<PlannedMember> members;
    code = PlanMembers(m_files, m_bStorePaths, members);
    if (code != kZipOk)
        return code;

    // Outlives the archive, whose sources read from it until the archive is closed.
    std::unique_ptr<CZipMemberCompressor> compressor =
        CompressAhead(members, m_nLevel, m_nCompressionThreads, m_pCancel);
    // Opened through its source, as zip_open does, so that a failure keeps the system's reason.
    zip_error_t openError;
    zip_error_init(&openError);
    // Offset 0 and length -1 take the whole file.
    zip_source_t* file = zip_source_file_create(ToNativePath(m_strArchiveName).c_str(), 0, -1, &openError);
    zip_t* archive = file ? zip_open_from_source(file, ZIP_CREATE, &openError) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive.
        if (file)
            zip_source_free(file);
        code = KeepError(&openError);
        zip_error_fini(&openError);
        return code;
    }
    zip_error_fini(&openError);
    code = AddMembers(archive, *this, members, m_bPassword ? m_strPassword.c_str() : nullptr,
                      compressor.get());
    if (code != kZipOk) {
        // Drops the pending changes, leaving an archive that was already on disk as it was.
        zip_discard(archive);
        return code;
    }
    m_strLastStatus.clear();
    // The precision 0.01 asks for a report about once per percent, which matches the whole numbers
    // the thunk passes on.
    zip_register_progress_callback_with_state(archive, 0.01, ProgressThunk, nullptr, this);
    zip_register_cancel_callback_with_state(archive, CancelThunk, nullptr, this);
    if (zip_close(archive) != 0) {
        // After a failed close the archive is still allocated and holds the error, so the text and
        // code are taken before zip_discard frees them.
        code = KeepError(zip_get_error(archive));
        zip_discard(archive);
        return code;
    }
    return kZipOk;
}

int CZipArchiveBuilder::KeepError(zip_error* error)
{
    // Copies the text into the builder, because libzip's string belongs to the error object that
    // the caller releases next.
    m_strErrorText = zip_error_strerror(error);
    return zip_error_code_zip(error);
}
