#pragma once
// The combo-box window of a combo-box control, as the control sees it: the user interface
// implements it over a drop-down list (with an edit field or without), and the host's
// ICtrlWindowFactory makes it. List positions count from 0; a negative result means
// none or failure.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"
#include "screens/ctrl_window_styles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CVYXCtrlComboBox;

// The style's colours for a combo box; the background brush is a solid one of crBackground.
struct CComboBoxWindowColors {
    uint32_t crBackground = 0; // CBG
    uint32_t crText = 0;       // CTEXT
};

// Everything the window is made with.
struct CComboBoxWindowSpec {
    CRect rect; // in the parent window's coordinates
    int32_t nCtrlID = 0;
    // WS_CHILD, WS_VSCROLL, WS_TABSTOP; CBS_SORT for a sorted list; CBS_DROPDOWN (with an edit
    // field) or CBS_DROPDOWNLIST.
    uint32_t dwStyle = 0;
    CQMFont font;
    std::optional<CComboBoxWindowColors> colors; // only with the style's custom colours
};

class IComboBoxWindow : public ICtrlWindow {
public:
    // Adds an item (in sorted place when the list is sorted); its position, negative on failure.
    virtual int32_t AddString(std::string_view text) = 0;
    // Inserts at the position (-1: at the end); its position, negative on failure.
    virtual int32_t InsertString(int32_t nIndex, std::string_view text) = 0;
    virtual void ResetContent() = 0;
    virtual int32_t GetCount() const = 0;
    virtual std::string GetLBText(int32_t nIndex) const = 0;
    virtual void SetItemData(int32_t nIndex, uint32_t nData) = 0;
    virtual uint32_t GetItemData(int32_t nIndex) const = 0;
    // The first item whose whole text matches; negative when there is none.
    virtual int32_t FindStringExact(std::string_view text) const = 0;
    // -1 selects nothing.
    virtual void SetCurSel(int32_t nIndex) = 0;
    virtual int32_t GetCurSel() const = 0;
    virtual std::string GetWindowText() const = 0;
    virtual void SetWindowText(std::string_view text) = 0;
    // Adds the sort style; the list sorts the items added from then on.
    virtual void AddSortStyle() = 0;
    // The height of the selection field (-1) or of a list item (0 and above).
    virtual int32_t GetItemHeight(int32_t nIndex) const = 0;
    virtual int32_t GetClientWidth() const = 0;
    // New width and height (with the dropped-down list); position and z-order stay.
    virtual void SetSize(CSize size) = 0;
    // The edit field accepts texts of any length.
    virtual void RemoveTextLimit() = 0;
};
