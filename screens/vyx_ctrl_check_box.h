#pragma once
// The check-box control (type 10): a label, its check state and the session variable tied to it
// in the client. While its screen is shown it owns an ICheckBoxWindow; the check state lives in
// the control and, while the window exists, in the window.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/check_box_window.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlCheckBox : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlCheckBox)
public:
    CVYXCtrlCheckBox();
    ~CVYXCtrlCheckBox() override;

    // Makes controls of this kind for their type code in CControlFactory.
    static bool RegisterKind();

    // Base form, then version 1, Checked and Variable.
    void Serialize(CArchive& ar) override;
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window at the offset rectangle with the label and the check state. The parent
    // makes the window (its window factory); false without a screen or a window.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    // Keeps the window's check state, then destroys it.
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override;
    ICheckBoxWindow* GetCheckBoxWindow() const;
    bool HandleMnemonic(char character) override;
    // Stores the label and gives it to the window, which fits its width to it again.
    void SetText(std::string_view text) override;
    const std::string& GetText() const { return m_strText; }
    // The base's ids, then a variable named after the element number ("check01") when none.
    void AddStringIDs(CVYXScreenBase* screen) override;

    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // The window's state when it exists (kept in the control as well), else the stored one.
    int32_t GetChecked();
    // Changes the stored state, and the window's, only when it differs.
    void SetChecked(int32_t nChecked);

    // The width limit the Check Boxes screen's layout gives: the width of the check box's
    // rectangle. While set, the window keeps its width within it.
    void SetWidthLimit(bool bLimited, int32_t nLimit);
    bool IsWidthLimited() const { return m_bWidthLimited; }
    int32_t GetWidthLimit() const { return m_nWidthLimit; }
    // The parent given to the last Create, not owned.
    IScreenHost* GetParent() const { return m_pParent; }

    // The window was clicked and now shows nChecked: the control keeps it and reports message
    // 110 with "Checked".
    void ReportClick(int32_t nChecked);

    std::string m_strVariable; // session variable tied to the check box in the client

private:
    std::string m_strText;
    int32_t m_nChecked = 0;
    bool m_bWidthLimited = false;
    int32_t m_nWidthLimit = 0;
    std::unique_ptr<ICheckBoxWindow> m_pWindow;
    IScreenHost* m_pParent = nullptr; // not owned
    CHeapOptional<CQMFont> m_Font;
};
