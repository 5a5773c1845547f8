#pragma once
// The notification a control window sends to its screen when the user acts on it: which control,
// what happened, and named values that describe it. The screen hands it on to its
// "On Ctrl Message" event as the script variables e_CtrlID, e_MsgID and e_Details.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What happened (e_MsgID), with the properties each sender attaches.
enum CtrlEventMessageId : int32_t {
    kCtrlMsgClicked = 110,          // button, check box, radio button, list item; "Checked"
                                    // (boolean) from check boxes and radio buttons
    kCtrlMsgTextChanged = 115,      // edit field, combo box edit, scrolling text; "Text"
    kCtrlMsgSelectionChanged = 130, // combo box: "CurSel" (number) and "Text"; list box: none
    kCtrlMsgPreview = 150,          // sent with control ID 0 by the screen preview; none
    kCtrlMsgScrolled = 155,         // scrolling text, not to its last page; "Text"
    kCtrlMsgScrolledToEnd = 160,    // scrolling text showing its last page; "Text"
};

// How a property's value is written into the script's e_Details table.
enum CtrlEventPropertyKind : int32_t {
    kCtrlPropString = 0,  // quoted
    kCtrlPropBoolean = 1, // "true" or "false", as it stands
    kCtrlPropNumber = 2,  // decimal, as it stands
};

class CCtrlEventProperty {
public:
    CCtrlEventProperty() = default;
    CCtrlEventProperty(int32_t nKind, std::string strName, std::string strValue)
        : m_nKind(nKind), m_strName(std::move(strName)), m_strValue(std::move(strValue))
    {
    }

    int32_t m_nKind = kCtrlPropString; // a CtrlEventPropertyKind
    std::string m_strName;             // the Lua table key ("Checked", "Text", "CurSel")
    std::string m_strValue;            // the value as text
};

class CCtrlEventMessage {
public:
    CCtrlEventMessage() = default;
    CCtrlEventMessage(int32_t nCtrlID, int32_t nMsgID) : m_nCtrlID(nCtrlID), m_nMsgID(nMsgID) {}

    // Appends a property at the end of the list and returns it.
    CCtrlEventProperty& AddProperty(int32_t nKind, std::string strName, std::string strValue);
    // A boolean property: "true" or "false".
    CCtrlEventProperty& AddBoolProperty(std::string strName, bool bValue);
    // A number property in decimal.
    CCtrlEventProperty& AddNumberProperty(std::string strName, int32_t nValue);

    // Set by a screen kind that has dealt with the message; the base screen then ignores it.
    bool m_bHandled = false;
    int32_t m_nCtrlID = 0; // 0 when the message is not from a control
    int32_t m_nMsgID = 0;  // a CtrlEventMessageId
    std::vector<std::unique_ptr<CCtrlEventProperty>> m_Properties; // in the order added
};
