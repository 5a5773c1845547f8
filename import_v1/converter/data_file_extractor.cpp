/*
 * Takes one member with a fixed name out of a zip container in stages: locate it, read it whole
 * into memory, write it out. Each failing stage ends the run with its own result code, and the
 * output folder is not touched until the read has succeeded.
 */
#include "import_v1/converter/data_file_extractor.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <zip.h>

namespace rv1imp {

namespace {

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};

// The member's bytes, at most kMaxDataFileSize of them; the declared size is not trusted.
EExtractResult ReadMember(zip_t* archive, zip_int64_t index, std::string& data)
{
    std::unique_ptr<zip_file_t, MemberCloser> member(zip_fopen_index(archive, index, 0));
    if (!member)
        return ExtractReadFailed;
    char block[65536];
    for (;;) {
        zip_int64_t got = zip_fread(member.get(), block, sizeof block);
        if (got < 0)
            return ExtractReadFailed;
        if (got == 0)
            return ExtractOk;
        // Tested before the append, so data never grows past the limit; exactly 64 MiB still
        // passes.
        if (data.size() + static_cast<uint64_t>(got) > kMaxDataFileSize)
            return ExtractTooLarge;
        data.append(block, static_cast<size_t>(got));
    }
}

EExtractResult WriteBeside(const std::string& target, const std::string& data)
{
    // mkstemp fills in the six X in place. A name beside the target keeps the rename within one
    // folder, so it replaces the target in one step.
    std::string temp = target + ".XXXXXX";
    int descriptor = ::mkstemp(temp.data());
    if (descriptor < 0)
        return ExtractWriteFailed;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t written = ::write(descriptor, data.data() + done, data.size() - done);
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    bool ok = done == data.size() && ::fsync(descriptor) == 0;
    // close stands first in the expression, so the descriptor is released even when the write
    // failed.
    ok = ::close(descriptor) == 0 && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0)
        return ExtractOk;
    std::remove(temp.c_str());
    return ExtractWriteFailed;
}

} // namespace

EExtractResult ExtractDataFile(const char* container, const char* folder)
{
    if (!container || !folder || !*container || !*folder)
        return ExtractBadArgument;
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(container, ZIP_RDONLY, &error));
    if (!archive)
        return ExtractNoArchive;
    // Exact name at the root: no folder part, letter case as stored.
    zip_int64_t index = zip_name_locate(archive.get(), kDataFileName, ZIP_FL_ENC_RAW);
    if (index < 0)
        return ExtractNoDataFile;
    std::string data;
    EExtractResult result = ReadMember(archive.get(), index, data);
    if (result != ExtractOk)
        return result;
    std::string target = folder;
    if (target.back() != '/')
        target += '/';
    return WriteBeside(target + kDataFileName, data);
}

} // namespace rv1imp
