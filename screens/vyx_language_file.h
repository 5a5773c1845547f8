#pragma once
// A message table: the texts of one language under their message ids ("IDS_HEADER_TEXT", ...).
// Screens keep one per project language; message files on disk hold one as their root
// "VYX70Messages".
#include "foundation/serial_object.h"
#include "screens/message_id.h"
#include "screens/vyx_language_map.h"

#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

// One message of a table. Tables hold their messages by value.
class CVYXMessageID final : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXMessageID)
public:
    CVYXMessageID() = default;
    CVYXMessageID(std::string_view id, std::string text);

    // DWORD 1 (version, ignored on reading), message id, text.
    void Serialize(CArchive& ar) override;

    CMessageId m_strID;
    std::string m_strText;
};

using CMessageList = std::vector<CVYXMessageID>;

class CVYXLanguageFile : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXLanguageFile)
public:
    CVYXLanguageFile() = default;
    CVYXLanguageFile(const CVYXLanguageFile&) = delete;
    CVYXLanguageFile& operator=(const CVYXLanguageFile&) = delete;

    // DWORD 1 (version, ignored on reading), the language's binary form, the messages as a
    // tagged object list; reading deletes the old messages first.
    void Serialize(CArchive& ar) override;
    // Reads the current "VYX70Messages" child, or the current element when it is one. Needs its
    // "Language" and "Messages" children; the messages are then replaced by the children of
    // "Messages", each named by its message id and holding its text.
    bool LoadXML(CXmlDocument& doc);
    // Writes "VYX70Messages": not top level, as a child of the current element; top level, after
    // the current element at its level (the root of an empty document), left as the current
    // element. A message whose id is not a valid element name is left out: it would make the
    // whole document unreadable.
    // pLeftOut: positions, ascending, of further messages to leave out.
    bool SaveXML(CXmlDocument& doc, bool bTopLevel, const std::vector<int>* pLeftOut = nullptr) const;

    // The first message of that id, or null; an append to the table moves the messages. Ids
    // compare exactly, with case.
    CVYXMessageID* FindMessage(std::string_view id);
    const CVYXMessageID* FindMessage(std::string_view id) const;

    CVYXLanguageMap m_Language;
    CMessageList m_aMessages;

private:
    void WriteMessages(CArchive& ar);
    void ReadMessages(CArchive& ar);
};
