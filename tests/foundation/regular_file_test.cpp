// Every reader of a named file refuses what is not a regular file, at once: a FIFO (which would
// wait for a writer for ever), a folder and a device.
#include "foundation/atomic_file.h"
#include "foundation/checksum.h"
#include "foundation/ini_text.h"
#include "foundation/md5_digest.h"
#include "foundation/raster_image.h"
#include "foundation/regular_file.h"
#include "foundation/text_file.h"
#include "foundation/text_line_reader.h"
#include "foundation/xml_document.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/fifo_watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

// One row of the table below. The readers report failure in different ways (a false return, a
// status code, an empty string, an exception), and refuses turns each of them into one bool, so
// the test can treat them alike. name is printed in the trace.
struct SReader {
    const char* name;
    // True when the reader refused the path.
    std::function<bool(const std::string&)> refuses;
};

// Each lambda makes its own reader or output string, so nothing carries over from one path to the
// next. The row for CopyFileAtomic asks for more than a false return: no file may be left at the
// destination either.
const SReader kReaders[] = {
    {"ReadFileBytes", [](const std::string& p) { std::string d; return !ReadFileBytes(p, d); }},
    {"CTextFile", [](const std::string& p) { return CTextFile().Load(p) != CTextFile::kLoaded; }},
    {"CXmlDocument", [](const std::string& p) { return !CXmlDocument().LoadFile(p); }},
    {"ReadIniFile", [](const std::string& p) { std::string t; return !ReadIniFile(p, t); }},
    {"CTextLineReader", [](const std::string& p) { return !CTextLineReader().ReadFile(p); }},
    {"CMD5Digest", [](const std::string& p) { return CMD5Digest().HashFile(p).empty(); }},
    {"CChecksum8",
     [](const std::string& p) {
         // This reader returns no status to test, so the exception is the refusal. Coming back
         // without one counts as having read the path.
         try {
             CChecksum8().ComputeFileChecksum(p);
             return false;
         } catch (const std::exception&) {
             return true;
         }
     }},
    {"CRasterImage", [](const std::string& p) { return CRasterImage().LoadFile(p) != kImageOk; }},
    {"CopyFileAtomic",
     [](const std::string& p) { return !CopyFileAtomic(p, p + ".copy") && !std::filesystem::exists(p + ".copy"); }},
};

TEST(RegularFile, EveryReaderRefusesAFifoAFolderAndADeviceWithoutWaiting)
{
    CScratchFolder scratch;
    const std::string fifo = scratch.PathOf("pipe.xml");
    // Mode 0600 lets the owner read and write, so a refusal is not down to missing permissions.
    // Without the FIFO the rest would prove nothing, hence the ASSERT.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero never reaches an end, so a reader that read it until the end would not come back.
    // Three paths and nine readers make 27 cases.
    for (const std::string& path : {fifo, scratch.Path().string(), std::string("/dev/zero")}) {
        for (const SReader& reader : kReaders) {
            SCOPED_TRACE(std::string(reader.name) + " " + path);
            // Made anew for each reader, so a wait is charged to the reader that caused it. Finish
            // is asked only after the reader has returned.
            CFifoWatchdog watchdog(fifo);
            EXPECT_TRUE(reader.refuses(path));
            EXPECT_FALSE(watchdog.Finish()) << "the reader waited on the FIFO";
        }
    }
}

TEST(RegularFile, ReasonsNameWhatIsWrong)
{
    CScratchFolder scratch;
    const std::string fifo = scratch.PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string data;
    std::string error;
    EXPECT_FALSE(ReadFileBytes(fifo, data, &error));
    EXPECT_EQ(error, "Cannot read \"" + fifo + "\": not a regular file");
    // error still holds the message of the FIFO here, so this also shows that a new failure
    // replaces the old text and does not add to it.
    EXPECT_FALSE(ReadFileBytes(scratch.PathOf("none"), data, &error));
    EXPECT_EQ(error, "Cannot read \"" + scratch.PathOf("none") + "\": No such file or directory");

    const std::string big = scratch.Write("big.txt", std::string(11, 'x'));
    std::string reason;
    // The limit is inclusive: 11 bytes are refused with a limit of 10 and read with a limit of 11.
    EXPECT_FALSE(ReadRegularFile(big, data, &reason, 10));
    EXPECT_EQ(reason, "larger than 10 bytes");
    ASSERT_TRUE(ReadRegularFile(big, data, &reason, 11));
    EXPECT_EQ(data, std::string(11, 'x'));

    CTextFile text;
    EXPECT_EQ(text.Load(fifo), CTextFile::kCannotOpen);
    EXPECT_EQ(text.GetReason(), "not a regular file");
    const std::string huge = scratch.Write("huge.txt", "");
    // Growing the file by resize_file avoids writing the content. One byte past kMaxSize is the
    // smallest size that must be refused.
    std::filesystem::resize_file(huge, CTextFile::kMaxSize + 1);
    EXPECT_EQ(text.Load(huge), CTextFile::kTooLarge);
    EXPECT_EQ(text.GetReason(), "larger than 10485760 bytes");
}

// An empty string with room lends its storage; a string that holds anything is replaced only
// when the read succeeds.
TEST(RegularFile, AnEmptyStringWithRoomLendsItsStorage)
{
    CScratchFolder scratch;
    const std::string file = scratch.Write("f.txt", std::string(5000, 'f'));
    std::string data;
    data.reserve(8000);
    // The address stays the same only while the string does not reallocate: 5000 bytes fit in the
    // 8000 reserved.
    const char* storage = data.data();
    ASSERT_TRUE(ReadRegularFile(file, data, nullptr));
    EXPECT_EQ(data, std::string(5000, 'f'));
    EXPECT_EQ(data.data(), storage);

    std::string kept(6000, 'k');
    EXPECT_FALSE(ReadRegularFile(scratch.PathOf("none"), kept, nullptr));
    EXPECT_EQ(kept, std::string(6000, 'k'));
    // Unlike kept, this string may have had its storage used for the attempt, so what matters is
    // that it is empty again after the failure.
    std::string empty;
    empty.reserve(8000);
    EXPECT_FALSE(ReadRegularFile(scratch.PathOf("none"), empty, nullptr));
    EXPECT_TRUE(empty.empty());
}

// Read over storage, the file's bytes replace whatever it held, longer or shorter or none.
TEST(RegularFile, ReadOverStorageHoldsTheFileAlone)
{
    CScratchFolder scratch;
    const std::string file = scratch.Write("f.txt", std::string(5000, 'f') + "end");
    // The file has 5003 bytes, so the held strings are empty, longer, of equal length and shorter.
    // They are filled with 's', which the file does not contain, so a leftover byte would show.
    for (const std::string& held : {std::string(), std::string(9000, 's'), std::string(5003, 's'),
                                    std::string(100, 's')}) {
        std::string storage = held;
        std::string reason;
        ASSERT_TRUE(ReadRegularFileOver(file, storage, &reason)) << reason;
        EXPECT_EQ(storage, std::string(5000, 'f') + "end") << held.size();
    }
    std::string storage = "held";
    std::string reason;
    EXPECT_FALSE(ReadRegularFileOver(scratch.PathOf("none"), storage, &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

} // namespace
