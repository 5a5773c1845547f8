#include "foundation/undo_snapshot.h"

#include "foundation/archive_records.h"
#include "foundation/fetch_line.h"

#include <new>
#include <stdexcept>
#include <zlib.h>

namespace {

// Records are a few kilobytes: a small window packs them as well as a large one, in less memory.
constexpr int kWindowBits = -12; // raw deflate, no header
constexpr int kMemLevel = 6;

void ThrowOnZlibError(int result)
{
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK && result != Z_STREAM_END)
        throw std::runtime_error("An undo snapshot's packed bytes could not be read.");
}

// One stream of each kind per thread (checkpoints are also written on a worker), reset for each
// record instead of made anew.
class CDeflater {
public:
    CDeflater() { ThrowOnZlibError(deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY)); }
    ~CDeflater() { deflateEnd(&m_stream); }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    // The bytes deflated; empty when that would not make them smaller.
    std::string Pack(std::string_view bytes)
    {
        ThrowOnZlibError(deflateReset(&m_stream));
        std::string packed(deflateBound(&m_stream, static_cast<uLong>(bytes.size())), '\0');
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        m_stream.avail_in = static_cast<uInt>(bytes.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        m_stream.avail_out = static_cast<uInt>(packed.size());
        ThrowOnZlibError(deflate(&m_stream, Z_FINISH));
        packed.resize(packed.size() - m_stream.avail_out);
        if (packed.size() >= bytes.size())
            return {};
        packed.shrink_to_fit();
        return packed;
    }

private:
    z_stream m_stream{};
};

class CInflater {
public:
    CInflater() { ThrowOnZlibError(inflateInit2(&m_stream, kWindowBits)); }
    ~CInflater() { inflateEnd(&m_stream); }
    CInflater(const CInflater&) = delete;
    CInflater& operator=(const CInflater&) = delete;

    // Appends the length bytes that packed holds deflated.
    void UnpackTo(const std::string& packed, size_t length, std::string& out)
    {
        ThrowOnZlibError(inflateReset(&m_stream));
        const size_t start = out.size();
        out.resize(start + length);
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        m_stream.avail_in = static_cast<uInt>(packed.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
        m_stream.avail_out = static_cast<uInt>(length);
        const int result = inflate(&m_stream, Z_FINISH);
        if (result != Z_STREAM_END || m_stream.avail_out != 0)
            ThrowOnZlibError(result == Z_STREAM_END ? Z_DATA_ERROR : result);
    }

private:
    z_stream m_stream{};
};

// The bit of a record's address among the page's 64 * SUndoPage::kRecordBitWords: the address
// without the bits every allocation shares, spread by a multiplication.
size_t RecordBit(const CSerialObject* record)
{
    constexpr unsigned kBits = 13;
    static_assert(SUndoPage::kRecordBitWords * 64 == size_t{1} << kBits);
    const uint64_t address = reinterpret_cast<uintptr_t>(record) >> 4;
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
}

} // namespace

SUndoChunk SUndoChunk::OfRecord(uint64_t key, std::string_view written)
{
    // cache: the deflater's state and buffers, used again by every record this thread packs.
    thread_local CDeflater deflater;
    SUndoChunk chunk;
    chunk.key = key;
    chunk.bytes = deflater.Pack(written);
    if (chunk.bytes.empty())
        chunk.bytes = std::string(written);
    else
        chunk.packedFrom = written.size();
    return chunk;
}

size_t SUndoChunk::Size() const
{
    if (shared)
        return shared->size();
    return packedFrom > 0 ? packedFrom : bytes.size();
}

void SUndoChunk::AppendTo(std::string& out) const
{
    // cache: the inflater's state, used again by every chunk this thread unpacks.
    thread_local CInflater inflater;
    if (shared)
        out += *shared;
    else if (packedFrom > 0)
        inflater.UnpackTo(bytes, packedFrom, out);
    else
        out += bytes;
}

std::string_view SUndoChunk::View(std::string& scratch) const
{
    if (shared)
        return *shared;
    if (packedFrom == 0)
        return bytes;
    scratch.clear();
    AppendTo(scratch);
    return scratch;
}

bool SUndoChunk::Holds(std::string_view written) const
{
    if (Size() != written.size())
        return false;
    std::string scratch;
    return View(scratch) == written;
}

bool SUndoChunk::SameBytes(const SUndoChunk& other) const
{
    // Equal bytes deflate alike: two packed chunks compare as they are kept.
    if (!shared && !other.shared && (packedFrom > 0) == (other.packedFrom > 0))
        return packedFrom == other.packedFrom && bytes == other.bytes;
    std::string scratch;
    return other.Holds(View(scratch));
}

void SUndoPage::Append(SUndoPart part)
{
    if (parts.empty())
        classesBefore = part.classesBefore;
    whole = whole && part.block && part.classesBefore != IArchiveRecords::kMadeClass;
    if (part.block) {
        records.insert(records.end(), part.block->records.begin(), part.block->records.end());
        for (const CSerialObject* record : part.block->records) {
            const size_t bit = RecordBit(record);
            recordBits[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    }
    objects += part.objects;
    length += part.length;
    parts.push_back(std::move(part));
}

bool SUndoPage::MayHold(const CSerialObject* record) const
{
    const size_t bit = RecordBit(record);
    return (recordBits[bit / 64] >> (bit % 64)) & 1;
}

const uint64_t* SUndoPage::RecordBitsWord(const CSerialObject* record) const
{
    return &recordBits[RecordBit(record) / 64];
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Chunk chunk)
{
    SPart part;
    part.length = chunk->Size();
    part.chunk = std::move(chunk);
    return part;
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Block block)
{
    SPart part;
    part.first = block->records.front();
    part.classesBefore = block->madeClass ? IArchiveRecords::kMadeClass : block->classesBefore.front();
    part.objects = block->totalObjects;
    part.records = static_cast<uint32_t>(block->Size());
    part.length = block->length;
    part.block = std::move(block);
    return part;
}

void CUndoSnapshot::Append(Page page)
{
    m_nLength += page->length;
    m_aPages.push_back(std::move(page));
}

std::string CUndoSnapshot::Join(CArchive::SharedTexts* texts) const
{
    std::string bytes;
    size_t length = m_nLength;
    if (texts) {
        ForEachChunk([&length](const Chunk& chunk) {
            if (chunk->shared)
                length -= chunk->shared->size();
        });
    }
    bytes.reserve(length);
    ForEachChunk([&bytes, texts](const Chunk& chunk) {
        if (texts && chunk->shared)
            texts->emplace(bytes.size(), chunk->shared);
        else
            chunk->AppendTo(bytes);
    });
    return bytes;
}

// The count sits just before the chunk (one allocation), most often on the same line.
void CUndoSnapshot::FetchChunk(const Chunk& chunk)
{
    FetchLine(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(chunk.get()) - 2 * sizeof(void*)));
    FetchLine(chunk.get());
}

// A count of one is this snapshot's alone: what it holds goes with it.
void CUndoSnapshot::FetchForRelease() const
{
    for (const Page& page : m_aPages)
        FetchLine(page.get());
    for (const Page& page : m_aPages) {
        if (page.use_count() != 1)
            continue;
        for (const SPart& part : page->parts) {
            if (part.block)
                FetchLine(part.block.get());
        }
        for (const SPart& part : page->parts) {
            if (!part.block || part.block.use_count() != 1)
                continue;
            for (const Chunk& chunk : part.block->chunks)
                FetchChunk(chunk);
        }
    }
}
