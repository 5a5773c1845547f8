/*
 * Keeps one language's message table, moves it to and from a binary archive and an XML element,
 * and finds texts by message id. Both forms put the language first and the messages after it, and
 * both readers hand the first part to m_Language before they replace m_aMessages. The archive
 * carries every message, while the XML writer passes over ids that cannot be element names. Lookup
 * scans the same vector from the front, so table order decides between duplicate ids.
 */
#include "screens/vyx_language_file.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <utility>
#include <vector>

RV_IMPLEMENT_SERIAL(CVYXMessageID)
RV_IMPLEMENT_SERIAL(CVYXLanguageFile)

namespace {

// Takes unsigned char because a plain char may be signed; bytes from 0x80 up would then be
// negative and fail the last test.
bool IsNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Message ids become element names; anything else would break the document written.
bool IsValidElementName(std::string_view name)
{
    // The first character has the stricter rule: "TEXT_1" passes, but "1_TEXT" is refused because
    // a digit cannot start a name.
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!IsNameChar(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

CVYXMessageID::CVYXMessageID(std::string_view id, std::string text)
    : m_strID(id), m_strText(std::move(text))
{
}

void CVYXMessageID::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1};
        ar.WriteString(m_strID);
        ar << m_strText;
        return;
    }
    uint32_t version = 0;
    std::string id;
    // The version is read only to move the archive on to the id.
    ar >> version >> id >> m_strText;
    m_strID = CMessageId(id);
}

void CVYXLanguageFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1};
        m_Language.Serialize(ar);
        WriteMessages(ar);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    m_Language.Serialize(ar);
    ReadMessages(ar);
}

// The messages as an owning object list, as though the table held them by pointer.
void CVYXLanguageFile::WriteMessages(CArchive& ar)
{
    ar.WriteCount(m_aMessages.size());
    for (CVYXMessageID& message : m_aMessages)
        ar.WriteObject(&message);
}

void CVYXLanguageFile::ReadMessages(CArchive& ar)
{
    m_aMessages.clear();
    // The list reader creates separately owned objects, so they are collected here first and their
    // contents then moved into the by-value table.
    std::vector<std::unique_ptr<CVYXMessageID>> messages;
    ar.ReadObjectList(messages);
    m_aMessages.reserve(messages.size());
    for (auto& message : messages)
        m_aMessages.push_back(std::move(*message));
}

bool CVYXLanguageFile::LoadXML(CXmlDocument& doc)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    bool bWentIn = false;
    if (iChild && doc.GetChildElementNameView() == "VYX70Messages")
        bWentIn = doc.IntoElement();
    else if (doc.GetNodeName() != "VYX70Messages")
        return false;

    auto fail = [&doc, bWentIn]() {
        // Steps out only if this call stepped in, so a failed read leaves the caller at the level
        // it came from.
        if (bWentIn)
            doc.OutOfElement();
        return false;
    };
    if (!doc.FindFirstChildElement("Language"))
        return fail();
    m_Language.LoadXML(doc);
    if (!doc.FindFirstChildElement("Messages"))
        return fail();
    doc.IntoElement();
    m_aMessages.clear();
    m_aMessages.reserve(XMLCountChildren(doc, nullptr));
    while (doc.FindChildElement(nullptr))
        m_aMessages.emplace_back(doc.GetChildElementNameView(), doc.GetChildText());
    doc.OutOfElement();
    doc.OutOfElement();
    return true;
}

bool CVYXLanguageFile::SaveXML(CXmlDocument& doc, bool bTopLevel,
                               const std::vector<int>* pLeftOut) const
{
    if (!doc.AddElement("VYX70Messages", nullptr, false, !bTopLevel))
        return false;
    if (!bTopLevel)
        doc.IntoElement();
    m_Language.SaveXML(doc);
    doc.AddElement("Messages", nullptr, false, true);
    doc.IntoElement();
    // The messages go in as one run: a project holds hundreds of thousands.
    std::vector<XmlChildText> messages;
    messages.reserve(m_aMessages.size());
    auto nextLeftOut = pLeftOut ? pLeftOut->begin() : std::vector<int>::const_iterator();
    for (size_t i = 0; i < m_aMessages.size(); ++i) {
        // One pass over both lists: with positions 1 and 3 left out of four messages, 0 and 2 are
        // written. The positions must ascend without repeats, since the cursor moves on only at a
        // match; given 3 before 1, only 3 would be left out.
        if (pLeftOut && nextLeftOut != pLeftOut->end() && *nextLeftOut == static_cast<int>(i)) {
            ++nextLeftOut;
            continue;
        }
        const CVYXMessageID& message = m_aMessages[i];
        if (IsValidElementName(message.m_strID))
            messages.emplace_back(message.m_strID.View(), message.m_strText);
    }
    doc.AddChildElements(messages.data(), messages.size());
    doc.OutOfElement();
    if (!bTopLevel)
        doc.OutOfElement();
    return true;
}

CVYXMessageID* CVYXLanguageFile::FindMessage(std::string_view id)
{
    // Shares the const overload's search; the cast only takes off the const that as_const added.
    return const_cast<CVYXMessageID*>(std::as_const(*this).FindMessage(id));
}

const CVYXMessageID* CVYXLanguageFile::FindMessage(std::string_view id) const
{
    for (const CVYXMessageID& message : m_aMessages) {
        if (message.m_strID == id)
            return &message;
    }
    return nullptr;
}
