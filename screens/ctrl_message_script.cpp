/*
 * Turns a control's message into Lua source that declares its IDs and properties as locals.
 */
#include "screens/ctrl_message_script.h"

#include "foundation/lua_string.h"
#include "screens/ctrl_event_message.h"

namespace {

std::string DetailsItem(const CCtrlEventProperty& property)
{
    // Only the string kind is quoted; a value of another kind, and the property name below, must
    // already be valid Lua.
    std::string value = property.m_nKind == kCtrlPropString
                            ? QuoteLuaString(property.m_strValue)
                            : property.m_strValue;
    return property.m_strName + " = " + value + ";";
}

} // namespace

std::string CCtrlMessageScript::EventTitle(std::string_view screenName,
                                           std::string_view eventName)
{
    std::string title(screenName);
    title += " > ";
    title += eventName;
    return title;
}

std::string CCtrlMessageScript::BuildPreamble(const CCtrlEventMessage& message)
{
    // Control 5 with message 110 and Checked set gives "local e_CtrlID=5; local e_MsgID=110;local
    // e_Details={Checked = true;};".
    std::string preamble = "local e_CtrlID=" + std::to_string(message.m_nCtrlID) +
                           "; local e_MsgID=" + std::to_string(message.m_nMsgID) + ";";
    // Without properties the script sees nil, not an empty table, so it must test e_Details before
    // indexing it.
    if (message.m_Properties.empty())
        return preamble + "local e_Details=nil;";
    preamble += "local e_Details={";
    for (const auto& property : message.m_Properties)
        preamble += DetailsItem(*property);
    return preamble + "};";
}
