#include "project/screen_piece_source.h"

#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/xml_document.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>

namespace {

// The element a piece is read into, so that the screen is its child as a placeholder is.
constexpr std::string_view kWrapperOpen = "<Screens>";
constexpr std::string_view kWrapperClose = "</Screens>";

// The most a read ahead of the asked piece takes from the file.
constexpr uint64_t kReadAhead = 1024 * 1024;

// What the reader of the whole file accepts as a screen's start (see CProjectSkeletonReader).
bool StartsAsScreen(std::string_view element)
{
    return element.starts_with("<Screen>") || element == "<Screen/>";
}

} // namespace

CScreenPieceSource::CScreenPieceSource(const std::string& path)
    : m_fd(OpenRegularFile(ToNativePath(path)))
{
}

std::string CScreenPieceSource::PlaceholderMarkup(size_t nPiece)
{
    return std::string("<Screen ") + kPlaceholderAttribute + "=\"" + std::to_string(nPiece) +
           "\"/>";
}

uint64_t CScreenPieceSource::DocumentSize(const Piece& piece)
{
    return kWrapperOpen.size() + piece.nLength + kWrapperClose.size();
}

bool CScreenPieceSource::IsPlaceholder(const CXmlDocument& doc) const
{
    return !doc.GetChildAttribute(kPlaceholderAttribute).empty();
}

bool CScreenPieceSource::Open(const CXmlDocument& doc, CXmlDocument& piece)
{
    const std::string index = doc.GetChildAttribute(kPlaceholderAttribute);
    size_t nPiece = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), nPiece);
    if (error != std::errc() || end != index.data() + index.size() || nPiece >= m_aPieces.size())
        return Fail();
    if (!ReadPiece(nPiece, m_strText) || !piece.SetDocumentText(m_strText))
        return Fail();
    piece.SetPosition(0, 0, 0);
    if (!piece.FindElement(nullptr) || !piece.FindChildElement("Screen"))
        return Fail();
    return true;
}

bool CScreenPieceSource::ReadPiece(size_t nPiece, std::string& text)
{
    const Piece& where = m_aPieces[nPiece];
    // Room for the whole document at once: the closing tag then moves nothing.
    text.clear();
    text.reserve(DocumentSize(where));
    text.assign(kWrapperOpen);
    text.resize(kWrapperOpen.size() + where.nLength);
    if (!ReadPieceBytes(where, text.data() + kWrapperOpen.size()))
        return false;
    if (!StartsAsScreen(std::string_view(text).substr(kWrapperOpen.size())))
        return false;
    text += kWrapperClose;
    return true;
}

bool CScreenPieceSource::ReadPieceBytes(const Piece& where, char* out)
{
    const uint64_t nEnd = where.nOffset + where.nLength;
    const bool bAhead = where.nOffset >= m_nAheadGiven && where.nOffset >= m_nAheadStart &&
                        nEnd <= m_nAheadStart + m_strAhead.size();
    if (!bAhead) {
        const uint64_t nSize =
            std::max(where.nLength, std::min(kReadAhead, m_nPiecesEnd - where.nOffset));
        m_strAhead.resize(static_cast<size_t>(nSize));
        m_nAheadStart = where.nOffset;
        m_nAheadGiven = 0;
        if (!ReadFullAt(m_fd.Get(), m_strAhead.data(), m_strAhead.size(), m_nAheadStart)) {
            // A file that no longer reaches as far as the pieces after this one may still hold it.
            m_strAhead.clear();
            return ReadFullAt(m_fd.Get(), out, where.nLength, where.nOffset);
        }
    }
    std::copy_n(m_strAhead.data() + (where.nOffset - m_nAheadStart), where.nLength, out);
    m_nAheadGiven = nEnd;
    return true;
}

bool CScreenPieceSource::Fail()
{
    m_bFailed = true;
    return false;
}
