#pragma once
// The program's own copies of records go to the clipboard as XML text.
#include <optional>
#include <string>

class CXmlDocument;

// Copies the document's text; a document that left out a character no XML file can hold is not
// copied: the message names the character, and false tells the caller (a Cut keeps its records).
bool CopyXmlToClipboard(const CXmlDocument& doc);

// The clipboard's records under rootName for a paste (see GetClipboardRecords). Records holding a
// character no XML file can hold (another program's text) are refused whole with a message that
// names it: pasted, they could never be saved or copied again.
std::optional<std::string> GetClipboardXmlRecords(const std::string& rootName);
