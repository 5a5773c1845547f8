#include "foundation/xml_file_stream.h"

#include "foundation/unique_fd.h"
#include "foundation/xml_document.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>

namespace {

constexpr size_t kLarge = CXmlDocument::kOutletText;

// text repeated up to size bytes; a repeat of odd length puts every character of it on a piece
// boundary somewhere.
std::string Repeated(const std::string& text, size_t size)
{
    std::string out;
    while (out.size() < size)
        out += text;
    out.resize(size);
    return out;
}

// The ways a record's writer adds a text, each followed by more of the record and a sibling
// after it, so that the file goes on past the large text.
using Writer = std::function<void(CXmlDocument&, const std::string&)>;

void Around(CXmlDocument& doc, const std::function<void()>& add)
{
    doc.AddElement("Record", nullptr, false, true);
    doc.IntoElement();
    doc.AddElement("Before", "a & b", false, true);
    add();
    doc.AddElement("After", "<c>", false, true);
    doc.OutOfElement();
    doc.AddElement("Next", "d", false, true);
}

const struct {
    const char* name;
    Writer write;
} kWriters[] = {
    {"one element", [](CXmlDocument& doc, const std::string& text) {
         Around(doc, [&] { doc.AddElement("Script", text.c_str(), false, true); });
     }},
    {"with an attribute", [](CXmlDocument& doc, const std::string& text) {
         Around(doc, [&] { doc.AddChildElementWithAttribute("Script", text.c_str(), "count", "<3>"); });
     }},
    {"in a run of children", [](CXmlDocument& doc, const std::string& text) {
         Around(doc, [&] {
             const std::string head = text.substr(0, 10);  // the fields view it: it outlives them
             const XmlChildText fields[] = {
                 {"Name", "n"}, {"Script", text}, {"Other", head}, {"Marks", "", "count", "0"}};
             doc.AddChildElements(fields, std::size(fields));
         });
     }},
};

const struct {
    const char* name;
    std::string text;
} kTexts[] = {
    {"plain lines", Repeated("x = 1\r\n", 3 * kLarge + 5)},
    {"markup everywhere", Repeated("<a & 'b' \"c\" > d>\r\n", 3 * kLarge + 11)},
    {"Windows-1252 bytes", Repeated("caf\xE9 \x80\x9F\xFF \xA0\r\n", 2 * kLarge + 1)},
    {"lone line ends and tabs", Repeated("a\nb\rc\td\r\n", 2 * kLarge)},
    {"one byte short of large", Repeated("<&>", kLarge - 1)},
    {"just large", Repeated("<&>", kLarge)},
    {"only characters XML cannot hold", std::string(2 * kLarge, '\x01')},
    {"one such character in a later piece", Repeated("ab<", kLarge + 7) + "\x0C" + Repeated("cd", kLarge)},
    {"cut at a NUL past the large size", Repeated("e&", kLarge + 3) + std::string(1, '\0') + "lost"},
};

class XmlFileStreamTest : public TempTree {
protected:
    static CXmlDocument Root()
    {
        CXmlDocument doc;
        doc.SetDocumentText("<Root>\r\n</Root>");
        doc.FindElement("Root");
        return doc;
    }
};

} // namespace

// A document written to its file as it is built gives the bytes of the document built whole, a
// large text going to the file from the caller's string; the document notes a character it left
// out the same way.
TEST_F(XmlFileStreamTest, TheFileHoldsTheBytesOfTheDocumentBuiltWhole)
{
    for (const auto& writer : kWriters) {
        for (const auto& text : kTexts) {
            SCOPED_TRACE(std::string(writer.name) + ", " + text.name);
            CXmlDocument whole = Root();
            writer.write(whole, text.text);
            CXmlDocument streamed = Root();
            {
                CUniqueFd fd(::open(P("stream.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
                CXmlFileStream stream(fd.Get(), streamed);
                writer.write(streamed, text.text);
                ASSERT_TRUE(stream.Finish());
            }
            const std::string file = Read("stream.xml");
            EXPECT_TRUE(file == whole.GetDocumentText())
                << "file " << file.size() << " bytes, document " << whole.GetDocumentText().size();
            EXPECT_EQ(streamed.GetLeftOutCharacter(), whole.GetLeftOutCharacter());
            EXPECT_EQ(streamed.GetLeftOutElement(), whole.GetLeftOutElement());
            // A large text stayed out of the document being written.
            if (text.text.substr(0, text.text.find('\0')).size() >= kLarge) {
                EXPECT_LT(streamed.GetDocumentText().size(), kLarge);
            }
        }
    }
}

// What went to the file cannot be taken back: an edit before it fails the stream rather than
// giving a file that differs from the document.
TEST_F(XmlFileStreamTest, AnEditBeforeWhatWasWrittenFailsTheStream)
{
    CUniqueFd fd(::open(P("stream.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    CXmlDocument doc = Root();
    CXmlFileStream stream(fd.Get(), doc);
    kWriters[0].write(doc, kTexts[0].text);
    ASSERT_TRUE(doc.SetAttribute(1, "late", "x")); // on the root's start tag
    EXPECT_FALSE(stream.Finish());
    EXPECT_EQ(errno, EINVAL);
}

// The outlet belongs to the stream's life: a document built after it, or a copy made during it,
// holds its large texts itself.
TEST_F(XmlFileStreamTest, ACopyOrALaterDocumentHoldsItsLargeText)
{
    const std::string& text = kTexts[1].text;
    CXmlDocument doc = Root();
    std::string copied;
    {
        CUniqueFd fd(::open(P("stream.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        CXmlFileStream stream(fd.Get(), doc);
        CXmlDocument copy = doc;
        kWriters[0].write(copy, text);
        copied = copy.GetDocumentText();
        ASSERT_TRUE(stream.Finish());
    }
    kWriters[0].write(doc, text);
    EXPECT_EQ(doc.GetDocumentText(), copied);
    EXPECT_NE(copied.find(CXmlDocument::EscapeText(text, false)), std::string::npos);
}
