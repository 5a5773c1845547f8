#pragma once
// Deflates the members of an archive on worker threads ahead of the archive writer, which then
// copies each finished stream as it is. The streams are the ones libzip's own deflate makes (the
// same zlib level, raw window and memory level), so the archive comes out the same, only sooner.
//
// The writer asks for the members in order; a member no worker has started yet is compressed by
// the asking thread itself, so asking never waits on a queue. Workers stay a bounded number of
// bytes ahead of the writer, and a member's stream is freed once it is written.
#include "foundation/progress.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CZipMemberCompressor {
public:
    // One member's stream, or why it could not be made (the writer then reads the file itself,
    // so that a missing or unreadable file fails as it always did).
    struct Stream {
        bool bOk = false;
        uint64_t size = 0; // bytes of the file
        uint32_t crc = 0;  // CRC-32 of the file
        time_t mtime = 0;
        std::string data; // the raw deflate stream
    };

    // Files smaller than this are left to the writer: libzip may store a small file that does not
    // shrink, and threads gain nothing on it.
    static constexpr uint64_t kSmallestFile = 64 * 1024;
    // Larger files are left to the writer too, so that no stream held in memory grows past it.
    static constexpr uint64_t kLargestFile = 256ull * 1024 * 1024;

    // Whether a file of this size goes through the compressor at this level (1..9).
    static bool Suits(uint64_t size, int level);

    // Starts threads workers over the files at the given deflate level; with threads 0 every
    // member is compressed by the thread that asks for it.
    CZipMemberCompressor(std::vector<std::filesystem::path> files, int level, int threads,
                         const CancelFlag* pCancel);
    ~CZipMemberCompressor();
    CZipMemberCompressor(const CZipMemberCompressor&) = delete;
    CZipMemberCompressor& operator=(const CZipMemberCompressor&) = delete;

    // The stream of file index, made by now; valid until Release(index).
    const Stream& Get(size_t index);
    // Frees the stream once the writer has copied it.
    void Release(size_t index);

    // A default worker count: one for each CPU this process may run on (at most 8), none on one.
    static int DefaultThreads();

private:
    enum class State { Waiting, Running, Done, Released };
    struct Job {
        std::filesystem::path path;
        uint64_t budget = 0; // bytes this job counts against the look-ahead
        State state = State::Waiting;
        Stream stream;
    };

    void WorkerLoop();
    // The next waiting job a worker may start, claimed; npos when there is none (yet). Called
    // with the lock held.
    size_t ClaimNext();
    void Run(size_t index);
    Stream Compress(const std::filesystem::path& path) const;

    std::vector<Job> m_jobs;
    const int m_nLevel;
    const CancelFlag* m_pCancel;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_nNext = 0;          // jobs before it are claimed
    uint64_t m_nAhead = 0;       // budget of jobs claimed and not yet released
    std::atomic<bool> m_bStop = false;
    std::vector<std::thread> m_workers;
};
