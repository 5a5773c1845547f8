#pragma once
// A group box (type 12): a framed caption drawn by a window of its own, made by the host's window
// factory. It takes no colours from the style.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/text_ctrl_windows.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlGroupBox : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlGroupBox)
public:
    // Installs the kind with the control factory under its type code; true when installed.
    static bool RegisterKind();

    // The rectangle is (0, 0, 100, 100).
    CVYXCtrlGroupBox();
    ~CVYXCtrlGroupBox() override;

    // The base form only; the XML form is the base's too.

    // Makes the window with the caption and font. False without a screen or when the window
    // cannot be made.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    // Hides and destroys the window and releases the font.
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override { return m_pWnd.get(); }
    // Stores the caption; a window shows it.
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }
    // The style's control font or the default GUI font; made once, kept until DestroyWindow.
    const CQMFont& GetFont(const CVYXScreenBase* screen);

private:
    std::string m_strText;
    std::unique_ptr<IGroupBoxWnd> m_pWnd;
    CHeapOptional<CQMFont> m_font;
};
