#include "screens/ctrl_message_script.h"

#include "screens/ctrl_event_message.h"

#include <cstdio>

namespace {

// The short escape of a character, or 0 when it has none.
char ShortEscape(char ch)
{
    switch (ch) {
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    case '\a': return 'a';
    case '\b': return 'b';
    case '\f': return 'f';
    case '\v': return 'v';
    default: return 0;
    }
}

std::string DetailsItem(const CCtrlEventProperty& property)
{
    std::string value = property.m_nKind == kCtrlPropString
                            ? CCtrlMessageScript::LuaQuote(property.m_strValue)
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
    std::string preamble = "local e_CtrlID=" + std::to_string(message.m_nCtrlID) +
                           "; local e_MsgID=" + std::to_string(message.m_nMsgID) + ";";
    if (message.m_Properties.empty())
        return preamble + "local e_Details=nil;";
    preamble += "local e_Details={";
    for (const auto& property : message.m_Properties)
        preamble += DetailsItem(*property);
    return preamble + "};";
}

// Decimal escapes always take three digits, so a digit that follows cannot join them.
std::string CCtrlMessageScript::LuaQuote(std::string_view text)
{
    std::string quoted = "\"";
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (char escape = ShortEscape(ch)) {
            quoted += '\\';
            quoted += escape;
        } else if (byte < 0x20 || byte == 0x7F) {
            char digits[5];
            std::snprintf(digits, sizeof digits, "\\%03u", byte);
            quoted += digits;
        } else {
            quoted += ch;
        }
    }
    return quoted + '"';
}
