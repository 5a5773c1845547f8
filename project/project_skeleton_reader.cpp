#include "project/project_skeleton_reader.h"

#include "foundation/unique_fd.h"
#include "project/screen_piece_source.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

// The largest text a document holds: a larger file is refused by the ordinary read.
constexpr uint64_t kMaxDocumentText = INT_MAX - 1;

// The elements that lead to a screen of a screen list, outermost first; the second is either
// record.
constexpr std::array<std::string_view, 5> kScreenPlace = {"DocumentData", "ClientData",
                                                          "ScreenDataLists", "ScreenList",
                                                          "RV20Screens"};
constexpr std::string_view kServerRecord = "ServerFileData";
constexpr std::string_view kScreen = "Screen";
// An event's bookmarks, whose count is checked against the size of the document it is read from.
constexpr std::string_view kBookmarks = "BookMarks";

// The parser's delimiters: a name runs up to the first of them.
bool IsDelimiter(char c)
{
    switch (c) {
    case ' ': case '\t': case '\n': case '\r': case '<': case '>': case '=': case '\\': case '/':
    case '?': case '!':
        return true;
    default:
        return false;
    }
}

bool IsNameCharacter(char c)
{
    return !IsDelimiter(c) && c != '"' && c != '\'';
}

// The largest number written in text, saturated; 0 when it holds no digit.
uint64_t LargestNumber(std::string_view text)
{
    constexpr uint64_t kSaturated = UINT64_MAX / 16;
    uint64_t largest = 0;
    uint64_t value = 0;
    for (char c : text) {
        value = c >= '0' && c <= '9' ? std::min(kSaturated, value * 10 + uint64_t(c - '0')) : 0;
        largest = std::max(largest, value);
    }
    return largest;
}

} // namespace

bool CProjectSkeletonReader::Read(CScreenPieceSource& pieces)
{
    m_pPieces = &pieces;
    const int fd = pieces.GetFd();
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uint64_t>(status.st_size) > kMaxDocumentText)
        return false;
    std::string buffer;
    for (;;) {
        const size_t nHeld = buffer.size();
        buffer.resize(nHeld + m_nBlockSize);
        const ssize_t nRead = ReadFull(fd, buffer.data() + nHeld, m_nBlockSize);
        if (nRead <= 0)
            return false; // an error, or the file ends inside the root
        buffer.resize(nHeld + static_cast<size_t>(nRead));
        // The ordinary read stops the text at a NUL byte.
        if (std::memchr(buffer.data() + nHeld, '\0', static_cast<size_t>(nRead)))
            return false;
        size_t nUsed = 0;
        const Step step = Scan(buffer, nUsed);
        if (step != Step::More)
            return step == Step::Done;
        buffer.erase(0, nUsed);
        m_nBase += nUsed;
    }
}

// Takes the complete tags of text and the text between them; nUsed is where an incomplete tag
// starts, to be scanned again with more text.
CProjectSkeletonReader::Step CProjectSkeletonReader::Scan(std::string_view text, size_t& nUsed)
{
    size_t nScan = 0;
    for (;;) {
        const size_t nLt = text.find('<', nScan);
        Keep(text.substr(nScan, nLt == std::string_view::npos ? nLt : nLt - nScan));
        nUsed = nLt == std::string_view::npos ? text.size() : nLt;
        if (nLt == std::string_view::npos)
            return Step::More;
        const size_t nGt = text.find('>', nLt + 1);
        if (nGt == std::string_view::npos)
            return Step::More;
        const std::string_view tag = text.substr(nLt, nGt + 1 - nLt);
        const uint64_t nAt = m_nBase + nLt;
        const bool bTaken = tag[1] == '/' ? EndTag(tag, nAt) : StartTag(tag, nAt);
        if (!bTaken)
            return Step::Refused;
        nScan = nGt + 1;
        nUsed = nScan;
        if (m_aOpen.empty())
            return Step::Done;
    }
}

bool CProjectSkeletonReader::StartTag(std::string_view tag, uint64_t nAt)
{
    if (!IsNameCharacter(tag[1]))
        return false;
    size_t nName = 1;
    while (!IsDelimiter(tag[nName]))
        ++nName;
    const std::string_view name = tag.substr(1, nName - 1);
    const bool bEmpty = tag[tag.size() - 2] == '/';
    if (name == kScreen && tag != "<Screen>" && tag != "<Screen/>")
        return false; // only placeholders have attributes
    if (m_nScreenDepth != 0 && name == kBookmarks)
        m_nLargestCount = std::max(m_nLargestCount, LargestNumber(tag));
    if (m_nScreenDepth == 0 && name == kScreen && IsScreenPlace()) {
        m_nScreenStart = nAt;
        m_nLargestCount = 0;
        if (bEmpty)
            return AddScreen(nAt + tag.size());
        m_nScreenDepth = m_aOpen.size() + 1;
    }
    Keep(tag);
    if (!bEmpty)
        m_aOpen.emplace_back(name);
    return true;
}

// Only the end tag the parser reads without tokens, "</name>", is taken.
bool CProjectSkeletonReader::EndTag(std::string_view tag, uint64_t nAt)
{
    if (m_aOpen.empty() || tag.size() != m_aOpen.back().size() + 3 ||
        tag.substr(2, m_aOpen.back().size()) != m_aOpen.back())
        return false;
    Keep(tag);
    m_aOpen.pop_back();
    if (m_nScreenDepth == 0 || m_aOpen.size() >= m_nScreenDepth)
        return true;
    m_nScreenDepth = 0;
    return AddScreen(nAt + tag.size());
}

// The screen that started at m_nScreenStart ends before nEnd; its placeholder takes its place.
// A bookmark count that the screen's own document is too small for is refused: the whole file's
// reader takes or ignores it by the size of the whole text.
bool CProjectSkeletonReader::AddScreen(uint64_t nEnd)
{
    const CScreenPieceSource::Piece piece{m_nScreenStart, nEnd - m_nScreenStart};
    if (m_nLargestCount > CScreenPieceSource::DocumentSize(piece))
        return false;
    m_pPieces->AddPiece(piece);
    m_strSkeleton += CScreenPieceSource::PlaceholderMarkup(m_pPieces->GetPieceCount() - 1);
    return true;
}

void CProjectSkeletonReader::Keep(std::string_view text)
{
    if (m_nScreenDepth == 0)
        m_strSkeleton += text;
}

bool CProjectSkeletonReader::IsScreenPlace() const
{
    if (m_aOpen.size() != kScreenPlace.size())
        return false;
    for (size_t i = 0; i < kScreenPlace.size(); ++i) {
        const bool bSame = m_aOpen[i] == kScreenPlace[i] || (i == 1 && m_aOpen[i] == kServerRecord);
        if (!bSame)
            return false;
    }
    return true;
}
