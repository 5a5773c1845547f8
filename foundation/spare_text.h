#pragma once
// The storage of the last large text dropped, kept for the next text that needs about as much
// room: a reopened project's text is as large as the one before, a snapshot a memory file as
// large as the last, and memory written before costs no page fault on each of its pages. One text
// at most, so the process holds no more than it once did. Any thread.
#include <cstddef>
#include <mutex>
#include <string>

class CSpareText {
public:
    static CSpareText& Instance();

    // The kept storage, with the bytes it last held (for the caller to read over or clear), when it
    // has room for nBytes and is not far larger; else an empty string without room.
    std::string Take(size_t nBytes);
    // Keeps the storage of text when it is large and larger than the one kept.
    void Keep(std::string&& text);
    // Gives the kept storage back to the system: a caller that will hold a text as large for long
    // (an open project beside its editor) needs no spare of it too.
    void Release();

    // Texts smaller than this come from the heap cheaply and are not kept.
    static constexpr size_t kSmallest = 1024 * 1024;

private:
    static constexpr size_t kMaxWaste = 4;
    std::mutex m_mutex;
    std::string m_text;
};

// Gives text room for nBytes, its text kept. A room of more than 4 MB is rounded up so that
// the allocator maps it on whole 2 MB pages, and huge pages are asked for before it is first
// touched: filling it then takes one page fault per 2 MB instead of one per 4 KB. The advice is
// only a hint; refused, nothing changes.
void ReserveHugePages(std::string& text, size_t nBytes);
