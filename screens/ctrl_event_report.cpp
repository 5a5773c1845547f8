/*
 * Gathers named values into one message through chained calls; nothing reaches the control until
 * Send.
 */
#include "screens/ctrl_event_report.h"

#include "screens/vyx_ctrl_base.h"

#include <utility>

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
    m_Message.AddProperty(kCtrlPropString, std::move(name), std::string(text));
    return *this;
}

void CCtrlEventReport::Send()
{
    // The control receives a pointer to this report's own member, so the message lives only as
    // long as the report does.
    m_Control.SendCtrlMessage(&m_Message);
}
