#pragma once
// A scrolling text (type 3): a longer text shown either in an edit window (text mode) or, as
// HTML, in a browser window (HTML mode). Its text is the text of its message id, or, with
// SpecifyType 0, the content of the file whose path is the text of "IDS_CTRL_SCROLLTEXT_FILE_%02d".
// The host's window factory makes the windows; this class decides what they show.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"
#include "screens/text_ctrl_windows.h"
#include "screens/vyx_ctrl_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class IScreenDocument;

// Results of CVYXCtrlScrollingText::ReadTextFile.
enum ReadTextFileResult : int {
    kReadTextFileOk = 0,
    kReadTextFileMissing = 1,
    kReadTextFileUnopenable = 2,
    kReadTextFileTooLarge = 3,
    kReadTextFileUnreadable = 4,
};

// Modes of GetMode.
enum ScrollingTextMode : int {
    kScrollingTextNoWindow = -99,
    kScrollingTextTextMode = 1,
    kScrollingTextHtmlMode = 2,
};

class CVYXCtrlScrollingText : public CVYXCtrlBase {
    RV_DECLARE_SERIAL(CVYXCtrlScrollingText)
public:
    // Installs the kind with the control factory under its type code; true when installed.
    static bool RegisterKind();

    // The largest file ReadTextFile reads: 10 MiB.
    static constexpr uint64_t kMaxTextFileSize = 10485760;

    CVYXCtrlScrollingText();
    ~CVYXCtrlScrollingText() override;

    // Base form, then version 1, IsHTML, TextAlign, VertScroll, HorizScroll, RTLReadingOrder,
    // Style, ReadOnly, SpecifyType and Variable.
    void Serialize(CArchive& ar) override;
    // "IsHTML" ... "SpecifyType", "Variable"; reading also takes an older "FilePath", which is
    // never written again.
    std::span<const std::string_view> KindFields() const override;
    void ReadKindField(CXmlDocument& doc, int nField) override;
    bool SaveKindXML(CXmlDocument& doc) const override;
    // The path of an older "FilePath", once; the screen's reader moves it into its tables.
    bool TakeLegacyFilePath(std::string& path) override;

    // Makes the edit window or, with IsHTML, the browser window. On a Custom screen the control
    // first takes its text (and file) itself. False without a screen or parent, or when the
    // window cannot be made.
    bool Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                CPoint offset) override;
    void DestroyWindow() override;
    // The browser window with IsHTML, the edit window otherwise; null when it does not exist.
    ICtrlWindow* GetWindow() const override;
    void SetEnabled(bool bEnabled) override;
    // Stores the text and shows it in the window of the mode.
    void SetText(std::string_view text) override;
    // The edit window's text in text mode, else the stored one (a browser shows only that).
    std::string GetText() const;
    // The base ids plus the file id (empty text).
    void AddStringIDs(CVYXScreenBase* screen) override;
    void RemoveStringIDs(CVYXScreenBase* screen) override;
    // "IDS_CTRL_SCROLLTEXT_FILE_%02d" with the element number.
    std::string GetFileMessageID() const;

    // Called whenever the screen paints: in design mode a visible HTML text is loaded again.
    void Draw();
    // kScrollingTextHtmlMode, kScrollingTextTextMode or kScrollingTextNoWindow, by IsHTML and the
    // live window of that mode; GetModeByObjects asks only whether the window objects exist.
    int GetMode() const;
    int GetModeByObjects() const;
    // Switches to mode 2 (HTML) or text, carrying the current text over into the new window.
    void SetHtmlMode(int nMode);
    // Text mode only: appends the text, after a CR LF pair when asked and the text is not empty.
    void AppendText(std::string_view text, bool bNewLine, bool bScroll);
    // Loads the HTML into the browser window; waits once for a document. LoadHtmlStream does not
    // wait.
    void LoadHtml(std::string_view html);
    void LoadHtmlStream(std::string_view html);

    // The style's control font; in HTML mode always the default GUI font. Made once and kept
    // until DestroyWindow.
    const CQMFont& GetFont(const CVYXScreenBase* screen);

    // How the edit window is made in text mode.
    CScrollingTextEditOptions GetEditOptions() const;
    // The text as an HTML page: wrapped in "<html>" tags unless it holds "<HTML" in any case.
    static std::string WrapHtml(std::string_view text);
    // The message shown instead of a file's content for a ReadTextFile result.
    static std::string FileErrorText(int nResult, std::string_view path);
    // Reads the whole file (a stored path; a relative one from the document's project folder, as
    // the build reads it) in blocks of 8,192 bytes, each taken up to its first NUL byte, or takes
    // the text read before while the file keeps its size and time (CTextFileCache). text is set
    // only on success.
    static int ReadTextFile(std::string_view path, std::string& text,
                            const IScreenDocument* document = nullptr);
    // Whether a browser may be sent to the path: any address that is not a "file:" address, and
    // a "file:" address whose file exists.
    static bool MayShowPath(std::string_view path);

    bool m_bIsHTML = false;
    int32_t m_nTextAlign = kTextAlignLeft;
    bool m_bVertScroll = true;
    bool m_bHorizScroll = false;
    bool m_bRTLReadingOrder = false;
    int32_t m_nStyle = 1; // 1 multi-line; any other value single line
    bool m_bReadOnly = false;
    int32_t m_nSpecifyType = 1; // 1 the text of the message id; 0 the text of a file
    std::string m_strVariable;  // session variable tied to the control (for the client)
    std::string m_strFilePath;  // the file shown with SpecifyType 0

private:
    void TakeCustomScreenTexts();
    bool CreateEditWindow(CPoint offset);
    bool CreateBrowserWindow(CPoint offset);
    void ShowFileInBrowser();
    // Where the browser goes for the file: the project's file, from the project file's folder,
    // where the path names one; otherwise the address as it stands.
    std::string BrowserAddress() const;
    bool HasLiveTextWnd() const { return m_pTextWnd && m_pTextWnd->IsWindow(); }
    bool HasLiveBrowserWnd() const { return m_pBrowserWnd && m_pBrowserWnd->IsWindow(); }

    std::string m_strText;
    CHeapOptional<CQMFont> m_font;
    bool m_bFilePathRead = false;
    std::unique_ptr<IScrollingTextWnd> m_pTextWnd;
    std::unique_ptr<IWebBrowserWnd> m_pBrowserWnd;
    IScreenHost* m_pParent = nullptr; // not owned
};
