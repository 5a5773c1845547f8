/*
 * Checks XML text on its way to and from the clipboard: copying relies on what the document noted
 * while it was written, pasting scans the records themselves.
 */
#include "foundation/xml_clipboard.h"

#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"

#include <algorithm>

bool CopyXmlToClipboard(const CXmlDocument& doc)
{
    // The document's text no longer holds the character, so only this note tells that something is
    // missing from it.
    if (doc.GetLeftOutCharacter()) {
        NotifyError(doc.LeftOutMessage() + " Nothing was copied.");
        return false;
    }
    CopyTextToClipboard(doc.GetDocumentText(), true);
    return true;
}

std::optional<std::string> GetClipboardXmlRecords(const std::string& rootName)
{
    std::optional<std::string> records = GetClipboardRecords(rootName);
    if (!records || std::none_of(records->begin(), records->end(), CXmlDocument::IsForbiddenCharacter))
        return records;
    // Parsed only now, to name the element that holds the character.
    CXmlDocument doc;
    doc.SetDocumentText(*records);
    NotifyError(SXmlCharacterPlace::FindIn(doc).Message() + " Nothing was pasted.");
    return std::nullopt;
}
