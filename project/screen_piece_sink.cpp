#include "project/screen_piece_sink.h"

#include "foundation/unique_fd.h"
#include "screens/vyx_screen_base.h"

#include <cerrno>
#include <string_view>

namespace {

thread_local CScreenPieceSink* t_pActiveSink = nullptr;

// The element a screen is written into, so that the screen is its child as a placeholder is the
// screen list's: the screen's line is what comes between its tags.
constexpr std::string_view kScreenWrapper = "<Screens>\r\n</Screens>";
constexpr size_t kScreenWrapperOpen = std::string_view("<Screens>\r\n").size();
// A placeholder's line in the document, as the screen's line would stand there.
constexpr std::string_view kPlaceholderLine = "<Screen/>\r\n";
// The file is written in pieces of about this size, from a buffer that stays in the cache.
constexpr size_t kSinkFlushAt = 256 * 1024;
// A background sync is asked for after about this much more has been written: a device flush has
// a fixed cost, so a small file is left to the closing fsync alone.
constexpr size_t kSyncAheadEvery = 1024 * 1024;

} // namespace

CScreenPieceSink::CScreenPieceSink(int fd, const CXmlDocument& doc)
    : m_fd(fd), m_doc(doc), m_syncAhead(fd)
{
}

void CScreenPieceSink::WriteScreen(CXmlDocument& doc, CVYXScreenBase& screen)
{
    if (!doc.AddElement("Screen", nullptr, false, true)) {
        // The screen's own writer fails there too, and does to the screen what it does then.
        screen.SaveXML(doc, true);
        return;
    }
    const std::string_view placeholder = doc.GetChildMarkupView();
    PassDocumentUpTo(static_cast<size_t>(placeholder.data() - doc.GetDocumentText().data()));
    m_strPassed += kPlaceholderLine;
    m_piece.SetDocumentTextInPlace(kScreenWrapper);
    m_piece.FindElement();
    screen.SaveXML(m_piece, true);
    doc.NoteLeftOutOf(m_piece);
    const std::string_view text = m_piece.GetDocumentText();
    Put(text.substr(kScreenWrapperOpen, text.size() - kScreenWrapper.size()));
}

bool CScreenPieceSink::Finish()
{
    const std::string& text = m_doc.GetDocumentText();
    if (text.compare(0, m_strPassed.size(), m_strPassed) != 0 && !m_nError)
        m_nError = EINVAL;
    PassDocumentUpTo(text.size());
    Flush();
    if (!m_syncAhead.Finish() && !m_nError)
        m_nError = errno;
    errno = m_nError;
    return !m_nError;
}

// Writes the document's text from where it was last written up to nEnd.
void CScreenPieceSink::PassDocumentUpTo(size_t nEnd)
{
    const size_t nStart = m_strPassed.size();
    if (nEnd < nStart) {
        m_nError = m_nError ? m_nError : EINVAL;
        return;
    }
    const std::string_view text = std::string_view(m_doc.GetDocumentText()).substr(nStart, nEnd - nStart);
    m_strPassed += text;
    Put(text);
}

void CScreenPieceSink::Put(std::string_view text)
{
    if (m_nError)
        return;
    m_strBuffer += text;
    if (m_strBuffer.size() >= kSinkFlushAt)
        Flush();
}

bool CScreenPieceSink::Flush()
{
    errno = 0;
    if (!m_nError && !WriteAll(m_fd, m_strBuffer))
        m_nError = errno ? errno : EIO; // a write of nothing sets none
    m_nUnsynced += m_strBuffer.size();
    m_strBuffer.clear();
    if (!m_nError && m_nUnsynced >= kSyncAheadEvery) {
        m_syncAhead.Request();
        m_nUnsynced = 0;
    }
    return !m_nError;
}

CScreenPieceSink* CScreenPieceSink::ActiveFor(const CXmlDocument& doc)
{
    return t_pActiveSink && &t_pActiveSink->m_doc == &doc ? t_pActiveSink : nullptr;
}

CScreenPieceSink::CActiveScope::CActiveScope(CScreenPieceSink& sink) : m_pWas(t_pActiveSink)
{
    t_pActiveSink = &sink;
}

CScreenPieceSink::CActiveScope::~CActiveScope()
{
    t_pActiveSink = m_pWas;
}
