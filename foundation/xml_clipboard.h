#pragma once
// The program's own copies of records go to the clipboard as XML text.
class CXmlDocument;

// Copies the document's text; a document that left out a character no XML file can hold is not
// copied: the message names the character, and false tells the caller (a Cut keeps its records).
bool CopyXmlToClipboard(const CXmlDocument& doc);
