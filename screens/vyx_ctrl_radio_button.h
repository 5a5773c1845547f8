#pragma once
// The radio-button control (type 5): an owner-drawn radio button whose label comes from the
// control's message id. The buttons of a group each carry the group's ID range; checking one
// unchecks the others of the range. The check state lives in the control and, while it exists,
// in the window.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/radio_button_window.h"
#include "screens/vyx_ctrl_base.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlRadioButton : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlRadioButton)
public:
    // The name of the session variable a Radio Buttons screen ties to its buttons.
    using ScreenVariableReader = std::function<std::string(const CVYXScreenBase&)>;

    CVYXCtrlRadioButton() : CVYXCtrlBase(kCtrlRadioButton) {}
    ~CVYXCtrlRadioButton() override;

    // Makes radio buttons for their type code in CControlFactory.
    static bool RegisterKind();
    // Installed by the Radio Buttons screen kind (runtime class "CVYXScreenRadioButtons"), whose
    // variable receives the ID of the button checked; empty removes it.
    static void SetScreenVariableReader(ScreenVariableReader reader);

    // Binary form: the base, then version 1, Group, StartID, EndID.
    void Serialize(CArchive& ar) override;
    // "Group", "StartID", "EndID".
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window through the parent (its window factory); false without a screen or when the
    // window cannot be made. In design mode the window shows unchecked whatever the state.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin, CPoint offset) override;
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override { return m_pWindow.get(); }
    // Alt+character (given in upper case): clicks the window when its label has "&" before the
    // character's first occurrence. Only a live, Visible and Enabled button answers.
    bool HandleMnemonic(char character) override;
    // Stores the label; a window takes it and fits itself to it.
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }
    // The control font, made on first use.
    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // The window's state, brought back into the control, or the stored state without a window.
    int32_t GetChecked();
    // Stores the state and checks the window within its group, or unchecks it; a checked button
    // of a Radio Buttons screen sets that screen's variable to its ID.
    void SetChecked(int32_t nState);
    // The size that fits the glyph and the label, measured in the parent window; (0, 0) without
    // parent or screen or when nothing can be measured.
    CSize GetIdealSize(IScreenHost* parent, const CVYXScreenBase* screen);

    void SetEnabledDirect(bool bEnabled);
    void SetVisibleDirect(bool bVisible);

    // Set by the Radio Buttons screen's layout: the window keeps its label within the limit.
    bool IsWidthLimited() const { return m_bWidthLimited; }
    int32_t GetWidthLimit() const { return m_nWidthLimit; }
    void SetWidthLimit(bool bLimited, int32_t nLimit);

    bool m_bGroup = false;  // first button of a group
    int32_t m_nStartID = 0; // control ID of the first radio button of the group
    int32_t m_nEndID = 0;   // control ID of the last radio button of the group

private:
    IRadioButtonWindow* LiveWindow() const;
    CRadioButtonColors StyleColors() const;
    void SetScreenVariable() const;

    std::string m_strText;
    int32_t m_nChecked = 0;
    bool m_bWidthLimited = false;
    int32_t m_nWidthLimit = 0; // pixels
    std::unique_ptr<IRadioButtonWindow> m_pWindow;
    CHeapOptional<CQMFont> m_Font;
};
