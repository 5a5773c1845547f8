#pragma once
// Version-1.0 expressions: values (numbers, bare words, quoted strings with backslash escapes),
// operators and parentheses. The evaluator splits an expression into tokens, checks them against
// twelve rules with positioned messages, and evaluates it over an operator stack and a value
// stack (no recursion), treating each value as an integer, a decimal number, a version or a text.
//
// Bounds, so that no expression can exhaust the machine or reach undefined behaviour: the text is
// at most kMaxExpressionLength characters; text results ("*" repetition, "+" joining) at most
// kMaxTextResult characters; integers are 64-bit with +, - and * wrapping, literals beyond 64 bits
// clamped, INT64_MIN / -1 giving INT64_MIN and MOD -1 giving 0; decimal results have at most
// kMaxDecimalPlaces places; versions have fewer than kMaxVersionParts parts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CExpressionEvaluator {
public:
    enum ETokenKind : int {
        tokValue = 1, tokOpen = 2, tokClose = 3, tokEqual = 4, tokLess = 5, tokLessEqual = 6,
        tokGreater = 7, tokGreaterEqual = 8, tokNotEqual = 9, tokAdd = 10, tokSubtract = 11,
        tokMultiply = 12, tokDivide = 13, tokMod = 14, tokAnd = 15, tokOr = 16, tokNot = 17,
        tokNegate = 18, tokPlus = 19,
    };
    enum EErrorCode : int { errNone = 0, errMissingValue = 1, errMissingOperator = 2, errEscape = 3 };
    enum EFlags : int { flagUnary = 1, flagBinary = 2, flagPrefix = 4 };

    static constexpr size_t kMaxExpressionLength = 65536;
    static constexpr size_t kMaxTextResult = 65536;
    static constexpr int kMaxDecimalPlaces = 30;
    static constexpr size_t kMaxVersionParts = 200;

    CExpressionEvaluator();
    explicit CExpressionEvaluator(std::string expression);
    // Copies take the expression text only.
    CExpressionEvaluator(const CExpressionEvaluator& other);
    CExpressionEvaluator& operator=(const CExpressionEvaluator& other);

    // Takes the text; clears the error flag and positions, both stacks and the tokens.
    void SetExpression(std::string expression);
    const std::string& GetExpression() const { return m_strExpression; }

    // Fills the tokens; on a tokenizer error sets the error fields and stops, keeping the tokens
    // before it.
    void Tokenize();
    int GetTokenCount() const { return static_cast<int>(m_tokens.size()); }
    int GetTokenKind(int i) const { return m_tokens[i].kind; }
    int GetTokenStart(int i) const { return m_tokens[i].start; }
    int GetTokenLength(int i) const { return m_tokens[i].length; }
    int GetTokenValueStart(int i) const { return m_tokens[i].valueStart; }
    int GetTokenValueLength(int i) const { return m_tokens[i].valueLength; }

    // The result text ("0" on any failure); sets the truth value.
    std::string Evaluate();
    std::string Evaluate(std::string expression);
    int32_t IsTrue();
    int32_t IsTrue(std::string expression);
    int32_t GetTruthValue() const { return m_nTruthValue; }

    bool GetErrorFlag() const { return m_bError; }
    int GetErrorCode() const { return m_nErrorCode; }
    const std::string& GetErrorMessage() const { return m_strErrorMessage; }
    int GetErrorStart() const { return m_nErrorStart; }
    int GetErrorEnd() const { return m_nErrorEnd; }

    // Checks every backslash of the expression; false with error code 3 for a bad one.
    bool CheckEscapes();
    // Backslash-backslash and backslash-quote become one character; any other backslash sets
    // error code 3 and gives the value unchanged.
    std::string Unescape(std::string_view value);

    static bool IsNumber(std::string_view text);
    static bool IsDecimal(std::string_view text);
    static bool IsVersion(std::string_view text);
    static std::string GetTokenText(int kind);

private:
    struct SToken {
        int kind = 0;
        int start = 0;
        int length = 0;
        int valueStart = 0;
        int valueLength = 0;
    };

    void InitTables();
    void ClearState();
    // Kind and length of the operator at pos (length 0: a value follows).
    int ReadOperator(size_t pos, int previous, int& length);
    bool ReadValue(size_t pos, SToken& token);
    bool CheckRules();
    bool CheckBalance();
    bool CheckPairs();
    bool CheckOperators();
    bool RuleFailsAt(const SToken& token, const std::string& message);
    bool RuleFailsOver(const SToken& first, const SToken& second, const std::string& message);
    void SetError(int code, int start, int end, std::string message);
    bool ApplyOperator(int kind);
    bool PopPending(int kind);
    bool PushValue(std::string value);

    void operate(int kind);
    std::string IntegerOperation(int kind, std::string_view left, std::string_view right);
    std::string DecimalOperation(int kind, std::string_view left, std::string_view right);
    std::string VersionOperation(int kind, std::string_view left, std::string_view right);
    std::string TextOperation(int kind, std::string_view left, std::string_view right);
    bool TextFits(size_t length);

    int32_t m_nTruthValue = 0;
    bool m_bError = false;
    int m_nErrorCode = errNone;
    int m_nErrorStart = 0;
    int m_nErrorEnd = 0;
    std::string m_strErrorMessage;
    int m_anFlags[20] = {};
    int m_anPrecedence[20] = {};
    std::string m_strExpression;
    std::vector<int> m_operators;          // top last
    std::vector<std::string> m_values;     // top last
    size_t m_nValueBytes = 0;              // bytes held on the value stack
    std::vector<SToken> m_tokens;
};
