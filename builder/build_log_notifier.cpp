#include "builder/build_log_notifier.h"

#include "builder/project_builder.h"

CBuildLogNotifier::CBuildLogNotifier(CProjectBuilder& builder)
    : m_builder(builder), m_pPrevious(&Notifier())
{
    SetNotifier(this);
}

CBuildLogNotifier::~CBuildLogNotifier()
{
    SetNotifier(m_pPrevious);
}

void CBuildLogNotifier::Show(const std::string& caption, const std::string& text)
{
    m_builder.LogLine(caption + ": " + text);
}

NotifyAnswer CBuildLogNotifier::Ask(const std::string& caption, const std::string& text,
                                    NotifyAnswer defaultAnswer)
{
    Show(caption, text);
    return defaultAnswer;
}
