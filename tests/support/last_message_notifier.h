#pragma once
// A notifier that keeps only the last message or question ("caption: text") and answers each
// question with the caller's default. For fuzz targets and benchmarks, which run long enough that
// keeping every message would grow without end.
#include "foundation/notifier.h"

#include <string>

class CLastMessageNotifier final : public INotifier {
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        m_strLast = caption + ": " + text;
    }
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override
    {
        m_strLast = caption + ": " + text;
        return defaultAnswer;
    }

    std::string m_strLast;
};
