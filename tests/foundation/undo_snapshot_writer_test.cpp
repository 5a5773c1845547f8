#include "foundation/undo_snapshot_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Records as a project's binary form has them: names, numbers and texts that differ from one
// record to the next, so that the content gives the cuts somewhere to fall.
std::string Records(int count, uint32_t seed = 1)
{
    static const char* const kWords[] = {"Welcome", "IDS_CTRL_BUTTON_NEXT", "Next >", "Cancel",
                                         "http://updates.example.com/", "Check for updates",
                                         "Downloading", "%ProductName%", "Finished", "Error"};
    std::string bytes;
    uint32_t state = seed;
    for (int i = 0; i < count; ++i) {
        bytes += "Screen " + std::to_string(i) + '\x01';
        for (int field = 0; field < 12; ++field) {
            state = state * 1664525u + 1013904223u;
            bytes += kWords[(state >> 16) % 10];
            bytes += static_cast<char>(state >> 24);
            bytes += std::to_string(state % 1000);
        }
    }
    return bytes;
}

std::unique_ptr<CUndoSnapshot> Write(const std::string& bytes, size_t pieceBytes,
                                     const CUndoSnapshot* earlier = nullptr)
{
    CUndoSnapshotWriter writer(earlier);
    for (size_t at = 0; at < bytes.size(); at += pieceBytes)
        writer.Write(std::string_view(bytes).substr(at, pieceBytes));
    return writer.Finish();
}

std::vector<CUndoSnapshot::Chunk> ChunksOf(const CUndoSnapshot& snapshot)
{
    std::vector<CUndoSnapshot::Chunk> chunks;
    snapshot.ForEachChunk([&chunks](const CUndoSnapshot::Chunk& chunk) { chunks.push_back(chunk); });
    return chunks;
}

// Bytes of the chunks of snapshot that earlier does not hold.
size_t NewBytes(const CUndoSnapshot& snapshot, const CUndoSnapshot& earlier)
{
    std::set<const SUndoChunk*> old;
    for (const auto& chunk : ChunksOf(earlier))
        old.insert(chunk.get());
    size_t bytes = 0;
    for (const auto& chunk : ChunksOf(snapshot)) {
        if (!old.count(chunk.get()))
            bytes += chunk->bytes.size();
    }
    return bytes;
}

} // namespace

// Whatever the sizes of the pieces written, the chunks hold the bytes in order, each between the
// shortest and the longest chunk but the last, and cut at the same places.
TEST(UndoSnapshotWriter, ChunksHoldTheBytesWrittenCutByContentAlone)
{
    const std::string records = Records(3000);
    const std::string same(200000, 'x'); // no cut in the content: cut at the longest
    for (const std::string* bytes : {&records, &same}) {
        std::vector<size_t> firstCuts;
        for (size_t piece : {size_t{1} << 20, size_t{4096}, size_t{7}, size_t{65536}}) {
            const auto snapshot = Write(*bytes, piece);
            EXPECT_EQ(snapshot->Join(), *bytes) << piece;
            EXPECT_EQ(snapshot->GetLength(), bytes->size());
            std::vector<size_t> cuts;
            const auto chunks = ChunksOf(*snapshot);
            for (size_t i = 0; i < chunks.size(); ++i) {
                const size_t size = chunks[i]->bytes.size();
                EXPECT_LE(size, CUndoSnapshotWriter::kMaxChunk);
                if (i + 1 < chunks.size()) {
                    EXPECT_GE(size, CUndoSnapshotWriter::kMinChunk);
                }
                cuts.push_back(size);
            }
            if (firstCuts.empty())
                firstCuts = cuts;
            EXPECT_EQ(cuts, firstCuts) << piece;
        }
    }
}

TEST(UndoSnapshotWriter, ShortAndEmptyStatesAreOneChunkOrNone)
{
    EXPECT_TRUE(ChunksOf(*Write("", 16)).empty());
    const auto one = Write("abc", 1);
    ASSERT_EQ(ChunksOf(*one).size(), 1u);
    EXPECT_EQ(one->Join(), "abc");
}

// A change in one place costs the chunks around it: the rest is taken over from the earlier
// snapshot, and the bytes read back are the new ones exactly.
TEST(UndoSnapshotWriter, AChangeInOnePlaceSharesTheRest)
{
    const std::string base = Records(20000);
    const auto earlier = Write(base, size_t{1} << 20);
    struct Case {
        const char* name;
        size_t at;
        size_t removed;
        std::string inserted;
    };
    const size_t middle = base.size() / 2;
    for (const Case& c : {Case{"at the start", 0, 10, "Welcome!"}, Case{"in the middle", middle, 0, "x"},
                          Case{"removed", middle, 3000, ""}, Case{"at the end", base.size() - 5, 5, "Done."},
                          Case{"a screen added", middle, 0, Records(1, 7)}, Case{"unchanged", 0, 0, ""}}) {
        std::string changed = base;
        changed.replace(c.at, c.removed, c.inserted);
        const auto snapshot = Write(changed, size_t{1} << 20, earlier.get());
        EXPECT_EQ(snapshot->Join(), changed) << c.name;
        EXPECT_LE(NewBytes(*snapshot, *earlier), 3 * CUndoSnapshotWriter::kMaxChunk)
            << c.name << " of " << base.size();
    }
}

// A chunk one byte apart from the earlier one, at the same place and of the same length, is a new
// chunk.
TEST(UndoSnapshotWriter, OnlyEqualBytesAreShared)
{
    std::string base = Records(2000);
    const auto earlier = Write(base, 4096);
    std::string changed = base;
    changed[CUndoSnapshotWriter::kMinChunk / 2 + 8] ^= 1;
    const auto snapshot = Write(changed, 4096, earlier.get());
    EXPECT_EQ(snapshot->Join(), changed);
    EXPECT_GT(NewBytes(*snapshot, *earlier), 0u);
}

// A record's bytes are kept deflated where that makes them smaller, and read back as written
// whichever way they are kept; two chunks hold the same bytes however each keeps them.
TEST(UndoSnapshotWriter, RecordBytesReadBackAsWrittenWhetherPackedOrNot)
{
    std::string noise(3000, '\0');
    uint32_t state = 7;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    const struct {
        const char* name;
        std::string written;
        bool packed;
    } cases[] = {
        {"screens of words and numbers", Records(3), true},
        {"bytes that do not pack", noise, false},
        {"a few bytes", std::string("\x01\x00\x02", 3), false},
    };
    for (const auto& test : cases) {
        const SUndoChunk chunk = SUndoChunk::OfRecord(11, test.written);
        EXPECT_EQ(chunk.packedFrom > 0, test.packed) << test.name;
        EXPECT_LE(chunk.bytes.size(), test.written.size()) << test.name;
        EXPECT_EQ(chunk.Size(), test.written.size()) << test.name;
        std::string out = "before";
        chunk.AppendTo(out);
        EXPECT_EQ(out, "before" + test.written) << test.name;
        std::string scratch;
        EXPECT_EQ(chunk.View(scratch), test.written) << test.name;
        EXPECT_TRUE(chunk.Holds(test.written)) << test.name;
        std::string other = test.written;
        other[other.size() / 2] ^= 1;
        EXPECT_FALSE(chunk.Holds(other)) << test.name;
        EXPECT_FALSE(chunk.SameBytes(SUndoChunk::OfRecord(11, other))) << test.name;
        EXPECT_TRUE(chunk.SameBytes(SUndoChunk::OfRecord(11, test.written))) << test.name;
        SUndoChunk plain;
        plain.bytes = test.written;
        EXPECT_TRUE(chunk.SameBytes(plain)) << test.name;
        EXPECT_TRUE(plain.SameBytes(chunk)) << test.name;
        SUndoChunk shared;
        shared.shared = std::make_shared<const std::string>(test.written);
        EXPECT_TRUE(chunk.SameBytes(shared)) << test.name;
    }
}
