#pragma once
// The list of element numbers in use on an element-list screen (Buttons, Check Boxes, Combo
// Boxes): a row of slots in display order and the count of slots in use. The screen designer
// keeps it; the screen's layout places the elements it names, in its order.
//
// An empty slot holds kEmptySlot. The designer adds the lowest free number, so the numbers in use
// are 0 to count - 1 in some order; files may say otherwise, so every reader of a slot checks the
// number against the kind's range before using it as an index (IsElement).
#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CXmlDocument;

class CScreenElementList {
public:
    static constexpr int32_t kEmptySlot = -99;

    // nSlots slots, all empty, none in use. The kinds have 4 to 32 slots.
    explicit CScreenElementList(int32_t nSlots);

    // Every slot empty and none in use.
    void Reset();
    // Every slot empty; the count stays (the designer sets it and refills the slots).
    void Clear();
    // Appends the element number; false, changing nothing, when every slot is in use.
    bool Add(int32_t element);
    // Takes the element number out: the later slots move one place to the front, the last slot
    // empties and the count goes down. False, changing nothing, when it is not in use.
    bool Remove(int32_t element);
    // True when the number stands in one of the slots in use.
    bool IsInUse(int32_t element) const;

    int32_t GetCount() const { return m_nCount; }
    // Clamped to 0 .. the number of slots.
    void SetCount(int32_t nCount);
    int32_t GetSlotCount() const { return static_cast<int32_t>(m_aSlots.size()); }
    // The element number in slot k; kEmptySlot outside the slots.
    int32_t GetSlot(int32_t k) const;
    // Ignored outside the slots.
    void SetSlot(int32_t k, int32_t element);
    // The element numbers of the slots in use, in order (empty slots included as kEmptySlot).
    std::vector<int32_t> InUse() const;
    // True when the number names one of nElements elements (0 to nElements - 1).
    static bool IsElement(int32_t element, int32_t nElements)
    {
        return element >= 0 && element < nElements;
    }

    // Binary form: the count, then that many element numbers (32-bit little-endian). Reading
    // takes the stored count, keeps as many numbers as there are slots and clamps the count to
    // them; a count larger than the data could hold fails the archive.
    void Serialize(CArchive& ar);
    // countName with the count, then slotPrefix + i for every slot i in use (signed decimal).
    void SaveXML(CXmlDocument& doc, const std::string& countName,
                 const std::string& slotPrefix) const;
    // countName, searched from the first child, sets the count (clamped as SetCount) when
    // present; then each slotPrefix + i below the count is searched after the element found
    // before and, when present, sets slot i. Absent elements leave the list as it was.
    void LoadXML(CXmlDocument& doc, const std::string& countName, const std::string& slotPrefix);

private:
    std::vector<int32_t> m_aSlots;
    int32_t m_nCount = 0;
};
