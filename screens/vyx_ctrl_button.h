#pragma once
// The push-button control (type 1): a caption, and whether it is a footer button (the navigation
// buttons Next, Back, Cancel and Help sit in the footer, their rectangles in parent-window
// coordinates). While its screen is shown it owns an IButtonWindow.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/button_window.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlButton : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlButton)
public:
    CVYXCtrlButton();
    ~CVYXCtrlButton() override;

    // Makes controls of this kind for their type code in CControlFactory.
    static bool RegisterKind();

    // Base form, then version 1 and FTButton.
    void Serialize(CArchive& ar) override;
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window at the offset rectangle (a footer button at its stored rectangle); the
    // Next button (ID 100) is the default push button. The parent makes the window (its window
    // factory); false without a screen or a window.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override;
    IButtonWindow* GetButtonWindow() const;
    // Clicks the window when its caption marks the upper-case character; false otherwise.
    bool HandleMnemonic(char character) override;
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }

    // Made once from the screen's style and kept until DestroyWindow; the screens measure the
    // caption with it.
    const CQMFont& GetFont(const CVYXScreenBase* screen);
    // The window's default-button flag; false without a window.
    bool IsDefault() const;

    // The window was clicked: message 110 without properties.
    void ReportClick();

    bool m_bFTButton = false; // footer button: its rectangle is in parent-window coordinates

private:
    std::string m_strText;
    std::unique_ptr<IButtonWindow> m_pWindow;
    CHeapOptional<CQMFont> m_Font;
};
