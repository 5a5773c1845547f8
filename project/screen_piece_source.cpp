#include "project/screen_piece_source.h"

#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/xml_document.h"

#include <charconv>
#include <fcntl.h>

namespace {

thread_local CScreenPieceSource* t_pActive = nullptr;

// The element a piece is read into, so that the screen is its child as a placeholder is.
constexpr std::string_view kWrapperOpen = "<Screens>";
constexpr std::string_view kWrapperClose = "</Screens>";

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
    std::string text;
    if (!ReadPiece(nPiece, text) || !piece.SetDocumentText(text))
        return Fail();
    piece.SetPosition(0, 0, 0);
    if (!piece.FindElement(nullptr) || !piece.FindChildElement("Screen"))
        return Fail();
    return true;
}

bool CScreenPieceSource::ReadPiece(size_t nPiece, std::string& text) const
{
    const Piece& where = m_aPieces[nPiece];
    text.assign(kWrapperOpen);
    text.resize(kWrapperOpen.size() + where.nLength);
    if (!ReadFullAt(m_fd.Get(), text.data() + kWrapperOpen.size(), where.nLength, where.nOffset))
        return false;
    if (!StartsAsScreen(std::string_view(text).substr(kWrapperOpen.size())))
        return false;
    text += kWrapperClose;
    return true;
}

bool CScreenPieceSource::Fail()
{
    m_bFailed = true;
    return false;
}

CScreenPieceSource* CScreenPieceSource::Active()
{
    return t_pActive;
}

CScreenPieceSource::CActiveScope::CActiveScope(CScreenPieceSource& source) : m_pWas(t_pActive)
{
    t_pActive = &source;
}

CScreenPieceSource::CActiveScope::~CActiveScope()
{
    t_pActive = m_pWas;
}
