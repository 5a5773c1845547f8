/*
 * Exercises the functions that carry event lists, object lists, Base64 texts and enciphered texts
 * between records and XML. A test typically writes below the root "Rec", then reads the values
 * back from that document or from one parsed anew from its text. Targets are filled with old
 * values first, which shows the two rules for reading: a list is replaced, even by nothing, while
 * a text that cannot be read keeps its value. Stored bytes are also checked without the reading
 * functions, so an error shared by writer and reader would still show.
 */
#include "project/record_values.h"

#include "foundation/blowfish.h"
#include "project/server_file_location.h"
#include "record_test_helpers.h"
#include "screens/qm_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EventList = std::vector<std::unique_ptr<CQMEvent>>;

// Arguments and bookmarks are the same for every event; name and script are what tell one from
// another when the order is checked.
std::unique_ptr<CQMEvent> MakeEvent(const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strArgs = "number e_ID";
    event->m_strScript = script;
    event->m_aBookmarks = {3};
    return event;
}

EventList MakeEvents(std::initializer_list<const char*> names)
{
    EventList events;
    for (const char* name : names)
        events.push_back(MakeEvent(name, std::string("-- ") + name));
    return events;
}

std::string DecodedChild(CXmlDocument& doc, const std::string& name)
{
    EXPECT_TRUE(XMLFindFirstChild(doc, name));
    std::string text = doc.GetChildText();
    // Decoding takes two calls: the first has no buffer and only yields the size to allocate, the
    // second fills the buffer and returns the length to which it is cut. Zero bytes survive,
    // unlike with XMLReadBase64.
    std::string bytes(static_cast<size_t>(CXmlDocument::DecodeBase64(text.c_str(), nullptr, 0)), '\0');
    bytes.resize(static_cast<size_t>(CXmlDocument::DecodeBase64(
        text.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
    return bytes;
}

const std::string kSecretKey = "a key text";

} // namespace

TEST(RecordValues, EventsRoundTripInOrder)
{
    EventList events = MakeEvents({"On Preload", "On Next", "On Back"});
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(XMLWriteEvents(doc, &events));
    EXPECT_EQ(doc.GetChildElementName(), "Events");

    CXmlDocument reread = Reparsed(doc);
    // The stale event must be gone after reading, which the size check of 3 shows.
    EventList loaded = MakeEvents({"stale"});
    ASSERT_TRUE(XMLReadEvents(reread, &loaded));
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i]->m_strName, events[i]->m_strName);
        EXPECT_EQ(loaded[i]->m_strArgs, events[i]->m_strArgs);
        EXPECT_EQ(loaded[i]->m_strScript, events[i]->m_strScript);
        EXPECT_EQ(loaded[i]->m_aBookmarks, events[i]->m_aBookmarks);
    }
}

// An event that cannot be read is kept with what was read of it and reported; the events after
// it are still read in full.
TEST(RecordValues, AnUnreadableEventDoesNotEmptyTheOnesAfterIt)
{
    CXmlDocument doc = RecordDoc("<Events>"
                                 "<Event><Name>A</Name><Script>a()</Script></Event>"
                                 "<Event><Name>B</Name></Event>"
                                 "<Event><Name>C</Name><Args>x</Args><Script>c()</Script></Event>"
                                 "</Events>");
    EventList loaded;
    EXPECT_FALSE(XMLReadEvents(doc, &loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0]->m_strScript, "a()");
    EXPECT_EQ(loaded[1]->m_strName, "B");
    EXPECT_EQ(loaded[1]->m_strScript, "");
    EXPECT_EQ(loaded[2]->m_strName, "C");
    EXPECT_EQ(loaded[2]->m_strArgs, "x");
    EXPECT_EQ(loaded[2]->m_strScript, "c()");
}

TEST(RecordValues, MissingEventsEmptyTheListAndNullListsAreRefused)
{
    CXmlDocument doc = RecordDoc("<Other/>");
    EventList events = MakeEvents({"old"});
    // A missing "Events" element is a valid, empty list and not an error, unlike the null list
    // below.
    EXPECT_TRUE(XMLReadEvents(doc, &events));
    EXPECT_TRUE(events.empty());

    EXPECT_FALSE(XMLReadEvents(doc, nullptr));
    EXPECT_FALSE(XMLWriteEvents(doc, nullptr));
    std::vector<std::unique_ptr<CServerFileLocation>>* noList = nullptr;
    EXPECT_FALSE(XMLWriteObList(doc, noList, "List"));
    // The text is still exactly what was parsed, so a refused write must return before it adds any
    // element.
    EXPECT_EQ(doc.GetDocumentText(), "<Rec><Other/></Rec>");
}

TEST(RecordValues, ObjectListWritesEachObjectsElementInOrder)
{
    std::vector<std::unique_ptr<CServerFileLocation>> list;
    for (const char* title : {"First", "Second"}) {
        list.push_back(std::make_unique<CServerFileLocation>());
        list.back()->m_strTitle = title;
    }
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(XMLWriteObList(doc, &list, "Servers"));
    EXPECT_EQ(doc.GetChildElementName(), "Servers");
    const std::string& text = doc.GetDocumentText();
    size_t first = text.find("<Title>First</Title>");
    size_t second = text.find("<Title>Second</Title>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // The last "<Servers>" before the first title is also the first in the document, so the
    // objects are not each wrapped in a list element of their own.
    EXPECT_EQ(text.rfind("<Servers>", first), text.find("<Servers>"));
}

TEST(RecordValues, Base64TextsRoundTripUpToTheirFirstZeroByte)
{
    // The written and the read text differ only for the embedded zero: all 12 bytes of
    // "before\0after" are stored, but reading stops at the zero and gives "before".
    const struct {
        std::string written;
        std::string read;
    } cases[] = {
        {"", ""},
        {"plain text \xE9\xFF", "plain text \xE9\xFF"},
        {std::string("before\0after", 12), "before"},
        {std::string(100, 'x'), std::string(100, 'x')}, // spans more than one line
    };
    for (const auto& c : cases) {
        CXmlDocument doc = RecordDoc();
        ASSERT_TRUE(XMLWriteBase64(doc, "Data", c.written));
        EXPECT_EQ(DecodedChild(doc, "Data"), c.written);
        std::string text = "old";
        EXPECT_TRUE(XMLReadBase64(doc, "Data", text));
        EXPECT_EQ(text, c.read);
    }
    CXmlDocument doc = RecordDoc("<Other/>");
    std::string text = "kept";
    EXPECT_FALSE(XMLReadBase64(doc, "Data", text));
    EXPECT_EQ(text, "kept");
}

TEST(RecordValues, EncipheredTextsArePaddedBlocksAndRoundTrip)
{
    // Padding fills the last block of 8 and is never left out. Seven characters take 1 byte of
    // padding, eight take a whole further block and give 16, and the 29 of the last text take 3
    // and give 32.
    const struct {
        std::string text;
        size_t cipherBytes;
    } cases[] = {
        {"", 8}, {"1234567", 8}, {"12345678", 16}, {"a longer text, \xE9 and <markup>", 32},
    };
    for (const auto& c : cases) {
        CXmlDocument doc = RecordDoc();
        ASSERT_TRUE(XMLWriteEncryptedString(doc, "Secret", c.text, kSecretKey));
        std::string cipher = DecodedChild(doc, "Secret");
        ASSERT_EQ(cipher.size(), c.cipherBytes) << c.text;

        // Deciphered by hand: the text followed by n bytes of value n.
        CBlowfish blowfish;
        blowfish.SetKey(kSecretKey.data(), static_cast<uint32_t>(kSecretKey.size()));
        // Deciphering works in place, with the same buffer as source and target.
        blowfish.DecryptBuffer(cipher.data(), cipher.data(), static_cast<uint32_t>(cipher.size()));
        size_t pad = c.cipherBytes - c.text.size();
        EXPECT_EQ(cipher, c.text + std::string(pad, static_cast<char>(pad)));

        std::string text = "old";
        EXPECT_TRUE(XMLReadEncryptedString(doc, "Secret", text, kSecretKey));
        EXPECT_EQ(text, c.text);
    }
}

// A wrong key, or a text that is not whole blocks ending in valid padding, is refused and the
// target keeps its value: deciphered noise is never reported as the text.
TEST(RecordValues, EncipheredTextWithTheWrongKeyIsRefused)
{
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(XMLWriteEncryptedString(doc, "Secret", "the password", kSecretKey));
    std::string text = "kept";
    EXPECT_FALSE(XMLReadEncryptedString(doc, "Secret", text, "another key"));
    EXPECT_EQ(text, "kept");
    // An empty key is refused for reading as well as for writing, and a missing element fails in
    // the same way as a wrong key.
    EXPECT_FALSE(XMLReadEncryptedString(doc, "Secret", text, ""));
    EXPECT_FALSE(XMLReadEncryptedString(doc, "Missing", text, kSecretKey));
    EXPECT_EQ(text, "kept");

    for (const char* stored : {"", "AAECAwQFBg==", "not base64 at all"}) {
        CXmlDocument damaged = RecordDoc(std::string("<Secret>") + stored + "</Secret>");
        EXPECT_FALSE(XMLReadEncryptedString(damaged, "Secret", text, kSecretKey)) << stored;
        EXPECT_EQ(text, "kept");
    }
}

TEST(RecordValues, EncipheringNeedsAKey)
{
    CXmlDocument doc = RecordDoc();
    EXPECT_FALSE(XMLWriteEncryptedString(doc, "Secret", "text", ""));
    // Only the empty root is there, so the key is checked before the "Secret" element is added.
    EXPECT_EQ(doc.GetDocumentText(), "<Rec/>\r\n");
}

TEST(RecordValues, EncipheredTextsOutsideDocumentsRoundTrip)
{
    std::string base64;
    ASSERT_TRUE(EncryptTextToBase64("pluto@ \\ \"x\"", "key", base64));
    EXPECT_EQ(base64.find("pluto"), std::string::npos);
    std::string text = "kept";
    // The failing attempts come before the good one, so that text still holds "kept" and any
    // change they made to it would be seen.
    EXPECT_FALSE(DecryptTextFromBase64(base64, "other key", text));
    EXPECT_FALSE(DecryptTextFromBase64("not base64 at all", "key", text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(DecryptTextFromBase64(base64, "key", text));
    EXPECT_EQ(text, "pluto@ \\ \"x\"");
    EXPECT_FALSE(EncryptTextToBase64("x", "", base64));
}
