/*
 * Tracks one function's registers as a stack of which only the height, m_nFreeRegister, is kept,
 * with the active locals at the bottom. An expression first only says where its value is; the
 * operations discharge it and claim a register when one is needed, then give it back once the
 * value is consumed. For a binary operator, Infix has to run before the right operand is handled
 * and Posfix after it, since Infix settles the left operand's register or jumps. Name lookups
 * climb the chain of enclosing states and may add upvalues to them. A count beyond its limit ends
 * in Fail, which throws.
 */
#include "scripting/lua50_function_state.h"

#include "scripting/lua50_lexer.h"

#include <cstring>

namespace {

// Constants are told apart by kind, then by value.
std::string StringKey(std::string_view text)
{
    return "s" + std::string(text);
}

std::string NumberKey(double value)
{
    if (value == 0)
        value = 0; // -0 and 0 are one key
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    // The explicit length keeps the zero bytes that a double such as 1.0 contains; without it the
    // key would be cut short and different numbers would share a constant.
    return "n" + std::string(bytes, sizeof bytes);
}

// Cannot meet another key, as those start with "s" or "n": the string "z" is kept as "sz".
const std::string kNilKey = "z";

bool IsArithmetic(int op)
{
    return op == '+' || op == '-' || op == '*' || op == '/' || op == '^';
}

} // namespace

// ---- local variables ----

void CLua50FunctionState::NewLocal(std::string_view name, int n)
{
    // Counts the variables declared so far in the same statement too: with 198 active, n = 1 makes
    // 200 and passes, n = 2 makes 201 and is refused.
    CheckLimit(m_nActive + n + 1, kMaxVariables, "local variables");
    const size_t at = static_cast<size_t>(m_nActive + n);
    if (m_aLocals.size() <= at)
        m_aLocals.resize(at + 1);
    // Only a view is stored, so the text of the name has to outlive this state. Slots left over
    // from a closed block are overwritten here.
    m_aLocals[at] = name;
}

void CLua50FunctionState::CreateLocal(std::string_view name)
{
    NewLocal(name, 0);
    ActivateLocals(1);
}

void CLua50FunctionState::LeaveBlock(int activeBefore)
{
    m_nActive = activeBefore;
    m_nFreeRegister = m_nActive;
}

void CLua50FunctionState::CodeParameters(int count, bool varargs)
{
    ActivateLocals(count);
    // Checked before "arg" is added, so 100 named parameters and "arg" still pass.
    CheckLimit(m_nActive, kMaxParameters, "parameters");
    if (varargs)
        CreateLocal("arg");
    // Activating a local reserves no register. This reserves one for every active variable at
    // once, so none of them may have been reserved before.
    ReserveRegisters(m_nActive);
}

int CLua50FunctionState::SearchLocal(std::string_view name) const
{
    // Searches from the newest, so an inner declaration hides an outer one of the same name. Names
    // declared but not yet active lie at m_nActive and above and are not found.
    for (int i = m_nActive - 1; i >= 0; --i) {
        if (m_aLocals[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

// A local of an enclosing function becomes an upvalue of every function between; a name no
// function declares is global, its name a constant of the function that reads it.
void CLua50FunctionState::SingleVariable(std::string_view name, SLua50Expression& e, bool base)
{
    e = SLua50Expression();
    const int local = SearchLocal(name);
    if (local >= 0) {
        e.Set(SLua50Expression::kLocal, local);
        return;
    }
    if (m_pEnclosing)
        m_pEnclosing->SingleVariable(name, e, false);
    else
        e.Set(SLua50Expression::kGlobal);
    if (e.m_eKind == SLua50Expression::kGlobal) {
        // Only the function that reads the name gets the constant; the enclosing ones are asked
        // with base false and their tables stay unchanged.
        if (base)
            e.m_nInfo = AddConstant(StringKey(name));
        return;
    }
    // Runs once per level on the way back. If f holds x in register 2 and h, inside g, inside f,
    // reads it, g records (true, 2) as its upvalue 0 and h then records (false, 0).
    e.Set(SLua50Expression::kUpvalue, IndexUpvalue(e));
}

// Upvalues are told apart by where the enclosing function holds them, as 5.0 does.
int CLua50FunctionState::IndexUpvalue(const SLua50Expression& outer)
{
    const std::pair<bool, int> key(outer.m_eKind == SLua50Expression::kLocal, outer.m_nInfo);
    for (size_t i = 0; i < m_aUpvalues.size(); ++i) {
        if (m_aUpvalues[i] == key)
            return static_cast<int>(i);
    }
    CheckLimit(static_cast<int>(m_aUpvalues.size()) + 1, kMaxUpvalues, "upvalues");
    m_aUpvalues.push_back(key);
    return static_cast<int>(m_aUpvalues.size()) - 1;
}

// ---- constants ----

void CLua50FunctionState::StringConstant(std::string_view text, SLua50Expression& e)
{
    e = SLua50Expression();
    e.Set(SLua50Expression::kConstant, AddConstant(StringKey(text)));
}

void CLua50FunctionState::NumberConstant(double value, SLua50Expression& e)
{
    e = SLua50Expression();
    e.Set(SLua50Expression::kConstant, AddConstant(NumberKey(value)));
    // Set clears m_bNumber, so the flag has to follow it.
    e.m_bNumber = true;
    e.m_dNumber = value;
}

// The table of constants grows up to the largest index an instruction holds; 5.0 refuses the
// next one with a memory error of its own.
int CLua50FunctionState::AddConstant(const std::string& key)
{
    const auto found = m_Constants.find(key);
    if (found != m_Constants.end())
        return found->second;
    if (static_cast<int>(m_Constants.size()) >= kMaxArgBx)
        Fail("constant table overflow");
    const int index = static_cast<int>(m_Constants.size());
    m_Constants.emplace(key, index);
    return index;
}

// ---- registers ----

void CLua50FunctionState::CheckLimit(int value, int limit, const char* what) const
{
    if (value > limit)
        Fail("too many " + std::string(what) + " (limit=" + std::to_string(limit) + ")");
}

void CLua50FunctionState::CheckStack(int n)
{
    // The height has to stay below 250: with 240 registers in use, 9 more pass and 10 more are
    // refused.
    if (m_nFreeRegister + n >= kMaxStack)
        Fail("function or expression too complex");
}

void CLua50FunctionState::ReserveRegisters(int n)
{
    CheckStack(n);
    m_nFreeRegister += n;
}

// Registers of locals and constants are never freed.
void CLua50FunctionState::FreeRegister(int reg)
{
    // Only the height drops, so freeing the same temporary twice would release a register still in
    // use. Operands from 250 up are constants: 253 is constant 3 and is left alone.
    if (reg >= m_nActive && reg < kMaxStack)
        --m_nFreeRegister;
}

void CLua50FunctionState::FreeExpression(const SLua50Expression& e)
{
    if (e.m_eKind == SLua50Expression::kNonRelocable)
        FreeRegister(e.m_nInfo);
}

// ---- the generator's operations on expressions ----

void CLua50FunctionState::DischargeVariables(SLua50Expression& e)
{
    switch (e.m_eKind) {
    case SLua50Expression::kLocal:
        e.m_eKind = SLua50Expression::kNonRelocable;
        return;
    case SLua50Expression::kUpvalue:
    case SLua50Expression::kGlobal:
        e.Set(SLua50Expression::kRelocable);
        return;
    case SLua50Expression::kIndexed:
        // Key and table are given back before the result claims a register, so a chain such as
        // t.a.b can use the same one again.
        FreeRegister(e.m_nAux);
        FreeRegister(e.m_nInfo);
        e.Set(SLua50Expression::kRelocable);
        return;
    case SLua50Expression::kCall:
        SetCallReturns(e, 1);
        return;
    default:
        return;
    }
}

void CLua50FunctionState::SetCallReturns(SLua50Expression& e, int results)
{
    // A single result lands in the called function's own register. With another count the
    // expression stays a kCall.
    if (e.m_eKind == SLua50Expression::kCall && results == 1)
        e.Set(SLua50Expression::kNonRelocable, e.m_nInfo);
}

// The value, and the values its jumps stand for, into a given register.
void CLua50FunctionState::ToRegister(SLua50Expression& e, int reg)
{
    DischargeVariables(e);
    e.m_bTrueJumps = false;
    e.m_bFalseJumps = false;
    e.Set(SLua50Expression::kNonRelocable, reg);
}

void CLua50FunctionState::DischargeToAnyRegister(SLua50Expression& e)
{
    if (e.m_eKind == SLua50Expression::kNonRelocable)
        return;
    // Reserving before discharging works because GoIfTrue, GoIfFalse and Not have already
    // discharged the expression; an indexed one would free its registers after this reservation
    // and shift the result's number.
    ReserveRegisters(1);
    DischargeVariables(e);
    if (e.m_eKind != SLua50Expression::kVoid && e.m_eKind != SLua50Expression::kJump)
        e.Set(SLua50Expression::kNonRelocable, m_nFreeRegister - 1);
}

void CLua50FunctionState::ToNextRegister(SLua50Expression& e)
{
    DischargeVariables(e);
    // Freeing first lets a temporary on top keep its place: a value in register 5 with height 6
    // ends in 5 again. A local in register 2 is not freed and gets a new register.
    FreeExpression(e);
    ReserveRegisters(1);
    ToRegister(e, m_nFreeRegister - 1);
}

int CLua50FunctionState::ToAnyRegister(SLua50Expression& e)
{
    DischargeVariables(e);
    if (e.m_eKind == SLua50Expression::kNonRelocable) {
        if (!e.HasJumps())
            return e.m_nInfo;
        // Resolving the jumps writes to the register. That is allowed for a temporary, but a local
        // would be overwritten, so it falls through to a new register.
        if (e.m_nInfo >= m_nActive) {
            ToRegister(e, e.m_nInfo);
            return e.m_nInfo;
        }
    }
    ToNextRegister(e);
    return e.m_nInfo;
}

void CLua50FunctionState::ToValue(SLua50Expression& e)
{
    if (e.HasJumps())
        ToAnyRegister(e);
    else
        DischargeVariables(e);
}

// An operand of nine bits: a constant when its index fits, else a register.
int CLua50FunctionState::ToRegisterOrConstant(SLua50Expression& e)
{
    ToValue(e);
    // The table's size is the index a new nil constant would get. Index 261 is the last that fits,
    // as 261 + 250 = 511; beyond it nil goes into a register.
    if (e.m_eKind == SLua50Expression::kNil &&
        static_cast<int>(m_Constants.size()) + kMaxStack <= kMaxArgC) {
        e.Set(SLua50Expression::kConstant, AddConstant(kNilKey));
        return e.m_nInfo + kMaxStack;
    }
    if (e.m_eKind == SLua50Expression::kConstant && e.m_nInfo + kMaxStack <= kMaxArgC)
        return e.m_nInfo + kMaxStack;
    return ToAnyRegister(e);
}

void CLua50FunctionState::Store(const SLua50Expression& variable, SLua50Expression& value)
{
    switch (variable.m_eKind) {
    case SLua50Expression::kLocal:
        // The value's temporary can go first, since the result is placed in the local's own
        // register and needs no new one.
        FreeExpression(value);
        ToRegister(value, variable.m_nInfo);
        return;
    case SLua50Expression::kIndexed:
        ToRegisterOrConstant(value);
        break;
    default:
        ToAnyRegister(value);
        break;
    }
    FreeExpression(value);
}

void CLua50FunctionState::Indexed(SLua50Expression& table, SLua50Expression& key)
{
    // The table must already be in a register, because its m_nInfo is kept as that register's
    // number.
    const int aux = ToRegisterOrConstant(key);
    table.Set(SLua50Expression::kIndexed, table.m_nInfo);
    table.m_nAux = aux;
}

// "object:method": the method and the object go into two registers in a row.
void CLua50FunctionState::Self(SLua50Expression& e, SLua50Expression& key)
{
    ToAnyRegister(e);
    // Giving the object's register back first lets the pair start there: an object in temporary 4
    // leaves the method in 4 and the object in 5.
    FreeExpression(e);
    const int function = m_nFreeRegister;
    ReserveRegisters(2);
    ToRegisterOrConstant(key);
    FreeExpression(key);
    e.Set(SLua50Expression::kNonRelocable, function);
}

// A test of a value in a register; a "not" of a register tests that register itself.
void CLua50FunctionState::JumpOnCondition(SLua50Expression& e)
{
    // Not has already given the operand's register back, so there is nothing to claim or free.
    if (e.m_eKind == SLua50Expression::kRelocable && e.m_bNot)
        return;
    DischargeToAnyRegister(e);
    FreeExpression(e);
}

void CLua50FunctionState::GoIfTrue(SLua50Expression& e)
{
    DischargeVariables(e);
    // A constant or true never jumps, so no register is used. nil has no case of its own and
    // briefly takes a register in JumpOnCondition, which can reach the stack limit.
    switch (e.m_eKind) {
    case SLua50Expression::kConstant:
    case SLua50Expression::kTrue:
        return;
    case SLua50Expression::kFalse:
    case SLua50Expression::kJump:
        break;
    default:
        JumpOnCondition(e);
    }
    e.m_bFalseJumps = true;
}

void CLua50FunctionState::GoIfFalse(SLua50Expression& e)
{
    DischargeVariables(e);
    // The mirror of GoIfTrue, except that here a constant is what goes through JumpOnCondition and
    // takes a register.
    switch (e.m_eKind) {
    case SLua50Expression::kNil:
    case SLua50Expression::kFalse:
        return;
    case SLua50Expression::kTrue:
    case SLua50Expression::kJump:
        break;
    default:
        JumpOnCondition(e);
    }
    e.m_bTrueJumps = true;
}

void CLua50FunctionState::Not(SLua50Expression& e)
{
    DischargeVariables(e);
    switch (e.m_eKind) {
    case SLua50Expression::kNil:
    case SLua50Expression::kFalse:
        e.Set(SLua50Expression::kTrue);
        break;
    case SLua50Expression::kConstant:
    case SLua50Expression::kTrue:
        e.Set(SLua50Expression::kFalse);
        break;
    case SLua50Expression::kRelocable:
    case SLua50Expression::kNonRelocable:
        DischargeToAnyRegister(e);
        FreeExpression(e);
        e.Set(SLua50Expression::kRelocable);
        e.m_bNot = true;
        break;
    default:
        break;
    }
    // A jump taken on true is taken on false once the value is negated. A comparison keeps its
    // kind and only has its jumps swapped.
    std::swap(e.m_bTrueJumps, e.m_bFalseJumps);
}

// 5.0 folds the minus of a numeric constant into a constant of its own.
void CLua50FunctionState::Prefix(bool minus, SLua50Expression& e)
{
    if (!minus) {
        Not(e);
        return;
    }
    ToValue(e);
    // A constant with pending jumps was moved into a register by ToValue and is not folded. The
    // positive number stays in the table, so "-5" counts both 5 and -5.
    if (e.m_eKind == SLua50Expression::kConstant && e.m_bNumber) {
        NumberConstant(-e.m_dNumber, e);
        return;
    }
    ToAnyRegister(e);
    FreeExpression(e);
    e.Set(SLua50Expression::kRelocable);
}

void CLua50FunctionState::Infix(int op, SLua50Expression& left)
{
    switch (op) {
    case Lua50Token::kAnd:
        GoIfTrue(left);
        // The left operand's true jumps lead to the right operand and are settled here; its false
        // jumps skip it and stay pending until Posfix.
        left.m_bTrueJumps = false;
        return;
    case Lua50Token::kOr:
        GoIfFalse(left);
        left.m_bFalseJumps = false;
        return;
    case Lua50Token::kConcat:
        // Concatenation reads registers in a row, so even a constant or a local is copied to the
        // top.
        ToNextRegister(left);
        return;
    default:
        ToRegisterOrConstant(left);
    }
}

void CLua50FunctionState::Posfix(int op, SLua50Expression& left, SLua50Expression& right)
{
    switch (op) {
    case Lua50Token::kAnd: {
        DischargeVariables(right);
        // The result is the right operand, but the left one's exits must survive the copy, or a
        // later use would not see that the value needs a register.
        const bool falseJumps = left.m_bFalseJumps || right.m_bFalseJumps;
        left = right;
        left.m_bFalseJumps = falseJumps;
        return;
    }
    case Lua50Token::kOr: {
        DischargeVariables(right);
        const bool trueJumps = left.m_bTrueJumps || right.m_bTrueJumps;
        left = right;
        left.m_bTrueJumps = trueJumps;
        return;
    }
    case Lua50Token::kConcat:
        ToValue(right);
        // In "a .. b .. c" with a in 5 and b in 6, c takes 7, and the inner concatenation frees 7
        // and 6; only a's 5 is left to free. In "a .. (x and b .. c)" the pending jumps make
        // ToValue use a register, so the right side does not join.
        if (right.m_eKind == SLua50Expression::kRelocable && right.m_bConcat) {
            // A chain "a .. b .. c" becomes one concatenation of registers in a row.
            FreeExpression(left);
        } else {
            ToNextRegister(right);
            FreeExpression(right);
            FreeExpression(left);
        }
        left.Set(SLua50Expression::kRelocable);
        left.m_bConcat = true;
        return;
    default:
        // Changes nothing after Infix, which already left a register or a fitting constant here.
        ToRegisterOrConstant(left);
        ToRegisterOrConstant(right);
        FreeExpression(right);
        FreeExpression(left);
        // Two numeric operands are not folded: "2 + 3" counts two constants. A comparison holds no
        // register until its result is wanted as a value.
        left.Set(IsArithmetic(op) ? SLua50Expression::kRelocable : SLua50Expression::kJump);
    }
}

void CLua50FunctionState::Fail(const std::string& message) const
{
    throw SLua50CodeLimit{message};
}
