#pragma once
// A static text (type 2): a label without a window of its own. Its screen paints it: the user
// interface asks GetDrawing for what to draw whenever the screen paints. "&" in the label marks
// the mnemonic that hands the focus to the control after the label.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/vyx_ctrl_base.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the screen draws for a label: the text, word-wrapped with tabs expanded, in the rectangle
// (parent-window coordinates), in the font and colour, on a transparent background.
struct CStaticTextDrawing {
    std::string strText;
    CRect rect;
    CQMFont font;
    uint32_t crText = 0; // COLORREF
    // "&" is drawn as it is; otherwise "&" marks the mnemonic and "&&" is drawn as one "&".
    bool bNoPrefix = false;
};

class CVYXCtrlStaticText : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlStaticText)
public:
    // Installs the kind with the control factory under its type code; true when installed.
    static bool RegisterKind();

    CVYXCtrlStaticText();

    // Base form, then version 1 and IsHeading.
    void Serialize(CArchive& ar) override;
    // "IsHeading".
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Stores the screen and origin and makes the font; no window is made. False without a screen.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    // Releases the font and forgets the host.
    void DestroyWindow() override;
    // The base operations, then the label's area is repainted.
    void SetVisible(bool bVisible) override;
    void SetEnabled(bool bEnabled) override;
    // Stored; the screen shows it at its next painting.
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }
    // c in upper case: when the label's mnemonic is c, the first visible control after the label
    // in the screen's list takes the focus. True when that control is one that can take it.
    bool HandleMnemonic(char c) override;

    // The heading font for a heading, the static-text font otherwise, when the style has custom
    // fonts; else the default GUI font, bold and 14 points for a heading. Made once and kept until
    // DestroyWindow.
    const CQMFont& GetFont(const CVYXScreenBase* screen);
    // False when there is nothing to draw: no screen, or not visible.
    bool GetDrawing(CPoint offset, CStaticTextDrawing& drawing);

    // The screen kinds clear the mnemonic for their instruction texts.
    bool HasMnemonic() const { return m_bMnemonic; }
    void SetMnemonic(bool bMnemonic) { m_bMnemonic = bMnemonic; }

    bool m_bIsHeading = false;

private:
    void InvalidateLabel();
    bool FocusNextControl();

    std::string m_strText;
    bool m_bMnemonic = true;
    IScreenHost* m_pParent = nullptr; // not owned
    CHeapOptional<CQMFont> m_font;
};
