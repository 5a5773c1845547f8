#pragma once
// The script text that hands a control's message to a screen's "On Ctrl Message" event: the
// event title and the preamble that declares e_CtrlID, e_MsgID and e_Details before the event's
// script runs.
//
// String values are what the user typed or chose (an edit field's text, a list item), so they
// are written as proper Lua string literals: a quote, backslash or line break in them ends up
// inside the string and can never end it and add script code of its own. Senders therefore put
// the text into a property as it is, unescaped.
#include <string>
#include <string_view>

class CCtrlEventMessage;

class CCtrlMessageScript {
public:
    // The screen's Name and the event's Name joined as "%s > %s".
    static std::string EventTitle(std::string_view screenName, std::string_view eventName);
    // "local e_CtrlID=<id>; local e_MsgID=<id>;" followed by "local e_Details=nil;" without
    // properties, else "local e_Details={" with "<name> = <value>;" per property in list order
    // and "};". Boolean and number values are written as they stand, strings as Lua literals
    // (QuoteLuaString).
    static std::string BuildPreamble(const CCtrlEventMessage& message);
};
