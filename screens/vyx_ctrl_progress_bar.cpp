/*
 * Keeps the range, style and caption of a progress bar and hands them to a window in one spec when
 * Create runs. WindowColors picks the colours, and Create remembers them beside the new window.
 * Draw later uses that record to describe how the frame is to be painted, after hiding the window.
 * Caption changes go to a live window through SetText, while the range and style fields are read
 * again only by the next Create.
 */
#include "screens/vyx_ctrl_progress_bar.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"
#include "platform/sys_color.h"
#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

RV_IMPLEMENT_SERIAL(CVYXCtrlProgressBar)

namespace
{

// The kind's elements, in the order SaveKindXML writes them.
enum class EProgressBarElement { kStyle, kMin, kMax, kXPStyleBars };
// The index in this array is the field number ReadKindField casts to the enum, so a new element
// needs the same place in both.
constexpr std::string_view kProgressBarElements[] = {"Style", "Min", "Max", "XPStyleBars"};

} // namespace

CVYXCtrlProgressBar::~CVYXCtrlProgressBar()
{
    DestroyWindow();
}

bool CVYXCtrlProgressBar::RegisterKind()
{
    return CControlFactory::Register(kCtrlProgressBar,
                                     [] { return std::make_unique<CVYXCtrlProgressBar>(); });
}

// The order is the stored layout: new members may not be slipped in between without a new version.
// The caption is not part of it.
void CVYXCtrlProgressBar::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_nStyle, m_nMin, m_nMax, m_bXPStyleBars);
}

std::span<const std::string_view> CVYXCtrlProgressBar::KindFields() const
{
    return kProgressBarElements;
}

// A number outside the enum matches no case and leaves the fields as they are.
void CVYXCtrlProgressBar::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<EProgressBarElement>(nField)) {
    case EProgressBarElement::kStyle: m_nStyle = XMLChildInt(doc); break;
    case EProgressBarElement::kMin: m_nMin = XMLChildInt(doc); break;
    case EProgressBarElement::kMax: m_nMax = XMLChildInt(doc); break;
    case EProgressBarElement::kXPStyleBars: m_bXPStyleBars = XMLChildBool(doc); break;
    }
}

bool CVYXCtrlProgressBar::SaveKindXML(CXmlDocument& doc) const
{
    CXmlChildRun()
        .Int("Style", m_nStyle)
        .Int("Min", m_nMin)
        .Int("Max", m_nMax)
        .Bool("XPStyleBars", m_bXPStyleBars)
        .WriteTo(doc);
    return true;
}

bool CVYXCtrlProgressBar::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                                 CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen)
        return false;
    // Comes before GetFont below, as it releases the kept font; the new window thus gets one made
    // for this screen.
    DestroyWindow();
    if (!parent)
        return false;

    CProgressWindowSpec desc;
    desc.font = GetFont(screen);
    desc.colors = WindowColors(parent->CtrlWindows());
    desc.rect = GetOffsetRect(offset);
    desc.nID = m_nID;
    desc.bSmooth = m_nStyle == 1;
    desc.text = m_strText;
    desc.bVisualStyleColors = !screen->m_Style.m_bCustomColors;
    desc.nLower = m_nMin;
    desc.nUpper = m_nMax;
    desc.bXPStyleBars = m_bXPStyleBars;
    desc.bEnabled = m_bEnabled;
    std::unique_ptr<IProgressWindow> window =
        parent->CtrlWindows().CreateProgressWindow(*this, desc);
    if (!window || !window->IsWindow())
        return false;
    // The window is installed only once it is known to exist, so m_pWindow stays null after a
    // failure. Its colours and visual-style flag are recorded with it because Draw needs them.
    m_pWindow = std::move(window);
    m_WindowColors = desc.colors;
    m_bWindowVisualStyle = desc.bVisualStyleColors;
    return true;
}

// The style's colours when it has custom colours; else the theme's hints for background and bar
// where the application is themed; else the window's own colours.
CProgressColors CVYXCtrlProgressBar::WindowColors(ICtrlWindowFactory& windows) const
{
    CProgressColors colors;
    // Needs m_pScreen to be set; Create calls this only after its check for a screen.
    const CStyleData& style = m_pScreen->m_Style;
    if (style.m_bCustomColors) {
        colors.nBackground = style.m_aColors[kStyleControlBg];
        colors.nText = style.m_aColors[kStyleControlText];
        colors.nBar = style.m_aColors[kStyleProgress];
        colors.nBorder = style.m_aColors[kStyle3DShadow];
        return colors;
    }
    // The theme supplies background and bar only, so text and border keep their defaults here.
    if (windows.IsAppThemed())
        windows.GetThemeProgressColors(colors.nBackground, colors.nBar);
    return colors;
}

// Moving the window out first leaves m_pWindow null while it is hidden and destroyed, so
// LiveWindow cannot return it meanwhile.
void CVYXCtrlProgressBar::DestroyWindow()
{
    if (std::unique_ptr<IProgressWindow> window = std::move(m_pWindow)) {
        if (window->IsWindow())
            window->Show(false);
    }
    m_Font.reset();
}

IProgressWindow* CVYXCtrlProgressBar::LiveWindow() const
{
    return LiveWindowOf(m_pWindow);
}

void CVYXCtrlProgressBar::SetText(std::string_view text)
{
    m_strText = text;
    IProgressWindow* window = LiveWindow();
    if (!window)
        return;
    window->SetCaption(m_strText);
    window->RedrawNow();
}

const CQMFont& CVYXCtrlProgressBar::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

std::optional<CProgressBarDrawing> CVYXCtrlProgressBar::Draw(IScreenHost* parent, CPoint offset)
{
    if (!m_pScreen || !m_bVisible)
        return std::nullopt;
    const CStyleData& style = m_pScreen->m_Style;
    CProgressBarDrawing drawing;
    drawing.rect = GetOffsetRect(offset);
    drawing.font = GetFont(m_pScreen);
    // The text colour follows the style as it is now, while the frame colours below are those the
    // window was made with.
    drawing.nTextColor = style.m_bCustomColors ? style.m_aColors[kStyleControlText]
                                               : GetSysColor(COLOR_WINDOWTEXT);
    // Without a window the result carries just rectangle, font and text colour, and bHasWindow
    // stays false.
    if (!m_pWindow)
        return drawing;
    if (m_pWindow->IsWindow())
        m_pWindow->Show(false);
    drawing.bHasWindow = true;
    // A null parent cannot be asked about the theme and so gives an unthemed frame.
    drawing.bTryThemedFrame =
        m_bWindowVisualStyle && parent && parent->CtrlWindows().IsAppThemed();
    drawing.bRoundedFrame = m_bXPStyleBars;
    drawing.nBackgroundColor = m_WindowColors.nBackground;
    drawing.nFrameColor = m_WindowColors.nBorder;
    return drawing;
}
