#include "scripting/lua50_parser.h"

namespace {

// The binding of a binary operator: how strongly it holds its left operand and how strongly the
// operand to its right is read. Right-associative operators ("^", "..") read their right operand
// below their own left strength.
struct SLua50Binding {
    int m_nLeft = 0;
    int m_nRight = 0;
};

constexpr int kLua50UnaryPriority = 8;

// Nothing (left 0) when the token is no binary operator of 5.0 ("%" is not one).
SLua50Binding Lua50BinaryBinding(int kind)
{
    switch (kind) {
    case '+':
    case '-':
        return {6, 6};
    case '*':
    case '/':
        return {7, 7};
    case '^':
        return {10, 9};
    case Lua50Token::kConcat:
        return {5, 4};
    case Lua50Token::kEq:
    case Lua50Token::kNe:
    case '<':
    case Lua50Token::kLe:
    case '>':
    case Lua50Token::kGe:
        return {3, 3};
    case Lua50Token::kAnd:
        return {2, 2};
    case Lua50Token::kOr:
        return {1, 1};
    default:
        return {};
    }
}

std::string Lua50Quoted(int kind)
{
    return "`" + CLua50Lexer::TokenText(kind) + "'";
}

} // namespace

std::optional<SLua50SyntaxError> CLua50Parser::Check(std::string_view script)
{
    CLua50Parser parser(script);
    try {
        parser.Next();
        parser.Chunk();
        if (parser.m_Token.m_nKind != Lua50Token::kEos)
            parser.SyntaxError("<eof> expected");
    } catch (const SLua50SyntaxError& error) {
        return error;
    }
    return std::nullopt;
}

// ---- tokens ----

void CLua50Parser::Next()
{
    m_nLastLine = m_Lexer.GetLineNumber();
    if (m_bHasLookAhead) {
        m_Token = m_LookAhead;
        m_bHasLookAhead = false;
        return;
    }
    m_Token = m_Lexer.Lex();
}

void CLua50Parser::LookAhead()
{
    m_LookAhead = m_Lexer.Lex();
    m_bHasLookAhead = true;
}

bool CLua50Parser::TestNext(int kind)
{
    if (m_Token.m_nKind != kind)
        return false;
    Next();
    return true;
}

void CLua50Parser::CheckToken(int kind)
{
    if (!TestNext(kind))
        SyntaxError(Lua50Quoted(kind) + " expected");
}

// A closing token; when it is missing on another line than its opening one, the message names
// that line.
void CLua50Parser::CheckMatch(int what, int who, int where)
{
    if (TestNext(what))
        return;
    if (where == m_Lexer.GetLineNumber())
        SyntaxError(Lua50Quoted(what) + " expected");
    SyntaxError(Lua50Quoted(what) + " expected (to close " + Lua50Quoted(who) + " at line " +
                std::to_string(where) + ")");
}

void CLua50Parser::CheckName()
{
    if (m_Token.m_nKind != Lua50Token::kName)
        SyntaxError("<name> expected");
    Next();
}

// The error is about the current token; the line is where the reading has got to.
void CLua50Parser::SyntaxError(const std::string& message) const
{
    std::string near;
    switch (m_Token.m_nKind) {
    case Lua50Token::kName:
        near = std::string(m_Token.m_Name);
        break;
    case Lua50Token::kString:
    case Lua50Token::kNumber:
        near = m_Lexer.GetBufferText();
        break;
    default:
        near = CLua50Lexer::TokenText(m_Token.m_nKind);
    }
    throw SLua50SyntaxError{m_Lexer.GetLineNumber(), message, near};
}

// Bounds the recursion of the reading, so that no script can exhaust the stack.
void CLua50Parser::EnterLevel()
{
    if (++m_nLevel > kMaxLevels)
        SyntaxError("too many syntax levels");
}

bool CLua50Parser::BlockFollows(int kind)
{
    return kind == Lua50Token::kElse || kind == Lua50Token::kElseIf || kind == Lua50Token::kEnd || kind == Lua50Token::kUntil || kind == Lua50Token::kEos;
}

// ---- statements ----

void CLua50Parser::Chunk()
{
    EnterLevel();
    bool last = false;
    while (!last && !BlockFollows(m_Token.m_nKind)) {
        last = Statement();
        TestNext(';');
    }
    LeaveLevel();
}

void CLua50Parser::Block()
{
    Chunk();
}

void CLua50Parser::LoopBlock()
{
    ++m_nLoops;
    Block();
    --m_nLoops;
}

// True for a statement that must end its block ("return", "break").
bool CLua50Parser::Statement()
{
    const int line = m_Lexer.GetLineNumber();
    switch (m_Token.m_nKind) {
    case Lua50Token::kIf:
        IfStatement(line);
        return false;
    case Lua50Token::kWhile:
        WhileStatement(line);
        return false;
    case Lua50Token::kDo:
        Next();
        Block();
        CheckMatch(Lua50Token::kEnd, Lua50Token::kDo, line);
        return false;
    case Lua50Token::kFor:
        ForStatement(line);
        return false;
    case Lua50Token::kRepeat:
        RepeatStatement(line);
        return false;
    case Lua50Token::kFunction:
        FunctionStatement(line);
        return false;
    case Lua50Token::kLocal:
        Next();
        if (TestNext(Lua50Token::kFunction)) {
            CheckName();
            Body(m_Lexer.GetLineNumber());
        } else {
            LocalStatement();
        }
        return false;
    case Lua50Token::kReturn:
        ReturnStatement();
        return true;
    case Lua50Token::kBreak:
        BreakStatement();
        return true;
    default:
        ExpressionStatement();
        return false;
    }
}

void CLua50Parser::IfStatement(int line)
{
    auto conditionThenBlock = [this] {
        Next();
        Expression();
        CheckToken(Lua50Token::kThen);
        Block();
    };
    conditionThenBlock();
    while (m_Token.m_nKind == Lua50Token::kElseIf)
        conditionThenBlock();
    if (TestNext(Lua50Token::kElse))
        Block();
    CheckMatch(Lua50Token::kEnd, Lua50Token::kIf, line);
}

void CLua50Parser::WhileStatement(int line)
{
    Next();
    Expression();
    CheckToken(Lua50Token::kDo);
    LoopBlock();
    CheckMatch(Lua50Token::kEnd, Lua50Token::kWhile, line);
}

// Numeric ("for v = e1, e2 [, e3] do") and generic ("for n1, n2 in explist do").
void CLua50Parser::ForStatement(int line)
{
    Next();
    CheckName();
    switch (m_Token.m_nKind) {
    case '=':
        Next();
        Expression();
        CheckToken(',');
        Expression();
        if (TestNext(','))
            Expression();
        break;
    case ',':
    case Lua50Token::kIn:
        while (TestNext(','))
            CheckName();
        CheckToken(Lua50Token::kIn);
        ExpressionList();
        break;
    default:
        SyntaxError("`=' or `in' expected");
    }
    ForBody();
    CheckMatch(Lua50Token::kEnd, Lua50Token::kFor, line);
}

void CLua50Parser::ForBody()
{
    CheckToken(Lua50Token::kDo);
    LoopBlock();
}

void CLua50Parser::RepeatStatement(int line)
{
    Next();
    LoopBlock();
    CheckMatch(Lua50Token::kUntil, Lua50Token::kRepeat, line);
    Expression();
}

// "function" name {"." name} [":" name] body
void CLua50Parser::FunctionStatement(int line)
{
    Next();
    CheckName();
    while (m_Token.m_nKind == '.') {
        Next();
        CheckName();
    }
    if (m_Token.m_nKind == ':') {
        Next();
        CheckName();
    }
    Body(line);
}

void CLua50Parser::LocalStatement()
{
    do {
        CheckName();
    } while (TestNext(','));
    if (TestNext('='))
        ExpressionList();
}

void CLua50Parser::ReturnStatement()
{
    Next();
    if (!BlockFollows(m_Token.m_nKind) && m_Token.m_nKind != ';')
        ExpressionList();
}

void CLua50Parser::BreakStatement()
{
    Next();
    if (m_nLoops == 0)
        SyntaxError("no loop to break");
}

// A call, or the first target of an assignment.
void CLua50Parser::ExpressionStatement()
{
    const EPrefix first = PrimaryExpression();
    if (first != EPrefix::kCall)
        Assignment(first);
}

void CLua50Parser::Assignment(EPrefix target)
{
    for (;;) {
        if (target != EPrefix::kVariable)
            SyntaxError("syntax error");
        if (!TestNext(','))
            break;
        target = PrimaryExpression();
    }
    CheckToken('=');
    ExpressionList();
}

// ---- functions and tables ----

// "(" parameters ")" chunk "end"; a "break" inside reaches no loop outside the function.
void CLua50Parser::Body(int line)
{
    CheckToken('(');
    ParameterList();
    CheckToken(')');
    const int outerLoops = m_nLoops;
    m_nLoops = 0;
    Chunk();
    m_nLoops = outerLoops;
    CheckMatch(Lua50Token::kEnd, Lua50Token::kFunction, line);
}

// Names, the last of which may be "...".
void CLua50Parser::ParameterList()
{
    if (m_Token.m_nKind == ')')
        return;
    for (;;) {
        if (TestNext(Lua50Token::kDots))
            return;
        if (m_Token.m_nKind != Lua50Token::kName)
            SyntaxError("<name> or `...' expected");
        Next();
        if (!TestNext(','))
            return;
    }
}

// "{" [field {("," | ";") field} [("," | ";")]] "}", a field being "[" exp "]" "=" exp,
// name "=" exp, or exp.
void CLua50Parser::Constructor()
{
    const int line = m_Lexer.GetLineNumber();
    CheckToken('{');
    do {
        if (m_Token.m_nKind == '}')
            break;
        if (m_Token.m_nKind == Lua50Token::kName) {
            LookAhead();
            if (m_LookAhead.m_nKind == '=')
                RecordField();
            else
                Expression();
        } else if (m_Token.m_nKind == '[') {
            RecordField();
        } else {
            Expression();
        }
    } while (TestNext(',') || TestNext(';'));
    CheckMatch('}', '{', line);
}

void CLua50Parser::RecordField()
{
    if (m_Token.m_nKind == Lua50Token::kName)
        CheckName();
    else
        Index();
    CheckToken('=');
    Expression();
}

// ---- expressions ----

void CLua50Parser::ExpressionList()
{
    Expression();
    while (TestNext(','))
        Expression();
}

void CLua50Parser::Expression()
{
    SubExpression(-1);
}

// Reads operands and operators while the operators bind more strongly than limit; returns the
// first operator left for the caller.
int CLua50Parser::SubExpression(int limit)
{
    EnterLevel();
    if (m_Token.m_nKind == Lua50Token::kNot || m_Token.m_nKind == '-') {
        Next();
        SubExpression(kLua50UnaryPriority);
    } else {
        SimpleExpression();
    }
    int op = m_Token.m_nKind;
    SLua50Binding binding = Lua50BinaryBinding(op);
    while (binding.m_nLeft != 0 && binding.m_nLeft > limit) {
        Next();
        op = SubExpression(binding.m_nRight);
        binding = Lua50BinaryBinding(op);
    }
    LeaveLevel();
    return op;
}

void CLua50Parser::SimpleExpression()
{
    switch (m_Token.m_nKind) {
    case Lua50Token::kNumber:
    case Lua50Token::kString:
    case Lua50Token::kNil:
    case Lua50Token::kTrue:
    case Lua50Token::kFalse:
        Next();
        return;
    case '{':
        Constructor();
        return;
    case Lua50Token::kFunction:
        Next();
        Body(m_Lexer.GetLineNumber());
        return;
    default:
        PrimaryExpression();
    }
}

// A name or a parenthesised expression, which is a value only.
CLua50Parser::EPrefix CLua50Parser::PrefixExpression()
{
    if (m_Token.m_nKind == Lua50Token::kName) {
        Next();
        return EPrefix::kVariable;
    }
    if (m_Token.m_nKind != '(')
        SyntaxError("unexpected symbol");
    const int line = m_Lexer.GetLineNumber();
    Next();
    Expression();
    CheckMatch(')', '(', line);
    return EPrefix::kValue;
}

// A prefix with its fields, indexes, method calls and calls.
CLua50Parser::EPrefix CLua50Parser::PrimaryExpression()
{
    EPrefix prefix = PrefixExpression();
    for (;;) {
        switch (m_Token.m_nKind) {
        case '.':
            Next();
            CheckName();
            prefix = EPrefix::kVariable;
            break;
        case '[':
            Index();
            prefix = EPrefix::kVariable;
            break;
        case ':':
            Next();
            CheckName();
            FunctionArguments();
            prefix = EPrefix::kCall;
            break;
        case '(':
        case Lua50Token::kString:
        case '{':
            FunctionArguments();
            prefix = EPrefix::kCall;
            break;
        default:
            return prefix;
        }
    }
}

// "(" [explist] ")", a table or a string. A "(" on a line after the called expression could as
// well start a new statement, which 5.0 refuses to guess.
void CLua50Parser::FunctionArguments()
{
    const int line = m_Lexer.GetLineNumber();
    switch (m_Token.m_nKind) {
    case '(':
        if (line != m_nLastLine)
            SyntaxError("ambiguous syntax (function call x new statement)");
        Next();
        if (m_Token.m_nKind != ')')
            ExpressionList();
        CheckMatch(')', '(', line);
        return;
    case '{':
        Constructor();
        return;
    case Lua50Token::kString:
        Next();
        return;
    default:
        SyntaxError("function arguments expected");
    }
}

// "[" exp "]"
void CLua50Parser::Index()
{
    Next();
    Expression();
    CheckToken(']');
}
