#pragma once
// The base of the control kinds a client screen holds (type codes 1 to 7 and 10 to 12; 8 and 9
// have no kind). It carries what every control has -- type, ID, visibility, enabled state, tab
// order and rectangle -- and the rules that turn an ID into an element number, a message id (the
// key of the control's text in the screen's message tables) and an ID-constant name.
//
// Kinds derive from it, register a creator with CControlFactory and extend:
//  - Serialize: call the base first, then append their own block (its own version DWORD 1 first);
//  - KindFields / ReadKindField / SaveKindXML: their elements inside "Control" (the base enters
//    and leaves it);
//  - the window slots (Create, DestroyWindow, GetWindow, HandleMnemonic, SetText) for the window
//    that shows them while their screen is shown; drawing belongs to the user interface.
#include "foundation/serial_object.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CStyleData;
class CVYXScreenBase;
class CXmlDocument;
class CCtrlEventMessage;
class ICtrlWindow;
class IScreenHost;

// Control type codes.
enum VYXControlType : int32_t {
    kCtrlButton = 1,
    kCtrlStaticText = 2,
    kCtrlScrollingText = 3,
    kCtrlComboBox = 4,
    kCtrlRadioButton = 5,
    kCtrlEditField = 6,
    kCtrlProgressBar = 7,
    kCtrlSelectPackages = 8, // no kind
    kCtrlCategory = 9,       // no kind
    kCtrlCheckBox = 10,
    kCtrlListBox = 11,
    kCtrlGroupBox = 12,
};

// Navigation buttons of the wizard screens and the fixed texts of the built-in screen kinds.
enum VYXFixedControlID : int32_t {
    kCtrlIDNext = 100,
    kCtrlIDBack = 101,
    kCtrlIDCancel = 102,
    kCtrlIDHelp = 103,
    kCtrlIDTopInstructions = 203,
    kCtrlIDBottomInstructions = 204,
    kCtrlIDFirstLabel = 211,
};

// The element number of a type without numbering, and its "base ID".
constexpr int32_t kNoElementNumber = -99;

class CVYXCtrlBase : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXCtrlBase)
public:
    CVYXCtrlBase() = default;
    // A control of that type code; the kinds pass their own.
    explicit CVYXCtrlBase(int32_t nType) : m_nType(nType) {}
    CVYXCtrlBase(const CVYXCtrlBase&) = delete;
    CVYXCtrlBase& operator=(const CVYXCtrlBase&) = delete;
    ~CVYXCtrlBase() override = default;

    // Binary form: version 1 (not checked on reading), Type, ID, Visible, Enabled, TabOrder. The
    // rectangle is not part of it.
    void Serialize(CArchive& ar) override;
    // Reads the "Control" at the child position, else the next "Control" child; false without
    // one. Each field, the kind's too, is read from the first element of its name; absent fields
    // keep their values. "Rect" is read from the first one after the first "TabOrder", or from
    // the first one when there is no "TabOrder". The document then comes out of "Control", which
    // is left as the child position.
    virtual bool LoadXML(CXmlDocument& doc);
    // Adds "Control" after the child position: "Type", "ID", "Visible", "Enabled", "TabOrder",
    // "Rect" (only with bWithRect), then the kind's elements; "Control" is left as the child
    // position.
    virtual bool SaveXML(CXmlDocument& doc, bool bWithRect) const;
    // The names of the kind's own elements inside "Control", in the order SaveKindXML writes
    // them; LoadXML reads each from the element at the child position with ReadKindField, given
    // its index in the names.
    virtual std::span<const std::string_view> KindFields() const { return {}; }
    virtual void ReadKindField(CXmlDocument&, int) {}
    virtual bool SaveKindXML(CXmlDocument& doc) const;

    // State; with a window, the window follows.
    virtual void SetVisible(bool bVisible);
    virtual void SetEnabled(bool bEnabled);
    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }

    // Window slots. The base stores the screen and origin and has no window.
    virtual bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin, CPoint offset);
    virtual void DestroyWindow() {}
    virtual ICtrlWindow* GetWindow() const { return nullptr; }
    virtual bool HandleMnemonic(char) { return false; }
    virtual CSize GetDefaultSize() const { return GetDefaultSizeFor(m_nType); }
    virtual CSize GetMinSize() const { return {10, 10}; }

    // Texts: the control's text from the current language of the screen that lays it out,
    // expanded with that screen's variables, its message ids in the screen's tables, and its
    // default text.
    virtual void UpdateLanguageText(const CVYXScreenBase& screen);
    // The base keeps no text.
    virtual void SetText(std::string_view) {}
    virtual void AddStringIDs(CVYXScreenBase* screen);
    virtual void RemoveStringIDs(CVYXScreenBase* screen);
    virtual std::string GetDefaultText() const;
    // The message id and default text; true when the id is not empty.
    virtual bool GetStringIDAndText(std::string& id, std::string& text) const;
    virtual std::string GetMessageID() const;
    // A scrolling text read from an older form carries a file path that the screen's reader
    // moves into its message tables: true, with the path, once; false for every other control.
    virtual bool TakeLegacyFilePath(std::string&) { return false; }

    // Identity and numbering.
    int32_t GetType() const { return m_nType; }
    int32_t GetID() const { return m_nID; }
    void SetID(int32_t nID) { m_nID = nID; }
    int32_t GetTabOrder() const { return m_nTabOrder; }
    void SetTabOrder(int32_t nTabOrder) { m_nTabOrder = nTabOrder; }
    // The element number (ID - base ID + 1), or kNoElementNumber for a type without numbering.
    int32_t GetIndex() const { return IndexFromID(m_nType, m_nID); }
    static int32_t IndexFromID(int32_t nType, int32_t nID);
    static int32_t IDFromIndex(int32_t nType, int32_t nIndex);
    // Sets the ID of that element number; a type without numbering keeps its ID.
    void SetIndex(int32_t nIndex);
    int32_t GetBaseID() const { return GetBaseIDFor(m_nType); }
    static int32_t GetBaseIDFor(int32_t nType);
    static CSize GetDefaultSizeFor(int32_t nType);
    std::string GetTypeName() const { return GetTypeNameFor(m_nType); }
    static std::string GetTypeNameFor(int32_t nType);
    std::string GetMessageIDPattern() const { return GetMessageIDPatternFor(m_nType); }
    static std::string GetMessageIDPatternFor(int32_t nType);
    std::string GetConstantPattern() const { return GetConstantPatternFor(m_nType); }
    static std::string GetConstantPatternFor(int32_t nType);
    // The ID-constant name, such as CTRL_BUTTON_03.
    std::string GetConstantName() const;
    static std::string GetDefaultTextFor(int32_t nType, int32_t nID);
    // True when the control has a screen and that screen is a Custom screen.
    bool IsOnCustomScreen() const;
    // True for the type codes that have a kind (1 to 7 and 10 to 12).
    static bool HasKind(int32_t nType);

    // Geometry, in the screen's own coordinates unless said otherwise.
    CRect GetRect() const { return m_rcRect; }
    // The stored rectangle moved by the origin and then by the offset: the window's place.
    CRect GetOffsetRect(CPoint offset) const;
    void SetRect(const CRect& rect, CPoint offset);
    // rect is in the parent window's coordinates.
    void SetWindowRect(const CRect& rect, CPoint offset);
    // The owning screen's rectangle of its last layout; empty without a screen.
    CRect GetScreenRect() const;
    // Moves the control inside the screen rectangle, shrinking it only when it is larger; true
    // when anything changed. False, changing nothing, when the screen rectangle is empty.
    bool ClampToScreen(CPoint offset);
    bool ClampRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;

    // Design-time state.
    bool IsSelected() const { return m_bSelected; }
    // Selecting (not clearing) tells the screen's host window which control is selected.
    void SetSelected(bool bSelected);
    bool IsDesignMode() const { return m_bDesignMode; }
    void SetDesignMode(bool bDesignMode) { m_bDesignMode = bDesignMode; }
    CVYXScreenBase* GetScreen() const { return m_pScreen; }
    void SetScreen(CVYXScreenBase* screen) { m_pScreen = screen; }
    CPoint GetOrigin() const { return m_ptOrigin; }
    // The owning screen's style, or null without a screen.
    CStyleData* GetStyleData() const;

    // Events and keys from the control's window, handed to the screen.
    void SendCtrlMessage(CCtrlEventMessage* message);
    void OnTabKey(bool bBackwards, ICtrlWindow* from);
    void OnArrowKey(int nVirtualKey, ICtrlWindow* from);

protected:
    // True when the window exists and is still a window.
    bool HasLiveWindow() const;

    int32_t m_nType = 0;
    int32_t m_nID = 0;
    bool m_bVisible = true;
    bool m_bEnabled = true;
    int32_t m_nTabOrder = 0;
    CRect m_rcRect;
    bool m_bSelected = false;
    bool m_bDesignMode = false;
    CPoint m_ptOrigin;
    CVYXScreenBase* m_pScreen = nullptr; // not owned

private:
    void ReadFields(CXmlDocument& doc);
    void ReadField(CXmlDocument& doc, int nField);
    void ReadRect(CXmlDocument& doc, int iRect);
    void StoreRectAndMove(const CRect& rect, CRect windowRect);
    static std::string FormatPattern(const std::string& pattern, int32_t nIndex);
};
