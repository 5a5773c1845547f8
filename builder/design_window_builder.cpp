/*
 * Passes log lines and message pumping on to callbacks, skipping one that is unset, and reads the
 * cancel flag through its pointer.
 */
#include "builder/design_window_builder.h"

void CDesignWindowBuilder::LogLine(const std::string& text)
{
    if (m_OnLogLine)
        m_OnLogLine(text);
}

bool CDesignWindowBuilder::IsCancelled()
{
    return ::IsCancelled(m_pCancel);
}

void CDesignWindowBuilder::PumpMessages()
{
    if (m_OnPumpMessages)
        m_OnPumpMessages();
}
