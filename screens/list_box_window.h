#pragma once
// The window of a list-box control, a plain list or a list with check boxes, made by the host's
// ICtrlWindowFactory. The user interface implements it; the list-box control
// keeps its items and values and fills the window from them. Positions here count from 0.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlListBox;

class IListBoxWindow : public ICtrlWindow {
public:
    // Removes every string.
    virtual void ResetContent() = 0;
    // Inserts before the string at nIndex, or appends for -1; the new string's position, or -1
    // when it could not be inserted.
    virtual int InsertString(int nIndex, std::string_view text) = 0;
    // The number of strings left, or -1 for a position that does not exist.
    virtual int DeleteString(int nIndex) = 0;
    virtual int GetCount() const = 0;
    virtual std::string GetText(int nIndex) const = 0;
    virtual bool GetSel(int nIndex) const = 0;
    // Multiple selection: selects or deselects one string.
    virtual void SetSel(int nIndex, bool bSelected) = 0;
    // Single selection: selects the string, or nothing for -1.
    virtual void SetCurSel(int nIndex) = 0;
    // The check state of a list with check boxes; a plain list answers 0 and ignores SetCheck.
    virtual int32_t GetCheck(int nIndex) const = 0;
    virtual void SetCheck(int nIndex, int32_t nState) = 0;
    // Item data: an index into the control's value texts, 0 for none.
    virtual uint32_t GetItemData(int nIndex) const = 0;
    virtual void SetItemData(int nIndex, uint32_t nData) = 0;
    // Makes the list sorted from now on.
    virtual void AddSortStyle() = 0;
    virtual void SetRedraw(bool bRedraw) = 0;
    // Invalidates, erases and repaints at once.
    virtual void RedrawNow() = 0;
    // Lets the horizontal scroll bar reach the end of the widest string.
    virtual void UpdateHorizontalExtent() = 0;
};

// How the window is made: everything the list-box control decides about it.
struct CListBoxWindowSpec {
    CRect rect;               // in the parent's coordinates
    int32_t nID = 0;          // the control ID, the window's ID
    bool bCheckList = false;  // list with check boxes (owner-drawn, fixed item height, has
                              // strings); else a plain list without integral height
    bool bSorted = false;
    bool bEnabled = true;
    bool bMultiSelect = false; // extended selection
    bool bRedraw = true;       // redrawing on or off from the start
    CQMFont font;
    // With custom colours: background and text colours and a solid background brush of the
    // background colour. Without them the check list draws with system or visual-style colours.
    bool bCustomColors = false;
    uint32_t nBackgroundColor = 0;
    uint32_t nTextColor = 0;
};
