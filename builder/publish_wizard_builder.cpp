/*
 * Forwards the build's hooks to optional callbacks and a cancel flag.
 */
#include "builder/publish_wizard_builder.h"

void CPublishWizardBuilder::LogLine(const std::string& text)
{
    if (m_OnLogLine)
        m_OnLogLine(text);
}

bool CPublishWizardBuilder::IsCancelled()
{
    // Without the leading :: the lookup would stop at this member.
    return ::IsCancelled(&m_Cancel);
}

void CPublishWizardBuilder::PumpMessages()
{
    if (m_OnPumpMessages)
        m_OnPumpMessages();
}
