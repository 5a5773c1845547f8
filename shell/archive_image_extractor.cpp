/*
 * Opens a zip archive, finds one member by name and reads it whole into the caller's buffer. The
 * archive and member handles sit in unique_ptrs, so every return path releases them. Each step
 * that fails returns a libzip error code at once, and 0 comes back only if the member has exactly
 * the expected size.
 */
#include "shell/archive_image_extractor.h"

#include <memory>
#include <zip.h>

namespace {

struct CZipCloser {
    // The archive is only read, so it is discarded rather than closed with zip_close, which is the
    // call that writes changes.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Removes every quote at either end but keeps inner ones: ""a"b" becomes a"b, and a name of quotes
// alone becomes empty.
std::string Unquoted(std::string name)
{
    while (!name.empty() && name.front() == '"')
        name.erase(0, 1);
    while (!name.empty() && name.back() == '"')
        name.pop_back();
    return name;
}

} // namespace

int CArchiveImageExtractor::ExtractToMemory(const std::string& archivePath,
                                            const std::string& entryName, std::string& buffer,
                                            size_t size, const std::string& password)
{
    int error = 0;
    std::unique_ptr<zip_t, CZipCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return error != 0 ? error : ZIP_ER_OPEN;
    const zip_int64_t index = zip_name_locate(archive.get(), Unquoted(entryName).c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return ZIP_ER_NOENT;
    // Declared after the archive, so it is destroyed first: the member must be closed before its
    // archive is discarded. An empty password is passed as null, meaning none.
    std::unique_ptr<zip_file_t, CZipFileCloser> file(zip_fopen_index_encrypted(
        archive.get(), static_cast<zip_uint64_t>(index), 0, password.empty() ? nullptr : password.c_str()));
    // With no member handle, the error is read from the archive; read errors below come from the
    // member.
    if (!file)
        return zip_error_code_zip(zip_get_error(archive.get()));
    // Earlier failures leave the buffer untouched; later ones leave it resized and possibly partly
    // filled.
    buffer.assign(size, '\0');
    const zip_int64_t read = zip_fread(file.get(), buffer.data(), size);
    if (read < 0)
        return zip_error_code_zip(zip_file_get_error(file.get()));
    // A member longer than the size given is as wrong as a shorter one.
    char extra = 0;
    // With size 100, an 80-byte member fails the first test and a 120-byte one yields an extra
    // byte. An error in the extra read gives -1 and is refused too.
    if (static_cast<size_t>(read) != size || zip_fread(file.get(), &extra, 1) != 0)
        return ZIP_ER_INCONS;
    return 0;
}
