/*
 * Builds a message's property list; the boolean and number adders turn their value into text and
 * go through AddProperty.
 */
#include "screens/ctrl_event_message.h"

CCtrlEventProperty& CCtrlEventMessage::AddProperty(int32_t nKind, std::string strName,
                                                   std::string strValue)
{
    // Each property is its own heap object, so the returned reference stays valid when the vector
    // grows.
    m_Properties.push_back(
        std::make_unique<CCtrlEventProperty>(nKind, std::move(strName), std::move(strValue)));
    return *m_Properties.back();
}

CCtrlEventProperty& CCtrlEventMessage::AddBoolProperty(std::string strName, bool bValue)
{
    return AddProperty(kCtrlPropBoolean, std::move(strName), bValue ? "true" : "false");
}

CCtrlEventProperty& CCtrlEventMessage::AddNumberProperty(std::string strName, int32_t nValue)
{
    return AddProperty(kCtrlPropNumber, std::move(strName), std::to_string(nValue));
}
