/*
 * Packs a memory buffer into a zip archive with one member, built by libzip in memory and handed
 * over as a string. ZipOneMember, CMemoryZip::Compress and CMemoryZipInput::Zip all go through
 * ZipToMemory, which adds the member, closes the archive and only then reads the bytes back.
 * Compress keeps them for a later WriteToFile, while Zip writes them to disk at once. The two
 * classes also show a failure of that work, whereas ZipOneMember only returns its code.
 */
#include "foundation/memory_zip.h"

#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/zip_result.h"

#include <chrono>
#include <zip.h>

namespace {

// Sources and results stay below 2 GiB, the limit of the archive's 32-bit offsets.
constexpr zip_uint64_t kMaxBytes = zip_uint64_t{1} << 31;

void ShowZipError(int code)
{
    NotifyError("Error while zipping Mem To Mem: " + std::to_string(code));
}

// Copies the finished archive out of libzip's memory source.
int TakeBytes(zip_source_t* source, std::string& out)
{
    zip_stat_t st;
    if (zip_source_stat(source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return zip_error_code_zip(zip_source_error(source));
    // The limit itself is refused: 2147483647 bytes pass, 2147483648 do not. The input was tested
    // the same way, but the archive's headers add to it, so data just under the limit can still
    // fail here.
    if (st.size >= kMaxBytes)
        return kZipErrInvalid;
    if (zip_source_open(source) != 0)
        return zip_error_code_zip(zip_source_error(source));
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t n = zip_source_read(source, bytes.data(), st.size);
    zip_source_close(source);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
        return kZipErrInvalid;
    // Assigned only once every byte has been read, so a failure leaves the caller's string as it
    // was.
    out = std::move(bytes);
    return kZipOk;
}

int AddMember(zip_t* archive, const void* data, size_t length, const std::string& memberName,
              int level)
{
    // The 0 tells libzip not to free data. It does not copy it either, so the buffer must stay
    // valid until zip_close has compressed it.
    zip_source_t* member = zip_source_buffer(archive, data, length, 0);
    if (!member)
        return zip_error_code_zip(zip_get_error(archive));
    zip_int64_t index = zip_file_add(archive, memberName.c_str(), member, ZIP_FL_ENC_CP437);
    if (index < 0) {
        // A successful zip_file_add hands the source over to the archive; after a failed one it
        // must still be freed here.
        zip_source_free(member);
        return zip_error_code_zip(zip_get_error(archive));
    }
    auto at = static_cast<zip_uint64_t>(index);
    time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0 ||
        zip_file_set_mtime(archive, at, now, 0) != 0)
        return zip_error_code_zip(zip_get_error(archive));
    return kZipOk;
}

// Writes the archive out and frees it; on failure it is discarded.
int CloseArchive(zip_t* archive)
{
    if (zip_close(archive) == 0)
        return kZipOk;
    int code = zip_error_code_zip(zip_get_error(archive));
    // A failed zip_close leaves the archive allocated, so it is discarded here, after its error
    // code has been read.
    zip_discard(archive);
    return code;
}

// Builds, in memory, an archive with one member holding the data.
int ZipToMemory(const void* data, size_t length, const std::string& memberName, int level,
                std::string& out)
{
    if (length >= kMaxBytes)
        return kZipErrInvalid;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(target);
        return code;
    }
    zip_source_keep(target); // the bytes are read from it after the archive is closed
    code = AddMember(archive, data, length, memberName, level);
    if (code == kZipOk)
        code = CloseArchive(archive);
    else
        zip_discard(archive);
    if (code == kZipOk)
        code = TakeBytes(target, out);
    // Drops the reference taken by zip_source_keep; the archive's own went with zip_close or
    // zip_discard.
    zip_source_free(target);
    return code;
}

} // namespace

int ZipOneMember(const void* pSource, size_t nLength, const std::string& memberName,
                 std::string& archive)
{
    if (!pSource)
        return kZipNoSource;
    return ZipToMemory(pSource, nLength, memberName, CMemoryZipInput::kLevel, archive);
}

int CMemoryZip::Compress(const void* pSource, size_t nLength)
{
    m_pSource = pSource;
    m_nSourceLength = nLength;
    // The length is tested before the pointer, so a null source of length 0 counts as success
    // here, while Zip and ZipOneMember return kZipNoSource for it.
    if (nLength == 0)
        return kZipOk;
    if (!pSource)
        return kZipNoSource;
    // From here on a failure leaves the result empty, and WriteToFile then returns false instead
    // of writing an earlier archive.
    m_strResult.clear();
    int code = ZipToMemory(pSource, nLength, kMemberName, kLevel, m_strResult);
    if (code != kZipOk)
        ShowZipError(code);
    return code;
}

bool CMemoryZip::WriteToFile(const std::string& path) const
{
    return !m_strResult.empty() && WriteFileAtomic(ToNativePath(path), m_strResult);
}

int CMemoryZipInput::Zip(const void* pSource, size_t nLength, const std::string& archiveName,
                         const std::string& memberName)
{
    m_pSource = pSource;
    m_nSourceLength = nLength;
    m_strArchiveName = archiveName;
    if (!pSource)
        return kZipNoSource;
    if (nLength == 0)
        return kZipOk;
    std::string archive;
    int code = ZipToMemory(pSource, nLength, memberName, kLevel, archive);
    if (code == kZipOk && !WriteFileAtomic(ToNativePath(archiveName), archive))
        code = kZipErrWrite;
    if (code != kZipOk)
        ShowZipError(code);
    return code;
}
