/*
 * Builds and opens server files. Write zips the data in memory, scrambles the archive in place and
 * hands the result to an atomic file write. Descramble goes the other way only as far as the zip:
 * it copies blocks read through CScrambledFile to the target and leaves the extraction to others.
 * Both report through the optional error text and return false on failure.
 */
#include "import_v1/server_file_container.h"

#include "import_v1/scrambled_file.h"
#include "import_v1/stream_scrambler.h"

#include "foundation/atomic_file.h"
#include "foundation/fail.h"
#include "foundation/memory_zip.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr const char* kDataFileName = "updateinfo.dat";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool CServerFileContainer::Write(const std::string& path, std::string_view dataFile,
                                 const std::string& key, std::string* error)
{
    std::string archive;
    if (ZipOneMember(dataFile.data(), dataFile.size(), kDataFileName, archive) != 0)
        return Fail(error, "The data file could not be zipped.");
    CStreamScrambler scrambler(key, 0, 0);
    // With an empty key the constructor has skipped SetKey, so the buffers hold no key; stop
    // before any byte is processed.
    if (key.empty())
        return Fail(error, "The scrambling key is empty.");
    scrambler.Process(reinterpret_cast<uint8_t*>(archive.data()), archive.size());
    return WriteFileAtomic(path, archive, error);
}

bool CServerFileContainer::Descramble(const std::string& serverFile, const std::string& target,
                                      const std::string& key, std::string* error)
{
    CScrambledFile in;
    if (!in.Open(serverFile, key, CScrambledFile::modeRead, false))
        return Fail(error, "Failed to open file: " + serverFile + " (" + in.GetError() + ")");
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (!out)
        return Fail(error, "Failed to create file: " + target);
    std::vector<char> block(kBlockSize);
    bool ok = true;
    while (ok) {
        size_t got = in.Read(block.data(), block.size());
        // A zero read means the end or a read error; GetError tells them apart after the loop.
        if (got == 0)
            break;
        ok = std::fwrite(block.data(), 1, got, out.get()) == got;
    }
    ok = ok && in.GetError().empty();
    // Closing flushes buffered bytes, so it can be the first step to fail on a full disk. It
    // stands left of && to run even after an earlier failure, and release() keeps FileCloser from
    // closing the file again.
    ok = std::fclose(out.release()) == 0 && ok;
    if (ok)
        return true;
    std::remove(target.c_str());
    return Fail(error, in.GetError().empty() ? "Failed to write file: " + target
                                             : "Failed to read file: " + serverFile + " (" +
                                                   in.GetError() + ")");
}
