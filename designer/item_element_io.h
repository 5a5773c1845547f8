#pragma once
// What the item-list entries (combo box, edit field and radio button entries) share in their
// binary and XML forms: the version word, one-byte flags and finding the entry's element.
#include <cstdint>
#include <string>
#include <string_view>

class CArchive;
class CXmlDocument;

// Storing writes version 1; loading reads the word and fails the archive when it is not 1, the
// message naming what was read ("a combo box entry"). True when the entry's fields may follow.
bool ArchiveItemVersion(CArchive& ar, std::string_view what);
// A flag as one byte, 0 or 1; any non-zero byte reads as set.
void ArchiveItemFlag(CArchive& ar, bool& flag);
// A number or text in the archive's own form, in the archive's direction.
void ArchiveItemField(CArchive& ar, int32_t& value);
void ArchiveItemField(CArchive& ar, std::string& text);
// Enters the child at the child position when it has the name, else the current element when
// it has the name; false (cursor unchanged) when neither does.
bool EnterItemElement(CXmlDocument& doc, const char* name);
