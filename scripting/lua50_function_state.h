#pragma once
// What Lua 5.0's code generator keeps of one function while it compiles it, reduced to what its
// limits count: the active local variables, the upvalues, the registers in use and the
// constants. The operations follow the generator's own use of registers step by step, so that a
// chunk is refused where 5.0 refuses it and with its words; no code is made.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// An expression as the generator holds it: where its value is, or will be.
struct SLua50Expression {
    enum EKind {
        kVoid,
        kNil,
        kTrue,
        kFalse,
        kConstant,     // m_nInfo: the constant
        kLocal,        // m_nInfo: its register
        kUpvalue,      // m_nInfo: the upvalue
        kGlobal,       // m_nInfo: the constant of its name
        kIndexed,      // m_nInfo: the table's register; m_nAux: the key (register or constant)
        kJump,         // a comparison's jump
        kRelocable,    // an instruction whose target register is not chosen yet
        kNonRelocable, // m_nInfo: its register
        kCall,         // m_nInfo: the register of the function called
    };

    EKind m_eKind = kVoid;
    int m_nInfo = 0;
    int m_nAux = 0;
    // Jumps still to be given their target, taken when the value is true, or false.
    bool m_bTrueJumps = false;
    bool m_bFalseJumps = false;
    // A relocable "not" of a register, which a test can read without a register of its own.
    bool m_bNot = false;
    // A relocable concatenation, which a concatenation to its left joins.
    bool m_bConcat = false;
    // A numeric constant and its value, which a unary minus folds.
    bool m_bNumber = false;
    double m_dNumber = 0;

    void Set(EKind kind, int info = 0)
    {
        m_eKind = kind;
        m_nInfo = info;
        m_bNot = false;
        m_bConcat = false;
        m_bNumber = false;
    }
    bool HasJumps() const { return m_bTrueJumps || m_bFalseJumps; }
    bool IsVariable() const { return m_eKind >= kLocal && m_eKind <= kIndexed; }
};

// Thrown when a chunk goes beyond a limit of the generator; the parser adds where it was.
struct SLua50CodeLimit {
    std::string m_strMessage;
};

class CLua50FunctionState {
public:
    static constexpr int kMaxVariables = 200;
    static constexpr int kMaxUpvalues = 32;
    static constexpr int kMaxStack = 250;
    static constexpr int kMaxParameters = 100;
    // The largest index an instruction's Bx field holds: constants and the items of a table
    // constructor's list.
    static constexpr int kMaxArgBx = (1 << 18) - 1;
    // Registers and constants share the 9-bit operands: a constant index k is written k + 250.
    static constexpr int kMaxArgC = (1 << 9) - 1;
    static constexpr int kFieldsPerFlush = 32;

    explicit CLua50FunctionState(CLua50FunctionState* enclosing) : m_pEnclosing(enclosing) {}

    // ---- local variables ----
    // Declares the n-th variable (from 0) of a statement, not visible before ActivateLocals.
    void NewLocal(std::string_view name, int n);
    void ActivateLocals(int n) { m_nActive += n; }
    // Declares and activates one variable.
    void CreateLocal(std::string_view name);
    int ActiveLocals() const { return m_nActive; }
    // Leaves a block: its variables go out of scope and every register above them is free.
    void LeaveBlock(int activeBefore);
    // After a parameter list: the parameters take the first registers.
    void CodeParameters(int count, bool varargs);
    // A name as a local of this function, an upvalue, or a global.
    void SingleVariable(std::string_view name, SLua50Expression& e) { SingleVariable(name, e, true); }

    // ---- constants ----
    void StringConstant(std::string_view text, SLua50Expression& e);
    void NumberConstant(double value, SLua50Expression& e);

    // Refuses a count beyond a limit of the generator, in its words (throws SLua50CodeLimit).
    void CheckLimit(int value, int limit, const char* what) const;

    // ---- registers ----
    int FreeRegister() const { return m_nFreeRegister; }
    void SetFreeRegister(int reg) { m_nFreeRegister = reg; }
    void CheckStack(int n);
    void ReserveRegisters(int n);

    // ---- the generator's operations on expressions ----
    void DischargeVariables(SLua50Expression& e);
    void ToNextRegister(SLua50Expression& e);
    int ToAnyRegister(SLua50Expression& e);
    void ToValue(SLua50Expression& e);
    int ToRegisterOrConstant(SLua50Expression& e);
    void FreeExpression(const SLua50Expression& e);
    void SetCallReturns(SLua50Expression& e, int results);
    void Store(const SLua50Expression& variable, SLua50Expression& value);
    void Indexed(SLua50Expression& table, SLua50Expression& key);
    void Self(SLua50Expression& e, SLua50Expression& key);
    void GoIfTrue(SLua50Expression& e);
    void GoIfFalse(SLua50Expression& e);
    // Unary "-" (minus true) or "not".
    void Prefix(bool minus, SLua50Expression& e);
    // A binary operator by its token kind, after its left operand and after its right one.
    void Infix(int op, SLua50Expression& left);
    void Posfix(int op, SLua50Expression& left, SLua50Expression& right);

private:
    void SingleVariable(std::string_view name, SLua50Expression& e, bool base);
    int SearchLocal(std::string_view name) const;
    int IndexUpvalue(const SLua50Expression& outer);
    int AddConstant(const std::string& key);
    void FreeRegister(int reg);
    void DischargeToAnyRegister(SLua50Expression& e);
    void ToRegister(SLua50Expression& e, int reg);
    void JumpOnCondition(SLua50Expression& e);
    void Not(SLua50Expression& e);
    [[noreturn]] void Fail(const std::string& message) const;

    CLua50FunctionState* m_pEnclosing;
    // The names of the active variables, then those declared and not yet active.
    std::vector<std::string_view> m_aLocals;
    int m_nActive = 0;
    int m_nFreeRegister = 0;
    // Each upvalue as the enclosing function sees it: local (and its register) or upvalue (and
    // its index).
    std::vector<std::pair<bool, int>> m_aUpvalues;
    std::unordered_map<std::string, int> m_Constants;
};
