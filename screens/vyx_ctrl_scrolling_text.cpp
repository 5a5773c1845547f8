/*
 * Shows a longer text or a file's content in an edit window, or as HTML in a browser window, with
 * m_bIsHTML choosing between the two. Create drops any earlier window, on a Custom screen takes
 * the texts from the screen's language, and then makes the window of the current mode. m_strText
 * is the control's own copy of the text: SetText fills it and passes it on, while in text mode the
 * live edit window holds the current text and GetText reads it from there. With m_nSpecifyType 0
 * the edit window gets text read by ReadTextFile, whereas the browser is sent to the file's
 * address.
 */
#include "screens/vyx_ctrl_scrolling_text.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/folder_relative_path.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/screen_document.h"
#include "screens/language_selector.h"
#include "screens/screen_host.h"
#include "screens/style_data.h"
#include "screens/text_file_cache.h"
#include "screens/vyx_screen_base.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

RV_IMPLEMENT_SERIAL(CVYXCtrlScrollingText)

namespace {

// The kind's elements, in the order SaveKindXML writes them; then the older form's file path.
enum class EScrollingTextElement {
    kIsHTML,
    kTextAlign,
    kVertScroll,
    kHorizScroll,
    kRTLReadingOrder,
    kStyle,
    kReadOnly,
    kSpecifyType,
    kVariable,
    kFilePath
};
// The position of a name is the nField that ReadKindField casts to EScrollingTextElement, so both
// lists must keep the same order: "Style" at position 5 is kStyle.
constexpr std::string_view kScrollingTextElements[] = {
    "IsHTML", "TextAlign", "VertScroll",  "HorizScroll", "RTLReadingOrder",
    "Style",  "ReadOnly",  "SpecifyType", "Variable",    "FilePath"};

constexpr const char* kFileMessagePattern = "IDS_CTRL_SCROLLTEXT_FILE_%02d";
constexpr const char* kBlankPage = "about:blank";
constexpr size_t kReadBlockSize = 8192;

// The file named by a "file:" address, or nullopt for any other address. The part after
// "file://" is taken as a path; a slash before a drive letter ("file:///C:/a.htm") is dropped.
std::optional<std::string> FileAddressPath(std::string_view address)
{
    constexpr std::string_view kScheme = "file://";
    if (address.size() < kScheme.size() ||
        !AnsiEqualNoCase(address.substr(0, kScheme.size()), kScheme))
        return std::nullopt;
    std::string_view path = address.substr(kScheme.size());
    if (path.size() >= 3 && path[0] == '/' && AnsiIsAlpha(path[1]) && path[2] == ':')
        path.remove_prefix(1);
    return std::string(path);
}

bool StoredPathExists(std::string_view path)
{
    std::error_code error;
    // The error_code overload does not throw, and a path that cannot be queried counts as not
    // existing. A folder counts as existing, since only presence is asked.
    return std::filesystem::exists(ToNativePath(path), error);
}

// A file the project names, as the build reads it: a relative path from the project file's folder.
std::string ProjectFilePath(std::string_view path, const IScreenDocument* document)
{
    return ResolveAgainstFolder(std::string(path), document ? document->GetProjectFolder() : std::string());
}

// The pattern must hold exactly one int conversion. With kFileMessagePattern, index 3 gives a name
// ending in "_03" and 100 one ending in "_100", because the width is only a minimum. snprintf cuts
// off anything beyond 63 characters.
std::string FormatElement(const char* pattern, int32_t nIndex)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<int>(nIndex));
    return buffer;
}

} // namespace

bool CVYXCtrlScrollingText::RegisterKind()
{
    return CControlFactory::Register(kCtrlScrollingText, [] { return std::make_unique<CVYXCtrlScrollingText>(); });
}

CVYXCtrlScrollingText::CVYXCtrlScrollingText() : CVYXCtrlBase(kCtrlScrollingText) {}

CVYXCtrlScrollingText::~CVYXCtrlScrollingText()
{
    // The qualified name makes it plain that this class's version runs, as it would in a
    // destructor anyway.
    CVYXCtrlScrollingText::DestroyWindow();
}

void CVYXCtrlScrollingText::Serialize(CArchive& ar)
{
    CVYXCtrlBase::Serialize(ar);
    ar.ExchangeVersion(1);
    // The argument order is the binary layout and must stay as it is for existing archives.
    // m_strFilePath is not part of it.
    ar.Exchange(m_bIsHTML, m_nTextAlign, m_bVertScroll, m_bHorizScroll, m_bRTLReadingOrder,
                m_nStyle, m_bReadOnly, m_nSpecifyType, m_strVariable);
}

std::span<const std::string_view> CVYXCtrlScrollingText::KindFields() const
{
    return kScrollingTextElements;
}

void CVYXCtrlScrollingText::ReadKindField(CXmlDocument& doc, int nField)
{
    switch (static_cast<EScrollingTextElement>(nField)) {
    case EScrollingTextElement::kIsHTML: m_bIsHTML = XMLChildBool(doc); break;
    case EScrollingTextElement::kTextAlign: m_nTextAlign = XMLChildInt(doc); break;
    case EScrollingTextElement::kVertScroll: m_bVertScroll = XMLChildBool(doc); break;
    case EScrollingTextElement::kHorizScroll: m_bHorizScroll = XMLChildBool(doc); break;
    case EScrollingTextElement::kRTLReadingOrder: m_bRTLReadingOrder = XMLChildBool(doc); break;
    case EScrollingTextElement::kStyle: m_nStyle = XMLChildInt(doc); break;
    case EScrollingTextElement::kReadOnly: m_bReadOnly = XMLChildBool(doc); break;
    case EScrollingTextElement::kSpecifyType: m_nSpecifyType = XMLChildInt(doc); break;
    case EScrollingTextElement::kVariable: doc.GetChildText(m_strVariable); break;
    case EScrollingTextElement::kFilePath:
        doc.GetChildText(m_strFilePath);
        // The flag tells an element that was present but empty from one that was absent, which the
        // string alone could not.
        m_bFilePathRead = true;
        break;
    }
}

bool CVYXCtrlScrollingText::SaveKindXML(CXmlDocument& doc) const
{
    CXmlChildRun()
        .Bool("IsHTML", m_bIsHTML)
        .Int("TextAlign", m_nTextAlign)
        .Bool("VertScroll", m_bVertScroll)
        .Bool("HorizScroll", m_bHorizScroll)
        .Bool("RTLReadingOrder", m_bRTLReadingOrder)
        .Int("Style", m_nStyle)
        .Bool("ReadOnly", m_bReadOnly)
        .Int("SpecifyType", m_nSpecifyType)
        .Text("Variable", m_strVariable)
        .WriteTo(doc);
    return true;
}

bool CVYXCtrlScrollingText::TakeLegacyFilePath(std::string& path)
{
    if (!m_bFilePathRead)
        return false;
    // Clearing the flag makes the path available once per read; m_strFilePath itself keeps its
    // value.
    m_bFilePathRead = false;
    path = m_strFilePath;
    return true;
}

bool CVYXCtrlScrollingText::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                                   CPoint offset)
{
    // Screen and origin are stored before the check, so they change even when the call fails. A
    // null screen or parent returns before DestroyWindow, so an existing window and the earlier
    // m_pParent stay.
    m_pScreen = screen;
    m_ptOrigin = origin;
    if (!screen || !parent)
        return false;
    // This must come before TakeCustomScreenTexts: with no window left, GetMode reports
    // kScrollingTextNoWindow and SetText there only stores. It also clears the font, which differs
    // between the two modes.
    DestroyWindow();
    m_pParent = parent;
    if (IsOnCustomScreen())
        TakeCustomScreenTexts();
    return m_bIsHTML ? CreateBrowserWindow(offset) : CreateEditWindow(offset);
}

// On a Custom screen no layout gives the control its texts, so it takes them from the screen's
// current language: its text, or the content of its file. No window exists yet, so SetText only
// stores the text.
void CVYXCtrlScrollingText::TakeCustomScreenTexts()
{
    const CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
    std::string id, defaultText;
    GetStringIDAndText(id, defaultText);
    std::string text = m_pScreen->ExpandVariables(selector.GetText(id));
    // A result equal to the id itself is treated as "no text for this language", and the default
    // text takes its place. The file id below is handled the same way, with an empty path as its
    // fallback.
    if (text == id)
        text = defaultText;
    if (m_nSpecifyType == 0) {
        std::string fileID = GetFileMessageID();
        std::string path = m_pScreen->ExpandVariables(selector.GetText(fileID));
        m_strFilePath = path == fileID ? std::string() : path;
        std::string content;
        int nResult = ReadTextFile(m_strFilePath, content, m_pScreen->GetDocument());
        // Variables are expanded inside the file's content as well. A failed read puts the error
        // message in place of the text, so the user sees it in the edit window.
        text = nResult == kReadTextFileOk ? m_pScreen->ExpandVariables(content)
                                          : FileErrorText(nResult, m_strFilePath);
    }
    SetText(text);
}

bool CVYXCtrlScrollingText::CreateEditWindow(CPoint offset)
{
    m_pTextWnd = m_pParent->CtrlWindows().CreateScrollingTextWnd(*this, GetEditOptions(),
                                                                 GetOffsetRect(offset), m_nID);
    if (!m_pTextWnd) {
        // DestroyWindow brings the control back to the state without a window, including the font.
        DestroyWindow();
        return false;
    }
    m_pTextWnd->SetWindowText(m_strText);
    const CQMFont& font = GetFont(m_pScreen);
    const CStyleData* style = GetStyleData();
    // Without custom colours SetColors is not called, and the window keeps the colours it was made
    // with.
    if (style && style->m_bCustomColors)
        m_pTextWnd->SetColors(style->m_aColors[kStyleControlText],
                              style->m_aColors[kStyleControlBg]);
    m_pTextWnd->SetFont(font);
    m_pTextWnd->MarkInitialised();
    // Passing the stored flag back in applies a visibility that was set before this window
    // existed.
    SetVisible(m_bVisible);
    return true;
}

bool CVYXCtrlScrollingText::CreateBrowserWindow(CPoint offset)
{
    m_pBrowserWnd =
        m_pParent->CtrlWindows().CreateWebBrowserWnd(*this, GetOffsetRect(offset), m_nID);
    if (!m_pBrowserWnd) {
        DestroyWindow();
        return false;
    }
    if (!m_bDesignMode)
        SetEnabled(m_bEnabled);
    // Only the value 1 means the message text; any other value goes to ShowFileInBrowser.
    if (m_nSpecifyType == 1)
        m_pBrowserWnd->Navigate(kBlankPage); // the text comes later, through SetText or Draw
    else
        ShowFileInBrowser();
    return true;
}

// In design mode the page names the file instead of showing it.
void CVYXCtrlScrollingText::ShowFileInBrowser()
{
    if (!m_bDesignMode) {
        const std::string address = BrowserAddress();
        // A "file:" address whose file is missing gives a blank page. Other addresses go to the
        // browser unchecked, including a plain path that does not exist.
        m_pBrowserWnd->Navigate(MayShowPath(address) ? address : kBlankPage);
        return;
    }
    m_pBrowserWnd->Navigate(kBlankPage);
    // Reached with a value other than 0 and 1, for example 2: in design mode the page then stays
    // blank.
    if (m_nSpecifyType != 0)
        return;
    // This replaces the stored text, so GetText returns the notice from here on. If the browser
    // has no document yet, LoadHtml drops it, and a later Draw loads it again from m_strText.
    m_strText = "Control will display: " + m_strFilePath;
    LoadHtml(m_strText);
}

// Handles both windows whatever m_bIsHTML says, because SetHtmlMode changes the flag before it
// calls this. Text typed into the edit window is not copied to m_strText here, so a caller that
// wants to keep it must call GetText first.
void CVYXCtrlScrollingText::DestroyWindow()
{
    if (HasLiveTextWnd())
        m_pTextWnd->Show(false);
    if (HasLiveBrowserWnd())
        m_pBrowserWnd->Show(false);
    m_pTextWnd.reset();
    m_pBrowserWnd.reset();
    m_font.reset();
}

ICtrlWindow* CVYXCtrlScrollingText::GetWindow() const
{
    // The object is returned even if its window is no longer live; GetMode is the one that tests
    // that.
    if (m_bIsHTML)
        return m_pBrowserWnd.get();
    return m_pTextWnd.get();
}

void CVYXCtrlScrollingText::SetEnabled(bool bEnabled)
{
    CVYXCtrlBase::SetEnabled(bEnabled);
    if (!m_bIsHTML && HasLiveTextWnd())
        m_pTextWnd->SetReadOnly(!bEnabled);
}

void CVYXCtrlScrollingText::SetText(std::string_view text)
{
    // The text is stored before the mode is looked at, so without a live window it waits for
    // CreateEditWindow, or for Draw in design mode.
    m_strText = text;
    int nMode = GetMode();
    if (nMode == kScrollingTextTextMode) {
        m_pTextWnd->SetWindowText(m_strText);
        return;
    }
    if (nMode != kScrollingTextHtmlMode)
        return;
    if (m_nSpecifyType == 1) {
        LoadHtml(WrapHtml(m_strText));
        return;
    }
    // With a file as the source the new text is stored but not shown; the call sends the browser
    // to the file's address again.
    const std::string address = BrowserAddress();
    m_pBrowserWnd->Navigate(MayShowPath(address) ? address : "");
}

std::string CVYXCtrlScrollingText::BrowserAddress() const
{
    const std::string file = ProjectFilePath(m_strFilePath, m_pScreen ? m_pScreen->GetDocument() : nullptr);
    // A relative path such as "docs/a.htm" becomes the full path if that file exists in the
    // project folder. A web address names no such file and is returned unchanged.
    return StoredPathExists(file) ? file : m_strFilePath;
}

std::string CVYXCtrlScrollingText::GetText() const
{
    // A browser only shows what it was given, so in HTML mode the stored text is the current one.
    if (GetMode() == kScrollingTextTextMode)
        return m_pTextWnd->GetWindowText();
    return m_strText;
}

void CVYXCtrlScrollingText::AddStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::AddStringIDs(screen);
    if (screen)
        screen->AddStringID(GetFileMessageID(), "");
}

void CVYXCtrlScrollingText::RemoveStringIDs(CVYXScreenBase* screen)
{
    CVYXCtrlBase::RemoveStringIDs(screen);
    if (screen)
        screen->RemoveStringID(GetFileMessageID());
}

std::string CVYXCtrlScrollingText::GetFileMessageID() const
{
    // The id follows the control's index at the time of the call, so AddStringIDs and
    // RemoveStringIDs name the same entry only while the index stays the same.
    return FormatElement(kFileMessagePattern, GetIndex());
}

void CVYXCtrlScrollingText::Draw()
{
    // Only the browser object is tested here; LoadHtml checks for a document itself and may wait
    // for it, which delays the painting.
    if (m_bDesignMode && m_bVisible && m_bIsHTML && m_pBrowserWnd)
        LoadHtml(WrapHtml(m_strText));
}

int CVYXCtrlScrollingText::GetMode() const
{
    if (m_bIsHTML)
        return HasLiveBrowserWnd() ? kScrollingTextHtmlMode : kScrollingTextNoWindow;
    return HasLiveTextWnd() ? kScrollingTextTextMode : kScrollingTextNoWindow;
}

// Differs from GetMode when a window object outlives its window: this still reports the mode,
// while GetMode reports kScrollingTextNoWindow.
int CVYXCtrlScrollingText::GetModeByObjects() const
{
    if (m_bIsHTML)
        return m_pBrowserWnd ? kScrollingTextHtmlMode : kScrollingTextNoWindow;
    return m_pTextWnd ? kScrollingTextTextMode : kScrollingTextNoWindow;
}

// The text is taken before the flag changes, so that what the old window holds is carried over.
void CVYXCtrlScrollingText::SetHtmlMode(int nMode)
{
    std::string text = GetText();
    m_bIsHTML = nMode == kScrollingTextHtmlMode;
    // CreateEditWindow fills the new window from m_strText, so the carried text has to be stored
    // before Create.
    m_strText = text;
    // Create also destroys the window, but only when it has a screen and a parent. This call
    // removes the old mode's window in the other cases too.
    DestroyWindow();
    Create(m_pParent, m_pScreen, m_ptOrigin, {0, 0});
}

void CVYXCtrlScrollingText::AppendText(std::string_view text, bool bNewLine, bool bScroll)
{
    if (m_bIsHTML)
        return;
    // Without a live window, appending "b" on a new line to "a" stores "a", CR LF and "b", while
    // an empty text becomes just "b".
    if (bNewLine && !m_strText.empty())
        m_strText += "\r\n";
    m_strText += text;
    if (!HasLiveTextWnd())
        return;
    std::string inserted = bNewLine ? "\r\n" + std::string(text) : std::string(text);
    m_pTextWnd->AppendText(inserted, bScroll);
    // The window may hold typed text that m_strText never received, so the stored copy is taken
    // from the window after the append.
    m_strText = m_pTextWnd->GetWindowText();
}

// A browser that has just been made may not hold a document yet; it gets one short chance.
void CVYXCtrlScrollingText::LoadHtml(std::string_view html)
{
    if (!m_pBrowserWnd)
        return;
    if (!m_pBrowserWnd->HasDocument()) {
        // The sleep blocks the calling thread. If there is still no document afterwards, the HTML
        // is dropped and not queued for later.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!m_pBrowserWnd->HasDocument())
            return;
    }
    m_pBrowserWnd->LoadHtml(html);
}

void CVYXCtrlScrollingText::LoadHtmlStream(std::string_view html)
{
    if (m_pBrowserWnd && m_pBrowserWnd->HasDocument())
        m_pBrowserWnd->LoadHtml(html);
}

const CQMFont& CVYXCtrlScrollingText::GetFont(const CVYXScreenBase* screen)
{
    // The screen matters only on the first call after DestroyWindow; later calls return the kept
    // font whatever screen they pass. The returned reference must not be held across
    // DestroyWindow, which frees the font.
    if (!m_font) {
        const CStyleData* style = screen ? &screen->m_Style : nullptr;
        m_font = m_bIsHTML ? DefaultGuiFontDescription()
                           : ControlFontForStyle(style);
    }
    return *m_font;
}

CScrollingTextEditOptions CVYXCtrlScrollingText::GetEditOptions() const
{
    CScrollingTextEditOptions options;
    options.bMultiLine = m_nStyle == 1;
    // The scroll bar settings apply to a multi-line window only. A single-line one ignores them
    // and scrolls sideways as the text grows.
    if (options.bMultiLine) {
        options.bVertScroll = m_bVertScroll;
        options.bAutoVScroll = m_bVertScroll;
        options.bHorizScroll = m_bHorizScroll;
    } else {
        options.bAutoHScroll = true;
    }
    options.bReadOnly = m_bReadOnly || !m_bEnabled;
    // Any other alignment value leaves nAlign at the default of the options.
    if (m_nTextAlign == kTextAlignCenter || m_nTextAlign == kTextAlignRight)
        options.nAlign = m_nTextAlign;
    options.bDisabled = !m_bEnabled;
    options.bRTLReading = m_bRTLReadingOrder;
    return options;
}

std::string CVYXCtrlScrollingText::WrapHtml(std::string_view text)
{
    // Upper-casing a copy makes the search ignore case, so "<html lang=..." counts as a page and
    // is returned unchanged. The tag may stand anywhere, not just at the start.
    if (AnsiUpper(text).find("<HTML") != std::string::npos)
        return std::string(text);
    // The closing tag has always been written with two slashes; browsers ignore it either way.
    return "<html>\r\n" + std::string(text) + "\r\n<//html>";
}

std::string CVYXCtrlScrollingText::FileErrorText(int nResult, std::string_view path)
{
    // This wording serves kReadTextFileUnreadable and any value without a case of its own. A
    // missing a.txt gives "Error: The specified file: 'a.txt' could not be found."
    const char* what = "could not be read";
    switch (nResult) {
    case kReadTextFileMissing: what = "could not be found"; break;
    case kReadTextFileUnopenable: what = "could not be opened"; break;
    case kReadTextFileTooLarge: what = "is too large to read"; break;
    default: break;
    }
    return "Error: The specified file: '" + std::string(path) + "' " + what + ".";
}

int CVYXCtrlScrollingText::ReadTextFile(std::string_view path, std::string& text,
                                        const IScreenDocument* document)
{
    std::filesystem::path native = ToNativePath(ProjectFilePath(path, document));
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(native, error);
    // A failed status query is reported as missing too, whatever its cause.
    if (error || !std::filesystem::exists(status))
        return kReadTextFileMissing;
    // Folders, pipes and devices are turned away before anything is opened.
    if (!std::filesystem::is_regular_file(status))
        return kReadTextFileUnopenable;
    CUniqueFd file(OpenRegularFile(native));
    if (file.Get() < 0)
        return kReadTextFileUnopenable;
    uintmax_t size = std::filesystem::file_size(native, error);
    if (error)
        return kReadTextFileUnreadable;
    // A file of exactly 10,485,760 bytes is still accepted; one byte more is too large.
    if (size > kMaxTextFileSize)
        return kReadTextFileTooLarge;
    // Taken before the read: a change while it reads gives the file another time.
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(native, error);
    if (error)
        return kReadTextFileUnreadable;
    // The lookup comes after the open, so a file that can no longer be opened gives an error
    // instead of its kept text. Size and time must both match for the kept text to be used.
    if (const auto kept = CTextFileCache::Shared().Find(native, size, changed)) {
        text = *kept;
        return kReadTextFileOk;
    }
    std::string content;
    char block[kReadBlockSize];
    ssize_t got;
    while ((got = ReadFull(file.Get(), block, sizeof block)) > 0) {
        std::string_view piece(block, static_cast<size_t>(got));
        // A NUL ends only its own block, not the reading. In a 10,000-byte file with its single
        // NUL at offset 100, the first block adds 100 bytes and the second 1,808, so the text has
        // 1,908. Without a NUL, find returns npos and substr keeps the whole piece.
        content.append(piece.substr(0, piece.find('\0')));
        if (content.size() > kMaxTextFileSize)
            return kReadTextFileTooLarge; // the file grew while it was read
    }
    // Returning before the assignment leaves the caller's text untouched and keeps a partial read
    // out of the cache.
    if (got < 0)
        return kReadTextFileUnreadable;
    // The copy must be made before the next line moves content into the cache.
    text = content;
    CTextFileCache::Shared().Keep(native, size, changed, std::make_shared<const std::string>(std::move(content)));
    return kReadTextFileOk;
}

bool CVYXCtrlScrollingText::MayShowPath(std::string_view path)
{
    std::optional<std::string> file = FileAddressPath(path);
    // The path inside a "file:" address is tested as it stands, without the project folder, so a
    // relative one depends on the current directory.
    return !file || StoredPathExists(*file);
}
