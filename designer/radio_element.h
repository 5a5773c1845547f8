#pragma once
// One entry of the Radio Buttons screen's list. The caption lives in the screen's message tables;
// the entry holds its message id. Undo snapshots hold the binary form, the clipboard the XML form.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CRadioElement : public CSerialObject {
    RV_DECLARE_SERIAL(CRadioElement)
public:
    // Version 1, ID, Enabled, Visible (one byte each), Caption. Reading fails the archive on
    // another version.
    void Serialize(CArchive& ar) override;
    // Adds "RadioButton" as a child of the current element; the cursor stays on the current
    // element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads "RadioButton" from the child position, or from the current element when that is one;
    // false otherwise. Missing fields keep their values.
    bool LoadXML(CXmlDocument& doc);

    int32_t m_nID = -99; // element number, -99 for none
    bool m_bEnabled = false;
    bool m_bVisible = false;
    std::string m_strCaption; // message id of the caption
};
