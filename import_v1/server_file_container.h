#pragma once
// The server file of version 1.0 as this program reads and writes it: a zip archive holding
// "updateinfo.dat" at its root, scrambled with the server-file key, chaining off (the container
// is described with the key in import_v1/server_file_key.h).
#include <cstddef>
#include <string>
#include <string_view>

class CServerFileContainer {
public:
    // Blocks in which a server file is descrambled.
    static constexpr size_t kBlockSize = 32768;

    // Writes a server file holding dataFile as "updateinfo.dat", atomically (test fixtures).
    static bool Write(const std::string& path, std::string_view dataFile, const std::string& key,
                      std::string* error = nullptr);

    // Copies the server file to target descrambled, block by block, the key stream running on
    // across blocks. On a failure target is removed and *error says why.
    static bool Descramble(const std::string& serverFile, const std::string& target,
                           const std::string& key, std::string* error = nullptr);
};
