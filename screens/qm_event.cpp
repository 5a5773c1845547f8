#include "screens/qm_event.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_field_walk.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

RV_IMPLEMENT_SERIAL(CQMEvent)

namespace {

constexpr uint32_t kEventVersion = 1;

enum EEventField { kName, kArgs, kScript, kBookMarks, kEventFieldCount };
constexpr std::string_view kEventFields[kEventFieldCount] = {"Name", "Args", "Script",
                                                             "BookMarks"};

// The first child of each field, 0 for a field without one; the child position ends after the
// last child.
std::array<int, kEventFieldCount> FindFields(CXmlDocument& doc)
{
    std::array<int, kEventFieldCount> at{};
    CXmlFieldWalk walk(doc, kEventFields);
    while (walk.Next()) {
        if (!walk.IsFirst())
            continue;
        at[static_cast<size_t>(walk.Field())] = doc.GetChildPosition();
    }
    return at;
}

// The text of the child at iChild, which becomes the child position as a search that found it
// (or none, for 0) would; false, text untouched, for 0.
bool ReadChildText(CXmlDocument& doc, int iChild, std::string& text)
{
    doc.SetChildPosition(iChild);
    if (!iChild)
        return false;
    doc.GetChildText(text);
    return true;
}

bool ReadChildText(CXmlDocument& doc, int iChild, CSharedText& text)
{
    std::string read;
    if (!ReadChildText(doc, iChild, read))
        return false;
    text = std::move(read);
    return true;
}

std::string BookmarkBytes(const std::vector<uint32_t>& bookmarks)
{
    std::string bytes;
    bytes.reserve(bookmarks.size() * 4);
    for (uint32_t line : bookmarks) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(line >> shift & 0xFF);
    }
    return bytes;
}

} // namespace

void CQMEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kEventVersion << m_strArgs << m_strName << m_strScript;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_strArgs >> m_strName >> m_strScript;
}

bool CQMEvent::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("Event", nullptr, false, true))
        return false;
    doc.IntoElement();
    std::string bytes = BookmarkBytes(m_aBookmarks);
    std::string text = CXmlDocument::EncodeBase64(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    const std::string count = std::to_string(m_aBookmarks.size());
    // Written in one edit, as every screen has events.
    const XmlChildText fields[] = {{"Name", m_strName},
                                   {"Args", m_strArgs},
                                   {"Script", m_strScript},
                                   {"BookMarks", text, "count", count}};
    doc.AddChildElements(fields, std::size(fields));
    doc.OutOfElement();
    return true;
}

bool CQMEvent::LoadXML(CXmlDocument& doc)
{
    bool bEntered = false;
    if (doc.GetChildElementNameView() == "Event")
        bEntered = doc.IntoElement();
    else if (doc.GetNodeName() != "Event")
        return false;

    // One walk finds the fields, every event of a project being read; they are then read in the
    // order that decides what a damaged event keeps.
    const std::array<int, kEventFieldCount> at = FindFields(doc);
    bool bRead = ReadChildText(doc, at[kName], m_strName);
    if (bRead) {
        ReadChildText(doc, at[kArgs], m_strArgs);
        bRead = ReadChildText(doc, at[kScript], m_strScript);
    }
    if (bRead) {
        doc.SetChildPosition(at[kBookMarks]);
        if (at[kBookMarks])
            ReadBookmarks(doc);
    }
    if (bEntered)
        doc.OutOfElement();
    return bRead;
}

// Resizing keeps the entries that fit and zero-fills new ones; the decoded bytes then overwrite
// the array from its start.
void CQMEvent::ReadBookmarks(CXmlDocument& doc)
{
    long count = std::atol(doc.GetChildAttribute("count").c_str());
    // Every bookmark is a line of a script held in this same document, so a count beyond the
    // document's size is damage; such a count is ignored rather than allocated.
    if (count < 0 || static_cast<unsigned long>(count) > doc.GetDocumentText().size())
        return;
    m_aBookmarks.resize(static_cast<size_t>(count));
    if (count == 0)
        return;
    std::string text = doc.GetChildText();
    if (text.empty())
        return;
    std::vector<unsigned char> buffer(CXmlDocument::DecodeBase64(text.c_str(), nullptr, 0));
    int decoded = CXmlDocument::DecodeBase64(text.c_str(), buffer.data(),
                                             static_cast<int>(buffer.size()));
    size_t bytes = std::min(static_cast<size_t>(decoded), m_aBookmarks.size() * 4);
    for (size_t i = 0; i < bytes; ++i) {
        uint32_t& line = m_aBookmarks[i / 4];
        int shift = static_cast<int>(i % 4) * 8;
        line = (line & ~(0xFFu << shift)) | static_cast<uint32_t>(buffer[i]) << shift;
    }
}
