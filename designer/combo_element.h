#pragma once
// One entry of the Combo Boxes screen's list: a combo box with its label. The texts live in the
// screen's message tables; the entry holds their message ids. Undo snapshots hold the binary
// form, the clipboard the XML form.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CComboElement : public CSerialObject {
    RV_DECLARE_SERIAL(CComboElement)
public:
    // Version 1, ID, Enabled, Visible, Sorted (one byte each), Caption, Variable, DefaultText,
    // Items, Lines, ComboType. Reading fails the archive on another version.
    void Serialize(CArchive& ar) override;
    // Adds "ComboBox" as a child of the current element; the cursor stays on the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads "ComboBox" from the child position, or from the current element when that is one;
    // false otherwise. Missing fields keep their values.
    bool LoadXML(CXmlDocument& doc);

    int32_t m_nID = -99; // element number, -99 for none
    bool m_bEnabled = false;
    bool m_bVisible = false;
    bool m_bSorted = false;
    std::string m_strCaption;     // message id of the label
    std::string m_strVariable;    // session variable that receives the selection
    std::string m_strDefaultText; // message id of the default text
    std::string m_strItems;       // message id of the items, one per line
    int32_t m_nLines = 0;         // lines of the dropped-down list
    int32_t m_nComboType = 0;     // 0 drop-down list, 1 drop-down edit
};
