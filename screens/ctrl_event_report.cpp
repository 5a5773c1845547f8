#include "screens/ctrl_event_report.h"

#include "screens/vyx_ctrl_base.h"

#include <utility>

std::string EscapeScriptText(std::string_view text)
{
    std::string escaped = CVYXCtrlBase::EscapeText(text);
    std::string result;
    result.reserve(escaped.size());
    // CR LF pairs are escape sequences by now, so any line break left stands alone.
    for (char c : escaped) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else
            result += c;
    }
    return result;
}

CCtrlEventReport::CCtrlEventReport(CVYXCtrlBase& control, int32_t nMsgID)
    : m_Control(control), m_Message(control.GetID(), nMsgID)
{
}

CCtrlEventReport& CCtrlEventReport::Bool(std::string name, bool bValue)
{
    m_Message.AddBoolProperty(std::move(name), bValue);
    return *this;
}

CCtrlEventReport& CCtrlEventReport::Number(std::string name, int32_t nValue)
{
    m_Message.AddNumberProperty(std::move(name), nValue);
    return *this;
}

CCtrlEventReport& CCtrlEventReport::Text(std::string name, std::string_view text)
{
    m_Message.AddProperty(kCtrlPropString, std::move(name), EscapeScriptText(text));
    return *this;
}

void CCtrlEventReport::Send()
{
    m_Control.SendCtrlMessage(&m_Message);
}
