/*
 * Keeps element numbers in an array of fixed size, of which only the first m_nCapacity slots take
 * part. The count never exceeds the capacity, nor the capacity the array, so loops up to the count
 * index without checks. Find turns a number into a position and RemoveAt takes a position.
 * Serialize writes the list itself but hands reading to Load, which has to cope with counts that
 * do not fit.
 */
#include "screens/screen_element_slots.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>

namespace {

// A slot element's text as a number, as the typed value readers take it: leading white space, a
// sign and decimal digits, 32 bits with wrap-around; anything else reads as 0.
int32_t DecimalValue(const std::string& text)
{
    // Unsigned arithmetic makes overflow wrap by definition, however many digits there are:
    // "4294967297" gives 1. A sign without digits gives 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const bool bNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    // Negating before the cast avoids signed overflow for the lowest value, -2147483648.
    return static_cast<int32_t>(bNegative ? 0u - value : value);
}

} // namespace

// The lower bound of 1 matters to RemoveAt, which writes to slot m_nCapacity - 1.
CScreenElementSlots::CScreenElementSlots(int32_t nCapacity)
    : m_nCapacity(std::clamp(nCapacity, int32_t{1}, kMaxSlots))
{
    // Fills the slots beyond the capacity too, as the array has no initial values of its own.
    m_aSlots.fill(kEmptySlot);
}

void CScreenElementSlots::SetCount(int32_t nCount)
{
    m_nCount = std::clamp(nCount, int32_t{0}, m_nCapacity);
}

int32_t CScreenElementSlots::Get(int32_t k) const
{
    if (k < 0 || k >= m_nCapacity)
        return kEmptySlot;
    return m_aSlots[static_cast<size_t>(k)];
}

void CScreenElementSlots::Set(int32_t k, int32_t nElement)
{
    if (k >= 0 && k < m_nCapacity)
        m_aSlots[static_cast<size_t>(k)] = nElement;
}

bool CScreenElementSlots::Add(int32_t nElement)
{
    if (m_nCount >= m_nCapacity)
        return false;
    m_aSlots[static_cast<size_t>(m_nCount++)] = nElement;
    return true;
}

void CScreenElementSlots::Clear()
{
    std::fill_n(m_aSlots.begin(), m_nCapacity, kEmptySlot);
}

void CScreenElementSlots::Reset()
{
    Clear();
    m_nCount = 0;
}

int32_t CScreenElementSlots::Find(int32_t nElement) const
{
    // With duplicates the first position wins. kEmptySlot is found only if it stands in a slot in
    // use.
    for (int32_t k = 0; k < m_nCount; ++k) {
        if (m_aSlots[static_cast<size_t>(k)] == nElement)
            return k;
    }
    return -1;
}

void CScreenElementSlots::RemoveAt(int32_t k)
{
    // Find's -1 for an absent number ends here, so its result can be passed on unchecked.
    if (k < 0 || k >= m_nCount)
        return;
    // The copy runs front to back, which suits an overlapping move towards the front. The last
    // slot would be left doubled, hence the write that follows.
    std::copy(m_aSlots.begin() + k + 1, m_aSlots.begin() + m_nCapacity, m_aSlots.begin() + k);
    m_aSlots[static_cast<size_t>(m_nCapacity - 1)] = kEmptySlot;
    --m_nCount;
}

void CScreenElementSlots::SaveXML(CXmlDocument& doc, const std::string& countName,
                                  const std::string& slotPrefix) const
{
    XMLWriteInt(doc, countName, m_nCount);
    for (int32_t k = 0; k < m_nCount; ++k)
        XMLWriteInt(doc, slotPrefix + std::to_string(k), m_aSlots[static_cast<size_t>(k)]);
}

// The count's search leaves the child position on it, so the slot elements written after it are
// found in order; a missing slot element leaves the position where it was.
void CScreenElementSlots::LoadXML(CXmlDocument& doc, const std::string& countName,
                                  const std::string& slotPrefix)
{
    int32_t nCount = m_nCount;
    if (XMLReadInt(doc, countName, nCount))
        SetCount(nCount);
    for (int32_t k = 0; k < m_nCount; ++k) {
        const std::string name = slotPrefix + std::to_string(k);
        if (doc.FindChildElement(name.c_str()))
            m_aSlots[static_cast<size_t>(k)] = DecimalValue(doc.GetChildText());
    }
}

void CScreenElementSlots::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        Load(ar);
        return;
    }
    ar << m_nCount;
    for (int32_t k = 0; k < m_nCount; ++k)
        ar << m_aSlots[static_cast<size_t>(k)];
}

void CScreenElementSlots::Load(CArchive& ar)
{
    int32_t nStored = 0;
    ar >> nStored;
    const uint32_t nToRead = nStored > 0 ? static_cast<uint32_t>(nStored) : 0;
    // The product is taken in 64 bits: a count of 1073741824 times 4 would be 0 in 32 bits and
    // pass the check.
    if (uint64_t{nToRead} * 4 > ar.GetBytesLeft()) {
        ar.SetError("A list of " + std::to_string(nToRead) +
                    " element numbers exceeds the data left");
        // Only the count is cleared; Get still returns the old numbers.
        m_nCount = 0;
        return;
    }
    // Set before the loop, because the clamped count decides which numbers are kept. With capacity
    // 8 and a stored count of 10, numbers 8 and 9 are read to move the archive past them, then
    // dropped.
    SetCount(nStored);
    for (uint32_t k = 0; k < nToRead; ++k) {
        int32_t nElement = 0;
        ar >> nElement;
        if (k < static_cast<uint32_t>(m_nCount))
            m_aSlots[k] = nElement;
    }
}
