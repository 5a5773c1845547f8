#pragma once
// A user's change in a control window, reported to the control's screen: the control's ID, the
// message ID and named values, sent through the control (which does nothing without a screen).
// Text values travel as typed; the screen quotes them as Lua strings when it writes the script
// text of its "On Ctrl Message" event.
#include "screens/ctrl_event_message.h"

#include <cstdint>
#include <string>
#include <string_view>

class CVYXCtrlBase;

class CCtrlEventReport {
public:
    CCtrlEventReport(CVYXCtrlBase& control, int32_t nMsgID);

    // "true" or "false".
    CCtrlEventReport& Bool(std::string name, bool bValue);
    // Decimal.
    CCtrlEventReport& Number(std::string name, int32_t nValue);
    // The text as typed.
    CCtrlEventReport& Text(std::string name, std::string_view text);
    // Hands the message to the control's screen; the properties stay with this report.
    void Send();

private:
    CVYXCtrlBase& m_Control;
    CCtrlEventMessage m_Message;
};
