#pragma once
// A file whose contents are scrambled: reading descrambles, writing scrambles, and the key stream
// follows the file position (Seek realigns it). Failures never show a message: they give false
// (or 0 bytes) with GetError() telling why.
#include "import_v1/stream_scrambler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CScrambledFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000, // create the file, or empty an existing one
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CScrambledFile() = default;
    // Takes over a descriptor that is already open (it is closed with this object).
    CScrambledFile(int descriptor, const std::string& key, bool chaining);
    ~CScrambledFile();
    CScrambledFile(const CScrambledFile&) = delete;
    CScrambledFile& operator=(const CScrambledFile&) = delete;

    // Opens the file with the flags and sets the key; chaining on reads and writes through one
    // file would garble the chain, so a read-write open with chaining is refused. The key must
    // not be empty.
    bool Open(const std::string& path, const std::string& key, unsigned flags, bool chaining);
    bool IsOpen() const { return m_descriptor >= 0; }
    void Close();

    // Reads up to count bytes and descrambles them; 0 at the end of the file, or on a failure,
    // which sets GetError().
    size_t Read(void* buffer, size_t count);
    // Scrambles the caller's bytes in place (the buffer is changed) and writes them all.
    bool Write(void* buffer, size_t count);
    // Moves the file position and aligns the key stream with it; -1 on a failure. The chaining
    // bytes are left as they are.
    int64_t Seek(int64_t offset, SeekPosition from);
    // Resets the key buffers and moves to the start.
    bool SeekToBegin();
    int64_t SeekToEnd();

    const std::string& GetError() const { return m_strError; }

private:
    bool Fail(const std::string& what);
    bool SetUp(const std::string& key, bool chaining);

    int m_descriptor = -1;
    std::unique_ptr<CStreamScrambler> m_scrambler;
    std::string m_strError;
};
