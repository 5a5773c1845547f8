#pragma once
// The base of every client screen: one page of the update client's wizard with its controls,
// event scripts, texts in every language of the project (one message table per language), style
// and the geometry its last layout computed.
//
// Screen kinds (type codes 100 to 170 in steps of 5) derive from it and extend the virtual
// operations: Reset (call the base first, then set the Type code and defaults and create the fixed
// controls), Serialize (base first, then the kind's block with its own version DWORD 1),
// LoadKindXML / SaveKindXML (the kind's elements inside "Screen"), AddDefaultEvents,
// AddDefaultTexts, PruneStringIDs / AddStringIDs, Layout, OnCtrlMessage and DestroyWindows.
//
// The screen reaches its project only through the document it was handed (GetDocument), never the
// open one: a screen made for a document apart reads that document's languages and themes. It
// never owns its parent window or focus window; windows are the user interface's (IScreenHost,
// ICtrlWindow).
#include "foundation/serial_object.h"
#include "screens/control_constant.h"
#include "screens/language_selector.h"
#include "screens/screen_made_for.h"
#include "screens/screen_geometry.h"
#include "screens/style_data.h"
#include "screens/vyx_language_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCtrlEventMessage;
class IScreenDocument;
class CQMEvent;
class CSessionVarList;
class CVYXCtrlBase;
class CVYXLanguageMap;
class CScreenStringIdPlan;
class CXmlDocument;
class ICtrlWindow;
class IScreenHost;

// Screen type codes.
enum VYXScreenType : int32_t {
    kScreenStaticText = 100,
    kScreenScrollingText = 105,
    kScreenInstallFolder = 110,
    kScreenSelectShortcutFolder = 115,
    kScreenEditFields = 120,
    kScreenLicenseAgreement = 125,
    kScreenProgressBars = 130,
    kScreenRadioButtons = 135,
    kScreenComboBoxes = 140,
    kScreenSelectPackages = 145, // no kind
    kScreenCheckBoxes = 150,
    kScreenScrollingTextProgress = 155,
    kScreenListBox = 160,
    kScreenButtons = 165,
    kScreenCustom = 170,
};

// Banner styles; other values are kept as read and laid out like kBannerNone.
enum VYXBannerStyle : int32_t {
    kBannerNone = 0,
    kBannerSide = 1,
    kBannerTop = 2,
};

using CControlList = std::vector<std::unique_ptr<CVYXCtrlBase>>;
using CEventList = std::vector<std::unique_ptr<CQMEvent>>;
using CLanguageMapVector = std::vector<std::unique_ptr<CVYXLanguageMap>>;

class CVYXScreenBase : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXScreenBase)
public:
    // Empty lists, the style's defaults, then Reset.
    explicit CVYXScreenBase(EScreenMadeFor madeFor = EScreenMadeFor::New);
    // For the constructors of derived kinds: their own Reset runs this class's, so the screen is
    // reset once, by its most derived kind, instead of once per level.
    struct ResetByDerived {
        EScreenMadeFor madeFor = EScreenMadeFor::New;
    };
    explicit CVYXScreenBase(ResetByDerived tag);
    CVYXScreenBase(const CVYXScreenBase&) = delete;
    CVYXScreenBase& operator=(const CVYXScreenBase&) = delete;
    ~CVYXScreenBase() override;

    // Binary form: version 1, Type, Name, BannerStyle, TemplateName, OverrideProjTheme, the
    // property sheet value and last property page (zeros where the archive leaves out the
    // editor's state, as a build's copy does), the controls, events and message tables as tagged
    // object lists, the style. Reading empties the three lists first and runs AddDefaultEvents
    // before the style.
    void Serialize(CArchive& ar) override;
    // Deletes controls, events and tables, clears the fields (not the style) and adds the
    // default events.
    virtual void Reset();
    virtual void DeleteContents();
    // Remembers the parent and computes the banner, footer, body and control area for the screen
    // rectangle (the given one in design mode, else the parent's client rectangle), and gives
    // every control the design-mode flag. Nothing without a live parent. nFurther is for kinds.
    virtual void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                        int32_t nFurther);
    // Hands a control's message to the "On Ctrl Message" event script, unless a kind handled it.
    virtual void OnCtrlMessage(CCtrlEventMessage* message);
    // Every control destroys its window; the screen forgets its focus window and its host.
    virtual void DestroyWindows();
    virtual void AddDefaultEvents() {}
    // "IDS_WINDOW_TITLE", "IDS_HEADER_TEXT" and "IDS_SUBHEADER_TEXT" with their default texts.
    virtual void AddDefaultTexts(CMessageList& messages);
    // Reads the "Screen" at the child position, else the first "Screen" child. False, leaving
    // the screen as it was, without one; false after coming out again without "Type" or "Name".
    virtual bool LoadXML(CXmlDocument& doc, bool bWithLanguages);
    // Adds "Screen" as a child of the current element; it is left as the child position.
    virtual bool SaveXML(CXmlDocument& doc, bool bWithLanguages);
    virtual bool LoadKindXML(CXmlDocument&) { return true; }
    virtual bool SaveKindXML(CXmlDocument&) const { return true; }
    // Kinds take out of every table the ids of elements not in use, and put back the ids of
    // their elements with default texts.
    virtual void PruneStringIDs() {}
    virtual void AddStringIDs() {}
    // Name, every event's script and every message's text expanded with the list.
    virtual void ExpandAllTexts(const CSessionVarList& variables);
    // The design-time event hook: receives the event title, script and argument preamble built
    // by OnCtrlMessage. Scripts do not run at design time, so the base does nothing.
    virtual void RunEventScript(const std::string& title, const std::string& script,
                                const std::string& preamble);
    // A control of a screen with layout records was moved or sized; screens without layout
    // records have nothing to update.
    virtual void UpdateLayoutRecord(CVYXCtrlBase&) {}

    // Controls and events.
    CControlList& GetControls() { return m_aControls; }
    // The first control of that ID, or null.
    CVYXCtrlBase* FindControlByID(int32_t nID) const;
    // The first event of that name without regard to case, or null.
    CQMEvent* FindEvent(std::string_view name) const;
    // Appends the event unless one of that name exists (whose script then stays).
    void AddEvent(std::string_view name, std::string_view args, std::string_view script);
    // Deletes every event whose name is none of the names (without regard to case); nothing for
    // an empty list.
    void KeepEvents(const std::vector<std::string>& names);

    // The document the screen belongs to (not owned), or null for a screen of no project: that one
    // expands no variables, keeps every message table and writes its designer state. Whoever
    // makes a screen for a document, or moves it into one, hands it the document; a copy keeps
    // its source's.
    IScreenDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(IScreenDocument* document) { m_pDocument = document; }

    // This object's number, unique in the process and never reused (a copy or a screen made at a
    // freed address gets a new one). Never stored: the windows that keep pictures of screens key
    // them by it.
    uint64_t GetInstanceId() const { return m_nInstanceId; }

    std::string GetScreenTypeName() const { return GetScreenTypeNameFor(m_nType); }
    std::string GetHelpTopic() const { return GetHelpTopicFor(m_nType); }
    static std::string GetScreenTypeNameFor(int32_t nType);
    static std::string GetHelpTopicFor(int32_t nType);
    // The initial per-user setting of the shortcut-folder screen.
    bool DefaultPerUser() const { return false; }

    // Geometry and windows of the last layout.
    IScreenHost* GetParentWindow() const { return m_pParentWindow; }
    CRect GetScreenRect() const { return m_rcScreen; }
    CRect GetBannerRect() const { return m_rcBanner; }
    CRect GetFooterRect() const { return m_rcFooter; }
    CRect GetBodyRect() const { return m_rcBody; }
    CRect GetControlArea() const { return m_rcControlArea; }
    ICtrlWindow* GetFocusWindow() const { return m_pFocusWindow; }
    void SetFocusWindow(ICtrlWindow* window) { m_pFocusWindow = window; }
    // Keyboard navigation asked for by the control windows; the host window does the work.
    void TabToNextControl(bool bBackwards, ICtrlWindow* from);
    void MoveRadioSelection(int nVirtualKey, ICtrlWindow* from);

    // Message tables. Message ids compare exactly, with case.
    CLanguageFileList& GetLanguageFiles() { return m_aLanguageFiles; }
    CLanguageSelector& GetLanguageSelector() { return m_LanguageSelector; }
    const CLanguageSelector& GetLanguageSelector() const { return m_LanguageSelector; }
    // Sets the text of the first message of the id, or appends (id, text).
    static void SetMessageText(CMessageList& messages, std::string_view id, std::string_view text);
    // Appends (id, text) to every table without that id.
    void AddStringID(std::string_view id, std::string_view defaultText);
    // Deletes the first message of the id from every table.
    void RemoveStringID(std::string_view id);
    // Gives the screen one table per project language and drops the others; nothing for null.
    void SynchronizeLanguages(const CLanguageMapVector* languages);
    // The template's message file of the language, or empty.
    std::string FindTemplateMessageFile(const CVYXLanguageMap* language) const;

    // Session variables of the screen's document; without one the text stays as it is and no
    // variable is set.
    std::string ExpandVariables(std::string_view text) const;
    void SetSessionVar(std::string_view name, std::string_view value);

    // Control ID constants.
    void BuildControlConstants();
    void AddControlConstant(const CVYXCtrlBase& control, CXmlDocument& constants);
    void RemoveControlConstant(const CVYXCtrlBase& control, CXmlDocument& constants);
    // The list, or null before the first BuildControlConstants.
    const std::vector<CControlConstant>* GetControlConstants() const
    {
        return m_pControlConstants.get();
    }
    static std::string GetControlTypeName(int32_t nType);
    // The Name of the first "Constant" whose Value is the number, or "NOT_FOUND".
    static std::string FindConstantName(int32_t nValue, CXmlDocument& constants);

    int32_t m_nType = -1;
    std::string m_strTemplateName; // title of the screen file it was made from
    std::string m_strName;         // unique within its screen list
    int32_t m_nBannerStyle = kBannerTop;
    CControlList m_aControls;
    CEventList m_aEvents;
    CLanguageFileList m_aLanguageFiles;
    bool m_bOverrideProjTheme = false;
    CStyleData m_Style;
    // Designer state kept for the screen property sheet.
    int32_t m_nLastPropertyPage = 0;
    int32_t m_nPropertySheetValue = 0;

protected:
    // False in a screen made for loading until LoadXML has run: Reset then adds no default
    // events or fixed controls.
    bool WithDefaultParts() const { return m_bDefaultParts; }

    CLanguageSelector m_LanguageSelector;
    ICtrlWindow* m_pFocusWindow = nullptr; // not owned
    IScreenHost* m_pParentWindow = nullptr; // not owned
    std::unique_ptr<std::vector<CControlConstant>> m_pControlConstants;
    CRect m_rcBanner;
    CRect m_rcFooter;
    CRect m_rcBody;
    CRect m_rcControlArea;
    CRect m_rcScreen;

private:
    bool m_bDefaultParts = true;
    const uint64_t m_nInstanceId;
    IScreenDocument* m_pDocument = nullptr; // not owned

    void AddStringIDsIndexed();

    void DeleteLanguageFiles();
    bool ReadEvents(CXmlDocument& doc);
    bool ReadControls(CXmlDocument& doc);
    void AddMissingDefaultParts(int32_t nKind, bool bHasEvents, bool bHasControls);
    void ReadLanguages(CXmlDocument& doc);
    void WriteLists(CXmlDocument& doc, bool bWithLanguages, const CScreenStringIdPlan* plan);
    bool PlanStringIds(CScreenStringIdPlan& plan);
    void MoveLegacyFilePaths();
    void AddProjectLanguage(const CVYXLanguageMap& language);
    void RemoveTablesIf(const std::function<bool(const CVYXLanguageFile&)>& unwanted);
    std::string ConstantNameFor(const CVYXCtrlBase& control, CXmlDocument& constants,
                                bool bAlwaysLookUp) const;
    void AddCategoryConstants(CXmlDocument& constants);
};
