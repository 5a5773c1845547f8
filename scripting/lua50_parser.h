#pragma once
// The grammar of the client's Lua 5.0 over CLua50Lexer's tokens: a recursive-descent reading of
// a whole chunk that builds nothing and runs nothing, only finds the first syntax error with the
// line and the wording 5.0 gives it. What differs from later Lua is refused as 5.0 refuses it:
// "..." is a parameter only (the body reads "arg"), never a value; "break" ends a block inside a
// loop of the same function; "return" and "break" end their block. Beside the grammar it follows
// the register use of 5.0's code generator (CLua50FunctionState), so that a chunk beyond the
// generator's limits is refused too.
#include "scripting/lua50_function_state.h"
#include "scripting/lua50_lexer.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CLua50Parser {
public:
    // Nothing when the script is one chunk of Lua 5.0, else its first error.
    static std::optional<SLua50SyntaxError> Check(std::string_view script);

    // How deep expressions and blocks may nest: 5.0's limit for its parser's levels.
    static constexpr int kMaxLevels = 200;

private:
    // A table constructor being read: its list items so far and those not yet stored.
    struct SConstructor {
        int m_nTableRegister = 0;
        SLua50Expression m_Pending;
        int m_nListItems = 0;
        int m_nToStore = 0;
    };

    explicit CLua50Parser(std::string_view script) : m_Lexer(script) {}

    void Next();
    void LookAhead();
    bool TestNext(int kind);
    void CheckToken(int kind);
    void CheckMatch(int what, int who, int where);
    std::string_view CheckName();
    [[noreturn]] void SyntaxError(const std::string& message) const;
    SLua50SyntaxError ErrorAtToken(const std::string& message) const;
    void EnterLevel();
    void LeaveLevel() { --m_nLevel; }
    static bool BlockFollows(int kind);
    CLua50FunctionState& Function() { return *m_aFunctions.back(); }

    void Chunk();
    void Block();
    bool Statement();
    void IfStatement(int line);
    void WhileStatement(int line);
    void ForStatement(int line);
    void ForNumeric(std::string_view name);
    void ForList(std::string_view name);
    void ForBody(int variables);
    void RepeatStatement(int line);
    void FunctionStatement(int line);
    void LocalFunction();
    void LocalStatement();
    void ReturnStatement();
    void BreakStatement();
    void ExpressionStatement();
    void Assignment(std::vector<SLua50Expression>& targets);
    void AdjustAssign(int variables, int expressions, SLua50Expression& e);
    void LoopBlock();
    void Condition();

    void Body(SLua50Expression& e, bool needSelf, int line);
    void ParameterList();
    void Constructor(SLua50Expression& t);
    void RecordField();
    void ListField(SConstructor& constructor);
    void CloseListField(SConstructor& constructor);
    void LastListField(SConstructor& constructor);
    int ExpressionList(SLua50Expression& e);
    void Expression(SLua50Expression& e);
    void ExpressionToNextRegister();
    int SubExpression(SLua50Expression& e, int limit);
    void SimpleExpression(SLua50Expression& e);
    void PrefixExpression(SLua50Expression& e);
    void PrimaryExpression(SLua50Expression& e);
    void FunctionArguments(SLua50Expression& f);
    void Field(SLua50Expression& e);
    void Index(SLua50Expression& key);
    void NameConstant(SLua50Expression& key);

    CLua50Lexer m_Lexer;
    SLua50Token m_Token;
    SLua50Token m_LookAhead;
    bool m_bHasLookAhead = false;
    // The line the reading had reached before the current token was read.
    int m_nLastLine = 1;
    int m_nLevel = 0;
    // Loops open around the current statement inside the current function.
    int m_nLoops = 0;
    // The function being read and those it is nested in, the chunk first.
    std::vector<std::unique_ptr<CLua50FunctionState>> m_aFunctions;
};
