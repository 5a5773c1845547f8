#include "builder/design_window_builder.h"

#include "builder/build_document_state.h"

void CDesignWindowBuilder::LogLine(const std::string& text)
{
    if (m_OnLogLine)
        m_OnLogLine(text);
}

bool CDesignWindowBuilder::IsCancelled()
{
    return IsBuildStoppedByDocument();
}

void CDesignWindowBuilder::PumpMessages()
{
    if (m_OnPumpMessages)
        m_OnPumpMessages();
}
