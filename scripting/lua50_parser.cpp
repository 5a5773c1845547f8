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
        parser.m_aFunctions.push_back(std::make_unique<CLua50FunctionState>(nullptr));
        parser.Next();
        parser.Chunk();
        if (parser.m_Token.m_nKind != Lua50Token::kEos)
            parser.SyntaxError("<eof> expected");
    } catch (const SLua50SyntaxError& error) {
        return error;
    } catch (const SLua50CodeLimit& limit) {
        return parser.ErrorAtToken(limit.m_strMessage);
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

// The name read, a view of the script.
std::string_view CLua50Parser::CheckName()
{
    if (m_Token.m_nKind != Lua50Token::kName)
        SyntaxError("<name> expected");
    const std::string_view name = m_Token.m_Name;
    Next();
    return name;
}

void CLua50Parser::SyntaxError(const std::string& message) const
{
    throw ErrorAtToken(message);
}

// The error is about the current token; the line is where the reading has got to.
SLua50SyntaxError CLua50Parser::ErrorAtToken(const std::string& message) const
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
    return SLua50SyntaxError{m_Lexer.GetLineNumber(), message, near};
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

// Every statement leaves the registers above the active variables free.
void CLua50Parser::Chunk()
{
    EnterLevel();
    bool last = false;
    while (!last && !BlockFollows(m_Token.m_nKind)) {
        last = Statement();
        TestNext(';');
        Function().SetFreeRegister(Function().ActiveLocals());
    }
    LeaveLevel();
}

void CLua50Parser::Block()
{
    const int active = Function().ActiveLocals();
    Chunk();
    Function().LeaveBlock(active);
}

void CLua50Parser::LoopBlock()
{
    ++m_nLoops;
    Block();
    --m_nLoops;
}

// The condition of "if", "elseif" and "until"; nil stands for false.
void CLua50Parser::Condition()
{
    SLua50Expression e;
    Expression(e);
    if (e.m_eKind == SLua50Expression::kNil)
        e.m_eKind = SLua50Expression::kFalse;
    Function().GoIfTrue(e);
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
        if (TestNext(Lua50Token::kFunction))
            LocalFunction();
        else
            LocalStatement();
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
        Condition();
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

// The loop's condition is tested for leaving it; any constant stands for true.
void CLua50Parser::WhileStatement(int line)
{
    Next();
    SLua50Expression e;
    Expression(e);
    if (e.m_eKind == SLua50Expression::kConstant)
        e.m_eKind = SLua50Expression::kTrue;
    Function().GoIfFalse(e);
    CheckToken(Lua50Token::kDo);
    LoopBlock();
    CheckMatch(Lua50Token::kEnd, Lua50Token::kWhile, line);
}

// Numeric ("for v = e1, e2 [, e3] do") and generic ("for n1, n2 in explist do"); the loop's
// variables, its hidden ones first, live in a block of their own.
void CLua50Parser::ForStatement(int line)
{
    const int active = Function().ActiveLocals();
    Next();
    const std::string_view name = CheckName();
    switch (m_Token.m_nKind) {
    case '=':
        ForNumeric(name);
        break;
    case ',':
    case Lua50Token::kIn:
        ForList(name);
        break;
    default:
        SyntaxError("`=' or `in' expected");
    }
    CheckMatch(Lua50Token::kEnd, Lua50Token::kFor, line);
    Function().LeaveBlock(active);
}

void CLua50Parser::ForNumeric(std::string_view name)
{
    CLua50FunctionState& function = Function();
    function.NewLocal(name, 0);
    function.NewLocal("(for limit)", 1);
    function.NewLocal("(for step)", 2);
    CheckToken('=');
    ExpressionToNextRegister();
    CheckToken(',');
    ExpressionToNextRegister();
    if (TestNext(',')) {
        ExpressionToNextRegister();
    } else {
        SLua50Expression step;
        function.NumberConstant(1, step);
        function.ReserveRegisters(1);
    }
    ForBody(3);
}

void CLua50Parser::ForList(std::string_view name)
{
    CLua50FunctionState& function = Function();
    int variables = 0;
    function.NewLocal("(for generator)", variables++);
    function.NewLocal("(for state)", variables++);
    function.NewLocal(name, variables++);
    while (TestNext(','))
        function.NewLocal(CheckName(), variables++);
    CheckToken(Lua50Token::kIn);
    SLua50Expression e;
    const int expressions = ExpressionList(e);
    AdjustAssign(variables, expressions, e);
    // Room to call the generator.
    function.CheckStack(3);
    ForBody(variables);
}

void CLua50Parser::ForBody(int variables)
{
    Function().ActivateLocals(variables);
    CheckToken(Lua50Token::kDo);
    LoopBlock();
}

void CLua50Parser::RepeatStatement(int line)
{
    Next();
    LoopBlock();
    CheckMatch(Lua50Token::kUntil, Lua50Token::kRepeat, line);
    Condition();
}

// "function" name {"." name} [":" name] body
void CLua50Parser::FunctionStatement(int line)
{
    Next();
    SLua50Expression target;
    Function().SingleVariable(CheckName(), target);
    while (m_Token.m_nKind == '.')
        Field(target);
    bool needSelf = false;
    if (m_Token.m_nKind == ':') {
        needSelf = true;
        Field(target);
    }
    SLua50Expression closure;
    Body(closure, needSelf, line);
    Function().Store(target, closure);
}

// "local function" name body: the name is a variable already inside the body.
void CLua50Parser::LocalFunction()
{
    CLua50FunctionState& function = Function();
    function.NewLocal(CheckName(), 0);
    SLua50Expression target;
    target.Set(SLua50Expression::kLocal, function.FreeRegister());
    function.ReserveRegisters(1);
    function.ActivateLocals(1);
    SLua50Expression closure;
    Body(closure, false, m_Lexer.GetLineNumber());
    function.Store(target, closure);
}

void CLua50Parser::LocalStatement()
{
    int variables = 0;
    do {
        Function().NewLocal(CheckName(), variables++);
    } while (TestNext(','));
    SLua50Expression e;
    int expressions = 0;
    if (TestNext('='))
        expressions = ExpressionList(e);
    AdjustAssign(variables, expressions, e);
    Function().ActivateLocals(variables);
}

// Values for as many variables as there are: a call at the end gives the missing ones, else
// they are nil.
void CLua50Parser::AdjustAssign(int variables, int expressions, SLua50Expression& e)
{
    CLua50FunctionState& function = Function();
    int extra = variables - expressions;
    if (e.m_eKind == SLua50Expression::kCall) {
        ++extra;
        if (extra <= 0)
            extra = 0;
        else
            function.ReserveRegisters(extra - 1);
        function.SetCallReturns(e, extra);
        return;
    }
    if (e.m_eKind != SLua50Expression::kVoid)
        function.ToNextRegister(e);
    if (extra > 0)
        function.ReserveRegisters(extra);
}

void CLua50Parser::ReturnStatement()
{
    Next();
    if (BlockFollows(m_Token.m_nKind) || m_Token.m_nKind == ';')
        return;
    SLua50Expression e;
    const int values = ExpressionList(e);
    if (e.m_eKind == SLua50Expression::kCall)
        return;
    if (values == 1)
        Function().ToAnyRegister(e);
    else
        Function().ToNextRegister(e);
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
    std::vector<SLua50Expression> targets(1);
    PrimaryExpression(targets.front());
    if (targets.front().m_eKind != SLua50Expression::kCall)
        Assignment(targets);
}

// targets = explist. A local assigned after a table or key held in it is assigned to the table
// or key first copied to a register of its own.
void CLua50Parser::Assignment(std::vector<SLua50Expression>& targets)
{
    CLua50FunctionState& function = Function();
    for (;;) {
        if (!targets.back().IsVariable())
            SyntaxError("syntax error");
        if (!TestNext(','))
            break;
        SLua50Expression next;
        PrimaryExpression(next);
        if (next.m_eKind == SLua50Expression::kLocal) {
            bool conflict = false;
            for (SLua50Expression& earlier : targets) {
                if (earlier.m_eKind != SLua50Expression::kIndexed)
                    continue;
                for (int* reg : {&earlier.m_nInfo, &earlier.m_nAux}) {
                    if (*reg == next.m_nInfo) {
                        conflict = true;
                        *reg = function.FreeRegister();
                    }
                }
            }
            if (conflict)
                function.ReserveRegisters(1);
        }
        targets.push_back(next);
    }
    CheckToken('=');
    SLua50Expression e;
    const int variables = static_cast<int>(targets.size());
    const int expressions = ExpressionList(e);
    if (expressions == variables) {
        function.SetCallReturns(e, 1);
        function.Store(targets.back(), e);
    } else {
        AdjustAssign(variables, expressions, e);
        if (expressions > variables)
            function.SetFreeRegister(function.FreeRegister() - (expressions - variables));
        e = SLua50Expression();
        e.Set(SLua50Expression::kNonRelocable, function.FreeRegister() - 1);
        function.Store(targets.back(), e);
    }
    for (size_t i = targets.size() - 1; i-- > 0;) {
        e = SLua50Expression();
        e.Set(SLua50Expression::kNonRelocable, function.FreeRegister() - 1);
        function.Store(targets[i], e);
    }
}

// ---- functions and tables ----

// "(" parameters ")" chunk "end", read as a function of its own; a "break" inside reaches no
// loop outside it.
void CLua50Parser::Body(SLua50Expression& e, bool needSelf, int line)
{
    m_aFunctions.push_back(std::make_unique<CLua50FunctionState>(&Function()));
    CheckToken('(');
    if (needSelf)
        Function().CreateLocal("self");
    ParameterList();
    CheckToken(')');
    const int outerLoops = m_nLoops;
    m_nLoops = 0;
    Chunk();
    m_nLoops = outerLoops;
    CheckMatch(Lua50Token::kEnd, Lua50Token::kFunction, line);
    m_aFunctions.pop_back();
    e = SLua50Expression();
    e.Set(SLua50Expression::kRelocable);
}

// Names, the last of which may be "...".
void CLua50Parser::ParameterList()
{
    int parameters = 0;
    bool varargs = false;
    if (m_Token.m_nKind != ')') {
        do {
            if (TestNext(Lua50Token::kDots)) {
                varargs = true;
            } else if (m_Token.m_nKind == Lua50Token::kName) {
                Function().NewLocal(CheckName(), parameters++);
            } else {
                SyntaxError("<name> or `...' expected");
            }
        } while (!varargs && TestNext(','));
    }
    Function().CodeParameters(parameters, varargs);
}

// "{" [field {("," | ";") field} [("," | ";")]] "}", a field being "[" exp "]" "=" exp,
// name "=" exp, or exp. The table takes a register; list items wait in the registers above it
// and are stored 32 at a time.
void CLua50Parser::Constructor(SLua50Expression& t)
{
    const int line = m_Lexer.GetLineNumber();
    t = SLua50Expression();
    t.Set(SLua50Expression::kRelocable);
    Function().ToNextRegister(t);
    SConstructor constructor;
    constructor.m_nTableRegister = t.m_nInfo;
    CheckToken('{');
    do {
        if (m_Token.m_nKind == '}')
            break;
        CloseListField(constructor);
        if (m_Token.m_nKind == Lua50Token::kName) {
            LookAhead();
            if (m_LookAhead.m_nKind == '=')
                RecordField();
            else
                ListField(constructor);
        } else if (m_Token.m_nKind == '[') {
            RecordField();
        } else {
            ListField(constructor);
        }
    } while (TestNext(',') || TestNext(';'));
    CheckMatch('}', '{', line);
    LastListField(constructor);
}

void CLua50Parser::RecordField()
{
    CLua50FunctionState& function = Function();
    const int reg = function.FreeRegister();
    SLua50Expression key;
    if (m_Token.m_nKind == Lua50Token::kName)
        NameConstant(key);
    else
        Index(key);
    CheckToken('=');
    function.ToRegisterOrConstant(key);
    SLua50Expression value;
    Expression(value);
    function.ToRegisterOrConstant(key);
    function.ToRegisterOrConstant(value);
    function.SetFreeRegister(reg);
}

void CLua50Parser::ListField(SConstructor& constructor)
{
    Expression(constructor.m_Pending);
    Function().CheckLimit(constructor.m_nListItems, CLua50FunctionState::kMaxArgBx, "items in a constructor");
    ++constructor.m_nListItems;
    ++constructor.m_nToStore;
}

void CLua50Parser::CloseListField(SConstructor& constructor)
{
    if (constructor.m_Pending.m_eKind == SLua50Expression::kVoid)
        return;
    CLua50FunctionState& function = Function();
    function.ToNextRegister(constructor.m_Pending);
    constructor.m_Pending = SLua50Expression();
    if (constructor.m_nToStore == CLua50FunctionState::kFieldsPerFlush) {
        constructor.m_nToStore = 0;
        function.SetFreeRegister(constructor.m_nTableRegister + 1);
    }
}

void CLua50Parser::LastListField(SConstructor& constructor)
{
    if (constructor.m_nToStore == 0)
        return;
    CLua50FunctionState& function = Function();
    const SLua50Expression::EKind kind = constructor.m_Pending.m_eKind;
    if (kind != SLua50Expression::kCall && kind != SLua50Expression::kVoid)
        function.ToNextRegister(constructor.m_Pending);
    function.SetFreeRegister(constructor.m_nTableRegister + 1);
}

// ---- expressions ----

// The values before the last go into registers in a row; the number of values.
int CLua50Parser::ExpressionList(SLua50Expression& e)
{
    int count = 1;
    Expression(e);
    while (TestNext(',')) {
        Function().ToNextRegister(e);
        Expression(e);
        ++count;
    }
    return count;
}

void CLua50Parser::Expression(SLua50Expression& e)
{
    e = SLua50Expression();
    SubExpression(e, -1);
}

void CLua50Parser::ExpressionToNextRegister()
{
    SLua50Expression e;
    Expression(e);
    Function().ToNextRegister(e);
}

// Reads operands and operators while the operators bind more strongly than limit; returns the
// first operator left for the caller.
int CLua50Parser::SubExpression(SLua50Expression& e, int limit)
{
    EnterLevel();
    if (m_Token.m_nKind == Lua50Token::kNot || m_Token.m_nKind == '-') {
        const bool minus = m_Token.m_nKind == '-';
        Next();
        SubExpression(e, kLua50UnaryPriority);
        Function().Prefix(minus, e);
    } else {
        SimpleExpression(e);
    }
    int op = m_Token.m_nKind;
    SLua50Binding binding = Lua50BinaryBinding(op);
    while (binding.m_nLeft != 0 && binding.m_nLeft > limit) {
        Next();
        Function().Infix(op, e);
        SLua50Expression right;
        const int nextOp = SubExpression(right, binding.m_nRight);
        Function().Posfix(op, e, right);
        op = nextOp;
        binding = Lua50BinaryBinding(op);
    }
    LeaveLevel();
    return op;
}

void CLua50Parser::SimpleExpression(SLua50Expression& e)
{
    switch (m_Token.m_nKind) {
    case Lua50Token::kNumber:
        Function().NumberConstant(m_Lexer.GetNumberValue(), e);
        Next();
        return;
    case Lua50Token::kString:
        Function().StringConstant(m_Lexer.GetStringValue(), e);
        Next();
        return;
    case Lua50Token::kNil:
        e.Set(SLua50Expression::kNil);
        Next();
        return;
    case Lua50Token::kTrue:
        e.Set(SLua50Expression::kTrue);
        Next();
        return;
    case Lua50Token::kFalse:
        e.Set(SLua50Expression::kFalse);
        Next();
        return;
    case '{':
        Constructor(e);
        return;
    case Lua50Token::kFunction:
        Next();
        Body(e, false, m_Lexer.GetLineNumber());
        return;
    default:
        PrimaryExpression(e);
    }
}

// A name or a parenthesised expression, which is a value only.
void CLua50Parser::PrefixExpression(SLua50Expression& e)
{
    if (m_Token.m_nKind == Lua50Token::kName) {
        Function().SingleVariable(CheckName(), e);
        return;
    }
    if (m_Token.m_nKind != '(')
        SyntaxError("unexpected symbol");
    const int line = m_Lexer.GetLineNumber();
    Next();
    Expression(e);
    CheckMatch(')', '(', line);
    Function().DischargeVariables(e);
}

// A prefix with its fields, indexes, method calls and calls.
void CLua50Parser::PrimaryExpression(SLua50Expression& e)
{
    CLua50FunctionState& function = Function();
    PrefixExpression(e);
    for (;;) {
        switch (m_Token.m_nKind) {
        case '.':
            Field(e);
            break;
        case '[': {
            function.ToAnyRegister(e);
            SLua50Expression key;
            Index(key);
            function.Indexed(e, key);
            break;
        }
        case ':': {
            Next();
            SLua50Expression key;
            NameConstant(key);
            function.Self(e, key);
            FunctionArguments(e);
            break;
        }
        case '(':
        case Lua50Token::kString:
        case '{':
            function.ToNextRegister(e);
            FunctionArguments(e);
            break;
        default:
            return;
        }
    }
}

// "(" [explist] ")", a table or a string, in the registers after the function's. A "(" on a
// line after the called expression could as well start a new statement, which 5.0 refuses to
// guess.
void CLua50Parser::FunctionArguments(SLua50Expression& f)
{
    CLua50FunctionState& function = Function();
    const int line = m_Lexer.GetLineNumber();
    SLua50Expression args;
    switch (m_Token.m_nKind) {
    case '(':
        if (line != m_nLastLine)
            SyntaxError("ambiguous syntax (function call x new statement)");
        Next();
        if (m_Token.m_nKind != ')')
            ExpressionList(args);
        CheckMatch(')', '(', line);
        break;
    case '{':
        Constructor(args);
        break;
    case Lua50Token::kString:
        function.StringConstant(m_Lexer.GetStringValue(), args);
        Next();
        break;
    default:
        SyntaxError("function arguments expected");
    }
    const int base = f.m_nInfo;
    if (args.m_eKind != SLua50Expression::kCall && args.m_eKind != SLua50Expression::kVoid)
        function.ToNextRegister(args);
    f = SLua50Expression();
    f.Set(SLua50Expression::kCall, base);
    function.SetFreeRegister(base + 1);
}

// "." name or ":" name after a table in a register.
void CLua50Parser::Field(SLua50Expression& e)
{
    Function().ToAnyRegister(e);
    Next();
    SLua50Expression key;
    NameConstant(key);
    Function().Indexed(e, key);
}

// "[" exp "]"
void CLua50Parser::Index(SLua50Expression& key)
{
    Next();
    Expression(key);
    Function().ToValue(key);
    CheckToken(']');
}

// A name as a string constant.
void CLua50Parser::NameConstant(SLua50Expression& key)
{
    if (m_Token.m_nKind != Lua50Token::kName)
        SyntaxError("<name> expected");
    Function().StringConstant(m_Token.m_Name, key);
    Next();
}
