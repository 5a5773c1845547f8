#pragma once
// The progress-bar control (type 7): a bar of blocks or a smooth bar, with a caption from the
// control's message id. Its position lives only in its window.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/progress_window.h"
#include "screens/vyx_ctrl_base.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ICtrlWindowFactory;

// What the screen paints for a progress bar when it paints itself into a device context: the
// frame (through the visual style when bTryThemedFrame and that succeeds, else rounded or plain
// in the colours given), then the window's own bar and caption into the same rectangle.
struct CProgressBarDrawing {
    CRect rect;              // where the bar lies in the device context
    CQMFont font;            // selected while painting
    uint32_t nTextColor = 0; // with a transparent background
    bool bHasWindow = false; // frame and bar are painted only for a control with a window
    bool bTryThemedFrame = false; // "PROGRESS" part 1, state 0 first
    // Without the theme: a frame filled with the background colour. Rounded (corners 5 by 5): a
    // one-pixel line of the frame colour on the rectangle less one pixel at left and top, then a
    // black one on the whole rectangle, unfilled. Plain: a black one-pixel rectangle, filled.
    bool bRoundedFrame = false;
    uint32_t nBackgroundColor = 0;
    uint32_t nFrameColor = 0;
};

class CVYXCtrlProgressBar : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlProgressBar)
public:
    CVYXCtrlProgressBar() : CVYXCtrlBase(kCtrlProgressBar) {}
    ~CVYXCtrlProgressBar() override;

    // Makes progress bars for their type code in CControlFactory.
    static bool RegisterKind();

    // Binary form: the base, then version 1, Style, Min, Max, XPStyleBars.
    void Serialize(CArchive& ar) override;
    // "Style", "Min", "Max", "XPStyleBars".
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window through the parent (its window factory); false without a screen or when
    // the window cannot be made.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin, CPoint offset) override;
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override { return m_pWindow.get(); }
    // Stores the caption; a window shows it at once.
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }
    // The control font, made on first use.
    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // The screen paints itself into a device context: the window is hidden and what is to be
    // painted is returned; nothing without a screen or while not Visible. parent is the window
    // hosting the screen, asked whether the application is themed.
    std::optional<CProgressBarDrawing> Draw(IScreenHost* parent, CPoint offset);

    int32_t m_nStyle = 0; // 1 smooth bar; any other value the default bar of blocks
    int32_t m_nMin = 0;
    int32_t m_nMax = 100;
    bool m_bXPStyleBars = false;

private:
    IProgressWindow* LiveWindow() const;
    CProgressColors WindowColors(ICtrlWindowFactory& windows) const;

    std::string m_strText;
    std::unique_ptr<IProgressWindow> m_pWindow;
    CProgressColors m_WindowColors;   // the colours the window was given
    bool m_bWindowVisualStyle = true; // the window draws with visual-style colours
    CHeapOptional<CQMFont> m_Font;
};
