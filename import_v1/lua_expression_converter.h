#pragma once
// Version-1.0 expressions as Lua expressions, token by token over the version-1.0 tokenizer:
// values become Lua numbers or string literals with their built-in variables converted, MOD
// becomes a call of Math.Mod, every operator its Lua counterpart. Only expressions that pass the
// version-1.0 rules are converted: anything else could not be carried into Lua safely.
#include "import_v1/expression_evaluator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBuiltInVariableMap;

// One token: a value's Lua text (a number or a string literal, later any Lua operand), empty for
// every other kind (the tokenizer's kinds).
class CExpressionToken {
public:
    CExpressionToken(std::string text, int32_t kind) : m_strText(std::move(text)), m_nKind(kind) {}
    virtual ~CExpressionToken() = default;

    std::string m_strText;
    int32_t m_nKind;
};

class CLuaExpressionConverter {
public:
    CLuaExpressionConverter() = default;
    virtual ~CLuaExpressionConverter() = default;
    CLuaExpressionConverter(const CLuaExpressionConverter&) = delete;
    CLuaExpressionConverter& operator=(const CLuaExpressionConverter&) = delete;

    // The Lua text, each token followed by one blank. Without a table the built-in variables
    // stay inside their literals. An expression that is empty or breaks the version-1.0 rules
    // gives an empty text, and HasFailed and GetError say so until the next conversion.
    std::string Convert(const std::string& expression, const CBuiltInVariableMap* variables);
    // Convert, or "false" when the expression cannot be converted.
    std::string ConvertCondition(const std::string& expression, const CBuiltInVariableMap* variables);
    // Convert, or the expression's text as a Lua string when it cannot be converted.
    std::string ConvertValue(const std::string& expression, const CBuiltInVariableMap* variables);
    bool HasFailed() const { return m_bFailed; }
    // Why the last conversion failed.
    const std::string& GetError() const { return m_strError; }

    // Fills the token list from the expression; false (with the list empty) when it breaks the
    // rules.
    bool BuildTokenList(const std::string& expression);
    // Folds every MOD with its two operands into one value "Math.Mod(left,right)"; an operand is
    // a value or a parenthesised group, with the unary operators before it.
    void RewriteModulo();
    void RemoveAllTokens() { m_tokens.clear(); }

    const std::vector<std::unique_ptr<CExpressionToken>>& GetTokens() const { return m_tokens; }
    // The Lua text of a token kind other than a value, with its blank.
    static std::string_view LuaText(int32_t kind);

private:
    // Folds the MOD at i with its operands into one Math.Mod call; the call's index, or -1.
    int FoldModulo(int i);
    // Whether a MOD other than the one at except lies between first and last.
    bool HasModulo(int first, int last, int except) const;
    // Start of the operand that ends at index last, or -1 when there is none.
    int FindOperandStart(int last) const;
    // End of the operand that starts at index first, or -1 when there is none.
    int FindOperandEnd(int first) const;
    std::string Render(int first, int last) const;
    // Whether the tokens from first to last read as operands joined by binary operators, with
    // balanced groups.
    bool IsWellFormed(int first, int last) const;

    CExpressionEvaluator m_evaluator;
    std::vector<std::unique_ptr<CExpressionToken>> m_tokens;
    bool m_bFailed = false;
    std::string m_strError;
};
