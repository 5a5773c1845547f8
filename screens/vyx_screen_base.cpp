/*
 * Carries a screen through its life: gives it default parts, reads and writes it as a binary
 * archive or as XML, lays it out in a host window and passes control messages to its event script.
 * Reset and the two load paths fill three lists (controls, events, language tables) that the other
 * operations walk, and virtual calls let a kind extend the steps. The language selector works on
 * the table list, so the tables are deleted through DeleteLanguageFiles. m_bDefaultParts tells
 * whether default events and controls are due from Reset or still owed by LoadXML. Keyboard
 * navigation works only between a Layout and the next DestroyWindows.
 */
#include "screens/vyx_screen_base.h"

#include "screens/ctrl_message_script.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_message.h"
#include "screens/screen_document.h"
#include "screens/language_text_transfer.h"
#include "screens/qm_event.h"
#include "screens/screen_string_id_plan.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/session_var_list.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"

#include <algorithm>
#include <atomic>
#include <utility>

RV_IMPLEMENT_SERIAL(CVYXScreenBase)

namespace {

struct ScreenTypeInfo {
    int32_t nType;
    const char* pszName;
    const char* pszHelpTopic;
};

// Searched from the top by FindScreenType. A type code without a row here still works as a type,
// but is shown as "Unknown Screen" and has an empty help topic. 145 has its row although no kind
// exists for it, so its name can still be looked up.
constexpr ScreenTypeInfo kScreenTypes[] = {
    {kScreenStaticText, "Static Text", "STATIC_TEXT_PROPERTIES"},
    {kScreenScrollingText, "Scrolling Text", "SCROLLING_TEXT_PROPERTIES"},
    {kScreenInstallFolder, "Select Install Folder", "SELECT_INSTALL_FOLDER_PROPERTIES"},
    {kScreenSelectShortcutFolder, "Select Shortcut Folder", "SELECT_SHORTCUT_FOLDER_PROPERTIES"},
    {kScreenEditFields, "Edit Fields", "EDIT_FIELD_SCREEN_PROPERTIES"},
    {kScreenLicenseAgreement, "License Agreement", "LICENSE_AGREEMENT_PROPERTIES"},
    {kScreenProgressBars, "Progress Bars", "PROGRESS_BARS_PROPERTIES"},
    {kScreenRadioButtons, "Radio Buttons", "RADIO_BUTTONS_SCREEN_PROPERTIES"},
    {kScreenComboBoxes, "Combo Boxes", "COMBO_BOXES_SCREEN_PROPERTIES"},
    {kScreenSelectPackages, "Select Packages", "SELECT_PACKAGES_SCREEN_PROPERTIES"},
    {kScreenCheckBoxes, "Check Boxes", "CHECK_BOXES_SCREEN_PROPERTIES"},
    {kScreenScrollingTextProgress, "Scrolling Text Progress", "SCROLLING_TEXT_PROGRESS_PROPERTIES"},
    {kScreenListBox, "List Box", "LIST_BOX_SCREEN_PROPERTIES"},
    {kScreenButtons, "Buttons", "BUTTONS_SCREEN_PROPERTIES"},
    {kScreenCustom, "Custom", "CUSTOM_SCREEN_PROPERTIES"},
};

const ScreenTypeInfo* FindScreenType(int32_t nType)
{
    for (const ScreenTypeInfo& info : kScreenTypes) {
        if (info.nType == nType)
            return &info;
    }
    return nullptr;
}

constexpr const char* kLegacyFileMessageID = "IDS_CTRL_SCROLLTEXT_FILE";
constexpr const char* kCtrlMessageEvent = "On Ctrl Message";

// Counts up before returning, so the first screen gets 1 and 0 is never handed out at the start.
// The counter is atomic, so screens constructed on two threads at once still get different
// numbers.
uint64_t NextInstanceId()
{
    static std::atomic<uint64_t> s_nLast{0};
    return ++s_nLast;
}

} // namespace

CVYXScreenBase::CVYXScreenBase(EScreenMadeFor madeFor)
    : m_bDefaultParts(madeFor == EScreenMadeFor::New), m_nInstanceId(NextInstanceId())
{
    // Virtual calls made during this constructor stop at this class, so the AddDefaultEvents that
    // Reset runs here is the empty one. A derived kind therefore uses the other constructor and
    // calls its own Reset.
    CVYXScreenBase::Reset();
}

// Leaves the object without a language list in its selector, since Reset is what hands that over.
// The derived constructor has to run its Reset before the selector is used.
CVYXScreenBase::CVYXScreenBase(ResetByDerived tag)
    : m_bDefaultParts(tag.madeFor == EScreenMadeFor::New), m_nInstanceId(NextInstanceId())
{
}

CVYXScreenBase::~CVYXScreenBase()
{
    // The derived part is already destroyed at this point, so only this class's lists are emptied;
    // a kind has to release its own records itself.
    CVYXScreenBase::DeleteContents();
}

void CVYXScreenBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Zeros take the place of the editor's two values instead of leaving them out, so the
        // record has the same length and order either way and the reader needs no flag.
        const bool bLeftOut = ar.IsEditorStateLeftOut();
        ar << uint32_t{1} << static_cast<uint32_t>(m_nType) << m_strName << m_nBannerStyle
           << m_strTemplateName << m_bOverrideProjTheme
           << (bLeftOut ? int32_t{0} : m_nPropertySheetValue)
           << (bLeftOut ? int32_t{0} : m_nLastPropertyPage);
        ar.WriteObjectList(m_aControls);
        ar.WriteObjectList(m_aEvents);
        ar.WriteObjectList(m_aLanguageFiles);
        m_Style.Serialize(ar);
        return;
    }
    uint32_t nVersion = 0;
    // The order must stay that of the storing branch, field for field, because nothing in the
    // stream names a field.
    ar >> nVersion >> m_nType >> m_strName >> m_nBannerStyle >> m_strTemplateName
       >> m_bOverrideProjTheme >> m_nPropertySheetValue >> m_nLastPropertyPage;
    // Only the three lists: a kind's own records are read, and emptied, by the kind.
    m_aControls.clear();
    m_aEvents.clear();
    DeleteLanguageFiles();
    ar.ReadObjectList(m_aControls);
    ar.ReadObjectList(m_aEvents);
    ar.ReadObjectList(m_aLanguageFiles);
    // Runs after the stored events are in the list: a default added through AddEvent is dropped if
    // an event of that name was read, so stored scripts win and only the gaps are filled.
    AddDefaultEvents();
    m_Style.Serialize(ar);
}

void CVYXScreenBase::Reset()
{
    DeleteContents();
    m_nLastPropertyPage = 0;
    m_nPropertySheetValue = 0;
    // A kind sets its own code after this Reset returns, so the AddDefaultEvents called below
    // still sees -1 and must not depend on m_nType.
    m_nType = -1;
    m_strName.clear();
    m_strTemplateName.clear();
    m_nBannerStyle = kBannerTop;
    m_bOverrideProjTheme = false;
    m_rcScreen = {};
    m_LanguageSelector.SetList(&m_aLanguageFiles);
    // A screen made for loading skips this, which saves building events that its file is about to
    // replace; AddMissingDefaultParts supplies them later if the file has none.
    if (m_bDefaultParts)
        AddDefaultEvents();
}

void CVYXScreenBase::DeleteContents()
{
    m_aControls.clear();
    m_aEvents.clear();
    DeleteLanguageFiles();
}

// The selector must never read a deleted table: it has none current until a language is
// selected again.
void CVYXScreenBase::DeleteLanguageFiles()
{
    m_LanguageSelector.ClearCurrent();
    m_aLanguageFiles.clear();
}

void CVYXScreenBase::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                            int32_t)
{
    if (!parent || !parent->IsWindow())
        return;
    m_pParentWindow = parent;
    // A new layout forgets the focus window, so SetFocusWindow has to be called again afterwards.
    m_pFocusWindow = nullptr;
    const CRect s = bDesignMode ? rcScreen : parent->GetClientRect();
    m_rcScreen = s;
    m_rcFooter = {s.left, WrapSub(s.bottom, 50), s.right, s.bottom};
    // The offset records are not in the order of the banner style values: top (2) uses record 0,
    // side (1) uses record 1, and no banner or an unknown style uses record 2. Indexing by
    // m_nBannerStyle would pick the wrong margins.
    int nOffsetRecord = 2;
    if (m_nBannerStyle == kBannerTop) {
        // For a 500 by 400 screen at the origin the banner ends at 63 and the body runs from 64 to
        // 349, with the footer from 350 to 400. The one-unit steps at 63 and 349 keep the three
        // areas apart.
        m_rcBanner = {s.left, s.top, s.right, WrapAdd(s.top, 63)};
        m_rcBody = {s.left, WrapAdd(s.top, 64), s.right, WrapSub(s.bottom, 51)};
        nOffsetRecord = 0;
    } else if (m_nBannerStyle == kBannerSide) {
        // For the same 500 by 400 screen the banner spans 0 to 167 across and the body 168 to 500.
        // Both end at 350, where the footer starts.
        m_rcBanner = {s.left, s.top, WrapAdd(s.left, 167), WrapSub(s.bottom, 50)};
        m_rcBody = {WrapAdd(s.left, 168), s.top, s.right, WrapSub(s.bottom, 50)};
        nOffsetRecord = 1;
    } else {
        // Without a banner strip the banner rectangle covers the whole screen, and so overlaps the
        // body and the footer.
        m_rcBanner = s;
        m_rcBody = {s.left, s.top, s.right, WrapSub(s.bottom, 51)};
    }
    const CStyleControlAreaOffsets& offsets = m_Style.m_aControlAreaOffsets[nOffsetRecord];
    // The offsets are margins measured inwards from the body: with a body from 0 to 500 across, a
    // left offset of 10 and a right offset of 20 give 10 to 480.
    m_rcControlArea = {WrapAdd(m_rcBody.left, offsets.m_nLeft),
                       WrapAdd(m_rcBody.top, offsets.m_nTop),
                       WrapSub(m_rcBody.right, offsets.m_nRight),
                       WrapSub(m_rcBody.bottom, offsets.m_nBottom)};
    for (const auto& control : m_aControls)
        control->SetDesignMode(bDesignMode);
}

void CVYXScreenBase::OnCtrlMessage(CCtrlEventMessage* message)
{
    if (!message || message->m_bHandled)
        return;
    CQMEvent* event = FindEvent(kCtrlMessageEvent);
    if (!event)
        return;
    // Texts a user typed reach the script only as quoted Lua strings.
    RunEventScript(CCtrlMessageScript::EventTitle(m_strName, event->m_strName), event->m_strScript,
                   CCtrlMessageScript::BuildPreamble(*message));
}

void CVYXScreenBase::RunEventScript(const std::string&, const std::string&, const std::string&)
{
}

void CVYXScreenBase::DestroyWindows()
{
    for (const auto& control : m_aControls)
        control->DestroyWindow();
    // The focus window is gone and the host may go next: nothing keeps pointing at them, so a
    // screen no longer shown is never asked to reach a window that has been destroyed.
    m_pFocusWindow = nullptr;
    m_pParentWindow = nullptr;
}

void CVYXScreenBase::AddDefaultTexts(CMessageList& messages)
{
    // The variable is stored by name and only replaced when the texts are expanded. SetMessageText
    // overwrites an existing text, so running this on a table that was already edited puts these
    // three defaults back.
    SetMessageText(messages, "IDS_WINDOW_TITLE", "%ProductName% Setup");
    SetMessageText(messages, "IDS_HEADER_TEXT", "Header");
    SetMessageText(messages, "IDS_SUBHEADER_TEXT", "Subheader");
}

bool CVYXScreenBase::LoadXML(CXmlDocument& doc, bool bWithLanguages)
{
    // Kept before the file's "Type" overwrites m_nType: missing parts must come from the kind this
    // object was made as, not from the code in the file.
    const int32_t nKind = m_nType;
    // A child position already on a "Screen" is used as it is, so a caller stepping through
    // several screens loads the one it stands on and not the first again.
    if (doc.GetChildElementNameView() != "Screen" && !doc.FindFirstChildElement("Screen")) {
        // Even a failed load settles the default parts, so a screen made for loading does not stay
        // without its events and fixed controls.
        AddMissingDefaultParts(nKind, false, false);
        return false;
    }
    doc.IntoElement();
    uint32_t nType = 0;
    std::string strName;
    // Both values go into locals first, so a file with a "Type" but no "Name" changes neither
    // member.
    if (!XMLReadUInt(doc, "Type", nType) || !XMLReadString(doc, "Name", strName)) {
        doc.OutOfElement();
        AddMissingDefaultParts(nKind, false, false);
        return false;
    }
    // SaveXML writes the code unsigned, so -1 is stored as 4294967295; this cast turns it back
    // into -1.
    m_nType = static_cast<int32_t>(nType);
    m_strName = std::move(strName);
    XMLReadInt(doc, "BannerStyle", m_nBannerStyle);
    XMLReadString(doc, "TemplateName", m_strTemplateName);
    int nOverride = m_bOverrideProjTheme ? 1 : 0;
    if (XMLReadInt(doc, "OverrideProjTheme", nOverride))
        m_bOverrideProjTheme = nOverride != 0;
    m_Style.LoadXML(doc);
    LoadKindXML(doc);
    const bool bHasEvents = ReadEvents(doc);
    const bool bHasControls = ReadControls(doc);
    // Has to come before the language steps and the file path move, which work on the final set of
    // controls.
    AddMissingDefaultParts(nKind, bHasEvents, bHasControls);
    if (bWithLanguages) {
        ReadLanguages(doc);
        AddStringIDsIndexed();
    }
    // Needs both the controls and the tables in place, because it copies from the one into the
    // other.
    MoveLegacyFilePaths();
    doc.OutOfElement();
    return true;
}

// A screen made for loading has only now what its kind's Reset would have given it: the default
// events and fixed controls are those of a new screen of its kind (built from the kind's fresh
// state, not from what was just read), each kept only where the file has no list of its own.
void CVYXScreenBase::AddMissingDefaultParts(int32_t nKind, bool bHasEvents, bool bHasControls)
{
    if (m_bDefaultParts)
        return;
    // Set before the early returns, so the parts are given at most once and a later Reset adds
    // default events like that of any new screen.
    m_bDefaultParts = true;
    if (bHasEvents && bHasControls)
        return;
    std::unique_ptr<CVYXScreenBase> defaults = CScreenLoader::CreateScreen(nKind);
    if (!defaults)
        return;
    // The two lists are decided separately: a file with "Events" but no "Controls" keeps the
    // events it brought and takes over the fixed controls of the fresh screen.
    if (!bHasEvents)
        m_aEvents = std::move(defaults->m_aEvents);
    if (!bHasControls)
        m_aControls = std::move(defaults->m_aControls);
}

// False when the screen has no "Events".
bool CVYXScreenBase::ReadEvents(CXmlDocument& doc)
{
    if (!doc.FindFirstChildElement("Events"))
        return false;
    // Cleared as soon as the element is found, so an empty "Events" gives a screen without events
    // and still returns true, which keeps the defaults out.
    m_aEvents.clear();
    doc.IntoElement();
    m_aEvents.reserve(XMLCountChildren(doc, "Event"));
    while (doc.FindChildElement("Event")) {
        auto event = std::make_unique<CQMEvent>();
        if (event->LoadXML(doc))
            m_aEvents.push_back(std::move(event));
    }
    doc.OutOfElement();
    return true;
}

// Each "Control" is made by its "Type"; one without a type, or of a type without a kind, is
// skipped. False when the screen has no "Controls".
bool CVYXScreenBase::ReadControls(CXmlDocument& doc)
{
    if (!doc.FindFirstChildElement("Controls"))
        return false;
    m_aControls.clear();
    doc.IntoElement();
    m_aControls.reserve(XMLCountChildren(doc, "Control"));
    while (doc.FindChildElement("Control")) {
        doc.IntoElement();
        int32_t nType = 0;
        bool bHasType = XMLReadInt(doc, "Type", nType);
        // Only the type is read ahead. Stepping out again puts the "Control" back at the child
        // position, from where the new control's LoadXML reads it as a whole.
        doc.OutOfElement();
        std::unique_ptr<CVYXCtrlBase> control = bHasType ? CControlFactory::Create(nType) : nullptr;
        if (control && control->LoadXML(doc))
            m_aControls.push_back(std::move(control));
    }
    doc.OutOfElement();
    return true;
}

void CVYXScreenBase::ReadLanguages(CXmlDocument& doc)
{
    if (!doc.FindFirstChildElement("Languages"))
        return;
    // Reached only when the file has "Languages"; otherwise the present tables and the selected
    // language stay. After this a language has to be selected again.
    DeleteLanguageFiles();
    CLanguageTextTransfer::LoadLanguages(doc, m_aLanguageFiles);
}

// An older form kept a scrolling text's file path in the control; it now lives in every table.
void CVYXScreenBase::MoveLegacyFilePaths()
{
    for (const auto& control : m_aControls) {
        std::string path;
        if (control->GetType() != kCtrlScrollingText || !control->TakeLegacyFilePath(path))
            continue;
        control->SetScreen(this);
        // The path is copied and not moved, because each table needs its own entry: with three
        // languages the same path is appended three times.
        for (const auto& table : m_aLanguageFiles)
            table->m_aMessages.emplace_back(kLegacyFileMessageID, path);
    }
}

// The stored tables hold only the ids in use, while the screen keeps all of them: pruning before
// the write and adding back after it. With languages, the write leaves the pruned messages out
// instead, and the tables are pruned and added back to only where that changes them.
bool CVYXScreenBase::SaveXML(CXmlDocument& doc, bool bWithLanguages)
{
    CScreenStringIdPlan plan;
    const bool bPlanned = bWithLanguages && PlanStringIds(plan);
    // Without a plan the tables themselves are cut down now, and WriteLists then saves them just
    // as they are. With a plan they stay whole until after the write, since the plan was made for
    // the unpruned tables.
    if (!bPlanned)
        PruneStringIDs();
    if (!doc.AddElement("Screen", nullptr, false, true)) {
        // A planned save has not pruned yet, so it does so here; both routes then reach
        // AddStringIDs with pruned tables.
        if (bPlanned)
            PruneStringIDs();
        AddStringIDs();
        return false;
    }
    doc.IntoElement();
    CXmlChildRun()
        .UInt("Type", static_cast<uint32_t>(m_nType))
        .Text("Name", m_strName)
        .Int("BannerStyle", m_nBannerStyle)
        .Text("TemplateName", m_strTemplateName)
        .Bool("OverrideProjTheme", m_bOverrideProjTheme)
        .WriteTo(doc);
    m_Style.SaveXML(doc);
    SaveKindXML(doc);
    WriteLists(doc, bWithLanguages, bPlanned ? &plan : nullptr);
    doc.OutOfElement();
    if (bPlanned && !plan.KeepsTables())
        PruneStringIDs();
    // With languages there are three cases. Without a plan, the tables were pruned before the
    // write and are filled again here. With a plan that changes them, they were pruned just above
    // and are filled now. With a plan that keeps them, neither step runs.
    if (bWithLanguages && !(bPlanned && plan.KeepsTables()))
        AddStringIDs();
    return true;
}

void CVYXScreenBase::WriteLists(CXmlDocument& doc, bool bWithLanguages,
                                const CScreenStringIdPlan* plan)
{
    // "Events" and "Controls" are written even when their lists are empty. Leaving an empty one
    // out would make the next load treat it as missing and bring back the defaults that were
    // deleted.
    doc.AddElement("Events", nullptr, false, true);
    doc.IntoElement();
    for (const auto& event : m_aEvents)
        event->SaveXML(doc);
    doc.OutOfElement();
    doc.AddElement("Controls", nullptr, false, true);
    doc.IntoElement();
    for (const auto& control : m_aControls)
        control->SaveXML(doc, false);
    doc.OutOfElement();
    if (bWithLanguages)
        CLanguageTextTransfer::SaveLanguages(doc, m_aLanguageFiles, plan);
}

void CVYXScreenBase::ExpandAllTexts(const CSessionVarList& variables)
{
    // Texts are replaced in place, so the variable names in them are lost. Event names and message
    // ids are left alone, because lookups depend on them.
    m_strName = variables.Expand(m_strName);
    for (const auto& event : m_aEvents)
        event->m_strScript = variables.Expand(event->m_strScript);
    for (const auto& table : m_aLanguageFiles) {
        for (CVYXMessageID& message : table->m_aMessages)
            message.m_strText = variables.Expand(message.m_strText);
    }
}

// The list keeps ownership. The pointer stays good while the list grows, since the list holds
// pointers to the controls, but not after the control is removed or the list is cleared.
CVYXCtrlBase* CVYXScreenBase::FindControlByID(int32_t nID) const
{
    for (const auto& control : m_aControls) {
        if (control->GetID() == nID)
            return control.get();
    }
    return nullptr;
}

CQMEvent* CVYXScreenBase::FindEvent(std::string_view name) const
{
    for (const auto& event : m_aEvents) {
        if (AnsiEqualNoCase(event->m_strName, name))
            return event.get();
    }
    return nullptr;
}

void CVYXScreenBase::AddEvent(std::string_view name, std::string_view args, std::string_view script)
{
    if (FindEvent(name))
        return;
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strArgs = args;
    event->m_strScript = std::string(script);
    m_aEvents.push_back(std::move(event));
}

void CVYXScreenBase::KeepEvents(const std::vector<std::string>& names)
{
    // Needed because none_of is true for an empty range: without this return an empty list of
    // names would delete all the events.
    if (names.empty())
        return;
    // Keeps the order of the events that stay: from A, B, C with the names "c" and "a", A and C
    // remain in that order.
    std::erase_if(m_aEvents, [&names](const std::unique_ptr<CQMEvent>& event) {
        return std::none_of(names.begin(), names.end(), [&event](const std::string& name) {
            return AnsiEqualNoCase(event->m_strName, name);
        });
    });
}

std::string CVYXScreenBase::GetScreenTypeNameFor(int32_t nType)
{
    const ScreenTypeInfo* info = FindScreenType(nType);
    return info ? info->pszName : "Unknown Screen";
}

std::string CVYXScreenBase::GetHelpTopicFor(int32_t nType)
{
    const ScreenTypeInfo* info = FindScreenType(nType);
    return info ? info->pszHelpTopic : "";
}

void CVYXScreenBase::TabToNextControl(bool bBackwards, ICtrlWindow* from)
{
    // IsWindow catches a host whose window is gone, but not a host object that has been deleted;
    // for that, DestroyWindows must have cleared the pointer first. Without a live host the key
    // press is dropped.
    if (m_pParentWindow && m_pParentWindow->IsWindow())
        m_pParentWindow->TabToNextControl(*this, bBackwards, from);
}

void CVYXScreenBase::MoveRadioSelection(int nVirtualKey, ICtrlWindow* from)
{
    if (m_pParentWindow && m_pParentWindow->IsWindow())
        m_pParentWindow->MoveRadioSelection(*this, nVirtualKey, from);
}

std::string CVYXScreenBase::ExpandVariables(std::string_view text) const
{
    // Uses the same document list that SetSessionVar writes to, so a value set there shows up in
    // the next expansion.
    return m_pDocument ? m_pDocument->GetSessionVarList().Expand(text) : std::string(text);
}

// Type 10 marks a variable that the screen adds to the list; an existing one keeps its type.
void CVYXScreenBase::SetSessionVar(std::string_view name, std::string_view value)
{
    if (m_pDocument)
        m_pDocument->GetSessionVarList().SetVar(name, value, 10);
}
