#pragma once
// The grammar of the client's Lua 5.0 over CLua50Lexer's tokens: a recursive-descent reading of
// a whole chunk that builds nothing and runs nothing, only finds the first syntax error with the
// line and the wording 5.0 gives it. What differs from later Lua is refused as 5.0 refuses it:
// "..." is a parameter only (the body reads "arg"), never a value; "break" ends a block inside a
// loop of the same function; "return" and "break" end their block.
#include "scripting/lua50_lexer.h"

#include <optional>
#include <string_view>

class CLua50Parser {
public:
    // Nothing when the script is one chunk of Lua 5.0, else its first error.
    static std::optional<SLua50SyntaxError> Check(std::string_view script);

    // How deep expressions and blocks may nest: 5.0's limit for its parser's levels.
    static constexpr int kMaxLevels = 200;

private:
    // What a prefix expression turned out to be: whether it can be assigned to, or stands as a
    // statement.
    enum class EPrefix { kValue, kVariable, kCall };

    explicit CLua50Parser(std::string_view script) : m_Lexer(script) {}

    void Next();
    void LookAhead();
    bool TestNext(int kind);
    void CheckToken(int kind);
    void CheckMatch(int what, int who, int where);
    void CheckName();
    [[noreturn]] void SyntaxError(const std::string& message) const;
    void EnterLevel();
    void LeaveLevel() { --m_nLevel; }
    static bool BlockFollows(int kind);

    void Chunk();
    void Block();
    bool Statement();
    void IfStatement(int line);
    void WhileStatement(int line);
    void ForStatement(int line);
    void ForBody();
    void RepeatStatement(int line);
    void FunctionStatement(int line);
    void LocalStatement();
    void ReturnStatement();
    void BreakStatement();
    void ExpressionStatement();
    void Assignment(EPrefix target);
    void LoopBlock();

    void Body(int line);
    void ParameterList();
    void Constructor();
    void RecordField();
    void ExpressionList();
    void Expression();
    int SubExpression(int limit);
    void SimpleExpression();
    EPrefix PrefixExpression();
    EPrefix PrimaryExpression();
    void FunctionArguments();
    void Index();

    CLua50Lexer m_Lexer;
    SLua50Token m_Token;
    SLua50Token m_LookAhead;
    bool m_bHasLookAhead = false;
    // The line the reading had reached before the current token was read.
    int m_nLastLine = 1;
    int m_nLevel = 0;
    // Loops open around the current statement inside the current function.
    int m_nLoops = 0;
};
