#pragma once
// An entry that the owner of an undoable list adds to the list's context menu, after the fixed
// commands; choosing it goes to the owner's callback.
#include <wx/bitmap.h>
#include <wx/string.h>

struct CContextMenuItem {
    enum : int { kGrayed = 1, kChecked = 2, kSeparator = 4 };

    int m_nFlags = 0;
    int m_nId = 0;
    wxString m_strText;
    wxBitmap m_bmpUnchecked;
    wxBitmap m_bmpChecked;
};
