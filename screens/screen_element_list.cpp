/*
 * Keeps a fixed-length row of element numbers and a count of those in use, and moves both to and
 * from archives and XML. The constructor sets the row's length and no method here changes it; the
 * count stays between 0 and that length, so it can serve as an end position without further
 * checks. Searching, appending and saving work by the count, while GetSlot and SetSlot reach every
 * slot, in use or not.
 */
#include "screens/screen_element_list.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Decimal text as the other number fields read it: leading blanks, a sign, digits, the rest
// ignored; no number reads as 0; wider values wrap to 32 bits.
int32_t DecimalValue(const std::string& text)
{
    // The text is read as 64 bits and the cast keeps the low 32, so "4294967297" gives 1.
    return static_cast<int32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

} // namespace

// A negative nSlots makes a list without slots instead of a huge size; Add then returns false and
// GetSlot answers kEmptySlot.
CScreenElementList::CScreenElementList(int32_t nSlots)
    : m_aSlots(static_cast<size_t>(std::max(nSlots, int32_t{0})), kEmptySlot)
{
}

void CScreenElementList::Reset()
{
    Clear();
    m_nCount = 0;
}

void CScreenElementList::Clear()
{
    std::fill(m_aSlots.begin(), m_aSlots.end(), kEmptySlot);
}

bool CScreenElementList::Add(int32_t element)
{
    if (m_nCount >= GetSlotCount())
        return false;
    m_aSlots[static_cast<size_t>(m_nCount++)] = element;
    return true;
}

bool CScreenElementList::Remove(int32_t element)
{
    // The search stops at the count because slots behind it may still hold numbers, for instance
    // after SetCount lowered it.
    const auto inUse = m_aSlots.begin() + m_nCount;
    const auto found = std::find(m_aSlots.begin(), inUse, element);
    if (found == inUse)
        return false;
    // The whole row shifts, not only the part in use, so numbers behind the count keep their order
    // too. Removing 7 from 4, 7, 9, -99 with count 3 gives 4, 9, -99, -99 with count 2.
    std::move(found + 1, m_aSlots.end(), found);
    m_aSlots.back() = kEmptySlot;
    --m_nCount;
    return true;
}

bool CScreenElementList::IsInUse(int32_t element) const
{
    const auto inUse = m_aSlots.begin() + m_nCount;
    return std::find(m_aSlots.begin(), inUse, element) != inUse;
}

void CScreenElementList::SetCount(int32_t nCount)
{
    m_nCount = std::clamp(nCount, int32_t{0}, GetSlotCount());
}

int32_t CScreenElementList::GetSlot(int32_t k) const
{
    if (k < 0 || k >= GetSlotCount())
        return kEmptySlot;
    return m_aSlots[static_cast<size_t>(k)];
}

void CScreenElementList::SetSlot(int32_t k, int32_t element)
{
    if (k >= 0 && k < GetSlotCount())
        m_aSlots[static_cast<size_t>(k)] = element;
}

std::vector<int32_t> CScreenElementList::InUse() const
{
    return {m_aSlots.begin(), m_aSlots.begin() + m_nCount};
}

void CScreenElementList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nCount;
        for (int32_t k = 0; k < m_nCount; ++k)
            ar << m_aSlots[static_cast<size_t>(k)];
        return;
    }
    int32_t nStored = 0;
    ar >> nStored;
    // Every number takes four bytes, so a count beyond the data left is a damaged record; reading
    // on would only yield zeros.
    if (nStored > 0 && static_cast<uint64_t>(nStored) * 4 > ar.GetBytesLeft()) {
        ar.SetError("Element list of " + std::to_string(nStored) +
                    " numbers is longer than the data left");
        nStored = 0;
    }
    // The old contents go even when the stored count was refused, so a failed load leaves an empty
    // list.
    Reset();
    // Numbers beyond the slots are still read, which leaves the archive just behind this record.
    // With 4 slots and a stored count of 6, the last two are read and SetSlot drops them.
    for (int32_t k = 0; k < nStored; ++k) {
        int32_t element = kEmptySlot;
        ar >> element;
        SetSlot(k, element);
    }
    // The clamp also turns a negative stored count, for which the loop reads nothing, into 0.
    SetCount(nStored);
}

void CScreenElementList::SaveXML(CXmlDocument& doc, const std::string& countName,
                                 const std::string& slotPrefix) const
{
    XMLWriteInt(doc, countName, m_nCount);
    for (int32_t k = 0; k < m_nCount; ++k)
        XMLWriteInt(doc, slotPrefix + std::to_string(k), m_aSlots[static_cast<size_t>(k)]);
}

void CScreenElementList::LoadXML(CXmlDocument& doc, const std::string& countName,
                                 const std::string& slotPrefix)
{
    int32_t nCount = m_nCount;
    if (XMLReadInt(doc, countName, nCount))
        SetCount(nCount);
    // If the count has grown and a slot's element is absent, the slot comes into use with whatever
    // number it held before.
    for (int32_t k = 0; k < m_nCount; ++k) {
        const std::string name = slotPrefix + std::to_string(k);
        if (doc.FindChildElement(name.c_str()))
            m_aSlots[static_cast<size_t>(k)] = DecimalValue(doc.GetChildText());
    }
}
