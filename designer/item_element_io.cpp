/*
 * Moves single values of an item-list entry between memory and an archive, or places an XML cursor
 * on the entry. One function serves both directions: the archive's IsStoring picks writing or
 * reading, so the field order of the two forms cannot drift apart.
 */
#include "designer/item_element_io.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"


bool ArchiveItemVersion(CArchive& ar, std::string_view what)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1};
        return true;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A failed read leaves the archive's own error in place, not a misleading "Unknown version 0".
    if (!ar.IsOk())
        return false;
    if (nVersion == 1)
        return true;
    ar.SetError("Unknown version " + std::to_string(nVersion) + " of " + std::string(what));
    return false;
}

void ArchiveItemFlag(CArchive& ar, bool& flag)
{
    if (ar.IsStoring()) {
        ar << static_cast<uint8_t>(flag ? 1 : 0);
        return;
    }
    uint8_t nValue = 0;
    ar >> nValue;
    flag = nValue != 0;
}

void ArchiveItemField(CArchive& ar, int32_t& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void ArchiveItemField(CArchive& ar, std::string& text)
{
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
}

bool EnterItemElement(CXmlDocument& doc, const char* name)
{
    // The child is tried first, so a nested element of the same name wins over the current one.
    if (doc.GetChildElementName() == name)
        return doc.IntoElement();
    // Reading from the current element itself: the fields are its children already.
    return doc.GetNodeName() == name;
}
