#pragma once
// One cell of the undoable list's snapshots and clipboard copies: where it stands, how it looks
// and its text. The first cell of a row is followed in the archive by the row's item-data record
// in its own binary form (written and read by the list), so reading makes a new object of its
// class.
#include <cstdint>
#include <string>

class CArchive;

class CUndoListItem {
public:
    int32_t m_nItem = 0;
    int32_t m_nSubItem = 0;
    uint32_t m_nState = 0;
    int32_t m_nImage = -1;
    std::string m_strText;

    void Serialize(CArchive& ar);
};
