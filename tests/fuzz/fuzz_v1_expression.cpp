// Version-1.0 expressions come from imported projects: tokenize and evaluate any text.
#include "import_v1/expression_evaluator.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Tokenizes the input text, checks that the value range of each token lies inside that text, then
// evaluates it and traps on a result that breaks the error or size rule.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    CExpressionEvaluator evaluator(text);
    evaluator.Tokenize();
    for (int i = 0; i < evaluator.GetTokenCount(); ++i) {
        int start = evaluator.GetTokenValueStart(i);
        int length = evaluator.GetTokenValueLength(i);
        // The sign tests come first: cast to size_t, a start of -1 with length 1 would wrap to 0
        // and pass.
        if (start < 0 || length < 0 || static_cast<size_t>(start) + length > text.size())
            __builtin_trap();
    }
    std::string result = evaluator.Evaluate();
    if (evaluator.GetErrorFlag() && result != "0")
        __builtin_trap();
    if (result.size() > CExpressionEvaluator::kMaxTextResult + text.size())
        __builtin_trap();
    evaluator.IsTrue();
    return 0;
}
