/*
 * Turns the bytes of a Lua 5.0 script into tokens, one per call of Lex, which picks a reader by
 * the first byte and skips blanks and comments in its loop. The readers share one position, one
 * line count and one text buffer. Names come back as views of the script, while strings and
 * numbers stay in the buffer, so their value must be fetched before a later Lex call overwrites
 * it. A malformed token leaves by exception, carrying the line reached so far.
 */
#include "scripting/lua50_lexer.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <system_error>

namespace {

// Must keep the order of the enum from kAnd to kWhile, because LexName turns an index here
// straight into a token kind.
constexpr std::string_view kLua50ReservedWords[] = {
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "if",   "in",
    "local", "nil", "not", "or",   "repeat", "return", "then",   "true", "until",    "while",
};

// The message texts of the tokens from kFirstReserved on.
constexpr const char* kLua50TokenTexts[] = {
    "and",   "break", "do",   "else",   "elseif", "end",  "false",  "for",
    "function", "if", "in",   "local",  "nil",    "not",  "or",     "repeat",
    "return", "then", "true", "until",  "while",  "<name>", "..",   "...",
    "==",    ">=",    "<=",   "~=",     "<number>", "<string>", "<eof>",
};
// Catches a missing or extra text, but not two texts swapped: their order has to follow the enum
// by hand.
static_assert(std::size(kLua50TokenTexts) == Lua50Token::kEos - Lua50Token::kFirstReserved + 1);

// The C locale's character classes, which 5.0 reads scripts with: bytes from 128 on are neither
// letters nor blanks.
constexpr bool IsLua50Digit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsLua50NameStart(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr bool IsLua50NameChar(int c)
{
    return IsLua50NameStart(c) || IsLua50Digit(c);
}

constexpr bool IsLua50Blank(int c)
{
    // The range from tab to carriage return includes the line feed, which Lex must handle before
    // it asks here, or the line would go uncounted.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether the whole text reads as one decimal number: digits with at most one point (a digit
// somewhere), then an optional exponent with at least one digit.
bool IsLua50Numeral(std::string_view text)
{
    size_t i = 0;
    size_t digits = 0;
    auto skipDigits = [&] {
        size_t start = i;
        while (i < text.size() && IsLua50Digit(text[i]))
            ++i;
        return i - start;
    };
    digits += skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass and a lone "." does
    // not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    // Leftover text means a malformed number: ".5.3" stops at its second point, index 2 of 4.
    return i == text.size();
}

} // namespace

std::string CLua50Lexer::TokenText(int kind)
{
    if (kind < Lua50Token::kFirstReserved)
        return std::string(1, static_cast<char>(kind));
    return kLua50TokenTexts[kind - Lua50Token::kFirstReserved];
}

std::string CLua50Lexer::GetBufferText() const
{
    return m_Buffer.substr(0, m_Buffer.find('\0'));
}

std::string_view CLua50Lexer::GetStringValue() const
{
    // The readers keep the delimiters in the buffer, so its first character tells how many to
    // strip from each end: two for "[[", one for a quote.
    const size_t quotes = !m_Buffer.empty() && m_Buffer[0] == '[' ? 2 : 1;
    if (m_Buffer.size() < 2 * quotes)
        return {};
    // The view points into m_Buffer and goes stale when the next string, number or long comment is
    // read.
    return std::string_view(m_Buffer).substr(quotes, m_Buffer.size() - 2 * quotes);
}

double CLua50Lexer::GetNumberValue() const
{
    double value = 0;
    const auto result = std::from_chars(m_Buffer.data(), m_Buffer.data() + m_Buffer.size(), value);
    // On a range error from_chars leaves value untouched, so that case needs a result of its own.
    if (result.ec != std::errc::result_out_of_range)
        return value;
    // Beyond a double's range, as the C library reads it: too small is 0, too large infinite.
    const bool tooSmall = m_Buffer.find("e-") != std::string::npos || m_Buffer.find("E-") != std::string::npos;
    return tooSmall ? 0.0 : std::numeric_limits<double>::infinity();
}

void CLua50Lexer::SaveAndAdvance()
{
    // Must not be called at the end of the script, since the byte is read without a bounds check.
    m_Buffer += m_Source[m_nPos];
    Advance();
}

void CLua50Lexer::NewLine()
{
    Advance();
    ++m_nLine;
}

void CLua50Lexer::Fail(const char* message, const std::string& near) const
{
    throw SLua50SyntaxError{m_nLine, message, near};
}

SLua50Token CLua50Lexer::Lex()
{
    for (;;) {
        const int c = Current();
        switch (c) {
        case -1:
            return {Lua50Token::kEos};
        case '\n':
            NewLine();
            continue;
        case '-':
            Advance();
            if (Current() != '-')
                return {'-'};
            Advance();
            if (Current() == '[') {
                Advance();
                if (Current() == '[') {
                    ReadLongString(true);
                    continue;
                }
            }
            // Also reached after "--[" with no second bracket; the one already passed is simply
            // part of the comment.
            ReadShortComment();
            continue;
        case '[':
            Advance();
            if (Current() != '[')
                return {'['};
            ReadLongString(false);
            return {Lua50Token::kString};
        case '"':
        case '\'':
            ReadString(c);
            return {Lua50Token::kString};
        case '.':
            Advance();
            if (Current() == '.') {
                Advance();
                if (Current() != '.')
                    return {Lua50Token::kConcat};
                Advance();
                return {Lua50Token::kDots};
            }
            if (!IsLua50Digit(Current()))
                return {'.'};
            // The point is already behind the position, so ReadNumber is told to put it back into
            // the buffer.
            ReadNumber(true);
            return {Lua50Token::kNumber};
        default:
            break;
        }
        if (IsLua50Blank(c)) {
            Advance();
            continue;
        }
        if (IsLua50Digit(c)) {
            ReadNumber(false);
            return {Lua50Token::kNumber};
        }
        if (IsLua50NameStart(c))
            return LexName();
        // Bytes from 128 on end up here too and become single-character tokens, which the parser
        // then rejects where they do not fit.
        return {LexOperator(c)};
    }
}

int CLua50Lexer::LexOperator(int c)
{
    // Tab to carriage return never get this far, as Lex has consumed them.
    if (c < ' ' || c == 127)
        Fail("invalid control char", "char(" + std::to_string(c) + ")");
    Advance();
    if (c != '=' && c != '<' && c != '>' && c != '~')
        return c;
    if (Current() != '=')
        return c;
    Advance();
    switch (c) {
    case '=':
        return Lua50Token::kEq;
    case '<':
        return Lua50Token::kLe;
    case '>':
        return Lua50Token::kGe;
    default:
        return Lua50Token::kNe;
    }
}

SLua50Token CLua50Lexer::LexName()
{
    const size_t start = m_nPos;
    while (IsLua50NameChar(Current()))
        Advance();
    const std::string_view name = m_Source.substr(start, m_nPos - start);
    for (size_t i = 0; i < std::size(kLua50ReservedWords); ++i) {
        // "and" at index 0 gives 257, kAnd; "while" at index 20 gives 277, kWhile.
        if (kLua50ReservedWords[i] == name)
            return {Lua50Token::kFirstReserved + static_cast<int>(i)};
    }
    return {Lua50Token::kName, name};
}

void CLua50Lexer::ReadShortComment()
{
    // The line feed is left unread so that Lex counts it.
    while (Current() != '\n' && Current() != -1)
        Advance();
}

// Called on the second "[". Every "[[" inside opens a level that a "]]" closes; the string ends
// at the "]]" that closes no level. A line feed right after the opening brackets is left out.
void CLua50Lexer::ReadLongString(bool isComment)
{
    // Lex has already passed the first bracket, so it is restored here for GetStringValue to
    // strip.
    m_Buffer.assign("[");
    SaveAndAdvance();
    if (Current() == '\n')
        NewLine();
    // In "[[a[[b]]c]]" the inner "[[" raises this to 1, the first "]]" lowers it to 0 and the
    // second ends the string.
    int depth = 0;
    for (;;) {
        switch (Current()) {
        case -1:
            Fail(isComment ? "unfinished long comment" : "unfinished long string",
                 TokenText(Lua50Token::kEos));
        case '[':
            SaveAndAdvance();
            if (Current() == '[') {
                ++depth;
                SaveAndAdvance();
            }
            continue;
        case ']':
            SaveAndAdvance();
            if (Current() == ']') {
                SaveAndAdvance();
                if (depth == 0)
                    return;
                --depth;
            }
            continue;
        case '\n':
            m_Buffer += '\n';
            NewLine();
            // A comment's text is never shown: only its current line is kept.
            if (isComment)
                m_Buffer.clear();
            continue;
        default:
            SaveAndAdvance();
        }
    }
}

void CLua50Lexer::ReadString(int delimiter)
{
    m_Buffer.clear();
    SaveAndAdvance();
    while (Current() != delimiter) {
        switch (Current()) {
        case -1:
            Fail("unfinished string", TokenText(Lua50Token::kEos));
        case '\n':
            FailAtBuffer("unfinished string");
        case '\\':
            // Consumes the escaped character as well, so an escaped quote is never seen by the
            // loop's test for the delimiter.
            ReadEscape();
            break;
        default:
            SaveAndAdvance();
        }
    }
    SaveAndAdvance();
}

// After a backslash: the letters a b f n r t v, a line feed, up to three decimal digits (a byte
// value), or any other character standing for itself.
void CLua50Lexer::ReadEscape()
{
    Advance();
    const int c = Current();
    constexpr std::string_view letters = "abfnrtv";
    constexpr std::string_view values = "\a\b\f\n\r\t\v";
    // Both tables are parallel: "n" is found at index 3, where values holds the line feed.
    const size_t letter = c < 0 ? std::string_view::npos : letters.find(static_cast<char>(c));
    if (letter != std::string_view::npos) {
        m_Buffer += values[letter];
        Advance();
        return;
    }
    if (c == '\n') {
        m_Buffer += '\n';
        NewLine();
        return;
    }
    // At the end of the script the string's loop reports it unfinished.
    if (c == -1)
        return;
    if (!IsLua50Digit(c)) {
        SaveAndAdvance();
        return;
    }
    int value = 0;
    // Stopping after three digits lets a digit follow an escape: "\0651" gives 65, "A", and then a
    // plain "1".
    for (int i = 0; i < 3 && IsLua50Digit(Current()); ++i) {
        value = value * 10 + (Current() - '0');
        Advance();
    }
    // Three digits can reach 999, so the range is checked before the cast would cut the value to a
    // byte.
    if (value > 255)
        FailAtBuffer("escape sequence too large");
    m_Buffer += static_cast<char>(value);
}

void CLua50Lexer::ReadNumber(bool startsWithPoint)
{
    m_Buffer.assign(startsWithPoint ? "." : "");
    auto saveDigits = [this] {
        while (IsLua50Digit(Current()))
            SaveAndAdvance();
    };
    saveDigits();
    if (Current() == '.') {
        SaveAndAdvance();
        // "1..2" could be a number or a concatenation, so it is refused; both points are saved
        // first to appear in the message.
        if (Current() == '.') {
            SaveAndAdvance();
            FailAtBuffer("ambiguous syntax (decimal point x string concatenation)");
        }
    }
    saveDigits();
    if (Current() == 'e' || Current() == 'E') {
        SaveAndAdvance();
        if (Current() == '+' || Current() == '-')
            SaveAndAdvance();
        saveDigits();
    }
    // The reading above is greedy and accepts incomplete forms such as "3e"; this check turns them
    // down, so GetNumberValue can rely on a well-formed numeral.
    if (!IsLua50Numeral(m_Buffer))
        FailAtBuffer("malformed number");
}
