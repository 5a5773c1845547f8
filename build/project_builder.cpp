/*
 * Keeps the running totals and texts of a build's warnings and errors, and passes each message on
 * to LogLine, whose body here does nothing. Reset returns the counts, texts and progress control
 * to their starting state, which the constructor relies on.
 */
#include "build/project_builder.h"

CProjectBuilder::CProjectBuilder()
{
    Reset();
}

void CProjectBuilder::LogLine(const std::string&) {}

void CProjectBuilder::AddWarning(int32_t code, const std::string& text)
{
    ++m_nWarningCount;
    m_strWarningText += text + "\r\n";
    LogLine("Warning " + std::to_string(code) + ": " + text);
}

void CProjectBuilder::AddError(int32_t code, const std::string& text)
{
    ++m_nErrorCount;
    m_strErrorText += text + "\r\n";
    LogLine("Error " + std::to_string(code) + ": " + text);
}

bool CProjectBuilder::IsCancelled()
{
    return false;
}

void CProjectBuilder::PumpMessages() {}

void CProjectBuilder::LogSummaryLine(const std::string& text)
{
    LogLine(text);
}

void CProjectBuilder::Reset()
{
    m_nErrorCount = 0;
    m_strErrorText.clear();
    m_nWarningCount = 0;
    m_strWarningText.clear();
    m_pProgressControl = nullptr;
}
