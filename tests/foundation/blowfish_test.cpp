/*
 * Checks CBlowfish from single blocks up to whole files. Published vectors pin the cipher on word
 * pairs and then on byte buffers; later tests build on that with padding, texts, byte strings and
 * files, often using the buffer calls to make the input or the expected output of the file calls.
 * Helpers turn hex into bytes, reverse the byte order of block halves and produce repeatable data,
 * and a fixture gives each file test its own folder. Refusals are tested along with what they must
 * leave untouched: the input bytes or the destination file.
 */
#include "foundation/atomic_file.h"
#include "foundation/blowfish.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ByteVector = std::vector<unsigned char>;

// Takes two digits per byte, so "4EF9" gives 4E F9. A single digit left over at the end is dropped
// by the loop condition.
ByteVector FromHex(const std::string& hex)
{
    ByteVector bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Needs four bytes from at onwards and does not check for them: 01 23 45 67 becomes 0x01234567.
// The casts come before the shifts because a plain byte would be promoted to a signed int, too
// narrow for a high byte shifted by 24.
std::uint32_t BigEndianWord(const ByteVector& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The published vectors are big-endian; our block halves are little-endian words.
ByteVector SwapHalves(ByteVector b)
{
    // Reverses each group of four, 01 23 45 67 to 67 45 23 01; a shorter rest at the end stays as
    // it is. Applying it twice gives the input back, so it converts in both directions.
    for (std::size_t i = 0; i + 4 <= b.size(); i += 4)
        std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
    return b;
}

// One test case as hex text, 16 digits and thus eight bytes per member, in the published byte
// order. The test converts it with FromHex when it runs.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Eric Young's ECB test data as published with Schneier's reference code.
const Vector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// Eric Young's set_key data: the first n bytes of one key, plain text FEDCBA9876543210.
const char kLongKey[] = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
// Entry n - 1 belongs to the key made of the first n bytes, so the 24 entries match the 24 bytes
// of kLongKey. A new entry would need a longer key as well.
const char* const kVariableKeyCiphers[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
    "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
    "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
    "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
    "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

// EncryptBlock and DecryptBlock change both words in place, so the decryption starts from the
// cipher words just checked and has to lead back to the plain ones. A refused key ends only this
// helper; the calling loop goes on with its next vector.
void ExpectRawVector(const ByteVector& key, const ByteVector& plain, const ByteVector& cipher)
{
    CBlowfish bf;
    ASSERT_TRUE(bf.SetKey(key.data(), static_cast<std::uint32_t>(key.size())));
    std::uint32_t left = BigEndianWord(plain, 0), right = BigEndianWord(plain, 4);
    bf.EncryptBlock(left, right);
    EXPECT_EQ(left, BigEndianWord(cipher, 0));
    EXPECT_EQ(right, BigEndianWord(cipher, 4));
    bf.DecryptBlock(left, right);
    EXPECT_EQ(left, BigEndianWord(plain, 0));
    EXPECT_EQ(right, BigEndianWord(plain, 4));
}

// The same vector through our buffer layout: each half's bytes reversed on both sides.
void ExpectBufferVector(const ByteVector& key, const ByteVector& plain, const ByteVector& cipher)
{
    CBlowfish bf;
    ASSERT_TRUE(bf.SetKey(key.data(), static_cast<std::uint32_t>(key.size())));
    ByteVector in = SwapHalves(plain), out(8);
    // The last argument is false, so eight bytes stay eight. With true a whole block gains a pad
    // block, and the 16 bytes would not fit into out.
    EXPECT_EQ(bf.EncryptBuffer(in.data(), out.data(), 8, false), 8u);
    EXPECT_EQ(out, SwapHalves(cipher));
    bf.DecryptBuffer(out.data(), out.data(), 8);
    EXPECT_EQ(out, in);
}

// Copies by range, so zero bytes inside the buffer stay part of the string.
std::string Text(const ByteVector& b)
{
    return std::string(b.begin(), b.end());
}

// GoogleTest builds a new fixture for each test, so no files carry over between tests. m_scratch
// has to be declared before m_dir, because members are initialised in that order and m_dir asks it
// for the path.
class BlowfishFiles : public ::testing::Test {
protected:
    fs::path Write(const char* name, const std::string& data)
    {
        fs::path path = m_dir / name;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and would not
        // compile in a function that returns a path. Read has the same limit.
        EXPECT_TRUE(WriteFileAtomic(path, data));
        return path;
    }
    static std::string Read(const fs::path& path)
    {
        std::string data;
        EXPECT_TRUE(ReadFileBytes(path, data));
        return data;
    }

    CScratchFolder m_scratch{"blowfish"};
    const fs::path m_dir = m_scratch.Path();
};

// Byte i depends on i alone, so a shorter pattern is the beginning of a longer one. i * 131
// repeats every 256 bytes, and i / 251 shifts it at a distance that is no multiple of the block
// size: byte 251 is 0x72 instead of 0x71. The first byte is zero, so the data has to travel with
// its length and not as a C string.
std::string BlowfishPattern(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return data;
}

} // namespace

TEST(Blowfish, PublishedEcbVectorsAsWordsAndInOurByteOrder)
{
    for (const Vector& v : kEcbVectors) {
        SCOPED_TRACE(std::string(v.key) + " " + v.plain);
        ExpectRawVector(FromHex(v.key), FromHex(v.plain), FromHex(v.cipher));
        ExpectBufferVector(FromHex(v.key), FromHex(v.plain), FromHex(v.cipher));
    }
    // One case spelled out: plain 01 23 45 67 89 AB CD EF lies in a buffer as 67 45 23 01 EF CD AB 89.
    CBlowfish bf;
    const ByteVector key = FromHex("FEDCBA9876543210");
    bf.SetKey(key.data(), 8);
    ByteVector block = FromHex("67452301EFCDAB89");
    bf.EncryptBuffer(block.data(), block.data(), 8, false);
    // This is the table's cipher for the same key and plain text, 0ACEAB0F C6A0A28D, with the
    // bytes of each half reversed.
    EXPECT_EQ(block, FromHex("0FABCE0A8DA2A0C6"));
}

TEST(Blowfish, PublishedVariableLengthKeys)
{
    const ByteVector longKey = FromHex(kLongKey);
    // Starts at 1 because an empty key is refused. SCOPED_TRACE names the length in a failure,
    // which the helper's own messages do not show.
    for (std::size_t n = 1; n <= std::size(kVariableKeyCiphers); ++n) {
        SCOPED_TRACE(n);
        const ByteVector key(longKey.begin(), longKey.begin() + static_cast<std::ptrdiff_t>(n));
        ExpectRawVector(key, FromHex("FEDCBA9876543210"), FromHex(kVariableKeyCiphers[n - 1]));
    }
}

TEST(Blowfish, KeyBytesRepeatCyclicallyAndStopMattering)
{
    // Enciphers one fixed block and packs both halves into a single number, left half on top.
    // Equal numbers then stand for keys that act alike, without a look at the key schedule itself.
    auto encipher = [](const std::string& key) {
        CBlowfish bf;
        EXPECT_TRUE(bf.SetKey(key.data(), static_cast<std::uint32_t>(key.size())));
        std::uint32_t l = 0x01234567, r = 0x89ABCDEF;
        bf.EncryptBlock(l, r);
        return (std::uint64_t(l) << 32) | r;
    };
    // Blowfish mixes the key into 18 words, 72 bytes, starting over when the key runs out. Twelve
    // rounds of "secret" and six of "secretsecret" fill them with the same bytes.
    EXPECT_EQ(encipher("secret"), encipher("secretsecret"));
    EXPECT_NE(encipher("secret"), encipher("secreT"));
    const std::string k72 = BlowfishPattern(72);
    EXPECT_EQ(encipher(k72), encipher(k72 + "anything beyond the 72nd byte"));
    // Changes the 72nd byte, the last one that counts, to show that the limit is not one byte too
    // low.
    EXPECT_NE(encipher(k72.substr(0, 71) + "x"), encipher(k72));

    CBlowfish bf;
    // An empty key has no bytes to repeat, and a null pointer is refused even with a length given.
    EXPECT_FALSE(bf.SetKey("", 0));
    EXPECT_FALSE(bf.SetKey(nullptr, 4));
}

TEST(Blowfish, PaddedLengths)
{
    struct Case {
        std::uint32_t length;
        bool final;
        std::uint32_t padded;
    };
    // A final length always grows, by 1 to 8 bytes: 13 becomes 16, and 16 becomes 24, so the pad
    // can be recognised later. A length that is not final is only rounded up to whole blocks, so
    // 16 and 0 stay as they are.
    const Case cases[] = {{0, true, 8}, {0, false, 0},  {16, true, 24}, {16, false, 16},
                          {13, true, 16}, {13, false, 16}, {7, true, 8},  {8, true, 16},
                          {1, false, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CBlowfish::GetPaddedLength(c.length, c.final), c.padded)
            << c.length << (c.final ? " final" : "");
}

TEST(Blowfish, BufferPadsLastBlockAndInPlaceMatchesTwoBuffers)
{
    CBlowfish bf;
    bf.SetKey("key", 3);
    const std::string data = "Hello, world!";  // 13 bytes
    // 13 bytes and 3 pad bytes make 16. The buffer has to be sized for the padded length
    // beforehand, as the in-place call writes past the data into that room.
    ByteVector inPlace(16), separate(16);
    std::memcpy(inPlace.data(), data.data(), 13);
    EXPECT_EQ(bf.EncryptBuffer(inPlace.data(), inPlace.data(), 13, true), 16u);
    EXPECT_EQ(bf.EncryptBuffer(data.data(), separate.data(), 13, true), 16u);
    EXPECT_EQ(inPlace, separate);
    bf.DecryptBuffer(inPlace.data(), inPlace.data(), 16);
    // Each pad byte holds the number of pad bytes, here three times 3, and GetUnpaddedLength takes
    // that count off: 16 - 3 = 13.
    EXPECT_EQ(Text(inPlace), data + "\x03\x03\x03");
    EXPECT_EQ(CBlowfish::GetUnpaddedLength(inPlace.data(), 16), 13u);

    ByteVector whole(24);
    // The temporary pattern lives until the end of this statement, long enough for the copy.
    std::memcpy(whole.data(), BlowfishPattern(16).data(), 16);
    EXPECT_EQ(bf.EncryptBuffer(whole.data(), whole.data(), 16, true), 24u);
    bf.DecryptBuffer(whole.data(), whole.data(), 24);
    EXPECT_EQ(Text(whole), BlowfishPattern(16) + std::string(8, '\x08'));

    ByteVector untouched(8, 0xAA);
    // No data and no final block means nothing to write: the result is 0 and the buffer keeps its
    // 0xAA bytes.
    EXPECT_EQ(bf.EncryptBuffer(untouched.data(), untouched.data(), 0, false), 0u);
    EXPECT_EQ(untouched, ByteVector(8, 0xAA));
}

TEST(Blowfish, PadChecks)
{
    // padCount is 0 both for data without a pad and for a malformed pad. Only removed tells them
    // apart: true when the last byte is zero, false when the pad is broken or the size is wrong.
    struct Case {
        std::string deciphered;
        std::uint32_t padCount;
        bool removed;
        std::string afterRemoval;
    };
    const Case cases[] = {
        {"abcde\x03\x03\x03", 3, true, std::string("abcde\0\0\0", 8)},
        {std::string(8, '\x08'), 8, true, std::string(8, '\0')},
        {"abcdefg\x01", 1, true, std::string("abcdefg\0", 8)},
        {"abcdefg\x09", 0, false, "abcdefg\x09"},                        // above 8
        {"abcde\x02\x03\x03", 0, false, "abcde\x02\x03\x03"},            // a differing pad byte
        {std::string("abcdefg\0", 8), 0, true, std::string("abcdefg\0", 8)},  // no pad, unchanged
        {"ab\x02", 0, false, "ab\x02"},                                  // shorter than a block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deciphered);
        ByteVector buffer(c.deciphered.begin(), c.deciphered.end());
        const auto size = static_cast<std::uint32_t>(buffer.size());
        // The count has to be taken first, because RemovePadding overwrites the pad bytes with
        // zeros. The buffer keeps its size, which is why the expected texts are still eight bytes
        // long.
        EXPECT_EQ(CBlowfish::GetPadCount(buffer.data(), size), c.padCount);
        EXPECT_EQ(CBlowfish::RemovePadding(buffer.data(), size), c.removed);
        EXPECT_EQ(Text(buffer), c.afterRemoval);
    }
    EXPECT_EQ(CBlowfish::GetPadCount(nullptr, 8), 0u);
    EXPECT_FALSE(CBlowfish::RemovePadding(nullptr, 8));
}

// The way the project records keep secrets: padded, enciphered in place, read back as a text.
TEST(Blowfish, TextRoundTripAndWrongKey)
{
    // Lengths 0, 4 and 8 give padded lengths 8, 8 and 16, so the empty text and the one that fills
    // a block each get a whole block of pad.
    for (const std::string& secret : {std::string(), std::string("pass"), std::string("exactly8")}) {
        SCOPED_TRACE(secret);
        const auto padded = CBlowfish::GetPaddedLength(static_cast<std::uint32_t>(secret.size()), true);
        ByteVector buffer(padded);
        std::memcpy(buffer.data(), secret.data(), secret.size());
        CBlowfish bf;
        // Takes the length of the text, not of the buffer; the buffer must already have room for
        // the padded length, as the pad is written behind the text.
        ASSERT_TRUE(bf.EncryptText(buffer.data(), static_cast<std::uint32_t>(secret.size()), "k3y"));
        const ByteVector stored = buffer;

        ASSERT_TRUE(bf.DecryptText(buffer.data(), padded, "k3y"));
        ASSERT_TRUE(CBlowfish::RemovePadding(buffer.data(), padded));
        // Reading up to the first zero works because there is at least one pad byte, and
        // RemovePadding has turned it into a terminator.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), secret);

        // DecryptText worked in place, so the enciphered bytes have to be put back before the
        // second try.
        buffer = stored;
        ASSERT_TRUE(bf.DecryptText(buffer.data(), padded, "wrong"));
        // Holds for these fixed texts and keys. A wrong key can by chance produce a last byte of
        // 1, which counts as a pad, so a new secret may need a different wrong key.
        EXPECT_EQ(CBlowfish::GetPadCount(buffer.data(), padded), 0u);
    }
    ByteVector buffer(8, 0x55);
    CBlowfish bf;
    EXPECT_FALSE(bf.EncryptText(buffer.data(), 3, nullptr));
    EXPECT_FALSE(bf.DecryptText(buffer.data(), 8, ""));
    EXPECT_EQ(buffer, ByteVector(8, 0x55));
}

// The file forms in memory: a round trip, and every refusal leaves the bytes as they were.
TEST(Blowfish, BytesRoundTripAndRefusalsKeepTheInput)
{
    CBlowfish bf;
    std::string data = BlowfishPattern(21);
    ASSERT_EQ(bf.EncryptBytes(data, "k"), 0);
    // 21 bytes grow to 24 with three pad bytes; DecryptBytes takes them off again and shortens the
    // string to 21.
    EXPECT_EQ(data.size(), 24u);
    ASSERT_EQ(bf.DecryptBytes(data, "k"), 0);
    EXPECT_EQ(data, BlowfishPattern(21));

    std::string enciphered = BlowfishPattern(5);
    ASSERT_EQ(bf.EncryptBytes(enciphered, "k"), 0);
    // The header is the ten-letter mark and a four-byte length, low byte first. The five data
    // bytes were enciphered to eight, so a stored length of 9 asks for more than there is. The
    // zero bytes of the length need the explicit count of 4.
    const std::string headed = std::string("QMBlowfish") + std::string("\x09\0\0\0", 4) + enciphered;
    struct Case {
        const char* what;
        std::string bytes;
        const char* key;
        int code;
    };
    const Case cases[] = {
        {"wrong key", enciphered, "x", CBlowfish::ErrBadPadding},
        {"not whole blocks", enciphered.substr(0, 7), "k", CBlowfish::ErrBadPadding},
        {"stored length too long", headed, "k", CBlowfish::ErrBadHeader},
        {"empty key", enciphered, "", CBlowfish::ErrEmptyKey},
    };
    for (const Case& c : cases) {
        // DecryptBytes changes its argument, so each case works on a copy and the original remains
        // for the comparison.
        std::string bytes = c.bytes;
        EXPECT_EQ(bf.DecryptBytes(bytes, c.key), c.code) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

TEST(Blowfish, HeaderQueries)
{
    std::string headed = std::string("QMBlowfish") + std::string("\x2A\x01\x00\x00", 4);
    const auto size = static_cast<std::uint32_t>(headed.size());
    EXPECT_TRUE(CBlowfish::HasHeader(headed.data(), size));
    // The bytes 2A 01 00 00, low byte first, make 0x0000012A, which is 298.
    EXPECT_EQ(CBlowfish::GetHeaderLength(headed.data(), size), 0x12Au);
    // A header takes 10 + 4 = 14 bytes. With 13 the length is incomplete, so it does not count as
    // a header and the stored length is reported as 0.
    EXPECT_FALSE(CBlowfish::HasHeader(headed.data(), 13));
    EXPECT_EQ(CBlowfish::GetHeaderLength(headed.data(), 13), 0u);
    // The mark is compared with regard to case.
    headed[0] = 'q';
    EXPECT_FALSE(CBlowfish::HasHeader(headed.data(), size));
}

TEST(Blowfish, MapsOpenFailures)
{
    // The file calls hand these codes on: a missing source gives 1000 in the test of missing files
    // below.
    EXPECT_EQ(CBlowfish::MapFileError(ENOENT), 1000);
    EXPECT_EQ(CBlowfish::MapFileError(ENOTDIR), 1019);
    EXPECT_EQ(CBlowfish::MapFileError(EACCES), 1004);
    EXPECT_EQ(CBlowfish::MapFileError(ETXTBSY), 1014);
    EXPECT_EQ(CBlowfish::MapFileError(EIO), 1001);
}

TEST_F(BlowfishFiles, EncipherSizesAndRoundTrip)
{
    // An empty file stays empty, although GetPaddedLength gives 8 for a final length of 0. Other
    // sizes grow by 1 to 8 bytes: 100003 is 3 over a whole block, so 5 are added.
    struct Case {
        std::size_t size;
        std::size_t enciphered;
    };
    // 32,768 is one whole chunk that gains a pad block; 32,769 is a whole chunk plus one byte.
    const Case cases[] = {{0, 0}, {1, 8}, {13, 16}, {16, 24}, {32768, 32776}, {32769, 32776},
                          {100003, 100008}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string data = BlowfishPattern(c.size);
        fs::path source = Write("source.bin", data);
        CBlowfish bf;
        ASSERT_EQ(bf.EncryptFile(source, m_dir / "enc.bin", "project key"), 0);
        const std::string enciphered = Read(m_dir / "enc.bin");
        EXPECT_EQ(enciphered.size(), c.enciphered);
        // For size 0 both parts would be empty and equal, and the check would fail, so sources
        // shorter than a block skip it.
        if (c.size >= 8) {
            EXPECT_NE(enciphered.substr(0, 8), data.substr(0, 8));
        }
        ASSERT_EQ(bf.DecryptFile(m_dir / "enc.bin", m_dir / "dec.bin", "project key"), 0);
        EXPECT_EQ(Read(m_dir / "dec.bin"), data);
    }
}

TEST_F(BlowfishFiles, FileFormMatchesBufferForm)
{
    const std::string data = BlowfishPattern(45);
    fs::path source = Write("source.bin", data);
    CBlowfish bf;
    ASSERT_EQ(bf.EncryptFile(source, m_dir / "enc.bin", "abc"), 0);
    // 45 bytes and 3 pad bytes. The enciphered file must equal this buffer exactly, so EncryptFile
    // adds no header of its own.
    ByteVector buffer(48);
    std::memcpy(buffer.data(), data.data(), data.size());
    bf.SetKey("abc", 3);
    bf.EncryptBuffer(buffer.data(), buffer.data(), 45, true);
    EXPECT_EQ(Read(m_dir / "enc.bin"), Text(buffer));
}

TEST_F(BlowfishFiles, HeadedForm)
{
    CBlowfish bf;
    // Builds a file with any stored length, fitting or not; 21 is written as 15 00 00 00 in hex.
    // Each call replaces the same headed.bin, so a returned path is good only until the next call.
    auto headed = [&](std::uint32_t storedLength, const std::string& body) {
        std::string file = "QMBlowfish";
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((storedLength >> (8 * i)) & 0xFF);
        return Write("headed.bin", file + body);
    };

    // A stored length of 0 with no body is valid and creates an empty destination, while 9 with no
    // body is refused and creates none.
    EXPECT_EQ(bf.DecryptFile(headed(0, ""), m_dir / "empty.bin", "k"), 0);
    EXPECT_EQ(Read(m_dir / "empty.bin"), "");
    EXPECT_EQ(bf.DecryptFile(headed(9, ""), m_dir / "nine.bin", "k"), 34002);
    EXPECT_FALSE(fs::exists(m_dir / "nine.bin"));

    // A headed file of 21 data bytes in 24 enciphered bytes yields exactly the 21 bytes.
    const std::string data = BlowfishPattern(21);
    ByteVector blocks(24);
    std::memcpy(blocks.data(), data.data(), data.size());
    // EncryptBuffer takes no key argument and works with the one set here, which must be the key
    // given to DecryptFile below.
    bf.SetKey("k", 1);
    bf.EncryptBuffer(blocks.data(), blocks.data(), 21, true);
    EXPECT_EQ(bf.DecryptFile(headed(21, Text(blocks)), m_dir / "out.bin", "k"), 0);
    EXPECT_EQ(Read(m_dir / "out.bin"), data);

    // Stored lengths that do not fit the body, and a body cut inside the last block.
    EXPECT_EQ(bf.DecryptFile(headed(25, Text(blocks)), m_dir / "bad.bin", "k"), 34002);
    // 25 is more than the 24 bytes there are. 15 would fit into two blocks, but a whole third
    // block follows, so it is refused too. 21 needs the third block, and a body of 22 bytes cuts
    // it short.
    EXPECT_EQ(bf.DecryptFile(headed(15, Text(blocks)), m_dir / "bad.bin", "k"), 34002);
    EXPECT_EQ(bf.DecryptFile(headed(21, Text(blocks).substr(0, 22)), m_dir / "bad.bin", "k"), 34002);
    EXPECT_FALSE(fs::exists(m_dir / "bad.bin"));
    // The 16 bytes asked for lie in two whole blocks, so the six bytes after them do no harm and
    // are left out.
    EXPECT_EQ(bf.DecryptFile(headed(16, Text(blocks).substr(0, 22)), m_dir / "cut.bin", "k"), 0);
    EXPECT_EQ(Read(m_dir / "cut.bin"), data.substr(0, 16));
}

TEST_F(BlowfishFiles, WrongKeyOrDamageFailsAndKeepsDestination)
{
    // 1000 is a multiple of 8, so the enciphered file has 1008 bytes and its last block is pure
    // pad. The cuts further down rely on that.
    fs::path source = Write("source.bin", BlowfishPattern(1000));
    CBlowfish bf;
    ASSERT_EQ(bf.EncryptFile(source, m_dir / "enc.bin", "right key"), 0);
    const std::string enciphered = Read(m_dir / "enc.bin");
    fs::path destination = Write("dest.bin", "previous contents");

    std::string error;
    // Near misses, one letter or one capital off, must fail like an unrelated key. The destination
    // is read after each try, since one bad write would spoil the later checks.
    for (const char* key : {"wrong key", "right kez", "Right key", "Q7"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(bf.DecryptFile(m_dir / "enc.bin", destination, key, &error), 34003);
        EXPECT_NE(error.find("enc.bin"), std::string::npos);
        EXPECT_EQ(error.find(key), std::string::npos);  // the key never shows up in a message
        EXPECT_EQ(Read(destination), "previous contents");
    }
    // Too short, cut inside a block, or cut by a whole block (last pad block lost).
    for (const std::string& damaged : {enciphered.substr(0, 5), enciphered.substr(0, 1003),
                                       enciphered.substr(0, 1000)}) {
        // Cut to 1000 bytes, the file still consists of whole blocks, but its last byte is now
        // data, 0x38, which is above 8 and no valid pad.
        SCOPED_TRACE(damaged.size());
        fs::path path = Write("damaged.bin", damaged);
        EXPECT_EQ(bf.DecryptFile(path, destination, "right key"), 34003);
        EXPECT_EQ(Read(destination), "previous contents");
    }
    // Whole blocks ending in a zero byte carry no pad: not something EncryptFile writes.
    ByteVector unpadded = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0};
    bf.SetKey("right key", 9);
    // With false no pad is added, so the zero byte stays last in the block.
    bf.EncryptBuffer(unpadded.data(), unpadded.data(), 8, false);
    // RemovePadding accepts these eight bytes as data without a pad, but DecryptFile insists on a
    // pad when there is no header.
    EXPECT_EQ(bf.DecryptFile(Write("unpadded.bin", Text(unpadded)), destination, "right key"), 34003);
    EXPECT_EQ(Read(destination), "previous contents");
}

TEST_F(BlowfishFiles, MissingFilesAndEmptyKeys)
{
    CBlowfish bf;
    std::string error;
    EXPECT_EQ(bf.EncryptFile(m_dir / "missing.bin", m_dir / "out.bin", "k", &error), 1000);
    EXPECT_NE(error.find("missing.bin"), std::string::npos);
    EXPECT_EQ(bf.DecryptFile(m_dir / "missing.bin", m_dir / "out.bin", "k"), 1000);
    EXPECT_EQ(bf.EncryptFile(m_dir, m_dir / "out.bin", "k"), 1004);  // a folder is no source
    EXPECT_FALSE(fs::exists(m_dir / "out.bin"));

    fs::path source = Write("source.bin", "data");
    // The destination's folder does not exist. Only a failure with a message is required here, not
    // a particular code.
    EXPECT_NE(bf.EncryptFile(source, m_dir / "no" / "such" / "out.bin", "k", &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bf.EncryptFile(source, m_dir / "out.bin", "", &error), 34001);
    // The source has four bytes, which are no whole block either. Getting 34001 and not 34003
    // shows that the key is checked before the content.
    EXPECT_EQ(bf.DecryptFile(source, m_dir / "out.bin", nullptr), 34001);
    EXPECT_FALSE(fs::exists(m_dir / "out.bin"));
}
