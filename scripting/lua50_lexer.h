#pragma once
// The tokens of the client's Lua 5.0, read from a script's bytes: names and reserved words,
// numbers, strings with their escapes, "[[ ]]" long strings that nest, "--" and "--[[ ]]"
// comments, and the operators of 5.0 (no "#", "%" or "[=[" long brackets, which 5.0 reads as
// single characters). Lines are counted at line feeds only, as 5.0 counts them; a carriage
// return is blank space. A lexical error is thrown as SLua50SyntaxError.
#include <string>
#include <string_view>

// Where and why a script does not compile: the line (from 1), the message, and the text of the
// token the message is about (without quotes).
struct SLua50SyntaxError {
    int m_nLine = 0;
    std::string m_strMessage;
    std::string m_strNear;
};

namespace Lua50Token {
// Single-character tokens are their byte value (0 to 255); the others follow.
enum : int {
    kFirstReserved = 257,
    kAnd = kFirstReserved,
    kBreak,
    kDo,
    kElse,
    kElseIf,
    kEnd,
    kFalse,
    kFor,
    kFunction,
    kIf,
    kIn,
    kLocal,
    kNil,
    kNot,
    kOr,
    kRepeat,
    kReturn,
    kThen,
    kTrue,
    kUntil,
    kWhile,
    kName,
    kConcat,
    kDots,
    kEq,
    kGe,
    kLe,
    kNe,
    kNumber,
    kString,
    kEos,
};
} // namespace Lua50Token

struct SLua50Token {
    SLua50Token(int kind = Lua50Token::kEos, std::string_view name = {}) : m_nKind(kind), m_Name(name) {}

    int m_nKind;
    // The name of a kName token, a view of the script.
    std::string_view m_Name;
};

class CLua50Lexer {
public:
    explicit CLua50Lexer(std::string_view source) : m_Source(source) {}

    // The next token; kEos at the end of the script.
    SLua50Token Lex();
    // The line the reading has reached: the line where the last token read ends.
    int GetLineNumber() const { return m_nLine; }
    // The last string or number read as error messages show it: a string with its quotes and its
    // escapes replaced, cut at its first zero byte.
    std::string GetBufferText() const;
    // The value of the last string read: its text without the quotes or brackets.
    std::string_view GetStringValue() const;
    // The value of the last number read.
    double GetNumberValue() const;
    // How a token other than a name, string or number is written in a message.
    static std::string TokenText(int kind);

private:
    int Current() const { return m_nPos < m_Source.size() ? static_cast<unsigned char>(m_Source[m_nPos]) : -1; }
    void Advance() { ++m_nPos; }
    void SaveAndAdvance();
    void NewLine();
    [[noreturn]] void Fail(const char* message, const std::string& near) const;
    [[noreturn]] void FailAtBuffer(const char* message) const { Fail(message, GetBufferText()); }

    int LexOperator(int c);
    SLua50Token LexName();
    void ReadShortComment();
    void ReadLongString(bool isComment);
    void ReadString(int delimiter);
    void ReadEscape();
    void ReadNumber(bool startsWithPoint);

    std::string_view m_Source;
    size_t m_nPos = 0;
    int m_nLine = 1;
    std::string m_Buffer;
};
