/*
 * Runs one radio button of a screen, from its stored settings to the window that shows it.
 * Serialize or ReadKindField fills the settings, and Create copies them, with the screen's style,
 * into a spec from which the parent's factory makes the window. SetText, SetChecked and
 * SetEnabledDirect store their value first and then pass it to a live window, so a value set
 * without a window is picked up by the next Create. SetChecked also writes the button's ID to a
 * session variable on a Radio Buttons screen, whose name comes from one process-wide reader kept
 * under a mutex.
 */
#include "screens/vyx_ctrl_radio_button.h"

#include "screens/ctrl_window_factory.h"
#include "screens/mnemonic_match.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <cstring>
#include <mutex>

RV_IMPLEMENT_SERIAL(CVYXCtrlRadioButton)

namespace {

// The kind's elements, in the order SaveKindXML writes them.
enum class ERadioButtonElement { kGroup, kStartID, kEndID };
// The position of a name here is the nField that ReadKindField casts to ERadioButtonElement, so
// both lists must keep the same order: "StartID" at position 1 is kStartID.
constexpr std::string_view kRadioButtonElements[] = {"Group", "StartID", "EndID"};

struct VariableReader {
    std::mutex lock;
    CVYXCtrlRadioButton::ScreenVariableReader reader;
};

// The function-local static is built on first use, so a reader can be installed during static
// initialisation of another source file without depending on the order of initialisation.
VariableReader& TheVariableReader()
{
    static VariableReader reader;
    return reader;
}

// The symbol font whose glyphs draw the radio button's ring and dot.
CQMFont GlyphFont()
{
    CQMFont font;
    font.m_strFaceName = "Marlett";
    font.m_nHeight = -13;
    font.m_nWeight = 400;
    font.m_nCharSet = 1;
    return font;
}

} // namespace

CVYXCtrlRadioButton::~CVYXCtrlRadioButton()
{
    // During destruction this call resolves to this class's own DestroyWindow, not to an override
    // further down.
    DestroyWindow();
}

bool CVYXCtrlRadioButton::RegisterKind()
{
    return CControlFactory::Register(kCtrlRadioButton,
                                     [] { return std::make_unique<CVYXCtrlRadioButton>(); });
}

void CVYXCtrlRadioButton::SetScreenVariableReader(ScreenVariableReader reader)
{
    VariableReader& installed = TheVariableReader();
    std::lock_guard guard(installed.lock);
    installed.reader = std::move(reader);
}

void CVYXCtrlRadioButton::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    // The order of the arguments is the binary layout, so reordering them would make existing
    // archives load into the wrong fields.
    ar.Exchange(m_bGroup, m_nStartID, m_nEndID);
}

std::span<const std::string_view> CVYXCtrlRadioButton::KindFields() const
{
    return kRadioButtonElements;
}

void CVYXCtrlRadioButton::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<ERadioButtonElement>(nField)) {
    case ERadioButtonElement::kGroup: m_bGroup = XMLChildBool(doc); break;
    case ERadioButtonElement::kStartID: m_nStartID = XMLChildInt(doc); break;
    case ERadioButtonElement::kEndID: m_nEndID = XMLChildInt(doc); break;
    }
}

bool CVYXCtrlRadioButton::SaveKindXML(CXmlDocument& doc) const
{
    // The names are spelled out again here and must match kRadioButtonElements, or a saved value
    // would not be found on reading.
    CXmlChildRun()
        .Bool("Group", m_bGroup)
        .Int("StartID", m_nStartID)
        .Int("EndID", m_nEndID)
        .WriteTo(doc);
    return true;
}

bool CVYXCtrlRadioButton::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                                 CPoint offset)
{
    CVYXCtrlBase::Create(parent, screen, origin, offset);
    if (!screen)
        return false;
    // The old window goes before the parent is checked, so a call with a screen but no parent
    // leaves the control without a window. It also drops the kept font, so GetFont below makes it
    // anew for this screen.
    DestroyWindow();
    if (!parent)
        return false;

    CRadioButtonWindowSpec desc;
    desc.font = GetFont(screen);
    desc.bCustomColors = screen->m_Style.m_bCustomColors;
    // StyleColors reads m_pScreen rather than the screen argument, so it relies on the control
    // already being attached to its screen.
    if (desc.bCustomColors)
        desc.colors = StyleColors();
    desc.label = m_strText;
    desc.bGroup = m_bGroup;
    desc.rect = GetOffsetRect(offset);
    desc.nID = m_nID;
    desc.controlArea = screen->GetControlArea();
    desc.bEnabled = m_bEnabled;
    desc.nCheck = m_bDesignMode ? 0 : m_nChecked;
    std::unique_ptr<IRadioButtonWindow> window =
        parent->CtrlWindows().CreateRadioButtonWindow(*this, desc);
    // A window that fails here is freed with the local pointer, and m_pWindow stays null because
    // DestroyWindow has already run.
    if (!window || !window->IsWindow())
        return false;
    m_pWindow = std::move(window);
    return true;
}

CRadioButtonColors CVYXCtrlRadioButton::StyleColors() const
{
    const auto& colors = m_pScreen->m_Style.m_aColors;
    CRadioButtonColors result;
    result.nFill = colors[kStyleControlBg];
    result.nMark = colors[kStyleControlText];
    result.nLabel = colors[kStyleBodyText];
    result.nDarkShadow = colors[kStyle3DDarkShadow];
    result.nHighlight = colors[kStyle3DHighlight];
    result.nLight = colors[kStyle3DLight];
    result.nShadow = colors[kStyle3DShadow];
    result.nDisabledText = colors[kStyleDisabledText];
    return result;
}

void CVYXCtrlRadioButton::DestroyWindow()
{
    // The pointer is moved out first, so m_pWindow is already null while Show(false) runs and code
    // reached from there finds no window in the control. The window is freed at the end of this if
    // statement, before the font is reset.
    if (std::unique_ptr<IRadioButtonWindow> window = std::move(m_pWindow)) {
        if (window->IsWindow())
            window->Show(false);
    }
    m_Font.reset();
}

IRadioButtonWindow* CVYXCtrlRadioButton::LiveWindow() const
{
    return LiveWindowOf(m_pWindow);
}

// An occurrence at the very start ends the search, even when a later "&" + character would
// match; "&&" is a literal ampersand, not a marker.
bool CVYXCtrlRadioButton::HandleMnemonic(char character)
{
    IRadioButtonWindow* window = LiveWindow();
    if (!window || !m_bVisible || !m_bEnabled)
        return false;
    // The match uses the label the window holds now, not m_strText.
    if (!MatchesMnemonic(window->GetText(), character))
        return false;
    window->PostClick();
    return true;
}

void CVYXCtrlRadioButton::SetText(std::string_view text)
{
    m_strText = text;
    if (IRadioButtonWindow* window = LiveWindow())
        window->SetLabel(m_strText);
}

const CQMFont& CVYXCtrlRadioButton::GetFont(const CVYXScreenBase* screen)
{
    return KeptCtrlKindFont(m_Font, screen);
}

int32_t CVYXCtrlRadioButton::GetChecked()
{
    // Reading a live window overwrites m_nChecked, which is why this getter is not const.
    if (IRadioButtonWindow* window = LiveWindow())
        m_nChecked = window->GetCheck();
    return m_nChecked;
}

void CVYXCtrlRadioButton::SetChecked(int32_t nState)
{
    m_nChecked = nState;
    if (IRadioButtonWindow* window = LiveWindow()) {
        // Zero unchecks only this button. A nonzero state goes through CheckInGroup so that the
        // rest of the range is unchecked, and that step is skipped when the window is already
        // checked.
        if (nState == 0)
            window->SetCheck(0);
        else if (window->GetCheck() == 0)
            window->CheckInGroup();
    }
    // This runs without a window too, and also when the button was already checked. Unchecking
    // leaves the variable as it is, so it keeps the ID written last.
    if (nState != 0)
        SetScreenVariable();
}

// Only the Radio Buttons screen ties a variable to its buttons; it is recognised by its runtime
// class name so that this kind does not depend on that screen kind.
void CVYXCtrlRadioButton::SetScreenVariable() const
{
    if (!m_pScreen)
        return;
    const char* className = m_pScreen->GetRuntimeClass()->m_lpszClassName;
    if (std::strcmp(className, "CVYXScreenRadioButtons") != 0)
        return;
    // The reader is copied under the lock and called after its release. The mutex is not
    // recursive, so a reader that called SetScreenVariableReader while the lock was held would
    // deadlock.
    ScreenVariableReader reader;
    {
        VariableReader& installed = TheVariableReader();
        std::lock_guard guard(installed.lock);
        reader = installed.reader;
    }
    // Without an installed reader the variable's name is unknown and nothing is written. With one,
    // a button with ID 1003 stores the text "1003".
    if (reader)
        m_pScreen->SetSessionVar(reader(*m_pScreen), std::to_string(m_nID));
}

CSize CVYXCtrlRadioButton::GetIdealSize(IScreenHost* parent, const CVYXScreenBase* screen)
{
    if (!parent || !parent->IsWindow() || !screen)
        return {};
    ICtrlWindowFactory& host = parent->CtrlWindows();
    CQMFont glyphFont = GlyphFont();
    CSize space, glyph, label;
    if (!host.MeasureText(glyphFont, " ", space))
        return {};
    // The mark is drawn from several glyphs, so the widest and the tallest of these four set the
    // room it needs. One failed measurement gives up the whole size rather than returning a
    // partial one.
    for (const char* piece : {"k", "l", "m", "n"}) {
        CSize extent;
        if (!host.MeasureText(glyphFont, piece, extent))
            return {};
        glyph.cx = std::max(glyph.cx, extent.cx);
        glyph.cy = std::max(glyph.cy, extent.cy);
    }
    if (!host.MeasureText(GetFont(screen), m_strText, label))
        return {};
    int32_t nWidth = glyph.cx + 4 * space.cx + label.cx;
    // The last term halves and doubles in whole numbers, so it is always even. With a space 4
    // wide, a 13 by 13 glyph and a 60 by 15 label, the width is 13 + 16 + 60 = 89. The height is
    // the largest of 13, 15 and 2 * (17 / 2) = 16, and a border of 1 makes it 18.
    int32_t nHeight = std::max({glyph.cy, label.cy, 2 * ((space.cx + glyph.cy) / 2)});
    return {nWidth, nHeight + 2 * host.GetBorderWidth()};
}

void CVYXCtrlRadioButton::SetEnabledDirect(bool bEnabled)
{
    m_bEnabled = bEnabled;
    if (IRadioButtonWindow* window = LiveWindow())
        window->Enable(bEnabled);
}

void CVYXCtrlRadioButton::SetVisibleDirect(bool bVisible)
{
    if (IRadioButtonWindow* window = LiveWindow())
        window->Show(bVisible);
    m_bVisible = bVisible;
}

// Only stores the limit: no window is told here, and GetIdealSize does not take it into account.
void CVYXCtrlRadioButton::SetWidthLimit(bool bLimited, int32_t nLimit)
{
    m_bWidthLimited = bLimited;
    m_nWidthLimit = nLimit;
}
