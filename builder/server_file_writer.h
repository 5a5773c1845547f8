#pragma once
// The build step that writes the server configuration file ".ts1": the server data as a
// "ServerFile" XML document, zipped in memory, enciphered with Blowfish under the project's key,
// and followed by two little-endian 32-bit lengths, that of the zip data before enciphering and
// that of the XML text.
//
// A ".ts1" that cannot be written is an error that stops the build: the copies and the publish
// step after it must not work with an old or missing file. The key is never logged.
#include <cstdint>
#include <string>

class IBuildLog;
class CServerFileData;

class CServerFileWriter {
public:
    enum : int32_t {
        kCannotWriteServerFile = 1013,
    };

    static constexpr const char* kRootElement = "ServerFile";

    // key: the project's encryption key (the build copy of the client data's EncryptionKey).
    CServerFileWriter(IBuildLog& log, const CServerFileData& serverData,
                      const std::string& key);

    // Replaces the file at path (stored or native form); 0, or 1013 with its error logged.
    int32_t WriteServerFile(const std::string& path);

private:
    // The whole file for this server data, or empty with *error set.
    std::string MakeServerFileBytes(std::string* error) const;

    IBuildLog& m_log;
    const CServerFileData& m_ServerData;
    std::string m_strKey;
};
