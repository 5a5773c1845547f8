/*
 * Walks the children with one name comparison each while they follow the table's order, a linear
 * search otherwise, and a bit mask to spot repeats.
 */
#include "foundation/xml_field_walk.h"

#include <algorithm>

namespace {

// m_nMet has one bit per field, so an index of 64 or more would make the shift in Next undefined.
constexpr size_t kMostFields = 64;

} // namespace

// Names past the limit are ignored: with 60 in fields and 10 in more, only the first 4 of more
// count.
CXmlFieldWalk::CXmlFieldWalk(CXmlDocument& doc, std::span<const std::string_view> fields,
                             std::span<const std::string_view> more)
    : m_doc(doc),
      m_aFields(fields.first(std::min(fields.size(), kMostFields))),
      m_aMore(more.first(std::min(more.size(), kMostFields - m_aFields.size())))
{
    doc.SetChildPosition(0);
}

bool CXmlFieldWalk::Next()
{
    while (m_doc.FindChildElement()) {
        const std::string_view name = m_doc.GetChildElementNameView();
        // The first guess is 0, as m_nField starts at -1; past the last entry IsNamed fails and
        // the search runs.
        const size_t next = static_cast<size_t>(m_nField + 1);
        const int field = IsNamed(next, name) ? static_cast<int>(next) : FindField(name);
        if (field < 0)
            continue;
        const uint64_t bit = uint64_t{1} << field;
        m_bFirst = !(m_nMet & bit);
        m_nMet |= bit;
        m_nField = field;
        return true;
    }
    return false;
}

bool CXmlFieldWalk::IsNamed(size_t nField, std::string_view name) const
{
    if (nField < m_aFields.size())
        return m_aFields[nField] == name;
    nField -= m_aFields.size();
    return nField < m_aMore.size() && m_aMore[nField] == name;
}

int CXmlFieldWalk::FindField(std::string_view name) const
{
    const size_t count = m_aFields.size() + m_aMore.size();
    for (size_t i = 0; i < count; ++i) {
        if (IsNamed(i, name))
            return static_cast<int>(i);
    }
    return -1;
}
