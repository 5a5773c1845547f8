/*
 * CFakeCtrlHost acts as host and window factory in one: a control asks it for a window, and it
 * records the spec, builds the fake and hands over ownership. It keeps a raw pointer to the newest
 * fake of each kind, through which a test reads what the control did or plays the user's part.
 * Those pointers are good only while the control keeps its window. Flags on the host, set before
 * the control acts, make creation, theming or text measuring fail.
 */
#pragma once
// Test doubles of the windows of list boxes, progress bars and radio buttons, and of the window
// hosting a screen that makes them. They keep what the controls ask of them so tests can check
// it; the list window hands its strings back to its control as it goes, as the real one does.
#include "screens/ctrl_window_factory.h"
#include "screens/list_box_window.h"
#include "screens/progress_window.h"
#include "screens/radio_button_window.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_list_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// State shared by the three window fakes. It is public so that tests can read it and can also
// change it, for instance clearing m_bAlive to make IsWindow report a window that is gone.
class CFakeCtrlWindow {
public:
    bool m_bAlive = true;
    bool m_bShown = true;
    bool m_bEnabled = true;
    CRect m_rcMoved;
};

// One string of the list with its state. The defaults let an insertion give the text alone and
// start unselected, unchecked and with data 0.
struct CFakeListString {
    std::string text;
    bool bSelected = false;
    int32_t nCheck = 0;
    uint32_t nData = 0;
};

// Keeps the strings in a vector and follows one rule for bad positions: reads give an empty or
// zero value, writes are ignored, and insertion and deletion return -1.
class CFakeListBoxWindow : public IListBoxWindow, public CFakeCtrlWindow {
public:
    CFakeListBoxWindow(CVYXCtrlListBox& control, const CListBoxWindowSpec& desc)
        : m_pControl(&control), m_Spec(desc)
    {
    }
    // The body runs before the members are destroyed, so the control can still read the strings
    // through this window. The control must therefore outlive it. A window marked as no longer
    // alive hands nothing back.
    ~CFakeListBoxWindow() override
    {
        if (m_bAlive)
            m_pControl->TakeItemsFromWindow(*this);
    }

    bool IsWindow() const override { return m_bAlive; }
    void Show(bool bShow) override { m_bShown = bShow; }
    void Enable(bool bEnable) override { m_bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_rcMoved = rect; }

    void ResetContent() override { m_aStrings.clear(); }
    // An index of -1 appends. The index may equal the count, unlike elsewhere: with three strings
    // 3 is accepted and 4 returns -1. The string stays where it was asked for even when bSorted is
    // set.
    int InsertString(int nIndex, std::string_view text) override
    {
        if (nIndex == -1)
            nIndex = Count();
        if (nIndex < 0 || nIndex > Count())
            return -1;
        m_aStrings.insert(m_aStrings.begin() + nIndex, CFakeListString{std::string(text)});
        return nIndex;
    }
    // Returns how many strings are left, not a position: deleting one of three gives 2.
    int DeleteString(int nIndex) override
    {
        if (!Valid(nIndex))
            return -1;
        m_aStrings.erase(m_aStrings.begin() + nIndex);
        return Count();
    }
    int GetCount() const override { return Count(); }
    std::string GetText(int nIndex) const override
    {
        return Valid(nIndex) ? m_aStrings[nIndex].text : "";
    }
    bool GetSel(int nIndex) const override { return Valid(nIndex) && m_aStrings[nIndex].bSelected; }
    void SetSel(int nIndex, bool bSelected) override
    {
        if (Valid(nIndex))
            m_aStrings[nIndex].bSelected = bSelected;
    }
    // Leaves at most one string selected. With -1, or any other index outside the list, the
    // selection is just cleared, because SetSel ignores such an index.
    void SetCurSel(int nIndex) override
    {
        for (CFakeListString& entry : m_aStrings)
            entry.bSelected = false;
        SetSel(nIndex, true);
    }
    // Check states count only in a check list. In a plain list this reads 0 and SetCheck changes
    // nothing, whatever the index.
    int32_t GetCheck(int nIndex) const override
    {
        return m_Spec.bCheckList && Valid(nIndex) ? m_aStrings[nIndex].nCheck : 0;
    }
    void SetCheck(int nIndex, int32_t nState) override
    {
        if (m_Spec.bCheckList && Valid(nIndex))
            m_aStrings[nIndex].nCheck = nState;
    }
    uint32_t GetItemData(int nIndex) const override
    {
        return Valid(nIndex) ? m_aStrings[nIndex].nData : 0;
    }
    void SetItemData(int nIndex, uint32_t nData) override
    {
        if (Valid(nIndex))
            m_aStrings[nIndex].nData = nData;
    }
    // Changes the window's own copy of the spec. The host's m_ListSpec goes on showing what was
    // asked for at creation, so a test can tell the two apart.
    void AddSortStyle() override { m_Spec.bSorted = true; }
    void SetRedraw(bool bRedraw) override { m_Spec.bRedraw = bRedraw; }
    void RedrawNow() override { ++m_nRedraws; }
    void UpdateHorizontalExtent() override { ++m_nExtentUpdates; }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const CFakeListString& entry : m_aStrings)
            texts.push_back(entry.text);
        return texts;
    }

    // Not owned; used again when the window is destroyed.
    CVYXCtrlListBox* m_pControl;
    CListBoxWindowSpec m_Spec;
    std::vector<CFakeListString> m_aStrings;
    int m_nRedraws = 0;
    int m_nExtentUpdates = 0;

private:
    int Count() const { return static_cast<int>(m_aStrings.size()); }
    // For positions of existing strings; InsertString has its own check because it also accepts
    // the end.
    bool Valid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
};

class CFakeProgressWindow : public IProgressWindow, public CFakeCtrlWindow {
public:
    bool IsWindow() const override { return m_bAlive; }
    void Show(bool bShow) override { m_bShown = bShow; }
    void Enable(bool bEnable) override { m_bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_rcMoved = rect; }
    // Copies the characters, so the caller's buffer need not last.
    void SetCaption(std::string_view text) override { m_strCaption = text; }
    void RedrawNow() override { ++m_nRedraws; }

    std::string m_strCaption;
    int m_nRedraws = 0;
};

class CFakeRadioWindow : public IRadioButtonWindow, public CFakeCtrlWindow {
public:
    bool IsWindow() const override { return m_bAlive; }
    void Show(bool bShow) override { m_bShown = bShow; }
    void Enable(bool bEnable) override { m_bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_rcMoved = rect; }
    int32_t GetCheck() const override { return m_nCheck; }
    void SetCheck(int32_t nState) override { m_nCheck = nState; }
    // Checks this button and counts the call. Other buttons of the group are not touched, so a
    // test looks at the counter to see that the group form was used and not SetCheck.
    void CheckInGroup() override
    {
        m_nCheck = 1;
        ++m_nGroupChecks;
    }
    std::string GetText() const override { return m_strLabel; }
    void SetLabel(std::string_view text) override { m_strLabel = text; }
    // Counts the request without delivering a click to any control.
    void PostClick() override { ++m_nClicks; }

    int32_t m_nCheck = 0;
    std::string m_strLabel;
    int m_nGroupChecks = 0;
    int m_nClicks = 0;
};

// The screen's host window. Text extents: "Marlett" glyphs from a small table, other fonts 6
// pixels a character and 16 high.
class CFakeCtrlHost : public IScreenHost, public CNoCtrlWindows {
public:
    // The host is its own factory by way of CNoCtrlWindows and overrides the creation calls for
    // the three kinds of window faked here.
    ICtrlWindowFactory& CtrlWindows() override { return *this; }
    bool IsWindow() const override { return m_bAlive; }
    CRect GetClientRect() const override { return {0, 0, 500, 400}; }
    void PostSelectionMessage(int32_t) override {}
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}

    std::unique_ptr<IListBoxWindow> CreateListBoxWindow(CVYXCtrlListBox& control,
                                                        const CListBoxWindowSpec& desc) override
    {
        // Recorded before the failure check, so a test can see what was asked for even when
        // creation fails. On failure m_pListWindow keeps its earlier value.
        m_ListSpec = desc;
        if (m_bFailCreate)
            return nullptr;
        auto window = std::make_unique<CFakeListBoxWindow>(control, desc);
        m_pListWindow = window.get();
        return window;
    }

    std::unique_ptr<IProgressWindow> CreateProgressWindow(CVYXCtrlProgressBar&,
                                                          const CProgressWindowSpec& desc) override
    {
        m_ProgressSpec = desc;
        if (m_bFailCreate)
            return nullptr;
        auto window = std::make_unique<CFakeProgressWindow>();
        m_pProgressWindow = window.get();
        return window;
    }
    bool IsAppThemed() override { return m_bThemed; }
    bool GetThemeProgressColors(uint32_t& nBackground, uint32_t& nBar) override
    {
        // Counted before the theme is looked at, so unthemed attempts show up as well. Without a
        // theme both colors are left as the caller had them.
        ++m_nThemeColorReads;
        if (!m_bThemed)
            return false;
        nBackground = 0x00E0E0E0;
        nBar = 0x0000C000;
        return true;
    }

    std::unique_ptr<IRadioButtonWindow> CreateRadioButtonWindow(
        CVYXCtrlRadioButton&, const CRadioButtonWindowSpec& desc) override
    {
        m_RadioSpec = desc;
        if (m_bFailCreate)
            return nullptr;
        auto window = std::make_unique<CFakeRadioWindow>();
        // The fake has no constructor taking the spec, so the initial check and label are copied
        // here; otherwise the window would start unchecked and without text.
        window->m_nCheck = desc.nCheck;
        window->m_strLabel = desc.label;
        m_pRadioWindow = window.get();
        return window;
    }
    bool MeasureText(const CQMFont& font, std::string_view text, CSize& extent) override
    {
        if (m_bNoDeviceContext)
            return false;
        if (font.m_strFaceName != "Marlett") {
            // Four characters such as "Next" measure 24 by 16; an empty text is 0 wide and still
            // 16 high.
            extent = {static_cast<int32_t>(6 * text.size()), 16};
            return true;
        }
        struct Glyph {
            const char* text;
            CSize size;
        };
        static const Glyph glyphs[] = {
            {" ", {6, 13}}, {"k", {10, 12}}, {"l", {11, 13}}, {"m", {9, 12}}, {"n", {12, 11}}};
        // The whole text must equal an entry. A longer one such as "kl" finds none, and the result
        // is false with the extent unchanged.
        for (const Glyph& glyph : glyphs) {
            if (text == glyph.text) {
                extent = glyph.size;
                return true;
            }
        }
        return false;
    }
    int32_t GetBorderWidth() override { return 1; }

    bool m_bAlive = true;
    bool m_bFailCreate = false;
    bool m_bThemed = false;
    bool m_bNoDeviceContext = false;
    int m_nThemeColorReads = 0;
    CListBoxWindowSpec m_ListSpec;
    CProgressWindowSpec m_ProgressSpec;
    CRadioButtonWindowSpec m_RadioSpec;
    CFakeListBoxWindow* m_pListWindow = nullptr; // owned by the control
    CFakeProgressWindow* m_pProgressWindow = nullptr;
    CFakeRadioWindow* m_pRadioWindow = nullptr;
};
