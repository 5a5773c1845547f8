#pragma once
// The list of element numbers "in use" that an element-list screen kind keeps: a fixed number of
// slots, filled from the front, the empty ones holding kEmptySlot, and the count of slots in use.
// The screen designer rebuilds it (Clear, SetCount, Set) or edits it (Add, RemoveAt); the layout
// walks the first GetCount() slots. Counts read from files are clamped to the slots there are.
#include <array>
#include <cstdint>
#include <string>

class CArchive;
class CXmlDocument;

class CScreenElementSlots {
public:
    static constexpr int32_t kMaxSlots = 32;
    static constexpr int32_t kEmptySlot = -99;

    // A list of nCapacity slots (1 to kMaxSlots), all empty, none in use.
    explicit CScreenElementSlots(int32_t nCapacity);

    int32_t GetCapacity() const { return m_nCapacity; }
    int32_t GetCount() const { return m_nCount; }
    // Clamped to 0 .. capacity.
    void SetCount(int32_t nCount);
    // The element number in slot k, kEmptySlot for a slot outside the list.
    int32_t Get(int32_t k) const;
    // Nothing for a slot outside the list.
    void Set(int32_t k, int32_t nElement);

    // Appends the element number; false, changing nothing, when every slot is in use.
    bool Add(int32_t nElement);
    // Empties every slot; the count stays (the designer sets it when it refills the slots).
    void Clear();
    // Every slot empty and none in use.
    void Reset();
    // The position of the element number among the slots in use, or -1.
    int32_t Find(int32_t nElement) const;
    bool IsInUse(int32_t nElement) const { return Find(nElement) >= 0; }
    // Closes the list up over slot k (the last slot becomes empty) and counts one fewer in use.
    void RemoveAt(int32_t k);

    // countName holds the count, then slotPrefix with the slot number ("Radio0", "Radio1", ...)
    // the element number of each slot in use.
    void SaveXML(CXmlDocument& doc, const std::string& countName,
                 const std::string& slotPrefix) const;
    // The count is searched from the first child; each slot element after the one found before.
    // Absent elements keep the values as they are.
    void LoadXML(CXmlDocument& doc, const std::string& countName, const std::string& slotPrefix);
    // The count as a DWORD, then one DWORD per slot in use. A stored count above the capacity
    // keeps the first slots and skips the others; one the data cannot hold fails the archive.
    void Serialize(CArchive& ar);

private:
    void Load(CArchive& ar);

    int32_t m_nCapacity;
    int32_t m_nCount = 0;
    std::array<int32_t, kMaxSlots> m_aSlots;
};
