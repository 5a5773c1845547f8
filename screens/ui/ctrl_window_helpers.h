#pragma once
// Small conversions every control window makes: its wx ID, its rectangle, its font and texts.
#include "foundation/qm_font.h"
#include "foundation/ui/qm_font_wx.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <wx/control.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

// Control IDs become window IDs as the program's other window IDs do: less 0x8000, out of the
// range of the toolkit's own IDs.
inline int WxIdOfCtrl(int32_t nCtrlID)
{
    return nCtrlID - 0x8000;
}

inline int32_t CtrlIdOfWx(int nWxID)
{
    return nWxID + 0x8000;
}

inline wxRect WxRectOf(const CRect& rect)
{
    return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// The window takes the font when the toolkit can make it; otherwise it keeps its own.
inline void ApplyQMFont(wxWindow& window, const CQMFont& description)
{
    wxFont font;
    if (CQMFontWx::CreateGdiFont(description, &font))
        window.SetFont(font);
}

// A caption as shown: "&&" becomes "&" and a single "&" (the mnemonic mark) goes.
inline wxString CaptionOf(const wxString& text)
{
    return wxControl::RemoveMnemonics(text);
}
