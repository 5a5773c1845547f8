#include "project/screen_piece_sink.h"

#include "screens/vyx_screen_base.h"

#include <string_view>

namespace {

// The element a screen is written into, so that the screen is its child as a placeholder is the
// screen list's: the screen's line is what comes between its tags.
constexpr std::string_view kScreenWrapper = "<Screens>\r\n</Screens>";
constexpr size_t kScreenWrapperOpen = std::string_view("<Screens>\r\n").size();
// A placeholder's line in the document, as the screen's line would stand there.
constexpr std::string_view kPlaceholderLine = "<Screen/>\r\n";

} // namespace

CScreenPieceSink::CScreenPieceSink(int fd, CXmlDocument& doc) : m_stream(fd, doc)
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
    const auto nAt = static_cast<size_t>(placeholder.data() - doc.GetDocumentText().data());
    m_stream.WriteDocumentUpTo(nAt);
    m_stream.PassDocumentUpTo(nAt + kPlaceholderLine.size());
    m_piece.SetDocumentTextInPlace(kScreenWrapper);
    m_piece.FindElement();
    screen.SaveXML(m_piece, true);
    doc.NoteLeftOutOf(m_piece);
    const std::string_view text = m_piece.GetDocumentText();
    m_stream.Put(text.substr(kScreenWrapperOpen, text.size() - kScreenWrapper.size()));
}

bool CScreenPieceSink::Finish()
{
    return m_stream.Finish();
}
