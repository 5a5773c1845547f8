/*
 * Reads a zip archive's member list through libzip and keeps the entries whose names fit a file
 * pattern. Read opens a file and ReadBuffer opens bytes in memory; both empty the old list first,
 * then hand the open archive to ReadOpened, which filters, copies and closes it. A failed open
 * therefore leaves the list empty. FindEntry searches whatever the last read kept.
 */
#include "foundation/zip_directory.h"

#include "platform/ansi_text.h"
#include "foundation/native_path.h"
#include "foundation/wildcard.h"
#include "foundation/zip_result.h"

#include <algorithm>
#include <zip.h>

namespace {

// Folder by folder: the wildcards of one level never reach into another.
bool WildcardMatchByFolder(std::string_view pattern, std::string_view name)
{
    while (true) {
        size_t ps = pattern.find('/');
        size_t ns = name.find('/');
        if ((ps == std::string_view::npos) != (ns == std::string_view::npos))
            return false;
        if (!MatchWildcard(pattern.substr(0, ps), name.substr(0, ns)))
            return false;
        if (ps == std::string_view::npos)
            return true;
        pattern.remove_prefix(ps + 1);
        name.remove_prefix(ns + 1);
    }
}

std::string NormalizeSpec(const std::string& fileSpec)
{
    size_t first = fileSpec.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    size_t last = fileSpec.find_last_not_of('"');
    std::string desc = fileSpec.substr(first, last - first + 1);
    std::replace(desc.begin(), desc.end(), '\\', '/');
    return desc == "*.*" ? "*" : desc;
}

bool SpecMatches(const std::string& desc, std::string_view name, bool recurse)
{
    if (desc.find('/') != std::string::npos)
        return recurse ? MatchWildcard(desc, name) : WildcardMatchByFolder(desc, name);
    std::string_view bare = name;
    if (!bare.empty() && bare.back() == '/')
        bare.remove_suffix(1); // a folder entry is named by its last folder
    // What is left of a folder entry such as "a/b/" is "a/b", so without recurse it counts as
    // nested and is refused below.
    size_t slash = bare.rfind('/');
    if (slash == std::string_view::npos)
        return MatchWildcard(desc, bare);
    return recurse && MatchWildcard(desc, bare.substr(slash + 1));
}

} // namespace

void CZipDirectory::Clear()
{
    m_entries.clear();
}

int CZipDirectory::Read(const std::string& archivePath, const std::string& fileSpec, bool recurse)
{
    Clear();
    int error = 0;
    zip_t* archive = zip_open(ToNativePath(archivePath).c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return error;
    return ReadOpened(archive, fileSpec, recurse);
}

int CZipDirectory::ReadBuffer(std::string_view bytes, const std::string& fileSpec, bool recurse)
{
    Clear();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller; libzip reads them in place, so they must last until
    // ReadOpened has discarded the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        // libzip takes over the source only when the open succeeds, so after a failure it is still
        // ours to free.
        zip_source_free(source);
        return code;
    }
    return ReadOpened(archive, fileSpec, recurse);
}

int CZipDirectory::ReadOpened(zip_t* archive, const std::string& fileSpec, bool recurse)
{
    std::string desc = NormalizeSpec(fileSpec);
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0)
            continue;
        const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
        if ((st.valid & needed) != needed || !SpecMatches(desc, st.name, recurse))
            continue;
        auto entry = std::make_unique<CZipDirectoryEntry>();
        entry->m_strName = st.name;
        entry->m_nUncompressedSize = st.size;
        entry->m_nCrc32 = st.crc;
        m_entries.push_back(std::move(entry));
    }
    // Closes without writing anything back. The names were copied into the entries, so they
    // outlive the archive that owned st.name.
    zip_discard(archive);
    return kZipOk;
}

const CZipDirectoryEntry* CZipDirectory::FindEntry(std::string_view name) const
{
    for (const auto& entry : m_entries)
        if (AnsiEqualNoCase(entry->m_strName, name))
            return entry.get();
    return nullptr;
}
