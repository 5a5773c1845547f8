// A version-1.0 server file is scrambled, then a zip: the input is the descrambled container.
// It is scrambled to a server file, descrambled again in blocks, handed to the converter's
// extraction and the data file that comes out is read.
#include "import_v1/converter/data_file_extractor.h"
#include "import_v1/server_data_file.h"
#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"
#include "import_v1/stream_scrambler.h"
#include "tests/support/scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path& Folder()
{
    static const CScratchFolder folder("fuzz_v1");
    return folder.Path();
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string container(reinterpret_cast<const char*>(data), size);
    std::string scrambled = container;
    CStreamScrambler scrambler(kDefaultServerFileKey, 0, 0);
    scrambler.Process(reinterpret_cast<uint8_t*>(scrambled.data()), scrambled.size());
    const std::filesystem::path server = Folder() / "server.uif";
    const std::filesystem::path copy = Folder() / "_qm_rv1imp_tmpfile.tmp";
    const std::filesystem::path dataFile = Folder() / "updateinfo.dat";
    std::ofstream(server, std::ios::binary | std::ios::trunc) << scrambled;
    if (!CServerFileContainer::Descramble(server.string(), copy.string(), kDefaultServerFileKey))
        __builtin_trap();
    if (ReadAll(copy) != container)
        __builtin_trap();
    std::filesystem::remove(dataFile);
    if (rv1imp::ExtractDataFile(copy.c_str(), Folder().c_str()) == rv1imp::ExtractOk) {
        v1::CServerDataFile file;
        file.Load(ReadAll(dataFile));
    }
    return 0;
}
