#pragma once
// One walk over the children of the current element of a record whose fields are child elements
// named in a table: the reader reads each field where the walk stops, instead of searching the
// children once per field. Children come in the table's order in the files we write, so each is
// matched against the field after the last one met before the whole table is searched.
#include "foundation/xml_document.h"

#include <cstdint>
#include <span>
#include <string_view>

class CXmlFieldWalk {
public:
    // The walk starts before the first child of the current element. The names of more follow
    // those of fields in the table (a base record's, then its kind's); up to 64 in all.
    CXmlFieldWalk(CXmlDocument& doc, std::span<const std::string_view> fields,
                  std::span<const std::string_view> more = {});

    // Moves the child position to the next child that names a field; false after the last.
    bool Next();
    // The field of the child position, as an index into the table.
    int Field() const { return m_nField; }
    // Whether the child is the first of its name: the one a search from the first child finds,
    // and so the one a field is read from.
    bool IsFirst() const { return m_bFirst; }

private:
    bool IsNamed(size_t nField, std::string_view name) const;
    int FindField(std::string_view name) const;

    CXmlDocument& m_doc;
    std::span<const std::string_view> m_aFields;
    std::span<const std::string_view> m_aMore;
    uint64_t m_nMet = 0; // a bit per field already met
    int m_nField = -1;
    bool m_bFirst = false;
};
