/*
 * Lets tests watch what the text controls do to their windows without real ones. A control reaches
 * CFakeTextCtrlWindows through the host's CtrlWindows() and asks it for a window; the factory
 * notes the arguments, keeps a plain pointer to the new fake and gives the ownership away. Later
 * calls on the window only change its public fields, which the test reads through that pointer.
 * Repaints and focus moves go to the factory's own lists instead.
 */
#pragma once
// A stand-in for the windows of the text controls: windows that record what they are told, and a
// log of repaints and focus moves.
#include "screens/ctrl_window_factory.h"
#include "screens/screen_host.h"

#include <string>
#include <utility>
#include <vector>

// Fields shared by the fake windows; bAlive false plays a window whose handle has gone.
struct CFakeWindowState {
    bool bAlive = true;
    // Starts hidden but enabled, so a test can see the effect of a first Show(true) or
    // Enable(false).
    bool bShown = false;
    bool bEnabled = true;
    CRect rect;
};

class CFakeScrollingTextWnd : public IScrollingTextWnd {
public:
    bool IsWindow() const override { return m_state.bAlive; }
    void Show(bool bShow) override { m_state.bShown = bShow; }
    void Enable(bool bEnable) override { m_state.bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_state.rect = rect; }
    void SetWindowText(std::string_view text) override { m_strText = text; }
    std::string GetWindowText() const override { return m_strText; }
    void SetReadOnly(bool bReadOnly) override { m_bReadOnly = bReadOnly; }
    void SetColors(uint32_t crText, uint32_t crBackground) override
    {
        m_colors = {crText, crBackground};
        // Tells a call from no call: m_colors starts as two zeros, which is also what SetColors(0,
        // 0) would leave.
        m_bColored = true;
    }
    void SetFont(const CQMFont& font) override { m_font = font; }
    void MarkInitialised() override { m_bInitialised = true; }
    void AppendText(std::string_view text, bool bScroll) override
    {
        m_strText += text;
        // Holds the flag of the latest append only, so an append without scrolling clears it
        // again.
        m_bScrolled = bScroll;
    }

    CFakeWindowState m_state;
    std::string m_strText;
    bool m_bReadOnly = false;
    bool m_bColored = false;
    std::pair<uint32_t, uint32_t> m_colors;
    CQMFont m_font;
    bool m_bInitialised = false;
    bool m_bScrolled = false;
};

class CFakeWebBrowserWnd : public IWebBrowserWnd {
public:
    bool IsWindow() const override { return m_state.bAlive; }
    void Show(bool bShow) override { m_state.bShown = bShow; }
    void Enable(bool bEnable) override { m_state.bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_state.rect = rect; }
    bool HasDocument() const override { return m_bHasDocument; }
    // Pages and addresses are logged in call order, even while m_bHasDocument is false.
    void LoadHtml(std::string_view html) override { m_aLoaded.emplace_back(html); }
    void Navigate(std::string_view address) override { m_aNavigated.emplace_back(address); }

    CFakeWindowState m_state;
    bool m_bHasDocument = true;
    std::vector<std::string> m_aLoaded;
    std::vector<std::string> m_aNavigated;
};

class CFakeGroupBoxWnd : public IGroupBoxWnd {
public:
    bool IsWindow() const override { return m_state.bAlive; }
    void Show(bool bShow) override { m_state.bShown = bShow; }
    void Enable(bool bEnable) override { m_state.bEnabled = bEnable; }
    void Move(const CRect& rect) override { m_state.rect = rect; }
    void SetWindowText(std::string_view text) override { m_strText = text; }
    void SetFont(const CQMFont& font) override { m_font = font; }

    CFakeWindowState m_state;
    // Filled by SetWindowText alone. The caption given at creation is kept in the factory's
    // m_strLastCaption, so this stays empty until the control sets a text.
    std::string m_strText;
    CQMFont m_font;
};

// Deriving from CNoCtrlWindows leaves the requests not overridden here with that class's answers.
class CFakeTextCtrlWindows : public CNoCtrlWindows {
public:
    std::unique_ptr<IScrollingTextWnd>
    CreateScrollingTextWnd(CVYXCtrlScrollingText&, const CScrollingTextEditOptions& options,
                           const CRect& rect, int32_t nID) override
    {
        // Fails before anything is recorded, so the last pointer and arguments still describe the
        // previous successful creation.
        if (m_bFail)
            return nullptr;
        m_lastOptions = options;
        m_lastRect = rect;
        m_nLastID = nID;
        auto window = std::make_unique<CFakeScrollingTextWnd>();
        // Taken before the return hands the window to the caller. Nothing resets it when that
        // window is destroyed, so a test may follow it only while the control still holds the
        // window.
        m_pTextWnd = window.get();
        return window;
    }
    std::unique_ptr<IWebBrowserWnd> CreateWebBrowserWnd(CVYXCtrlScrollingText&, const CRect& rect,
                                                        int32_t nID) override
    {
        if (m_bFail)
            return nullptr;
        m_lastRect = rect;
        m_nLastID = nID;
        auto window = std::make_unique<CFakeWebBrowserWnd>();
        // Copied once, at creation. To change the answer of an existing browser window, set
        // m_bHasDocument on the window itself.
        window->m_bHasDocument = m_bBrowserHasDocument;
        m_pBrowserWnd = window.get();
        return window;
    }
    std::unique_ptr<IGroupBoxWnd> CreateGroupBoxWnd(CVYXCtrlGroupBox&, bool bDesignMode,
                                                    std::string_view caption, const CRect& rect,
                                                    int32_t nID) override
    {
        if (m_bFail)
            return nullptr;
        m_bLastDesignMode = bDesignMode;
        m_strLastCaption = caption;
        m_lastRect = rect;
        m_nLastID = nID;
        auto window = std::make_unique<CFakeGroupBoxWnd>();
        m_pGroupBoxWnd = window.get();
        return window;
    }
    void InvalidateRect(const CRect& rect) override { m_aInvalidated.push_back(rect); }
    void FocusControl(CVYXCtrlBase& control, LabelFocusKind kind) override
    {
        // Stores the control's address without owning it, so entries must not be followed after
        // the control is gone.
        m_aFocused.emplace_back(&control, kind);
    }
    bool m_bFail = false;
    bool m_bBrowserHasDocument = true;
    // The last window made (owned by its control) and what it was made with.
    CFakeScrollingTextWnd* m_pTextWnd = nullptr;
    CFakeWebBrowserWnd* m_pBrowserWnd = nullptr;
    CFakeGroupBoxWnd* m_pGroupBoxWnd = nullptr;
    CScrollingTextEditOptions m_lastOptions;
    // Shared by the three create methods, as is m_nLastID, so both describe the latest window of
    // whichever kind.
    CRect m_lastRect;
    int32_t m_nLastID = 0;
    bool m_bLastDesignMode = false;
    std::string m_strLastCaption;
    std::vector<CRect> m_aInvalidated;
    std::vector<std::pair<CVYXCtrlBase*, LabelFocusKind>> m_aFocused;
};

// A live host window that hands out the fake windows; with m_pWindows null it makes no windows.
class CFakeTextCtrlHost : public IScreenHost {
public:
    // Keeps only the address, so the factory must outlive the host. A test can set m_pWindows to
    // null afterwards to get the base class's factory.
    explicit CFakeTextCtrlHost(ICtrlWindowFactory& windows) : m_pWindows(&windows) {}

    bool IsWindow() const override { return m_bAlive; }
    CRect GetClientRect() const override { return {0, 0, 640, 480}; }
    void PostSelectionMessage(int32_t) override {}
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}
    ICtrlWindowFactory& CtrlWindows() override
    {
        return m_pWindows ? *m_pWindows : IScreenHost::CtrlWindows();
    }

    ICtrlWindowFactory* m_pWindows;
    bool m_bAlive = true;
};
