#pragma once
// The edit-field control (type 6): a text in a single-line or multi-line edit, plain, as a
// password or with an input mask, and the session variable tied to it in the client. The mask
// and the placeholder (whose first character prompts for the free places) live in the screen's
// message tables beside the text. While its screen is shown it owns an IMaskedEditWindow.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/masked_edit_window.h"
#include "screens/vyx_ctrl_base.h"

#include <memory>
#include <string>
#include <string_view>

enum EditFieldTextAlign : int32_t { kEditAlignLeft = 0, kEditAlignCenter = 1, kEditAlignRight = 2 };
enum EditFieldStyle : int32_t { kEditSingleLine = 0, kEditMultiLine = 1 };
enum EditFieldMode : int32_t { kEditNormal = 0, kEditPassword = 1, kEditMasked = 2 };

class CVYXCtrlEditField : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlEditField)
public:
    CVYXCtrlEditField();
    ~CVYXCtrlEditField() override;

    // Makes controls of this kind for their type code in CControlFactory.
    static bool RegisterKind();

    // Base form, then version 1, TextAlign, VertScroll, HorizScroll, RTLReadingOrder, Style,
    // Mode, MaskReturnMode, ReadOnly, StartNewRow, SizeColumns, Variable.
    void Serialize(CArchive& ar) override;
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // Makes the window at the offset rectangle with the styles of the fields, the text (or, in
    // masked mode, the mask, the prompt and the text as input data). A disabled field is made
    // disabled and read-only. The parent makes the window (its window factory); false
    // without a screen, a parent or a window.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    void DestroyWindow() override;
    ICtrlWindow* GetWindow() const override;
    IMaskedEditWindow* GetEditWindow() const;
    // The base's, then the window is read-only exactly while the field is disabled.
    void SetEnabled(bool bEnabled) override;

    void SetText(std::string_view text) override;
    // The window's text when it exists, else the stored one.
    std::string GetText() const;
    // Focuses the window and selects the range, scrolling the caret into view unless bNoScroll.
    void SetSel(int32_t nStart, int32_t nEnd, bool bNoScroll);
    // The base's text, then the mask and the placeholder, session variables expanded.
    void UpdateLanguageText(const CVYXScreenBase& screen) override;
    // The base's ids, the mask id (empty text) and the placeholder id (one space).
    void AddStringIDs(CVYXScreenBase* screen) override;
    void RemoveStringIDs(CVYXScreenBase* screen) override;
    std::string GetMaskMessageID() const;        // "IDS_CTRL_EDIT_MASK_%.2d"
    std::string GetPlaceholderMessageID() const; // "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d"

    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // The window styles the fields ask for.
    uint32_t GetWindowStyle() const;
    uint32_t GetWindowExStyle() const;
    // The placeholder's first character, a space when it is empty.
    char GetPromptChar() const;
    const std::string& GetMask() const { return m_strMask; }
    const std::string& GetPlaceholder() const { return m_strPlaceholder; }

    // The window's text changed: message 115 with "Text".
    void ReportTextChange(std::string_view text);

    int32_t m_nTextAlign = kEditAlignLeft;
    bool m_bVertScroll = true;   // multi-line only
    bool m_bHorizScroll = false; // multi-line only
    bool m_bRTLReadingOrder = false;
    int32_t m_nStyle = kEditSingleLine;
    int32_t m_nMode = kEditNormal;
    int32_t m_nMaskReturnMode = 0; // carried to the client
    bool m_bReadOnly = false;      // carried to the client
    bool m_bStartNewRow = true;    // carried to the client
    int32_t m_nSizeColumns = 4;    // carried to the client
    std::string m_strVariable;     // session variable tied to the field in the client

private:
    std::string m_strMask;
    std::string m_strPlaceholder;
    std::string m_strText;
    CHeapOptional<CQMFont> m_Font;
    std::unique_ptr<IMaskedEditWindow> m_pWindow;
};
