#include "foundation/xml_document.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"

#include "foundation/atomic_file.h"
#include "foundation/huge_page_slabs.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"
#include "foundation/spare_text.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_markup_bits.h"
#include "foundation/xml_text_outlet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>
#include <filesystem>
#include <system_error>

namespace {

// Records per chunk of the document-order sequence; a chunk splits when it doubles.
constexpr size_t kRecordsPerChunk = 256;
// Offsets are 32-bit: a longer text cannot be described by the table.
constexpr size_t kMaxText = CXmlDocument::kLargestText;
static_assert(kMaxText == INT_MAX - 1, "offsets are ints");
// Capacity the buffer of AddElement keeps between calls.
constexpr size_t kKeptBuffer = 64 * 1024;

// Character classes looked up in one step: the tokenizer tests every character of the text.
// kEnd marks the NUL after the text (the text holds none), so a scan stops there unbounded.
enum : unsigned char { kBlank = 1, kDelimiter = 2, kQuote = 4, kEnd = 8 };

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\r'})
        classes[c] = kBlank | kDelimiter;
    for (unsigned char c : {'<', '>', '=', '\\', '/', '?', '!'})
        classes[c] = kDelimiter;
    classes['"'] = classes['\''] = kQuote;
    classes[0] = kEnd;
    return classes;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool IsBlank(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & kBlank;
}

bool IsDelimiter(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & kDelimiter;
}

// A character that starts a name token: neither blank, delimiter nor quote, nor the end.
bool IsNameCharacter(char c)
{
    return !(kClasses[static_cast<unsigned char>(c)] & (kDelimiter | kQuote | kEnd));
}

// Whether c ends a name token: a delimiter or the end of the text.
bool EndsName(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & (kDelimiter | kEnd);
}

// The offset of the first c in data[from, length), or npos. The next markup is mostly a few
// characters away: sixteen are compared at a time, with no call (the parse loop left a call here
// unless told otherwise).
[[gnu::always_inline]] inline size_t FindChar(const char* data, size_t from, size_t length, char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    for (; from + 16 <= length; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)))
            return from + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; from < length; ++from) {
        if (data[from] == c)
            return from;
    }
    return std::string::npos;
}

// What a text holds that reading it must see: the offset of its first '&' (npos when none), and
// whether it holds a '<', which may open a section to cut out.
struct TextScan {
    size_t nAmp = std::string::npos;
    bool bMarkup = false;
};

// Scans data[from, end) in one pass. data holds size characters; sixteen are read at a time
// where that stays inside them, and what lies past end is masked off, so that a short field
// takes one step.
[[gnu::always_inline]] inline TextScan ScanText(const char* data, size_t from, size_t end,
                                                size_t size)
{
    TextScan scan;
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    for (; from < end && from + 16 <= size; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        unsigned ampMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, amp)));
        unsigned ltMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lt)));
        if (end - from < 16) {
            const unsigned inside = (1u << (end - from)) - 1;
            ampMask &= inside;
            ltMask &= inside;
        }
        if (ltMask) {
            scan.bMarkup = true;
            return scan;
        }
        if (ampMask && scan.nAmp == std::string::npos)
            scan.nAmp = from + static_cast<size_t>(__builtin_ctz(ampMask));
    }
#else
    (void)size;
#endif
    for (; from < end; ++from) {
        if (data[from] == '<') {
            scan.bMarkup = true;
            return scan;
        }
        if (data[from] == '&' && scan.nAmp == std::string::npos)
            scan.nAmp = from;
    }
    return scan;
}

// Characters CopySpan moves at once, and may write past the end of what it copies.
constexpr size_t kSpanBlock = 16;

// Copies n characters from src to dest and returns dest + n. Blocks are copied whole while the
// text has a block to read at src, so up to kSpanBlock - 1 characters past dest + n may be
// written: the caller's buffer has that room. The few characters between two entities are thus
// moved without a call.
char* CopySpan(char* dest, const char* src, size_t n, const char* textEnd)
{
    size_t k = 0;
#if defined(__SSE2__)
    for (; k < n && src + k + kSpanBlock <= textEnd; k += kSpanBlock) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)));
    }
#else
    (void)textEnd;
#endif
    if (k < n)
        std::memcpy(dest + k, src + k, n - k);
    return dest + n;
}

// The first four characters of "&lt;", "&gt;" and "&amp;" as one word each, as a load reads them.
constexpr std::uint32_t Word(const char (&text)[5])
{
    return std::bit_cast<std::uint32_t>(std::array<char, 4>{text[0], text[1], text[2], text[3]});
}
constexpr std::uint32_t kLtWord = Word("&lt;");
constexpr std::uint32_t kGtWord = Word("&gt;");
constexpr std::uint32_t kAmpWord = Word("&amp");

// Whether text starts with name; names are short, so a plain loop beats a call into the library.
bool StartsWith(const char* text, std::string_view name)
{
    for (size_t n = 0; n < name.size(); ++n) {
        if (text[n] != name[n])
            return false;
    }
    return true;
}

// Whether the n characters at a and b are the same. Field names are mostly 2 to 8 characters:
// those are compared as two words that may overlap, reading nothing outside either name.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t n)
{
    if (n >= 4 && n <= 8) {
        std::uint32_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&a1, a + n - 4, 4);
        std::memcpy(&b1, b + n - 4, 4);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n >= 2 && n < 4) {
        std::uint16_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 2);
        std::memcpy(&b0, b, 2);
        std::memcpy(&a1, a + n - 2, 2);
        std::memcpy(&b1, b + n - 2, 2);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return StartsWith(a, std::string_view(b, n));
}

// The name length recorded for a tag written as '<' name followed by '/' or '>': the token the
// tokenizer cuts there, or -1 when it does not start right after '<'.
int RecordedNameLength(std::string_view name)
{
    if (IsBlank(name[0]) || name[0] == '"' || name[0] == '\'')
        return -1;
    if (IsDelimiter(name[0]))
        return 1;
    size_t n = 1;
    while (n < name.size() && !IsDelimiter(name[n]))
        ++n;
    return static_cast<int>(n);
}

// The Windows-1252 character of a Unicode code; false when the code page has none.
bool CodeToAnsi(unsigned long code, char& out)
{
    if (code > 0xFFFF)
        return false;
    const char c = Utf16ToAnsi(static_cast<char16_t>(code));
    if (c == '?' && code != '?')
        return false;
    out = c;
    return true;
}

// Reads digits from text[i..end) as far as they go; saturates instead of overflowing.
unsigned long ReadNumber(const std::string& text, size_t i, size_t end, bool bHex)
{
    unsigned long value = 0;
    for (; i < end; ++i) {
        int digit = bHex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        value = value * (bHex ? 16 : 10) + static_cast<unsigned long>(digit);
        if (value > 0x10FFFF)
            value = 0x110000;
    }
    return value;
}

// What is known of the names of a record's children.
enum : unsigned char { kNamesUnknown, kNamesDistinct, kNamesRepeated };

// A few characters of a name and its length, mixed: names are short and differ mostly in their
// length, their ends or their middle, so that reading them all would cost more than it spreads.
size_t NameHash(const char* name, size_t n)
{
    std::uint32_t hash = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
    hash ^= static_cast<unsigned char>(name[0]) | static_cast<unsigned char>(name[n / 2]) << 8 |
            static_cast<unsigned char>(name[n - 1]) << 16;
    hash *= 0x85EBCA6Bu;
    return hash >> 16;
}

// Characters after which a name search reads a path, a wildcard or a predicate, and the NUL that
// ends the name.
constexpr std::array<bool, 256> MakeNameStops()
{
    std::array<bool, 256> stops{};
    for (unsigned char c : {'\0', '/', '*', '[', '=', ' '})
        stops[c] = true;
    return stops;
}

constexpr std::array<bool, 256> kNameStops = MakeNameStops();

// The length of a name that matches only elements of exactly that name (no path, wildcard or
// predicate); 0 for any other name.
size_t PlainNameLength(const char* name)
{
    if (!name)
        return 0;
    size_t n = 0;
    while (!kNameStops[static_cast<unsigned char>(name[n])])
        ++n;
    return name[n] ? 0 : n;
}

// Full record blocks of dropped tables, kept for the next tables of the process: the next open of
// a project loads a document about as large as the one before, and a block used before costs
// neither a trip to the allocator nor a page fault on each of its pages. Documents live on any
// thread, hence the lock.
//
// Full blocks are mapped apart from the heap: kept ones scattered through it would keep the
// allocator from reusing the free space around them (a 20,000-screen build, which drops a
// document per screen, peaked 109 MB higher with heap blocks). They come from slabs that ask for
// huge pages: a fresh table of many megabytes then faults once per 2 MB, not once per 4 KB.
class CSpareBlocks {
public:
    static CSpareBlocks& Instance()
    {
        static CSpareBlocks* spare = new CSpareBlocks; // outlives documents dropped at exit
        return *spare;
    }
    // A kept block of nBytes, else a fresh one; null when memory runs out.
    void* Take(size_t nBytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<void*>& blocks = Blocks(nBytes);
        void* block = nullptr;
        if (blocks.empty()) {
            block = m_slabs.Take(nBytes);
        } else {
            block = blocks.back();
            blocks.pop_back();
            m_nKept -= nBytes;
        }
        if (block) {
            m_nInUse += nBytes;
            m_nMostInUse = std::max(m_nMostInUse, m_nInUse);
        }
        return block;
    }
    void Drop(void* block, size_t nBytes)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_nInUse -= nBytes;
            if (m_nKept + nBytes <= std::max(kMinKept, m_nMostInUse)) {
                Blocks(nBytes).push_back(block);
                m_nKept += nBytes;
                return;
            }
        }
        CHugePageSlabs::Release(block, nBytes);
    }

private:
    // Blocks are kept up to what the tables of the process have held at once, and at least
    // this much: a load of any size then finds the blocks the previous one dropped, so its cost
    // grows with the project alone, and a process that once held the blocks grows no larger by
    // keeping them.
    static constexpr size_t kMinKept = 16 * 1024 * 1024;
    // The blocks of one size; each kind of table has its own size.
    std::vector<void*>& Blocks(size_t nBytes)
    {
        for (auto& [nSize, blocks] : m_aBySize) {
            if (nSize == nBytes)
                return blocks;
        }
        return m_aBySize.emplace_back(nBytes, std::vector<void*>()).second;
    }
    std::mutex m_mutex;
    CHugePageSlabs m_slabs;
    std::vector<std::pair<size_t, std::vector<void*>>> m_aBySize;
    size_t m_nKept = 0;
    size_t m_nInUse = 0;
    size_t m_nMostInUse = 0;
};

// What a C string made of text holds: the text up to its first NUL.
std::string_view CutAtNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// Per character, whether a run of text written as it stands ends there: the markup characters,
// the control characters other than tab, CR and LF (NUL among them), and in attribute values the
// quotes.
constexpr std::array<bool, 256> MakeEscapeStops(bool bAttribute)
{
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[c] = c != '\t' && c != '\r' && c != '\n';
    stops['<'] = stops['&'] = stops['>'] = true;
    stops['\''] = stops['"'] = bAttribute;
    return stops;
}
constexpr std::array<bool, 256> kTextStops = MakeEscapeStops(false);
constexpr std::array<bool, 256> kValueStops = MakeEscapeStops(true);

// A name written as it stands and whose recorded length is its size: no character in it is to be
// escaped, blank, a delimiter or a quote, as in every name the project's writers give.
constexpr std::array<bool, 256> MakeSimpleNameStops()
{
    std::array<bool, 256> stops = MakeEscapeStops(false);
    for (int c = 0; c < 256; ++c)
        stops[c] = stops[c] || kClasses[c] != 0;
    return stops;
}
constexpr std::array<bool, 256> kSimpleNameStops = MakeSimpleNameStops();

// Whether a name is such a name, looking at each character once and without a branch per
// character: every element a save adds has its name both written and recorded.
bool IsSimpleName(std::string_view name)
{
    bool bStop = false;
    for (const char c : name)
        bStop |= kSimpleNameStops[static_cast<unsigned char>(c)];
    return !bStop && !name.empty();
}

// How many characters text starts with that are written as they stand.
size_t PlainRun(std::string_view text, const std::array<bool, 256>& stops)
{
    size_t n = 0;
    while (n < text.size() && !stops[static_cast<unsigned char>(text[n])])
        ++n;
    return n;
}

bool IsPlain(std::string_view text, const std::array<bool, 256>& stops)
{
    return PlainRun(text, stops) == text.size();
}

char* Put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

std::string Format(const char* pattern, std::string_view name)
{
    std::string text = pattern;
    return text.replace(text.find("%s"), 2, name);
}

} // namespace

CXmlDocument::CXmlDocument() : m_p(std::make_shared<Shared>())
{
    SetDocumentText(nullptr);
}

// A copy shares the text and table until one side edits (see Detach); the cursor is its own.
CXmlDocument::CXmlDocument(const CXmlDocument& other)
    : m_p(other.m_p), m_cLeftOut(other.m_cLeftOut), m_strLeftOutElement(other.m_strLeftOutElement),
      m_iParent(other.m_iParent), m_iCurrent(other.m_iCurrent), m_iChild(other.m_iChild)
{
}

CXmlDocument& CXmlDocument::operator=(const CXmlDocument& other)
{
    if (this == &other)
        return *this;
    m_p = other.m_p;
    m_cLeftOut = other.m_cLeftOut;
    m_strLeftOutElement = other.m_strLeftOutElement;
    m_iParent = other.m_iParent;
    m_iCurrent = other.m_iCurrent;
    m_iChild = other.m_iChild;
    return *this;
}

CXmlDocument::~CXmlDocument() = default;

// ---- parsing ----

bool CXmlDocument::SetDocumentText(const char* text)
{
    return SetDocumentText(std::string_view(text ? text : ""));
}

bool CXmlDocument::SetDocumentText(std::string_view text)
{
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    if (text.size() > kMaxText) {
        TakeText(std::string());
        m_strLastError = "Document too large";
        return false;
    }
    return TakeText(std::string(text));
}

bool CXmlDocument::SetDocumentTextInPlace(std::string_view text)
{
    text = CutAtNul(text);
    if (m_p.use_count() > 1 || text.size() > kMaxText)
        return SetDocumentText(text);
    std::string room = std::move(m_p->strText);
    room.assign(text);
    return TakeText(std::move(room));
}

// Replaces the text by one not too large, cut at its first NUL byte, and parses it.
bool CXmlDocument::TakeText(std::string text)
{
    // The old text is dropped, so a shared one is left to its other holders instead of copied.
    if (m_p.use_count() > 1)
        m_p = std::make_shared<Shared>();
    // A large text replaced is kept for the next one: a document loaded again and again (a project
    // reopened) then reads each file over memory written before, with no fresh page to fault in.
    CSpareText::Instance().Keep(std::exchange(m_p->strText, std::move(text)));
    ResetTable();
    m_nErrorOffset = std::string::npos;
    m_cLeftOut = 0;
    m_strLeftOutElement.clear();
    if (m_p->strText.empty())
        return false;
    // The parse looks for a NUL as it reads the text; a text that holds one, which no file of
    // ours does, is cut there and parsed again, with the message the first parse may have left
    // put back.
    const std::string lastError = m_strLastError;
    bool bNul = false;
    const bool bParsed = Parse(bNul);
    if (!bNul)
        return bParsed;
    m_strLastError = lastError;
    m_p->strText.resize(m_p->strText.find('\0'));
    ResetTable();
    return !m_p->strText.empty() && Parse(bNul);
}

void CXmlDocument::ResetTable()
{
    m_iParent = m_iCurrent = m_iChild = 0;
    m_p->records.Truncate(0);
    m_p->records.Add(); // record 0 stands for the document itself
    // Until the first edit every record stays in the one chunk 0, whose shift is 0.
    m_p->aChunks.assign(1, Chunk());
    m_p->aChunkOrder.clear();
    m_p->bChunked = false;
    m_p->aLinks.Truncate(0);
    m_p->aChildNames.clear();
    m_p->aOpenChain.clear();
}

// Gives this document its own text and table before an edit when copies share them.
void CXmlDocument::Detach()
{
    if (m_p.use_count() > 1)
        m_p = std::make_shared<Shared>(*m_p);
}

bool CXmlDocument::ParseFail(const std::string& message, size_t offset)
{
    if (!message.empty())
        m_strLastError = message;
    ResetTable();
    m_nErrorOffset = offset;
    return false;
}

bool CXmlDocument::GetErrorPlace(size_t& line, size_t& column) const
{
    const std::string& text = m_p->strText;
    if (m_nErrorOffset == std::string::npos || m_nErrorOffset > text.size())
        return false;
    const std::string_view before(text.data(), m_nErrorOffset);
    line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    column = 1 + m_nErrorOffset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return true;
}

int CXmlDocument::AllocRecord()
{
    // Filled in place: a default record built aside and copied in stalls on its own stores.
    const int iNew = m_p->records.AddUnset();
    Rec(iNew) = XmlElementPos();
    // A record added by an edit gets its links too; a parse adds none (see EnsureChunks).
    if (m_p->bChunked)
        m_p->aLinks.Add();
    return iNew;
}

template <typename T>
void CXmlDocument::BlockTable<T>::FreeBlock::operator()(T* block) const
{
    if (bFull)
        CSpareBlocks::Instance().Drop(block, kBlockSize * sizeof(T));
    else
        std::free(block);
}

// Records are plain values, written before they are read: a block needs no initialising.
template <typename T>
typename CXmlDocument::BlockTable<T>::Block CXmlDocument::BlockTable<T>::NewBlock(int nRecords)
{
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");
    const size_t nBytes = static_cast<size_t>(nRecords) * sizeof(T);
    const bool bFull = nRecords == kBlockSize;
    void* block = bFull ? CSpareBlocks::Instance().Take(nBytes) : std::malloc(nBytes);
    if (!block)
        throw std::bad_alloc();
    return Block(static_cast<T*>(block), FreeBlock{bFull});
}

template <typename T>
CXmlDocument::BlockTable<T>::BlockTable(const BlockTable& other)
{
    m_aBlocks.reserve(other.m_aBlocks.size());
    for (int nCopied = 0; nCopied < other.m_nSize; nCopied += kBlockSize) {
        const int nRecords = std::min(kBlockSize, other.m_nSize - nCopied);
        m_aBlocks.push_back(NewBlock(nRecords == other.m_nSize ? nRecords : kBlockSize));
        std::memcpy(m_aBlocks.back().get(), other.m_aBlocks[nCopied >> kBlockBits].get(),
                    static_cast<size_t>(nRecords) * sizeof(T));
    }
    m_nSize = other.m_nSize;
    m_nCapacity = m_nSize > kBlockSize ? static_cast<int>(m_aBlocks.size()) * kBlockSize : m_nSize;
}

template <typename T>
void CXmlDocument::BlockTable<T>::Grow()
{
    if (m_nCapacity > INT_MAX - kBlockSize)
        throw std::length_error("XML record table");
    if (m_aBlocks.empty()) {
        m_aBlocks.push_back(NewBlock(kFirstRoom));
        m_nCapacity = kFirstRoom;
        return;
    }
    if (m_nCapacity < kBlockSize) {
        // The small first block gives way to a full one.
        Block full = NewBlock(kBlockSize);
        std::memcpy(full.get(), m_aBlocks[0].get(), static_cast<size_t>(m_nSize) * sizeof(T));
        m_aBlocks[0] = std::move(full);
        m_nCapacity = kBlockSize;
        return;
    }
    m_aBlocks.push_back(NewBlock(kBlockSize));
    m_nCapacity += kBlockSize;
}

template class CXmlDocument::BlockTable<XmlElementPos>;
template class CXmlDocument::BlockTable<XmlEditLinks>;

bool CXmlDocument::Parse(bool& bNul)
{
    const char* data = m_p->strText.data(); // the text does not change while it is parsed
    const size_t nLen = m_p->strText.size();
    BlockTable<XmlElementPos>& records = m_p->records;
    // The loop is a lambda called here rather than a function given the bits: a local of the
    // function that reads them, the bits stay in registers, and every way out of the loop is
    // followed by the look for a NUL.
    CXmlMarkupBits marks(data, nLen);
    const bool bParsed = [&]() -> bool {
        // An element whose end tag is still to come, and the document itself at the bottom.
        // Records are reached through pointers: records never move once in a full block, and
        // those of the small first block are found again when it gives way (see rebase).
        struct Open {
            XmlElementPos* rec;
            int iPos;
            int iLastChild;
            unsigned nNameStart;
            unsigned nNameLength;
        };
        std::vector<Open> open(16);
        Open* top = open.data();
        *top = {&records[0], 0, 0, 0, 0};
        // Records taken from the table ahead of the tags that fill them, written in turn. A parse
        // adds no editing links (see EnsureChunks), so they are taken directly.
        XmlElementPos* slot = nullptr;
        int nSlots = 0;
        int iSlot = records.Size();
        auto rebase = [&] {
            for (Open* o = open.data(); o <= top; ++o)
                o->rec = &records[o->iPos];
        };
        size_t nScan = 0;
        for (;;) {
            size_t nLt = marks.NextLt(nScan);
            if (nLt == std::string::npos)
                return ParseFail("Element tag not found", nLen);
            size_t nTok = nLt + 1;
            Token token;
            // An end tag and a name right after '<', nearly every tag, are told here; the tokenizer
            // takes the rest. End tags, half the tags, are told first; the NUL after the text is no
            // '/', so a '/' found here lies inside the text.
            bool bEndTag = data[nTok] == '/';
            if (!bEndTag && IsNameCharacter(data[nTok])) {
                token.nStart = nTok;
                while (!EndsName(data[nTok]))
                    ++nTok;
                token.nLength = nTok - token.nStart;
            } else if (!bEndTag) {
                if (!NextToken(nTok, token))
                    return ParseFail("Abrupt end within tag", nLt);
                if (token.bQuoted)
                    return ParseFail("Tag starts with quote", nLt);
                const char first = data[token.nStart];
                if (first == '?' || first == '!') {
                    if (!SkipNode(token.nStart - 1, nScan))
                        return ParseFail("Invalid node", nLt);
                    continue;
                }
                bEndTag = first == '/';
            }
            if (bEndTag) {
                if (top == open.data())
                    return ParseFail("", nLt); // the first markup is an end tag
                const size_t nName = top->nNameStart;
                const size_t nNameLength = top->nNameLength;
                // The usual end tag "</name>" is checked here; ReadEndTag tokenizes the rest.
                const size_t nUsualGt = nLt + 2 + nNameLength;
                int nGt = static_cast<int>(nUsualGt);
                if (nUsualGt >= nLen || data[nLt + 1] != '/' || data[nUsualGt] != '>' ||
                    !SameBytes(data + nLt + 2, data + nName, nNameLength)) {
                    nGt = ReadEndTag(nLt, std::string_view(data + nName, nNameLength));
                    if (nGt < 0)
                        return false;
                }
                top->rec->nEndTagOpen = static_cast<int>(nLt);
                top->rec->nEndTagClose = nGt;
                --top;
                nScan = static_cast<size_t>(nGt) + 1;
                if (top == open.data())
                    break;
                continue;
            }
            size_t nGt = marks.NextGt(nTok);
            if (nGt == std::string::npos)
                return ParseFail("End of tag not found", nLt);
            if (nSlots == 0) {
                bool bMoved = false;
                iSlot = records.Size();
                slot = records.AddUnsetRun(nSlots, bMoved);
                if (bMoved)
                    rebase();
            }
            // Every field is written once, in place (a record built aside and copied in stalls).
            XmlElementPos* pos = slot++;
            const int iPos = iSlot++;
            --nSlots;
            const bool bEmpty = data[nGt - 1] == '/';
            pos->nTagOpen = static_cast<int>(nLt);
            pos->nTagClose = static_cast<int>(nGt);
            // An element with content gets its end tag's offsets when that is read.
            pos->nEndTagOpen = bEmpty ? static_cast<int>(nGt) - 1 : 0;
            pos->nEndTagClose = bEmpty ? static_cast<int>(nGt) : 0;
            pos->iParent = top->iPos;
            pos->iFirstChild = 0;
            pos->iNextSibling = 0;
            pos->nNameLength = token.nStart == nLt + 1 ? static_cast<int>(token.nLength) : -1;
            if (top->iLastChild)
                records[top->iLastChild].iNextSibling = iPos;
            else
                top->rec->iFirstChild = iPos;
            top->iLastChild = iPos;
            nScan = nGt + 1;
            if (bEmpty) {
                if (top == open.data())
                    break;
                continue;
            }
            // Most elements hold a text alone, and their end tag is the next markup: it is read
            // here, as the end tag of an open element would be, without opening one.
            const size_t nNext = marks.NextLt(nScan);
            const size_t nLeafGt = nNext + 2 + token.nLength;
            if (nNext != std::string::npos && nLeafGt < nLen && data[nNext + 1] == '/' &&
                data[nLeafGt] == '>' &&
                SameBytes(data + nNext + 2, data + token.nStart, token.nLength)) {
                pos->nEndTagOpen = static_cast<int>(nNext);
                pos->nEndTagClose = static_cast<int>(nLeafGt);
                nScan = nLeafGt + 1;
                if (top == open.data())
                    break;
                continue;
            }
            if (top == &open.back()) {
                const size_t nDepth = open.size();
                open.resize(nDepth * 2);
                top = open.data() + nDepth - 1;
            }
            *++top = {pos, iPos, 0, static_cast<unsigned>(token.nStart),
                      static_cast<unsigned>(token.nLength)};
        }
        // Records taken ahead and not filled are given back.
        records.Truncate(records.Size() - nSlots);
        return true;
    }();
    bNul = marks.HoldsNul();
    return bParsed;
}

// Cuts the document order into chunks before the first edit. Until then the records are those of
// the parse, taken in document order; a document that is only read never needs the chunks.
void CXmlDocument::EnsureChunks()
{
    if (m_p->bChunked)
        return;
    m_p->bChunked = true;
    m_p->aChunks.clear();
    // The records are those of the parse, in document order: each is its parent's last child
    // so far, and follows the one that was.
    BlockTable<XmlEditLinks>& links = m_p->aLinks;
    links.Truncate(0);
    for (int i = 0; i < m_p->records.Size(); ++i)
        links.Add();
    for (int i = 1; i < m_p->records.Size(); ++i) {
        XmlEditLinks& parent = links[Rec(i).iParent];
        links[i].iPrevSibling = parent.iLastChild;
        parent.iLastChild = i;
    }
    for (int i = 1; i < m_p->records.Size(); ++i) {
        size_t iChunk = static_cast<size_t>(i - 1) / kRecordsPerChunk;
        if (iChunk == m_p->aChunks.size()) {
            m_p->aChunks.emplace_back();
            m_p->aChunks.back().iOrder = static_cast<int>(iChunk);
            m_p->aChunkOrder.push_back(static_cast<int>(iChunk));
            m_p->aChunks.back().aRecords.reserve(kRecordsPerChunk);
        }
        m_p->aChunks[iChunk].aRecords.push_back(i);
        links[i].iChunk = static_cast<int>(iChunk);
    }
}

// Reads the end tag whose '<' is at nOpen; returns the offset of its '>' or -1 (message set).
int CXmlDocument::ReadEndTag(size_t nOpen, std::string_view name)
{
    size_t nScan = nOpen + 1;
    Token token;
    if (!NextToken(nScan, token) || token.bQuoted || TokenText(token) != "/")
        return ParseFail(Format("Expecting end tag of element %s", name), nOpen), -1;
    if (!NextToken(nScan, token))
        return ParseFail(Format("End tag not completed for element %s", name), nOpen), -1;
    if (token.bQuoted || TokenText(token) != name)
        return ParseFail(Format("End tag does not correspond to %s", name), nOpen), -1;
    while (NextToken(nScan, token)) {
        if (!token.bQuoted && m_p->strText[token.nStart] == '>')
            return static_cast<int>(token.nStart);
    }
    return ParseFail(Format("End tag not completed for element %s", name), nOpen), -1;
}

// Skips a declaration, processing instruction, comment, CDATA section or document type whose '<'
// is at nOpen; nEnd becomes the offset after it. False when it does not end.
bool CXmlDocument::SkipNode(size_t nOpen, size_t& nEnd) const
{
    if (nOpen + 2 >= m_p->strText.size())
        return false;
    const char* close = nullptr;
    if (m_p->strText[nOpen + 1] == '?')
        close = "?>";
    else if (m_p->strText[nOpen + 2] == '[')
        close = "]]>";
    else if (m_p->strText[nOpen + 2] == '-')
        close = "-->";
    if (close) {
        size_t found = m_p->strText.find(close, nOpen);
        if (found == std::string::npos)
            return false;
        nEnd = found + std::strlen(close);
        return true;
    }
    int depth = 0;
    size_t nScan = nOpen;
    Token token;
    while (NextToken(nScan, token)) {
        if (token.bQuoted)
            continue;
        char c = m_p->strText[token.nStart];
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == '>' && depth == 0) {
            nEnd = token.nStart + 1;
            return true;
        }
    }
    return false;
}

bool CXmlDocument::NextToken(size_t& nScan, Token& token) const
{
    const char* text = m_p->strText.data();
    const size_t nLen = m_p->strText.size();
    size_t i = nScan;
    while (i < nLen && IsBlank(text[i]))
        ++i;
    if (i >= nLen) {
        nScan = i;
        return false;
    }
    char c = text[i];
    token.bQuoted = c == '"' || c == '\'';
    if (token.bQuoted) {
        token.nStart = i + 1;
        const void* close = std::memchr(text + token.nStart, c, nLen - token.nStart);
        size_t end = close ? static_cast<size_t>(static_cast<const char*>(close) - text) : nLen;
        token.nLength = end - token.nStart;
        nScan = close ? end + 1 : nLen;
        return true;
    }
    token.nStart = i;
    if (IsDelimiter(c)) {
        ++i;
    } else {
        while (i < nLen && !IsDelimiter(text[i]))
            ++i;
    }
    token.nLength = i - token.nStart;
    nScan = i;
    return true;
}

std::string_view CXmlDocument::TokenText(const Token& token) const
{
    return std::string_view(m_p->strText).substr(token.nStart, token.nLength);
}

bool CXmlDocument::IsWellFormed() const
{
    return Rec(0).iFirstChild != 0;
}

// ---- files ----

bool CXmlDocument::LoadFile(std::string_view path)
{
    std::filesystem::path native = ToNativePath(path);
    std::error_code ec;
    auto size = std::filesystem::file_size(native, ec);
    m_nErrorOffset = std::string::npos;
    if (!ec && size > kMaxText) {
        m_strLastError = "File \"" + native.string() + "\" is too large for an XML document";
        return false;
    }
    // A large file is read over the text of the last large document dropped: reopening a project
    // then touches no fresh page for its text, and writes it once.
    std::string data = ec ? std::string() : CSpareText::Instance().Take(static_cast<size_t>(size));
    std::string reason;
    if (!ReadRegularFileOver(native, data, &reason)) {
        m_strLastError = FileProblemText("read", native, reason);
        CSpareText::Instance().Keep(std::move(data));
        return false;
    }
    // The file becomes the text as read, without a copy (a NUL byte in it is found by the parse).
    if (data.size() > kMaxText)
        return SetDocumentText(std::string_view(data));
    return TakeText(std::move(data));
}

bool CXmlDocument::SaveFile(std::string_view path)
{
    if (m_cLeftOut) {
        m_strLastError = LeftOutMessage();
        return false;
    }
    std::string error;
    if (WriteFileAtomic(ToNativePath(path), m_p->strText, &error))
        return true;
    m_strLastError = error;
    return false;
}

// ---- cursor ----

std::string_view CXmlDocument::NameAt(int iPos) const
{
    if (!IsRecord(iPos))
        return {};
    // Only the start tag is read: its offset is the record's and its chunk's, never owed.
    size_t nScan = static_cast<size_t>(Rec(iPos).nTagOpen + Shift(iPos)) + 1;
    int nLength = Rec(iPos).nNameLength;
    if (nLength >= 0)
        return std::string_view(m_p->strText).substr(nScan, static_cast<size_t>(nLength));
    Token token;
    if (!NextToken(nScan, token))
        return {};
    return TokenText(token);
}

// Whether the name of iPos is name, whose length is the name's own where one is recorded.
bool CXmlDocument::SameName(int iPos, std::string_view name) const
{
    if (Rec(iPos).nNameLength < 0)
        return NameAt(iPos) == name;
    const XmlElementPos& pos = Rec(iPos);
    return StartsWith(m_p->strText.data() + pos.nTagOpen + Shift(iPos) + 1, name);
}

// Inlined into the searches: a plain name, the usual case, needs none of the path handling.
[[gnu::always_inline]] inline bool CXmlDocument::FindInChain(int iFirst, const char* name,
                                                             int& iFound) const
{
    if (const size_t nPlain = PlainNameLength(name)) {
        iFound = FindPlainChild(iFirst, std::string_view(name, nPlain));
        return iFound != 0;
    }
    return FindInPath(iFirst, name, iFound);
}

// FindInChain for a name that is a path, a wildcard or a predicate, or none.
bool CXmlDocument::FindInPath(int iFirst, const char* name, int& iFound) const
{
    std::string_view path = name ? name : "";
    if (path.empty() || path == "/") {
        iFound = iFirst;
        return iFirst != 0;
    }
    size_t off = 0;
    int i = iFirst;
    if (path[0] == '/') {
        i = Rec(0).iFirstChild;
        off = 1;
    }
    while (i) {
        if (off < path.size() && path[off] == '*') {
            if (off + 1 < path.size() && path[off + 1] == '/') {
                off += 2;
                i = Rec(i).iFirstChild;
                continue;
            }
            iFound = i;
            return true;
        }
        std::string_view rest = path.substr(off);
        // What follows a name of this length in the path is checked first: it rules most
        // siblings out without reading their names.
        int nLength = Rec(i).nNameLength;
        size_t nName = nLength >= 0 ? static_cast<size_t>(nLength) : NameAt(i).size();
        char after = nName < rest.size() ? rest[nName] : '\0';
        bool bEnds = after == '\0' || after == '/' || after == ' ' || after == '=' || after == '[';
        if (bEnds && nName <= rest.size() && SameName(i, rest.substr(0, nName))) {
            if (after == '/') {
                off += nName + 1;
                i = Rec(i).iFirstChild;
                continue;
            }
            iFound = i;
            return true;
        }
        i = Rec(i).iNextSibling;
    }
    return false;
}

bool CXmlDocument::FindElement(const char* name)
{
    int iFirst;
    if (m_iCurrent)
        iFirst = Rec(m_iCurrent).iNextSibling;
    else
        iFirst = Rec(m_iParent).iFirstChild;
    int iFound = 0;
    if (!FindInChain(iFirst, name, iFound))
        return false;
    m_iCurrent = iFound;
    m_iParent = Rec(iFound).iParent;
    m_iChild = 0;
    return true;
}

bool CXmlDocument::FindChildElement(const char* name)
{
    if (!m_iCurrent && !FindElement(nullptr))
        return false;
    int iFirst = m_iChild ? Rec(m_iChild).iNextSibling
                          : Rec(m_iCurrent).iFirstChild;
    // Walks over every child take this step per child: a child of the current element needs
    // neither the search nor the parents looked up again.
    if (!name && iFirst && Rec(iFirst).iParent == m_iCurrent &&
        Rec(m_iCurrent).iParent == m_iParent) {
        m_iChild = iFirst;
        return true;
    }
    int iFound = 0;
    if (!FindInChain(iFirst, name, iFound))
        return false;
    m_iChild = iFound;
    m_iCurrent = Rec(iFound).iParent;
    m_iParent = Rec(m_iCurrent).iParent;
    return true;
}

bool CXmlDocument::FindFirstChildElement(const char* name)
{
    const size_t nName = PlainNameLength(name);
    if (!m_iCurrent || nName == 0) {
        SetPosition(m_iParent, m_iCurrent, 0);
        return FindChildElement(name);
    }
    const std::string_view wanted(name, nName);
    // With children whose names all differ, at most one child matches, so the search may start
    // right after the child position: readers mostly ask for the next field.
    if (m_iChild && Rec(m_iChild).iParent == m_iCurrent && ChildNamesDistinct(m_iCurrent)) {
        if (int iFound = FindPlainChild(Rec(m_iChild).iNextSibling, wanted)) {
            m_iChild = iFound;
            return true;
        }
    }
    m_iChild = FindPlainChild(Rec(m_iCurrent).iFirstChild, wanted);
    return m_iChild != 0;
}

void CXmlDocument::PrefetchNextChild() const
{
    // Enough for a large screen; a larger child is fetched in part.
    constexpr int kMostRecords = 2048;
    constexpr int kMostBytes = 64 * 1024;
    constexpr int kLine = 64;
    if (!IsRecord(m_iChild))
        return;
    const int iNext = Rec(m_iChild).iNextSibling;
    if (!iNext)
        return;
    // A parsed table holds an element's descendants right after it, up to its next sibling.
    const int iAfter = Rec(iNext).iNextSibling;
    const int iEnd = std::min(iAfter > iNext ? iAfter : m_p->records.Size(), iNext + kMostRecords);
    for (int i = iNext; i < iEnd; i += kLine / static_cast<int>(sizeof(XmlElementPos)))
        __builtin_prefetch(&Rec(i));
    const Located at = Locate(iNext);
    const char* text = m_p->strText.data();
    const int nEnd = std::min(at.nEndTagClose, at.nTagOpen + kMostBytes);
    for (int n = at.nTagOpen; n <= nEnd; n += kLine)
        __builtin_prefetch(text + n);
}

size_t CXmlDocument::CountChildElements(const char* name) const
{
    // FindChildElement's steps on a cursor of its own.
    int iCurrent = m_iCurrent;
    int iChild = m_iChild;
    if (!iCurrent) {
        iCurrent = Rec(m_iParent).iFirstChild;
        iChild = 0;
        if (!iCurrent)
            return 0;
    }
    size_t nCount = 0;
    for (;;) {
        const int iFirst = iChild ? Rec(iChild).iNextSibling : Rec(iCurrent).iFirstChild;
        int iFound = 0;
        if (!FindInChain(iFirst, name, iFound))
            return nCount;
        ++nCount;
        iChild = iFound;
        iCurrent = Rec(iFound).iParent;
    }
}

// The first element from iFirst on, along the siblings, named exactly name; 0 when none is.
// Inlined into the searches that call it, which then need no frame of their own.
[[gnu::always_inline]] inline int CXmlDocument::FindPlainChild(int iFirst, std::string_view name) const
{
    // Every reader of a field passes here: the table and text are looked up once, and the loop
    // makes no call, so that it needs no registers saved.
    const BlockTable<XmlElementPos>& records = m_p->records;
    const char* text = m_p->strText.data();
    const int nName = static_cast<int>(name.size());
    for (int i = iFirst; i; i = records[i].iNextSibling) {
        const XmlElementPos& pos = records[i];
        if (pos.nNameLength == nName &&
            SameBytes(text + pos.nTagOpen + Shift(i) + 1, name.data(), name.size()))
            return i;
        if (pos.nNameLength < 0)
            return FindUnusualChild(i, name);
    }
    return 0;
}

// FindPlainChild from iFirst on, where a name does not start right after its '<'.
int CXmlDocument::FindUnusualChild(int iFirst, std::string_view name) const
{
    for (int i = iFirst; i; i = Rec(i).iNextSibling) {
        if (NameAt(i) == name)
            return i;
    }
    return 0;
}

// Whether the children of iPos have names that all differ. The answer is kept per record while
// this document alone holds the table (a shared table is read, never written, so copies in other
// hands stay untouched).
bool CXmlDocument::ChildNamesDistinct(int iPos)
{
    // Asked for every field read: the known answer is given without the frame LearnChildNames
    // needs. An answer kept before the table was shared still describes it.
    const std::vector<unsigned char>& states = m_p->aChildNames;
    if (static_cast<size_t>(iPos) < states.size() && states[iPos] != kNamesUnknown)
        return states[iPos] == kNamesDistinct;
    return LearnChildNames(iPos);
}

// ChildNamesDistinct for a record not asked about before.
bool CXmlDocument::LearnChildNames(int iPos)
{
    if (m_p.use_count() > 1)
        return false;
    const bool bDistinct = NamesDistinct(Rec(iPos).iFirstChild);
    std::vector<unsigned char>& states = m_p->aChildNames;
    if (static_cast<size_t>(iPos) >= states.size())
        states.resize(static_cast<size_t>(m_p->records.Size()), kNamesUnknown);
    states[iPos] = bDistinct ? kNamesDistinct : kNamesRepeated;
    return bDistinct;
}

// Whether the siblings from iFirst on have names that all differ. Up to kSlots / 2 of them go
// into a small table by a hash of their names, so that only names of one hash are compared; more
// are sorted.
bool CXmlDocument::NamesDistinct(int iFirst) const
{
    // Learnt once for every record a reader goes into: each name is read where it lies, by its
    // recorded length; a name not recorded takes the general way.
    constexpr size_t kSlots = 128;
    std::array<int, kSlots> slots{};
    const char* text = m_p->strText.data();
    size_t nNames = 0;
    for (int i = iFirst; i; i = Rec(i).iNextSibling) {
        const int nLength = Rec(i).nNameLength;
        if (++nNames > kSlots / 2 || nLength <= 0)
            return NamesDistinctSorted(iFirst);
        const char* name = text + Rec(i).nTagOpen + Shift(i) + 1;
        size_t slot = NameHash(name, static_cast<size_t>(nLength)) & (kSlots - 1);
        for (; slots[slot]; slot = (slot + 1) & (kSlots - 1)) {
            const int j = slots[slot];
            if (Rec(j).nNameLength == nLength &&
                SameBytes(text + Rec(j).nTagOpen + Shift(j) + 1, name, static_cast<size_t>(nLength)))
                return false;
        }
        slots[slot] = i;
    }
    return true;
}

bool CXmlDocument::NamesDistinctSorted(int iFirst) const
{
    std::vector<std::string_view> names;
    for (int i = iFirst; i; i = Rec(i).iNextSibling)
        names.push_back(NameAt(i));
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

void CXmlDocument::SetPosition(int iParent, int iCurrent, int iChild)
{
    // An index from another parse must not reach outside the table.
    auto valid = [this](int i) { return i >= 0 && i < m_p->records.Size() ? i : 0; };
    m_iParent = valid(iParent);
    m_iCurrent = valid(iCurrent);
    m_iChild = valid(iChild);
}

void CXmlDocument::GetPosition(int& iParent, int& iCurrent, int& iChild) const
{
    iParent = m_iParent;
    iCurrent = m_iCurrent;
    iChild = m_iChild;
}

// ---- reading ----

std::string CXmlDocument::GetNodeName() const
{
    return std::string(NameAt(m_iCurrent));
}

std::string CXmlDocument::GetElementName(int iPos) const
{
    return std::string(NameAt(iPos));
}

std::string CXmlDocument::GetChildElementName() const
{
    return std::string(NameAt(m_iChild));
}

std::string CXmlDocument::GetText(int iPos) const
{
    if (!IsRecord(iPos) || Rec(iPos).iFirstChild)
        return {};
    Located loc = Locate(iPos);
    if (loc.nTagClose == loc.nEndTagOpen + 1)
        return {};
    const size_t nEnd = static_cast<size_t>(loc.nEndTagOpen);
    size_t i = static_cast<size_t>(loc.nTagClose) + 1;
    while (i < nEnd && IsBlank(m_p->strText[i]))
        ++i;
    if (i + 11 < nEnd && m_p->strText[i] == '<' && m_p->strText.compare(i, 9, "<![CDATA[") == 0) {
        size_t close = m_p->strText.find("]]>", i + 9);
        if (close != std::string::npos && close + 3 <= nEnd)
            return m_p->strText.substr(i + 9, close - i - 9);
    }
    return Unescape(static_cast<size_t>(loc.nTagClose) + 1, nEnd);
}

void CXmlDocument::GetText(int iPos, std::string& out) const
{
    if (!IsRecord(iPos) || Rec(iPos).iFirstChild) {
        out.clear();
        return;
    }
    const Located loc = Locate(iPos);
    const size_t nStart = static_cast<size_t>(loc.nTagClose) + 1;
    const size_t nEnd = static_cast<size_t>(loc.nEndTagOpen);
    if (nStart > nEnd) {
        out.clear();
        return;
    }
    // Without '<' there is no section to cut out, and the text is decoded as a whole.
    const char* text = m_p->strText.data();
    const TextScan scan = ScanText(text, nStart, nEnd, m_p->strText.size());
    if (scan.bMarkup)
        out = GetText(iPos);
    else if (scan.nAmp == std::string::npos)
        out.assign(text + nStart, nEnd - nStart);
    else
        UnescapeInto(nStart, scan.nAmp, nEnd, out);
}

std::string CXmlDocument::GetChildText() const
{
    return GetText(m_iChild);
}

std::string_view CXmlDocument::GetTextView(int iPos, std::string& scratch) const
{
    if (!IsRecord(iPos) || Rec(iPos).iFirstChild)
        return {};
    const Located loc = Locate(iPos);
    const size_t nStart = static_cast<size_t>(loc.nTagClose) + 1;
    const size_t nEnd = static_cast<size_t>(loc.nEndTagOpen);
    if (nStart > nEnd)
        return {};
    // Without '&' nothing is decoded, and without '<' there is no section to cut out.
    const std::string& whole = m_p->strText;
    const TextScan scan = ScanText(whole.data(), nStart, nEnd, whole.size());
    if (!scan.bMarkup && scan.nAmp == std::string::npos)
        return std::string_view(whole.data() + nStart, nEnd - nStart);
    // Decoded from this one scan, not scanned again.
    if (scan.bMarkup)
        scratch = GetText(iPos);
    else
        UnescapeInto(nStart, scan.nAmp, nEnd, scratch);
    return scratch;
}

// Texts up to this length are decoded on the stack, so that a result that fits the string itself
// allocates nothing.
constexpr size_t kOnStack = 256;

std::string CXmlDocument::Unescape(size_t nStart, size_t nEnd) const
{
    const char* text = m_p->strText.data();
    // Most texts hold no entity at all: they are copied in one piece.
    const size_t nAmp = FindChar(text, nStart, nEnd, '&');
    if (nAmp == std::string::npos)
        return std::string(text + nStart, nEnd - nStart);
    std::string out;
    UnescapeInto(nStart, nAmp, nEnd, out);
    return out;
}

// Unescape(nStart, nEnd) assigned to out, in the storage out already has; the first '&' is at
// nAmp.
void CXmlDocument::UnescapeInto(size_t nStart, size_t nAmp, size_t nEnd, std::string& out) const
{
    // A decoded text is never longer than its escaped form; CopySpan may write up to a block
    // past it.
    if (nEnd - nStart <= kOnStack) {
        char onStack[kOnStack + kSpanBlock];
        const char* end = DecodeFrom(onStack, nStart, nAmp, nEnd);
        out.assign(onStack, static_cast<size_t>(end - onStack));
        return;
    }
    out.resize(nEnd - nStart + kSpanBlock);
    out.resize(static_cast<size_t>(DecodeFrom(out.data(), nStart, nAmp, nEnd) - out.data()));
}

namespace {

// The character of "&lt;", "&gt;" or "&amp;" at at, the entities writers put in texts, read
// without a call; nLeft characters are readable from at. Returns the entity's length, 0 for any
// other text.
[[gnu::always_inline]] inline size_t DecodeCommonEntity(const char* at, size_t nLeft, char& out)
{
    if (nLeft < 4)
        return 0;
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    if (word == kLtWord || word == kGtWord) {
        out = word == kLtWord ? '<' : '>';
        return 4;
    }
    if (word == kAmpWord && nLeft >= 5 && at[4] == ';') {
        out = '&';
        return 5;
    }
    return 0;
}

} // namespace

// Decodes text[i, nEnd), whose first '&' is at nAmp, to write and returns the end of what it
// wrote. write has room for nEnd - i + kSpanBlock characters (see CopySpan).
[[gnu::always_inline]] inline char* CXmlDocument::DecodeFrom(char* write, size_t i, size_t nAmp, size_t nEnd) const
{
    const char* text = m_p->strText.data();
    const char* textEnd = text + m_p->strText.size();
    while (nAmp != std::string::npos) {
        write = CopySpan(write, text + i, nAmp - i, textEnd);
        size_t nEntity = DecodeCommonEntity(text + nAmp, nEnd - nAmp, *write);
        if (nEntity == 0)
            nEntity = DecodeEntity(nAmp, nEnd, *write);
        ++write;
        i = nAmp + nEntity;
        nAmp = FindChar(text, i, nEnd, '&');
    }
    return CopySpan(write, text + i, nEnd - i, textEnd);
}

// Gives in out what the '&' at nAmp stands for and returns how many characters that took; an '&'
// that begins no entity or reference stands for itself.
size_t CXmlDocument::DecodeEntity(size_t nAmp, size_t nEnd, char& out) const
{
    const std::string_view rest = std::string_view(m_p->strText).substr(nAmp, nEnd - nAmp);
    out = '&';
    if (rest.size() < 2)
        return 1;
    auto named = [&rest, &out](std::string_view entity, char c) -> size_t {
        if (rest.substr(0, entity.size()) != entity)
            return 1;
        out = c;
        return entity.size();
    };
    // The five names begin with different letters (but "amp" and "apos"): the letter after '&'
    // picks the only candidates.
    switch (rest[1]) {
    case 'l': return named("&lt;", '<');
    case 'g': return named("&gt;", '>');
    case 'q': return named("&quot;", '"');
    case 'a': return rest.size() > 2 && rest[2] == 'm' ? named("&amp;", '&') : named("&apos;", '\'');
    case '#': break;
    default: return 1;
    }
    const bool bHex = rest.size() > 2 && rest[2] == 'x';
    const size_t nNum = nAmp + (bHex ? 3 : 2);
    size_t nSemi = nNum;
    while (nSemi < nEnd && nSemi < nNum + 8 && m_p->strText[nSemi] != ';')
        ++nSemi;
    char mapped = 0;
    if (nSemi < nEnd && nSemi < nNum + 8) {
        unsigned long code = ReadNumber(m_p->strText, nNum, nSemi, bHex);
        // A reference to a character no XML document may hold stays as it was written.
        if (code != 0 && CodeToAnsi(code, mapped) && !IsForbiddenCharacter(mapped))
            return out = mapped, nSemi + 1 - nAmp;
    }
    return 1;
}

bool CXmlDocument::FindAttribute(int iPos, std::string_view name, Token& value) const
{
    size_t nScan = static_cast<size_t>(Locate(iPos).nTagOpen) + 1;
    Token token;
    // The element's name, passed by its recorded length where it has one.
    if (const int nNameLength = Rec(iPos).nNameLength; nNameLength >= 0)
        nScan += static_cast<size_t>(nNameLength);
    else if (!NextToken(nScan, token))
        return false;
    while (NextToken(nScan, token)) {
        char c = m_p->strText[token.nStart];
        if (!token.bQuoted && (c == '>' || c == '/' || c == '?'))
            return false;
        if (token.bQuoted || TokenText(token) != name)
            continue;
        size_t nAfterName = nScan;
        Token equals;
        if (NextToken(nScan, equals) && !equals.bQuoted && TokenText(equals) == "=" &&
            NextToken(nScan, value) && value.bQuoted)
            return true;
        nScan = nAfterName;
    }
    return false;
}

std::string CXmlDocument::GetAttribute(int iPos, const char* name) const
{
    Token value;
    if (!IsRecord(iPos) || !name || !m_iCurrent || !FindAttribute(iPos, name, value))
        return {};
    return Unescape(value.nStart, value.nStart + value.nLength);
}

std::string CXmlDocument::GetChildAttribute(const char* name) const
{
    return GetAttribute(m_iChild, name);
}

std::string_view CXmlDocument::GetAttributeView(int iPos, const char* name,
                                                std::string& scratch) const
{
    Token value;
    if (!IsRecord(iPos) || !name || !m_iCurrent || !FindAttribute(iPos, name, value))
        return {};
    const size_t nEnd = value.nStart + value.nLength;
    const size_t nAmp = FindChar(m_p->strText.data(), value.nStart, nEnd, '&');
    if (nAmp == std::string::npos)
        return TokenText(value);
    UnescapeInto(value.nStart, nAmp, nEnd, scratch);
    return scratch;
}

std::string CXmlDocument::GetElementMarkup(int iPos) const
{
    return std::string(GetElementMarkupView(iPos));
}

std::string CXmlDocument::GetChildMarkup() const
{
    return GetElementMarkup(m_iChild);
}

std::string_view CXmlDocument::GetElementMarkupView(int iPos) const
{
    if (!IsRecord(iPos))
        return {};
    Located loc = Locate(iPos);
    const std::string_view text = m_p->strText;
    size_t nStart = static_cast<size_t>(loc.nTagOpen);
    size_t nEnd = static_cast<size_t>(loc.nEndTagClose) + 1;
    size_t j = nEnd;
    while (j < text.size() && IsBlank(text[j]))
        ++j;
    if (j == text.size() || text[j] == '<')
        nEnd = j;
    return text.substr(nStart, nEnd - nStart);
}

std::string_view CXmlDocument::GetChildMarkupView() const
{
    return GetElementMarkupView(m_iChild);
}

// ---- editing ----

void CXmlDocument::SetOffsets(int iPos, const Located& loc)
{
    XmlElementPos& pos = Rec(iPos);
    const int shift = Shift(iPos);
    const int endShift = shift + PendingEndShift(iPos);
    pos.nTagOpen = loc.nTagOpen - shift;
    pos.nTagClose = loc.nTagClose - shift;
    pos.nEndTagOpen = loc.nEndTagOpen - endShift;
    pos.nEndTagClose = loc.nEndTagClose - endShift;
}

int CXmlDocument::LastDescendant(int iPos) const
{
    while (m_p->aLinks[iPos].iLastChild)
        iPos = m_p->aLinks[iPos].iLastChild;
    return iPos;
}

// Whether an element added after iPos (a child of iPos, or iPos's next sibling) comes last in
// document order while the table is still uncut: iPos is then the last record or one of its
// ancestors. A save adds every element this way, so its table needs neither the editing links nor
// the chunks.
bool CXmlDocument::AppendsInOrder(int iPos) const
{
    if (m_p->bChunked || iPos <= 0)
        return false;
    int i = m_p->records.Size() - 1;
    while (i > iPos)
        i = Rec(i).iParent; // a parent comes before its children
    return i == iPos;
}

// The child of iParent on the way from iParent down to iLast, or 0 when iLast is iParent.
int CXmlDocument::ChildOnLastPath(int iParent, int iLast) const
{
    for (int i = iLast; i > iParent; i = Rec(i).iParent) {
        if (Rec(i).iParent == iParent)
            return i;
    }
    return 0;
}

// Links iNew as the last child of iParent, after iPrev (0: the first child).
void CXmlDocument::LinkLastRecord(int iNew, int iParent, int iPrev)
{
    XmlElementPos& pos = Rec(iNew);
    pos.iParent = iParent;
    pos.iFirstChild = 0;
    pos.iNextSibling = 0;
    if (iPrev)
        Rec(iPrev).iNextSibling = iNew;
    else
        Rec(iParent).iFirstChild = iNew;
}

// Moves every record after iPred in document order by nDelta, and the end tags of iAncestor and
// its ancestors. Whole chunks move by their shift alone.
void CXmlDocument::ShiftAfter(int iPred, int iAncestor, int nDelta)
{
    if (nDelta == 0)
        return;
    if (!m_p->bChunked) {
        // Uncut, the table is in document order and iPred is its last record: nothing follows.
        ShiftAncestorEnds(iAncestor, nDelta);
        return;
    }
    size_t firstWholeChunk = 0;
    if (iPred) {
        Chunk& chunk = m_p->aChunks[Links(iPred).iChunk];
        size_t i = chunk.aRecords.size();
        while (chunk.aRecords[i - 1] != iPred)
            --i;
        for (; i < chunk.aRecords.size(); ++i) {
            XmlElementPos& pos = Rec(chunk.aRecords[i]);
            pos.nTagOpen += nDelta;
            pos.nTagClose += nDelta;
            pos.nEndTagOpen += nDelta;
            pos.nEndTagClose += nDelta;
        }
        firstWholeChunk = static_cast<size_t>(chunk.iOrder) + 1;
    }
    for (size_t o = firstWholeChunk; o < m_p->aChunkOrder.size(); ++o)
        m_p->aChunks[m_p->aChunkOrder[o]].nShift += nDelta;
    ShiftAncestorEnds(iAncestor, nDelta);
}

// Moves the end tags of iAncestor and its ancestors by nDelta through the open chain: the chain is
// left up to iAncestor's parent, extended by iAncestor, and iAncestor's debt grows.
void CXmlDocument::ShiftAncestorEnds(int iAncestor, int nDelta)
{
    if (!iAncestor)
        return;
    std::vector<OpenEnd>& chain = m_p->aOpenChain;
    const int iParent = Rec(iAncestor).iParent;
    while (!chain.empty() && chain.back().iPos != iAncestor && chain.back().iPos != iParent)
        CloseOpenEnd();
    if (chain.empty()) {
        // A chain starts at the root element, so that the owed end tags are those in the chain.
        for (int a = iParent; a; a = Rec(a).iParent)
            chain.push_back({a, 0});
        std::reverse(chain.begin(), chain.end());
    }
    if (chain.empty() || chain.back().iPos != iAncestor)
        chain.push_back({iAncestor, 0});
    chain.back().nDelta += nDelta;
}

// Leaves the last element of the open chain: its end tags get what they are owed, which its
// parent owes too.
void CXmlDocument::CloseOpenEnd()
{
    std::vector<OpenEnd>& chain = m_p->aOpenChain;
    const OpenEnd closed = chain.back();
    chain.pop_back();
    Rec(closed.iPos).nEndTagOpen += closed.nDelta;
    Rec(closed.iPos).nEndTagClose += closed.nDelta;
    if (!chain.empty())
        chain.back().nDelta += closed.nDelta;
}

// Puts iNew into the document-order sequence right after iPred (first when iPred is 0).
void CXmlDocument::PlaceInOrder(int iNew, int iPred)
{
    if (m_p->aChunkOrder.empty()) {
        m_p->aChunks.emplace_back();
        m_p->aChunkOrder.push_back(static_cast<int>(m_p->aChunks.size()) - 1);
    }
    int iChunk = iPred ? Links(iPred).iChunk : m_p->aChunkOrder.front();
    std::vector<int>& records = m_p->aChunks[iChunk].aRecords;
    size_t at = 0;
    if (iPred) {
        at = records.size();
        while (records[at - 1] != iPred)
            --at;
    }
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), iNew);
    Links(iNew).iChunk = iChunk;
    if (records.size() >= 2 * kRecordsPerChunk)
        SplitChunk(iChunk);
}

void CXmlDocument::SplitChunk(int iChunk)
{
    Chunk moved;
    {
        Chunk& chunk = m_p->aChunks[iChunk];
        auto half = chunk.aRecords.begin() + static_cast<std::ptrdiff_t>(chunk.aRecords.size() / 2);
        moved.aRecords.assign(half, chunk.aRecords.end());
        chunk.aRecords.erase(half, chunk.aRecords.end());
        moved.nShift = chunk.nShift;
        moved.iOrder = chunk.iOrder + 1;
    }
    int iMoved = static_cast<int>(m_p->aChunks.size());
    for (int r : moved.aRecords)
        Links(r).iChunk = iMoved;
    m_p->aChunkOrder.insert(m_p->aChunkOrder.begin() + moved.iOrder, iMoved);
    m_p->aChunks.push_back(std::move(moved));
    for (size_t o = static_cast<size_t>(m_p->aChunks[iMoved].iOrder) + 1; o < m_p->aChunkOrder.size(); ++o)
        m_p->aChunks[m_p->aChunkOrder[o]].iOrder = static_cast<int>(o);
}

void CXmlDocument::LinkRecord(int iNew, int iParent, int iRef, bool bBefore)
{
    int iPrev = 0;
    if (iRef)
        iPrev = bBefore ? Links(iRef).iPrevSibling : iRef;
    else if (!bBefore)
        iPrev = Links(iParent).iLastChild;
    int iNext = iPrev ? Rec(iPrev).iNextSibling : Rec(iParent).iFirstChild;
    Rec(iNew).iParent = iParent;
    Rec(iNew).iNextSibling = iNext;
    Links(iNew).iPrevSibling = iPrev;
    if (iPrev)
        Rec(iPrev).iNextSibling = iNew;
    else
        Rec(iParent).iFirstChild = iNew;
    if (iNext)
        Links(iNext).iPrevSibling = iNew;
    else
        Links(iParent).iLastChild = iNew;
}

// Replaces nRemove characters at nAt by insert; the buffer grows by half at least, so that
// thousands of small splices do not each reallocate.
bool CXmlDocument::Splice(size_t nAt, size_t nRemove, std::string_view insert)
{
    size_t nNew = m_p->strText.size() - nRemove + insert.size();
    if (nNew > kMaxText)
        return false;
    if (nNew > m_p->strText.capacity()) {
        size_t grown = m_p->strText.capacity() + m_p->strText.capacity() / 2;
        m_p->strText.reserve(std::max({grown, nNew, size_t(200)}));
    }
    m_p->strText.replace(nAt, nRemove, insert);
    return true;
}

CXmlDocument::Shared::~Shared()
{
    CSpareText::Instance().Keep(std::move(strText));
}

bool CXmlDocument::AddElement(const char* name, const char* text, bool bInsertBefore, bool bAsChild)
{
    return InsertElement(name, text, nullptr, bInsertBefore, bAsChild);
}

bool CXmlDocument::AddChildElementWithAttribute(const char* name, const char* text,
                                                const char* attribute, const char* value)
{
    if (!attribute || !*attribute)
        return false;
    Attribute added{attribute, value ? value : ""};
    return InsertElement(name, text, &added, false, true);
}

bool CXmlDocument::InsertElement(const char* name, const char* text, const Attribute* attribute,
                                 bool bInsertBefore, bool bAsChild)
{
    // An empty name would write "</>", which reads back as an end tag.
    if (!name || !*name)
        return false;
    InsertPoint at;
    if (!PlanInsert(bInsertBefore, bAsChild, at))
        return false;
    std::string_view nameView(name);
    const std::string_view textView(text ? text : "");
    const bool bOutlet = IsForOutlet(textView);
    std::string& insert = StartInsert(at);
    const ElementLine line = AppendElementLine(insert, nameView, bOutlet ? "" : textView, attribute);
    if (!SpliceInsert(at, insert))
        return false;
    NoteLeftOut(line.cLeftOut, nameView);
    const int iNew = AddInsertedRecord(at, line, bInsertBefore, PredecessorOf(at, bInsertBefore));
    if (bOutlet)
        WriteToOutlet(iNew, textView);
    if (bAsChild) {
        m_iChild = iNew;
    } else {
        m_iParent = at.iParent;
        m_iCurrent = iNew;
        m_iChild = 0;
    }
    return true;
}

bool CXmlDocument::AddChildElements(const XmlChildText* children, size_t count)
{
    bool bNamed = true;
    bool bOutlet = false;
    for (size_t i = 0; i < count; ++i) {
        bNamed = bNamed && !children[i].name.empty() && children[i].name[0] != '\0';
        bOutlet = bOutlet || IsForOutlet(CutAtNul(children[i].text));
    }
    if (bOutlet)
        return AddChildElementsThroughOutlet(children, count);
    InsertPoint at;
    if (count < 2 || !bNamed || !PlanInsert(false, true, at) || !FollowedByMarkup(at))
        return AddChildElementsOneByOne(children, count);
    std::string& insert = StartInsert(at);
    std::vector<ElementLine>& lines = m_aLines;
    lines.clear();
    lines.resize(count);
    for (size_t i = 0; i < count; ++i)
        AppendChildLine(insert, children[i], lines[i]);
    // One-by-one inserts would stop at the size limit with some children added.
    const size_t nSuffix = at.bParentEmpty ? 2 + NameAt(at.iParent).size() : 0;
    if (m_p->strText.size() - at.nRemove + insert.size() + nSuffix > kMaxText)
        return AddChildElementsOneByOne(children, count);
    if (!SpliceInsert(at, insert))
        return false;
    // Each child follows the one before it, as one-by-one inserts after the current child place
    // them; the records that followed moved once by the whole run.
    int iPred = PredecessorOf(at, false);
    for (size_t i = 0; i < count; ++i) {
        NoteLeftOut(lines[i].cLeftOut, lines[i].name);
        const int iNew = AddInsertedRecord(at, lines[i], false, iPred);
        at.iRef = iPred = iNew;
        at.nDelta = 0; // the first one moved what follows by the whole run
    }
    m_iChild = iPred;
    return true;
}

bool CXmlDocument::AddChildElementsOneByOne(const XmlChildText* children, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const std::string name(children[i].name);
        const std::string text(children[i].text);
        const std::string attribute(children[i].attribute);
        const std::string value(children[i].value);
        const bool bAdded =
            CutAtNul(attribute).empty()
                ? AddElement(name.c_str(), text.c_str(), false, true)
                : AddChildElementWithAttribute(name.c_str(), text.c_str(), attribute.c_str(),
                                               value.c_str());
        if (!bAdded)
            return false;
    }
    return true;
}

// One child at a time, so that each large text goes to the outlet when its element is placed and
// before the next one is.
bool CXmlDocument::AddChildElementsThroughOutlet(const XmlChildText* children, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        XmlChildText child = children[i];
        const std::string_view text = CutAtNul(child.text);
        const bool bOutlet = IsForOutlet(text);
        if (bOutlet)
            child.text = {};
        if (!AddChildElementsOneByOne(&child, 1))
            return false;
        if (bOutlet)
            WriteToOutlet(m_iChild, text);
    }
    return true;
}

// The element iPos, added empty in place of text, goes to the outlet with its text: the document
// is written up to it, then what AppendElementLine would have made of it, the text escaped a
// piece at a time.
void CXmlDocument::WriteToOutlet(int iPos, std::string_view text)
{
    constexpr size_t kPiece = 64 * 1024;
    const Located loc = Locate(iPos);
    const std::string_view empty = std::string_view(m_p->strText)
                                       .substr(static_cast<size_t>(loc.nTagOpen),
                                               static_cast<size_t>(loc.nEndTagClose - loc.nTagOpen) + 1); // "<name .../>"
    const std::string_view name = NameAt(iPos);
    m_pOutlet->WriteDocumentUpTo(static_cast<size_t>(loc.nTagOpen));
    m_pOutlet->PassDocumentUpTo(static_cast<size_t>(loc.nEndTagClose) + 1);
    std::string piece;
    piece.reserve(kPiece + kPiece / 2);
    char cLeftOut = 0;
    bool bOpened = false;
    for (size_t i = 0; i < text.size(); i += kPiece) {
        piece.clear();
        const char c = AppendEscaped(piece, text.substr(i, kPiece), false);
        cLeftOut = cLeftOut ? cLeftOut : c;
        // A text of characters XML cannot hold is written as none, as AppendElementLine does.
        if (piece.empty())
            continue;
        if (!bOpened) {
            m_pOutlet->Put(empty.substr(0, empty.size() - 2));
            m_pOutlet->Put(">");
            bOpened = true;
        }
        m_pOutlet->Put(piece);
    }
    if (bOpened) {
        piece = "</";
        piece += name;
        piece += '>';
        m_pOutlet->Put(piece);
    } else {
        m_pOutlet->Put(empty);
    }
    NoteLeftOut(cLeftOut, name);
}

// Where an insert goes, or false when the cursor gives no place for it.
bool CXmlDocument::PlanInsert(bool bInsertBefore, bool bAsChild, InsertPoint& at) const
{
    at.iParent = bAsChild ? m_iCurrent : m_iParent;
    at.iRef = bAsChild ? m_iChild : m_iCurrent;
    if (bAsChild && !m_iCurrent)
        return false;
    if (!at.iParent && IsWellFormed())
        return false;
    if (at.iRef && Rec(at.iRef).iParent != at.iParent)
        return false; // a cursor set by hand that does not describe the tree
    if (at.iParent) {
        at.parent = Locate(at.iParent);
        at.bParentEmpty = at.parent.nTagClose == at.parent.nEndTagOpen + 1;
        at.bParentBare = at.parent.nTagClose + 1 == at.parent.nEndTagOpen;
        at.bInOrder = !bInsertBefore && AppendsInOrder(at.iRef ? at.iRef : at.iParent);
    }
    if (at.bParentEmpty) {
        // "<p/>" becomes "<p>" CR LF new "</p>": the '/' gives way to the opened tag.
        at.nAt = static_cast<size_t>(at.parent.nEndTagOpen);
        at.nRemove = 1;
        return true;
    }
    if (at.iRef) {
        Located ref = Locate(at.iRef);
        at.nAt = static_cast<size_t>(bInsertBefore ? ref.nTagOpen : ref.nEndTagClose + 1);
    } else if (at.iParent) {
        at.nAt = static_cast<size_t>(bInsertBefore ? at.parent.nTagClose + 1 : at.parent.nEndTagOpen);
    } else {
        at.nAt = bInsertBefore ? 0 : m_p->strText.size();
    }
    const std::string& text = m_p->strText;
    size_t j = at.nAt;
    while (j < text.size() && IsBlank(text[j]))
        ++j;
    if (j == text.size() || text[j] == '<')
        at.nAt = j;
    return true;
}

// Whether an element inserted at the point is followed by markup, so that the next one inserted
// after it goes right behind its line: then a run of children is the run of their lines.
bool CXmlDocument::FollowedByMarkup(const InsertPoint& at) const
{
    const std::string& text = m_p->strText;
    return at.bParentEmpty || at.nAt == text.size() || text[at.nAt] == '<';
}

// The insert buffer, holding what opens the parent or breaks its line. It is kept between calls,
// as a save adds hundreds of thousands of elements.
std::string& CXmlDocument::StartInsert(const InsertPoint& at)
{
    std::string& insert = m_strInsert;
    insert.clear();
    if (at.bParentEmpty)
        insert = ">\r\n";
    else if (at.bParentBare)
        insert = "\r\n";
    return insert;
}

// Appends one element's line: "<name/>" or "<name>text</name>", then CR LF.
CXmlDocument::ElementLine CXmlDocument::AppendElementLine(std::string& out, std::string_view name,
                                                          std::string_view text,
                                                          const Attribute* attribute)
{
    ElementLine line;
    line.name = name;
    line.nNameLength = RecordedNameLength(name);
    line.nBody = out.size();
    out += '<';
    out += name;
    // Literals as string views: a save writes hundreds of thousands of lines, and appending a
    // C string measures it each time.
    using namespace std::string_view_literals;
    if (attribute) {
        out += ' ';
        out += attribute->name;
        out += "=\""sv;
        line.cLeftOut = AppendEscaped(out, attribute->value, true);
        out += '"';
    }
    // From the '<' to where '>' or "/>" closes the start tag.
    line.nStartTag = static_cast<int>(out.size() - line.nBody);
    out += '>';
    const char cInText = AppendEscaped(out, text, false);
    line.cLeftOut = line.cLeftOut ? line.cLeftOut : cInText;
    line.nEscaped = out.size() - line.nBody - 1 - static_cast<size_t>(line.nStartTag);
    // A text of characters XML cannot hold is written as none, the same as an empty text, so that
    // a file read back is saved again the same.
    line.bEmpty = line.nEscaped == 0;
    if (line.bEmpty) {
        out.pop_back();
        out += "/>\r\n"sv;
    } else {
        out += "</"sv;
        out += name;
        out += ">\r\n"sv;
    }
    return line;
}

// AppendElementLine for a child of a run, its strings cut at their first NUL, into line. A line
// with nothing to escape or cut, as most are, is written at once rather than piece by piece. The
// line is filled where it stays: one returned would be copied out of stores not yet done.
void CXmlDocument::AppendChildLine(std::string& out, const XmlChildText& child, ElementLine& line)
{
    const bool bAttribute = !child.attribute.empty();
    if (!IsSimpleName(child.name) || !IsPlain(child.text, kTextStops) ||
        !IsPlain(child.attribute, kTextStops) || !IsPlain(child.value, kValueStops)) {
        const Attribute attribute{CutAtNul(child.attribute), CutAtNul(child.value)};
        line = AppendElementLine(out, CutAtNul(child.name), CutAtNul(child.text),
                                 attribute.name.empty() ? nullptr : &attribute);
        return;
    }
    using namespace std::string_view_literals;
    line.name = child.name;
    line.nNameLength = static_cast<int>(child.name.size());
    line.nBody = out.size();
    line.nStartTag = static_cast<int>(
        1 + child.name.size() + (bAttribute ? child.attribute.size() + child.value.size() + 4 : 0));
    line.bEmpty = child.text.empty();
    line.nEscaped = child.text.size();
    const size_t nEnd = line.bEmpty ? 4 : 1 + child.text.size() + 2 + child.name.size() + 3;
    out.resize(line.nBody + static_cast<size_t>(line.nStartTag) + nEnd);
    char* at = Put(out.data() + line.nBody, "<"sv);
    at = Put(at, child.name);
    if (bAttribute) {
        at = Put(Put(at, " "sv), child.attribute);
        at = Put(Put(Put(at, "=\""sv), child.value), "\""sv);
    }
    if (line.bEmpty) {
        Put(at, "/>\r\n"sv);
        return;
    }
    at = Put(Put(at, ">"sv), child.text);
    Put(Put(Put(at, "</"sv), child.name), ">\r\n"sv);
}

// Splices the insert buffer in and moves what follows; an empty parent gets its new end tag.
bool CXmlDocument::SpliceInsert(InsertPoint& at, std::string& insert)
{
    at.nLines = insert.size() - (at.bParentEmpty ? 3 : at.bParentBare ? 2 : 0);
    if (at.bParentEmpty) {
        insert += "</";
        insert += NameAt(at.iParent);
    }
    Detach();
    if (!at.bInOrder)
        EnsureChunks();
    bool bSpliced = Splice(at.nAt, at.nRemove, insert);
    const int nDelta = static_cast<int>(insert.size()) - static_cast<int>(at.nRemove);
    if (insert.capacity() > kKeptBuffer)
        insert = std::string(); // one very long text does not stay allocated
    if (!bSpliced)
        return false;
    at.nDelta = nDelta;
    return true;
}

// The record the first inserted element follows in document order.
int CXmlDocument::PredecessorOf(const InsertPoint& at, bool bInsertBefore) const
{
    if (at.bInOrder)
        return m_p->records.Size() - 1;
    if (at.iRef && !bInsertBefore)
        return LastDescendant(at.iRef);
    int iPrev = at.iRef ? m_p->aLinks[at.iRef].iPrevSibling
                        : (bInsertBefore || !at.iParent ? 0 : m_p->aLinks[at.iParent].iLastChild);
    return iPrev ? LastDescendant(iPrev) : at.iParent;
}

// Records one spliced element line after iPred; the first of an insert moves what follows it by
// the whole insert.
int CXmlDocument::AddInsertedRecord(const InsertPoint& at, const ElementLine& line,
                                    bool bInsertBefore, int iPred)
{
    const int iParent = at.iParent;
    if (at.nDelta) {
        ShiftAfter(iPred, iParent, at.nDelta);
        if (at.bParentEmpty) {
            Located parent = at.parent;
            parent.nTagClose = parent.nEndTagOpen;
            parent.nEndTagOpen = parent.nTagClose + 3 + static_cast<int>(at.nLines);
            parent.nEndTagClose += at.nDelta;
            SetOffsets(iParent, parent);
        }
    }
    int iNew = AllocRecord();
    if (at.bInOrder) {
        LinkLastRecord(iNew, iParent, at.iRef ? at.iRef : ChildOnLastPath(iParent, iPred));
    } else {
        LinkRecord(iNew, iParent, at.iRef, bInsertBefore);
        PlaceInOrder(iNew, iPred);
    }
    if (static_cast<size_t>(iParent) < m_p->aChildNames.size())
        m_p->aChildNames[iParent] = kNamesUnknown; // the new child's name may repeat one
    // The new '<' follows the opened parent tag or the line break put before a bare parent's end.
    // A new record is in no open chain, so only its chunk's shift applies (see SetOffsets); its
    // fields are written one by one, as a record put together aside would stall on its stores.
    const int nOpen = static_cast<int>(at.nAt + line.nBody) - Shift(iNew);
    XmlElementPos& pos = Rec(iNew);
    pos.nTagOpen = nOpen;
    if (line.bEmpty) {
        pos.nEndTagOpen = nOpen + line.nStartTag;
        pos.nTagClose = pos.nEndTagClose = pos.nEndTagOpen + 1;
    } else {
        pos.nTagClose = nOpen + line.nStartTag;
        pos.nEndTagOpen = pos.nTagClose + 1 + static_cast<int>(line.nEscaped);
        pos.nEndTagClose = pos.nEndTagOpen + 2 + static_cast<int>(line.name.size());
    }
    pos.nNameLength = line.nNameLength;
    return iNew;
}

bool CXmlDocument::SetAttribute(int iPos, const char* name, const char* value)
{
    if (!IsRecord(iPos) || !m_iCurrent || !name || !*name)
        return false;
    std::string escaped;
    NoteLeftOut(AppendEscaped(escaped, value ? value : "", true), NameAt(iPos));
    Located loc = Locate(iPos);
    Token found;
    size_t nAt;
    size_t nRemove = 0;
    std::string insert;
    if (FindAttribute(iPos, name, found)) {
        // Only a value whose closing quote stands inside the start tag may be replaced: anything
        // else would splice across the element's own content.
        size_t nClose = found.nStart + found.nLength;
        if (nClose >= static_cast<size_t>(loc.nTagClose))
            return false;
        nAt = found.nStart;
        nRemove = found.nLength;
        insert = escaped;
    } else {
        bool bEmpty = loc.nTagClose == loc.nEndTagOpen + 1;
        nAt = static_cast<size_t>(bEmpty ? loc.nEndTagOpen : loc.nTagClose);
        insert = " " + std::string(name) + "=\"" + escaped + "\"";
    }
    Detach();
    // An attribute of the last record moves only its own and its ancestors' end tags.
    if (iPos != m_p->records.Size() - 1)
        EnsureChunks();
    if (!Splice(nAt, nRemove, insert))
        return false;
    int nDelta = static_cast<int>(insert.size()) - static_cast<int>(nRemove);
    ShiftAfter(iPos, Rec(iPos).iParent, nDelta);
    loc.nTagClose += nDelta;
    loc.nEndTagOpen += nDelta;
    loc.nEndTagClose += nDelta;
    SetOffsets(iPos, loc);
    return true;
}

bool CXmlDocument::SetAttributeInt(int iPos, const char* name, int value)
{
    return SetAttribute(iPos, name, std::to_string(value).c_str());
}

std::string CXmlDocument::EscapeText(std::string_view text, bool bAttribute)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text, bAttribute);
    return out;
}

// Appends text escaped; the characters that need no entity are appended a run at a time. Control
// characters other than tab, CR and LF have no place in an XML document, not even as references,
// so they are left out rather than making the file unreadable, and the first is reported.
char CXmlDocument::AppendEscaped(std::string& out, std::string_view text, bool bAttribute)
{
    const std::array<bool, 256>& stops = bAttribute ? kValueStops : kTextStops;
    char cLeftOut = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t nRun = i + PlainRun(text.substr(i), stops);
        out.append(text.data() + i, nRun - i);
        if (nRun == text.size())
            return cLeftOut;
        switch (text[nRun]) {
        case '<': out += "&lt;"; break;
        case '&': out += "&amp;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: cLeftOut = cLeftOut ? cLeftOut : text[nRun]; break;
        }
        i = nRun + 1;
    }
    return cLeftOut;
}

bool CXmlDocument::IsForbiddenCharacter(char c)
{
    return kTextStops[static_cast<unsigned char>(c)] && c != '<' && c != '&' && c != '>';
}

void CXmlDocument::NoteLeftOut(char c, std::string_view element)
{
    if (!c || m_cLeftOut)
        return;
    m_cLeftOut = c;
    m_strLeftOutElement = element;
}

void CXmlDocument::NoteLeftOutOf(const CXmlDocument& piece)
{
    NoteLeftOut(piece.m_cLeftOut, piece.m_strLeftOutElement);
}

std::string CXmlDocument::LeftOutMessage() const
{
    return SXmlCharacterPlace{m_cLeftOut, m_strLeftOutElement, 0}.Message();
}

// ---- base64 ----

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet count as a digit of value 0.
unsigned Base64Value(char c)
{
    const char* p = std::strchr(kBase64, c);
    return c && p ? static_cast<unsigned>(p - kBase64) : 0;
}

} // namespace

std::string CXmlDocument::EncodeBase64(const unsigned char* data, size_t length)
{
    std::string out = "\r\n";
    out.reserve(2 + length / 3 * 4 + length / 48 * 2 + 8);
    for (size_t i = 0; i < length; i += 3) {
        size_t n = std::min<size_t>(3, length - i);
        unsigned v = static_cast<unsigned>(data[i]) << 16;
        if (n > 1)
            v |= static_cast<unsigned>(data[i + 1]) << 8;
        if (n > 2)
            v |= data[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += n > 1 ? kBase64[(v >> 6) & 63] : '=';
        out += n > 2 ? kBase64[v & 63] : '=';
        if (out.size() % 66 == 0 || n < 3)
            out += "\r\n";
    }
    return out;
}

int CXmlDocument::DecodeBase64(const char* text, unsigned char* buffer, int bufferSize)
{
    if (!text)
        return 0;
    if (bufferSize == 0)
        return static_cast<int>(std::min<size_t>((std::strlen(text) / 4 + 1) * 3, INT_MAX));
    if (bufferSize < 0 || !buffer)
        return 0;
    int written = 0;
    unsigned group = 0;
    int digits = 0;
    int padding = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n')
            continue;
        if (*p == '=')
            ++padding;
        group = (group << 6) | Base64Value(*p);
        if (++digits < 4)
            continue;
        int bytes = std::max(0, 3 - padding);
        if (bytes > bufferSize - written)
            return 0;
        for (int b = 0; b < bytes; ++b)
            buffer[written++] = static_cast<unsigned char>(group >> (16 - 8 * b));
        group = 0;
        digits = 0;
        padding = 0;
    }
    return written;
}
