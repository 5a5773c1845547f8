#include "foundation/archive.h"
#include "tests/support/hex_bytes.h"
#include "foundation/mem_file.h"
#include "foundation/unique_fd.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Hex(std::string_view bytes)
{
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", c);
        out += buffer;
    }
    return out;
}

class CArchiveTestPoint : public CSerialObject {
    RV_DECLARE_SERIAL(CArchiveTestPoint)
public:
    CArchiveTestPoint() = default;
    CArchiveTestPoint(int32_t x, int32_t y) : m_x(x), m_y(y) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x << m_y;
        else
            ar >> m_x >> m_y;
    }
    int32_t m_x = 0;
    int32_t m_y = 0;
};
RV_IMPLEMENT_SERIAL(CArchiveTestPoint)

// Body: version word, name, list of points.
class CArchiveTestGroup : public CSerialObject {
    RV_DECLARE_SERIAL(CArchiveTestGroup)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << uint32_t{1} << m_name;
            ar.WriteObjectList(m_items);
            return;
        }
        uint32_t version = 0;
        ar >> version >> m_name;
        ar.ReadObjectList(m_items);
    }
    std::string m_name;
    std::vector<std::unique_ptr<CSerialObject>> m_items;
};
RV_IMPLEMENT_SERIAL(CArchiveTestGroup)

// No body at all.
class CArchiveTestEmpty : public CSerialObject {
    RV_DECLARE_SERIAL(CArchiveTestEmpty)
public:
    void Serialize(CArchive&) override {}
};
RV_IMPLEMENT_SERIAL(CArchiveTestEmpty)

// "CArchiveTestPoint" is 17 (0x11) bytes long.
const char* const kPointClass = "FF FF 01 00 11 00 43 41 72 63 68 69 76 65 54 65 73 74 50 6F 69 6E 74";

template <class Write> std::string Stored(Write write)
{
    std::string out;
    CArchive ar(out);
    write(ar);
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    return out;
}

template <class T> bool ReadList(const std::string& bytes, std::vector<std::unique_ptr<T>>& list,
                                 std::string& error)
{
    CArchive ar{std::string_view(bytes)};
    bool ok = ar.ReadObjectList(list);
    error = ar.GetError();
    return ok;
}

} // namespace

TEST(Archive, WritesNumbersLittleEndianAndReadsThemBack)
{
    std::string bytes = Stored([](CArchive& ar) {
        ar << uint8_t{0xAB} << int8_t{-2} << uint16_t{0x1234} << int16_t{-2} << uint32_t{0x12345678}
           << int32_t{-1} << true << false;
    });
    EXPECT_EQ(Hex(bytes), "AB FE 34 12 FE FF 78 56 34 12 FF FF FF FF 01 00 00 00 00 00 00 00");

    CArchive ar{std::string_view(bytes)};
    uint8_t u8 = 0;
    int8_t i8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    bool yes = false, no = true;
    ar >> u8 >> i8 >> u16 >> i16 >> u32 >> i32 >> yes >> no;
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i32, -1);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

// One call serves both ways: the bytes are those of the chained operators, and loading gives the
// fields and the version number back (a later version as read, 0 from bytes cut short).
TEST(Archive, ExchangeWritesAndReadsTheFieldsInOneOrder)
{
    struct Record {
        int32_t number = 0;
        std::string text;
        bool flag = false;
        uint32_t Exchange(CArchive& ar)
        {
            const uint32_t version = ar.ExchangeVersion(1);
            ar.Exchange(number, text, flag);
            return version;
        }
    };
    Record stored{-2, "ab", true};
    std::string bytes = Stored([&](CArchive& ar) { EXPECT_EQ(stored.Exchange(ar), 1u); });
    EXPECT_EQ(Hex(bytes), "01 00 00 00 FE FF FF FF 02 61 62 01 00 00 00");

    Record loaded;
    CArchive in{std::string_view(bytes)};
    EXPECT_EQ(loaded.Exchange(in), 1u);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(loaded.number, -2);
    EXPECT_EQ(loaded.text, "ab");
    EXPECT_TRUE(loaded.flag);

    std::string later = HexToBytes("02 00 00 00 07 00 00 00 00 00 00 00 00");
    CArchive laterIn{std::string_view(later)};
    EXPECT_EQ(Record{}.Exchange(laterIn), 2u);

    std::string cut = HexToBytes("01 00");
    CArchive cutIn{std::string_view(cut)};
    EXPECT_EQ(Record{}.Exchange(cutIn), 0u);
    EXPECT_FALSE(cutIn.IsOk());
}

// Reading a list on its own appends, as lists do; exchanged, a loaded list replaces what the
// record held, and the bytes are those of the writers.
TEST(Archive, ExchangedListsAreReplacedWhenLoaded)
{
    std::vector<std::unique_ptr<CArchiveTestPoint>> points;
    points.push_back(std::make_unique<CArchiveTestPoint>(1, 2));
    std::vector<std::string> texts{"a", "b"};
    std::string bytes = Stored([&](CArchive& ar) {
        ar.ExchangeObjectList(points);
        ar.ExchangeStringList(texts);
    });
    std::string written = Stored([&](CArchive& ar) {
        ar.WriteObjectList(points);
        ar.WriteStringList(texts);
    });
    EXPECT_EQ(Hex(bytes), Hex(written));

    std::vector<std::unique_ptr<CArchiveTestPoint>> loadedPoints;
    loadedPoints.push_back(std::make_unique<CArchiveTestPoint>(7, 7));
    std::vector<std::string> loadedTexts{"old"};
    CArchive in{std::string_view(bytes)};
    in.ExchangeObjectList(loadedPoints);
    in.ExchangeStringList(loadedTexts);
    EXPECT_TRUE(in.IsOk()) << in.GetError();
    ASSERT_EQ(loadedPoints.size(), 1u);
    EXPECT_EQ(loadedPoints[0]->m_x, 1);
    EXPECT_EQ(loadedPoints[0]->m_y, 2);
    EXPECT_EQ(loadedTexts, texts);
}

TEST(Archive, ReadsAnyNonZeroBoolAsTrue)
{
    std::string bytes = HexToBytes("00 01 00 00");
    CArchive ar{std::string_view(bytes)};
    bool value = false;
    ar >> value;
    EXPECT_TRUE(value);
}

TEST(Archive, TextLengthTakesTheFormItsSizeCalls)
{
    struct Case { size_t length; const char* prefix; };
    const Case cases[] = {
        {0, "00"},
        {3, "03"},
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},
        {0xFFFF, "FF FF FF FF FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        if (!text.empty())
            text.back() = '\0';   // embedded NULs are ordinary bytes
        std::string bytes = Stored([&](CArchive& ar) { ar << text; });
        std::string prefix = HexToBytes(c.prefix);
        EXPECT_EQ(Hex(bytes.substr(0, prefix.size())), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), prefix.size() + c.length) << c.length;

        CArchive ar{std::string_view(bytes)};
        std::string back = "stale";
        EXPECT_TRUE(ar.ReadString(back)) << c.length;
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    }
}

TEST(Archive, ConvertsUtf16TextsToWindows1252)
{
    // lost: the characters the code page could not hold, as the archive counts them.
    struct Case { const char* hex; std::string expected; size_t lost; };
    const Case cases[] = {
        {"FF FE FF 00", "", 0},
        {"FF FE FF 02 41 00 E9 00", "A\xE9", 0},
        {"FF FE FF 03 AC 20 22 20 78 01", "\x80\x95\x9F", 0},      // euro, bullet, Y diaeresis
        {"FF FE FF 02 81 00 80 00", "\x81?", 1},                   // undefined slot kept, C1 control not
        {"FF FE FF 02 2D 4E 42 00", "?B", 1},                      // CJK has no place
        {"FF FE FF 03 3D D8 00 DE 43 00", "?C", 1},                // surrogate pair is one character
        {"FF FE FF 02 00 DC 43 00", "?C", 1},                      // lone low surrogate
        {"FF FE FF 01 3D D8", "?", 1},                             // high surrogate at the end
        {"FF FE FF 02 3F 00 3F 00", "??", 0},                      // question marks of its own
        {"FF FE FF FF 02 00 61 00 62 00", "ab", 0},                // 16-bit length form
        {"FF FE FF FF FF FF 01 00 00 00 7A 00", "z", 0},           // 32-bit length form
    };
    for (const Case& c : cases) {
        std::string bytes = HexToBytes(c.hex);
        CArchive ar{std::string_view(bytes)};
        std::string text;
        EXPECT_TRUE(ar.ReadString(text)) << c.hex << ": " << ar.GetError();
        EXPECT_EQ(text, c.expected) << c.hex;
        EXPECT_EQ(ar.GetBytesLeft(), 0u) << c.hex;
        EXPECT_EQ(ar.GetLostCharacterCount(), c.lost) << c.hex;
        EXPECT_EQ(ar.GetHighByteCount(), 0u) << c.hex;
    }
}

// Byte texts come in as they are; the bytes Windows-1252 leaves undefined count as lost (the text
// was written in another code page), and every byte from 0x80 up is counted for the reader that
// knows the text's own code page.
TEST(Archive, ByteTextsCountTheirUndefinedAndHighBytes)
{
    struct Case { const char* hex; size_t lost; size_t high; };
    const Case cases[] = {
        {"03 41 42 43", 0, 0},
        {"02 E9 80", 0, 2},                 // e acute, euro
        {"05 81 8D 8F 90 9D", 5, 5},         // the five undefined bytes
        {"04 8E 9F 82 D6", 0, 4},            // Shift-JIS bytes that happen to be defined
    };
    for (const Case& c : cases) {
        std::string bytes = HexToBytes(c.hex);
        CArchive ar{std::string_view(bytes)};
        std::string text;
        EXPECT_TRUE(ar.ReadString(text)) << c.hex;
        EXPECT_EQ(ar.GetLostCharacterCount(), c.lost) << c.hex;
        EXPECT_EQ(ar.GetHighByteCount(), c.high) << c.hex;
    }
}

// With a decoder, byte texts holding high bytes come in through it as UTF-16 texts do: what
// Windows-1252 lacks is "?", counted and told to the sink with the text as written; byte texts
// of plain ASCII and UTF-16 texts do not pass through it.
TEST(Archive, ByteTextsComeInThroughTheDecoderAndTheSinkHearsOfEveryLoss)
{
    struct Case { const char* hex; const char* expected; size_t lost; std::u16string told; };
    const Case cases[] = {
        {"03 41 42 43", "ABC", 0, u""},
        {"03 C0 E1 AB", "?\xE1\xAB", 1, u"\u0410\u00E1\u00AB"},   // A of the decoder's own, a acute, guillemet
        {"01 81", "?", 1, u"\u0410"},
        {"FF FE FF 02 2D 4E 42 00", "?B", 1, u"\u4E2D""B"},           // UTF-16 as before
    };
    // A decoder of its own: 0xC0 and 0x81 are a Cyrillic letter, the other bytes Latin-1.
    auto decoder = [](std::string_view bytes) {
        std::u16string units;
        for (unsigned char byte : bytes)
            units += byte == 0xC0 || byte == 0x81 ? u'\u0410' : static_cast<char16_t>(byte);
        return units;
    };
    for (const Case& c : cases) {
        std::string bytes = HexToBytes(c.hex);
        CArchive ar{std::string_view(bytes)};
        ar.SetByteTextDecoder(decoder);
        std::u16string told;
        std::string read;
        ar.SetLostTextSink([&](std::u16string_view original, std::string_view asRead, size_t) {
            told = original;
            read = asRead;
        });
        std::string text;
        EXPECT_TRUE(ar.ReadString(text)) << c.hex;
        EXPECT_EQ(text, c.expected) << c.hex;
        EXPECT_EQ(ar.GetLostCharacterCount(), c.lost) << c.hex;
        EXPECT_TRUE(told == c.told) << c.hex;
        EXPECT_EQ(read, c.lost ? c.expected : "") << c.hex;
    }
}

TEST(Archive, CountsAndArraysUseTheCountForm)
{
    struct Case { size_t count; const char* hex; };
    const Case cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x10000, "FF FF 00 00 01 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(Stored([&](CArchive& ar) { ar.WriteCount(c.count); })), c.hex) << c.count;

    std::string bytes = Stored([](CArchive& ar) {
        ar.WriteByteArray(std::vector<uint8_t>{1, 2, 3});
        ar.WriteDWordArray({1, 0xFFFFFFFF});
        ar.WriteStringList({"a", ""});
    });
    EXPECT_EQ(Hex(bytes), "03 00 01 02 03 02 00 01 00 00 00 FF FF FF FF 02 00 01 61 00");

    CArchive ar{std::string_view(bytes)};
    std::vector<uint8_t> byteArray{9};
    std::vector<uint32_t> dwords{9};
    std::vector<std::string> texts{"kept"};
    EXPECT_TRUE(ar.ReadByteArray(byteArray));
    EXPECT_TRUE(ar.ReadDWordArray(dwords));
    EXPECT_TRUE(ar.ReadStringList(texts));
    EXPECT_EQ(byteArray, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(dwords, (std::vector<uint32_t>{1, 0xFFFFFFFF}));
    EXPECT_EQ(texts, (std::vector<std::string>{"kept", "a", ""}));
}

TEST(Archive, ByteArraysOfEveryCountFormRoundTrip)
{
    for (size_t count : {size_t{0}, size_t{0xFFFE}, size_t{0xFFFF}, size_t{0x10001}}) {
        std::string data(count, '\x5A');
        std::string bytes = Stored([&](CArchive& ar) { ar.WriteByteArray(data); });
        CArchive ar{std::string_view(bytes)};
        std::string back;
        EXPECT_TRUE(ar.ReadByteArray(back)) << count;
        EXPECT_EQ(back, data) << count;
    }
}

TEST(Archive, TagsNewClassesKnownClassesAndRepeatedObjects)
{
    CArchiveTestPoint a(1, 2), b(3, 4);
    CArchiveTestEmpty e;
    std::string bytes = Stored([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&a);   // class 1, object 2
        ar.WriteObject(&b);   // object 3 of class 1
        ar.WriteObject(&e);   // class 4, object 5
        ar.WriteObject(&a);
        ar.WriteObject(&e);
    });
    std::string expected = std::string("00 00 ") + kPointClass + " 01 00 00 00 02 00 00 00" +
                           " 01 80 03 00 00 00 04 00 00 00" +
                           " FF FF 01 00 11 00 " + Hex("CArchiveTestEmpty") +
                           " 02 00 05 00";
    EXPECT_EQ(Hex(bytes), expected);
}

// Storing looks a class up without the index when it is the one asked for last, and enters a new
// object in the same probe that looks for it: the tags must still be those of a plain index of
// every class and object in order of first appearance, whatever order classes come in.
TEST(Archive, TagsFollowFirstAppearanceInAnyOrderOfClasses)
{
    CArchiveTestPoint p1(1, 2), p2(3, 4);
    CArchiveTestEmpty e1, e2;
    const std::pair<const char*, std::vector<CSerialObject*>> cases[] = {
        {"one class", {&p1, &p2, &p1}},
        {"alternating classes", {&p1, &e1, &p2, &e2, &p1, &e1, &p2}},
        {"repeats of the last class", {&e1, &e1, &e2, &e2, &p1, &e1}},
        {"nulls between", {nullptr, &p1, nullptr, &e1, nullptr, &p2, &p1}},
        {"back-reference first", {&e1, &p1, &e1, &p2, &e2}},
    };
    for (const auto& [what, list] : cases) {
        SCOPED_TRACE(what);
        const std::vector<CSerialObject*>& objects = list; // a binding can't be captured
        // The layout spelled out: a tag for what has an index, else the class (new or tagged)
        // and the object's body.
        std::map<const void*, uint32_t> index;
        uint32_t next = 1;
        std::string expected;
        auto word = [&expected](uint32_t value) {
            char text[8];
            std::snprintf(text, sizeof text, " %02X %02X", value & 0xFF, value >> 8 & 0xFF);
            expected += text;
        };
        for (CSerialObject* object : objects) {
            if (!object) {
                word(0);
                continue;
            }
            if (index.count(object)) {
                word(index[object]);
                continue;
            }
            const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
            if (index.count(runtimeClass)) {
                word(0x8000 | index[runtimeClass]);
            } else {
                std::string_view name = runtimeClass->m_lpszClassName;
                word(0xFFFF);
                word(runtimeClass->m_wSchema);
                word(static_cast<uint32_t>(name.size()));
                expected += " " + Hex(name);
                index[runtimeClass] = next++;
            }
            index[object] = next++;
            if (auto* point = dynamic_cast<CArchiveTestPoint*>(object)) {
                word(static_cast<uint32_t>(point->m_x));
                word(0);
                word(static_cast<uint32_t>(point->m_y));
                word(0);
            }
        }
        std::string bytes = Stored([&objects](CArchive& ar) {
            for (CSerialObject* object : objects)
                ar.WriteObject(object);
        });
        EXPECT_EQ(Hex(bytes), expected.substr(1));
    }
}

TEST(Archive, ObjectListRoundTripsWithNestedListsAndClasses)
{
    std::vector<std::unique_ptr<CSerialObject>> list;
    auto group = std::make_unique<CArchiveTestGroup>();
    group->m_name = "g";
    group->m_items.push_back(std::make_unique<CArchiveTestPoint>(5, 6));
    group->m_items.push_back(std::make_unique<CArchiveTestEmpty>());
    list.push_back(std::move(group));
    list.push_back(std::make_unique<CArchiveTestPoint>(-7, 8));
    std::string bytes = Stored([&](CArchive& ar) { ar.WriteObjectList(list); });

    // The point class, first seen inside the group at index 3, is then named by 0x8003.
    std::string tail = Hex(bytes.substr(bytes.size() - 10));
    EXPECT_EQ(tail, "03 80 F9 FF FF FF 08 00 00 00");

    std::vector<std::unique_ptr<CSerialObject>> back;
    std::string error;
    ASSERT_TRUE(ReadList(bytes, back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    auto* readGroup = dynamic_cast<CArchiveTestGroup*>(back[0].get());
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(readGroup->m_name, "g");
    ASSERT_EQ(readGroup->m_items.size(), 2u);
    EXPECT_EQ(static_cast<CArchiveTestPoint*>(readGroup->m_items[0].get())->m_y, 6);
    EXPECT_NE(dynamic_cast<CArchiveTestEmpty*>(readGroup->m_items[1].get()), nullptr);
    EXPECT_EQ(static_cast<CArchiveTestPoint*>(back[1].get())->m_x, -7);
}

TEST(Archive, IndicesFrom0x7FFFTakeThe32BitTag)
{
    // Class 1 and objects 2 to 0x7FFE are empties; the point class gets index 0x7FFF and its
    // first object 0x8000.
    std::vector<std::unique_ptr<CSerialObject>> list;
    for (int i = 0; i < 0x7FFD; ++i)
        list.push_back(std::make_unique<CArchiveTestEmpty>());
    list.push_back(std::make_unique<CArchiveTestPoint>(1, 1));
    list.push_back(std::make_unique<CArchiveTestPoint>(2, 2));
    std::string bytes = Stored([&](CArchive& ar) {
        ar.WriteObjectList(list);
        ar.WriteObject(list[0x7FFC].get());   // object 0x7FFE: still the 16-bit form
        ar.WriteObject(list[0x7FFD].get());   // object 0x8000
    });
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 22)),
              "FF 7F FF 7F 00 80 02 00 00 00 02 00 00 00 FE 7F FF 7F 00 80 00 00");

    std::vector<std::unique_ptr<CSerialObject>> back;
    std::string error;
    CArchive ar{std::string_view(bytes)};
    ASSERT_TRUE(ar.ReadObjectList(back)) << ar.GetError();
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(static_cast<CArchiveTestPoint*>(back.back().get())->m_x, 2);
    // The trailing back-references are refused, not shared.
    EXPECT_EQ(ar.ReadObject(), nullptr);
    EXPECT_NE(ar.GetError().find("appears twice"), std::string::npos) << ar.GetError();
}

// With the promise that no object repeats, objects and new classes take the same indices, up to
// the 32-bit tags.
TEST(Archive, ObjectsWrittenOnceTakeTheSameTagsWithoutTheTable)
{
    std::vector<std::unique_ptr<CSerialObject>> list;
    for (int i = 0; i < 0x8001; ++i) {
        if (i % 3)
            list.push_back(std::make_unique<CArchiveTestEmpty>());
        else
            list.push_back(std::make_unique<CArchiveTestPoint>(i, -i));
    }
    const std::string looked = Stored([&](CArchive& ar) { ar.WriteObjectList(list); });
    const std::string once = Stored([&](CArchive& ar) {
        ar.SetEachObjectWrittenOnce();
        ar.WriteObjectList(list);
    });
    EXPECT_TRUE(once == looked);
}

// Bytes read once may give their pages back as the reading goes on: what is read is unchanged,
// and the release reaches the pages read.
TEST(Archive, BytesReadOnceReadTheSameWhileTheirPagesAreReleased)
{
    std::vector<std::string> texts;
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'})
        texts.emplace_back(size_t{1} << 20, c);
    std::vector<std::unique_ptr<CArchiveTestPoint>> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back(std::make_unique<CArchiveTestPoint>(i, -i));
    std::string bytes = Stored([&](CArchive& ar) {
        for (const std::string& text : texts)
            ar << text;
        ar.WriteObjectList(points);
    });

    CArchive ar{std::string_view(bytes)};
    ar.SetReleaseBytesRead();
    for (const std::string& expected : texts) {
        std::string text;
        ar >> text;
        EXPECT_TRUE(text == expected);
    }
    std::vector<std::unique_ptr<CArchiveTestPoint>> back;
    ASSERT_TRUE(ar.ReadObjectList(back)) << ar.GetError();
    ASSERT_EQ(back.size(), points.size());
    EXPECT_EQ(back[999]->m_x, 999);
    EXPECT_EQ(back[999]->m_y, -999);
    EXPECT_EQ(bytes[bytes.size() / 2], '\0') << "the pages read are released";
}

TEST(Archive, NullElementsAreLeftOutOfLists)
{
    std::string bytes = HexToBytes(std::string("03 00 00 00 ") + kPointClass +
                              " 07 00 00 00 08 00 00 00 FF 7F 00 00 00 00");
    std::vector<std::unique_ptr<CArchiveTestPoint>> list;
    std::string error;
    ASSERT_TRUE(ReadList(bytes, list, error)) << error;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_x, 7);
}

TEST(Archive, BadDataFailsWithAClearError)
{
    std::string point = std::string(kPointClass) + " 01 00 00 00 02 00 00 00";
    struct Case { std::string hex; const char* error; size_t kept; };
    const Case cases[] = {
        {"", "ends early", 0},
        {"01", "ends early", 0},
        {"FF FF FF FF FF 7F", "exceeds the data left", 0},             // 2 billion elements
        {"20 00 " + point, "exceeds the data left", 0},
        {"01 00 FF FF 01 00 03 00 41 42 43", "Unknown class \"ABC\"", 0},
        {"01 00 FF FF 01 00 FF 00 41", "exceeds the data left", 0},     // class name cut short
        {"01 00 05 80", "Bad class index 5", 0},
        {"01 00 00 80", "Bad class index 0", 0},
        {"02 00 " + point + " 02 00", "appears twice", 1},             // same object again
        {"02 00 " + point + " 01 00", "Bad object tag 1", 1},          // a class used as object
        {"01 00 09 00", "Bad object tag 9", 0},
        {"01 00 FF 7F 05 00 00 00", "Bad object tag 5", 0},
        {"02 00 " + point + " 01 80 01 00", "ends early", 1},          // body cut short
        {"01 00 FF FF 01 00 11 00 " + Hex("CArchiveTestEmpty"), "does not belong", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CArchiveTestPoint>> list;
        std::string error;
        EXPECT_FALSE(ReadList(HexToBytes(c.hex), list, error)) << c.hex;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.hex << " -> " << error;
        EXPECT_EQ(list.size(), c.kept) << c.hex;
    }
}

TEST(Archive, FailedReadsYieldZerosAndKeepTheFirstError)
{
    std::string bytes = HexToBytes("FF 00 10 41");   // a 4096-byte text with one byte behind it
    CArchive ar{std::string_view(bytes)};
    std::string text = "old";
    EXPECT_FALSE(ar.ReadString(text));
    EXPECT_TRUE(text.empty());
    std::string first = ar.GetError();
    EXPECT_NE(first.find("exceeds the data left"), std::string::npos) << first;
    uint32_t value = 7;
    ar >> value;
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(ar.ReadCount(), 0u);
    EXPECT_EQ(ar.ReadObject(), nullptr);
    EXPECT_EQ(ar.GetError(), first);
}

TEST(Archive, RefusesObjectsNestedTooDeeply)
{
    // Each level: a group (new class once, then 0x8001), version, empty name, list of one.
    std::string bytes = HexToBytes("01 00 FF FF 01 00 11 00") + "CArchiveTestGroup" + HexToBytes("01 00 00 00 00 01 00");
    for (int level = 0; level < 1000; ++level)
        bytes += HexToBytes("01 80 01 00 00 00 00 01 00");
    std::vector<std::unique_ptr<CArchiveTestGroup>> list;
    std::string error;
    EXPECT_FALSE(ReadList(bytes, list, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(Archive, EveryTruncationOfASampleFailsCleanly)
{
    auto group = std::make_unique<CArchiveTestGroup>();
    group->m_name = std::string(300, 'n');
    group->m_items.push_back(std::make_unique<CArchiveTestPoint>(1, 2));
    group->m_items.push_back(nullptr);
    std::vector<std::unique_ptr<CSerialObject>> list;
    list.push_back(std::move(group));
    list.push_back(std::make_unique<CArchiveTestPoint>(3, 4));
    std::string bytes = Stored([&](CArchive& ar) {
        ar.WriteObjectList(list);
        ar.WriteDWordArray({1, 2});
        ar.WriteStringList({"x", std::string(256, 'y')});
    });
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        CArchive ar{std::string_view(bytes).substr(0, cut)};
        std::vector<std::unique_ptr<CSerialObject>> objects;
        std::vector<uint32_t> dwords;
        std::vector<std::string> texts;
        ar.ReadObjectList(objects);
        ar.ReadDWordArray(dwords);
        ar.ReadStringList(texts);
        EXPECT_EQ(ar.IsOk(), cut == bytes.size()) << cut << ": " << ar.GetError();
    }
}

TEST(Archive, WorksOverAMemoryFileAtItsPosition)
{
    CMemFile file;
    file.Write("HEAD");
    {
        CArchive ar(file, CArchive::store);
        ar << "text" << uint16_t{0x0102};
    }
    EXPECT_EQ(Hex(file.GetData()), Hex("HEAD") + " 04 " + Hex("text") + " 02 01");

    file.Seek(4, CMemFile::begin);
    CArchive ar(file, CArchive::load);
    std::string text;
    uint16_t value = 0;
    ar >> text >> value;
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(text, "text");
    EXPECT_EQ(value, 0x0102);
    EXPECT_EQ(file.GetPosition(), file.GetLength());

    // An archive goes one way only.
    ar << uint8_t{1};
    EXPECT_NE(ar.GetError().find("cannot store"), std::string::npos);
    EXPECT_EQ(file.GetLength(), 11u);
}

// Numbers stored into bytes take a shorter way than through a memory file; both must give the
// same bytes, and stop alike once the archive has failed.
TEST(Archive, StoringIntoBytesMatchesAMemoryFile)
{
    using Write = std::function<void(CArchive&)>;
    CArchiveTestPoint point(-3, 70000);
    const std::pair<const char*, Write> cases[] = {
        {"every number width", [](CArchive& ar) {
             ar << uint8_t{0xFE} << int8_t{-2} << uint16_t{0xBEEF} << int16_t{-300}
                << uint32_t{0xDEADBEEF} << int32_t{-70000} << true << false;
         }},
        {"text length forms", [](CArchive& ar) {
             ar << "" << std::string(254, 'a') << std::string(255, 'b') << std::string(0xFFFE, 'c');
         }},
        {"counts and arrays", [](CArchive& ar) {
             ar.WriteCount(0xFFFE);
             ar.WriteCount(0x12345);
             ar.WriteDWordArray({1, 0xFFFFFFFF, 0x01020304});
             ar.WriteStringList({"x", "yz"});
         }},
        {"objects and tags", [&point](CArchive& ar) {
             ar.WriteObject(&point);
             ar.WriteObject(nullptr);
             ar.WriteObject(&point);
         }},
        {"numbers after a failure", [](CArchive& ar) {
             ar << uint32_t{1};
             ar.SetError("stop");
             ar << uint32_t{2} << uint16_t{3} << uint8_t{4};
         }},
    };
    for (const auto& [what, write] : cases) {
        SCOPED_TRACE(what);
        std::string bytes;
        {
            CArchive ar(bytes);
            write(ar);
        }
        CMemFile file;
        {
            CArchive ar(file, CArchive::store);
            write(ar);
        }
        EXPECT_EQ(Hex(bytes), Hex(file.GetData()));
    }
}

// Records stored into a file go there piece by piece as they are written, and the file ends up
// with the bytes an archive in memory holds.
TEST(Archive, StoringIntoAFileWritesOnTheWayAndGivesTheSameBytes)
{
    std::vector<std::unique_ptr<CArchiveTestPoint>> points;
    for (int i = 0; i < 150000; ++i)
        points.push_back(std::make_unique<CArchiveTestPoint>(i, -i));
    const std::string big(CArchive::kFilePiece + 10, 'b');
    const auto write = [&](CArchive& ar) {
        ar << "first" << big;
        ar.SetEachObjectWrittenOnce();
        ar.WriteObjectList(points);
        ar << uint16_t{7};
    };
    const std::string expected = Stored(write);
    ASSERT_GT(expected.size(), 2 * CArchive::kFilePiece);

    CScratchFolder folder("archive");
    const std::string path = folder.PathOf("stored");
    CUniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    ASSERT_GE(fd.Get(), 0);
    CArchive ar(CArchive::SFile{fd.Get()});
    write(ar);
    const uintmax_t before = std::filesystem::file_size(path);
    EXPECT_GE(before, CArchive::kFilePiece);
    EXPECT_GE(before + CArchive::kFilePiece + 64, expected.size()) << "too much held back";
    ASSERT_TRUE(ar.Flush()) << ar.GetError();
    EXPECT_TRUE(folder.Read("stored") == expected);
}

// A text many pieces long (a large script in an undo snapshot) goes on a piece at a time, as
// numbers and objects do: the archive never holds it whole beside the caller's copy.
TEST(Archive, ALongTextGoesToTheSinkAPieceAtATime)
{
    std::string big(5 * CArchive::kFilePiece + 123, 'b');
    for (size_t i = 0; i < big.size(); i += 4093)
        big[i] = static_cast<char>('a' + i % 26);
    const auto write = [&](CArchive& ar) { ar << "first" << big << uint16_t{7}; };
    const std::string expected = Stored(write);

    std::string handed;
    size_t largest = 0;
    CArchive ar(CArchive::PieceSink([&](std::string_view piece) {
        largest = std::max(largest, piece.size());
        handed.append(piece);
    }));
    write(ar);
    ASSERT_TRUE(ar.Flush()) << ar.GetError();
    EXPECT_LE(largest, CArchive::kFilePiece + 64);
    EXPECT_TRUE(handed == expected);
}

TEST(Archive, AFileThatTakesNoMoreBytesFailsTheArchiveWithTheReason)
{
    CUniqueFd fd(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        GTEST_SKIP() << "no /dev/full here";
    CArchive ar(CArchive::SFile{fd.Get()});
    ar << std::string(CArchive::kFilePiece, 'x');
    EXPECT_EQ(ar.GetError(), "Cannot write the archive: No space left on device");
    ar << uint32_t{1};
    EXPECT_FALSE(ar.Flush());

    CArchive small(CArchive::SFile{fd.Get()});
    small << uint32_t{1};
    errno = 0;
    EXPECT_FALSE(small.Flush());
    EXPECT_EQ(errno, ENOSPC);
}

TEST(SerialClassRegistry, FindsRegisteredClassesByExactName)
{
    const CRuntimeClass* found = CSerialClassRegistry::Find("CArchiveTestPoint");
    ASSERT_EQ(found, CArchiveTestPoint::GetThisClass());
    EXPECT_EQ(found->m_wSchema, 0x80000001u);
    EXPECT_NE(dynamic_cast<CArchiveTestPoint*>(found->CreateObject().get()), nullptr);
    EXPECT_EQ(CSerialClassRegistry::Find("carchivetestpoint"), nullptr);
    EXPECT_FALSE(CSerialClassRegistry::Register(*CArchiveTestEmpty::GetThisClass()));
}
