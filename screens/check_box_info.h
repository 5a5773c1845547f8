#pragma once
// One entry of the Check Boxes screen: the message id of a check box's caption, the variable that
// receives its state, its Enabled, Visible and Checked states and its element number. The screen
// designer copies and pastes entries through the XML pair.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CCheckBoxInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CCheckBoxInfo)
public:
    // Version 1, ID, LocCaption, Variable, Enabled, Visible, Checked; the version is not checked.
    void Serialize(CArchive& ar) override;
    // Adds "CheckBox" after the child position with "ID", "LocCaption", "Variable", "Enabled",
    // "Visible" and "Checked"; it is left as the child position. True.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the child "CheckBox" when the child position is one; each field searched from its
    // first child, absent ones kept. Any other child is not read. True.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strLocCaption; // message id of the caption
    std::string m_strVariable;   // receives the check box's state in the client
    bool m_bEnabled = true;
    bool m_bVisible = true;
    bool m_bChecked = false;
    int32_t m_nID = 0; // element number, 0 to 31
};
