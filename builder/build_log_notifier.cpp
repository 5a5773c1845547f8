/*
 * Turns messages and questions into build log lines while the object lives.
 */
#include "builder/build_log_notifier.h"

#include "builder/build_log.h"

CBuildLogNotifier::CBuildLogNotifier(IBuildLog& log)
    : m_log(log), m_pPrevious(&Notifier())
{
    // The previous notifier is saved before this call; saved later, it would be this object, and
    // the destructor would reinstall it.
    SetNotifier(this);
}

CBuildLogNotifier::~CBuildLogNotifier()
{
    SetNotifier(m_pPrevious);
}

void CBuildLogNotifier::Show(const std::string& caption, const std::string& text)
{
    m_log.LogLine(caption + ": " + text);
}

NotifyAnswer CBuildLogNotifier::Ask(const std::string& caption, const std::string& text,
                                    NotifyAnswer defaultAnswer)
{
    Show(caption, text);
    return defaultAnswer;
}
