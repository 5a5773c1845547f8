#include "foundation/zip_member_compressor.h"

#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sched.h>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Raw bytes the workers may have in hand beyond what the writer has copied.
constexpr uint64_t kLookAhead = 64ull * 1024 * 1024;
constexpr size_t kChunk = 256 * 1024;
constexpr size_t kNone = static_cast<size_t>(-1);

// A raw deflate stream as libzip sets one up for a level.
class CDeflater {
public:
    explicit CDeflater(int level)
    {
        m_bOk = deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                             Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~CDeflater()
    {
        if (m_bOk)
            deflateEnd(&m_stream);
    }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;
    bool IsOk() const { return m_bOk; }

    // Deflates the input into out; with bFinish the stream is ended. False on a zlib error.
    bool Add(const unsigned char* data, size_t size, bool bFinish, std::string& out)
    {
        m_stream.next_in = const_cast<unsigned char*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        unsigned char buffer[64 * 1024];
        int result;
        do {
            m_stream.next_out = buffer;
            m_stream.avail_out = sizeof buffer;
            result = deflate(&m_stream, bFinish ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR)
                return false;
            out.append(reinterpret_cast<char*>(buffer), sizeof buffer - m_stream.avail_out);
        } while (m_stream.avail_out == 0 || (bFinish && result != Z_STREAM_END));
        return true;
    }

private:
    z_stream m_stream{};
    bool m_bOk = false;
};

// The CPUs this process may run on: a build pinned to a few cores gets that many workers, not
// one for every core of the machine.
int UsableCpus()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

bool CZipMemberCompressor::Suits(uint64_t size, int level)
{
    return level >= 1 && level <= 9 && size >= kSmallestFile && size <= kLargestFile;
}

int CZipMemberCompressor::DefaultThreads()
{
    // On one CPU a worker only takes turns with the writer, and each of them brings its own
    // deflate state into the same caches: the writer deflates as it writes.
    const int cpus = UsableCpus();
    return cpus <= 1 ? 0 : std::min(cpus, 8);
}

CZipMemberCompressor::CZipMemberCompressor(std::vector<std::filesystem::path> files, int level,
                                           int threads, const CancelFlag* pCancel)
    : m_nLevel(level), m_pCancel(pCancel)
{
    m_jobs.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(files[i], ec);
        m_jobs[i].path = std::move(files[i]);
        m_jobs[i].budget = ec ? 0 : size;
    }
    const size_t workers = std::min(static_cast<size_t>(std::max(threads, 0)), m_jobs.size());
    for (size_t i = 0; i < workers; ++i) {
        try {
            m_workers.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            // No more threads to be had: those running, or the writer alone, do the work.
            break;
        }
    }
}

CZipMemberCompressor::~CZipMemberCompressor()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

const CZipMemberCompressor::Stream& CZipMemberCompressor::Get(size_t index)
{
    std::unique_lock lock(m_mutex);
    Job& job = m_jobs.at(index);
    if (job.state == State::Waiting) {
        // Not started: this thread does it rather than wait for a worker to come to it.
        job.state = State::Running;
        m_nAhead += job.budget;
        lock.unlock();
        Run(index);
        return job.stream;
    }
    m_changed.wait(lock, [&] { return job.state != State::Running; });
    return job.stream;
}

void CZipMemberCompressor::Release(size_t index)
{
    {
        std::lock_guard lock(m_mutex);
        Job& job = m_jobs.at(index);
        if (job.state != State::Done)
            return;
        job.state = State::Released;
        job.stream.data = std::string();
        m_nAhead -= job.budget;
    }
    m_changed.notify_all();
}

void CZipMemberCompressor::WorkerLoop()
{
    std::unique_lock lock(m_mutex);
    while (!m_bStop) {
        const size_t index = ClaimNext();
        if (index != kNone) {
            lock.unlock();
            Run(index);
            lock.lock();
        } else if (m_nNext >= m_jobs.size()) {
            return;
        } else {
            m_changed.wait(lock);
        }
    }
}

size_t CZipMemberCompressor::ClaimNext()
{
    while (m_nNext < m_jobs.size() && m_jobs[m_nNext].state != State::Waiting)
        ++m_nNext;
    if (m_nNext >= m_jobs.size())
        return kNone;
    Job& job = m_jobs[m_nNext];
    if (m_nAhead != 0 && m_nAhead + job.budget > kLookAhead)
        return kNone;
    job.state = State::Running;
    m_nAhead += job.budget;
    return m_nNext++;
}

void CZipMemberCompressor::Run(size_t index)
{
    Stream stream;
    try {
        stream = Compress(m_jobs[index].path);
    } catch (const std::bad_alloc&) {
        // Left to the writer, which reports a lack of memory as it always did.
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs[index].stream = std::move(stream);
        m_jobs[index].state = State::Done;
    }
    m_changed.notify_all();
}

CZipMemberCompressor::Stream CZipMemberCompressor::Compress(const std::filesystem::path& path) const
{
    Stream stream;
    CUniqueFd file(OpenRegularFile(path));
    struct stat info;
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0)
        return stream;
    CDeflater deflater(m_nLevel);
    if (!deflater.IsOk())
        return stream;
    stream.mtime = info.st_mtime;
    stream.data.reserve(static_cast<size_t>(info.st_size) / 2);
    // Every byte is read into before it is used: no need to clear it first.
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        if (IsCancelled(m_pCancel) || m_bStop)
            return Stream();
        const ssize_t n = ReadRetrying(file.Get(), buffer.get(), kChunk);
        if (n < 0)
            return Stream();
        crc = crc32(crc, buffer.get(), static_cast<uInt>(n));
        stream.size += static_cast<uint64_t>(n);
        if (!deflater.Add(buffer.get(), static_cast<size_t>(n), n == 0, stream.data))
            return Stream();
        if (n == 0)
            break;
    }
    stream.crc = static_cast<uint32_t>(crc);
    stream.bOk = true;
    return stream;
}
