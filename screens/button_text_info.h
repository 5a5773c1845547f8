#pragma once
// One entry of the Buttons screen: the message ids of a button's caption and of the label beside
// it, the button's Enabled and Visible states and its element number. The screen designer copies
// entries to the clipboard through the XML pair.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CButtonTextInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CButtonTextInfo)
public:
    // Version 1, ID, ButtonText, StaticText, Enabled, Visible; the version is not checked.
    void Serialize(CArchive& ar) override;
    // Adds "ButtonText" after the child position with "ID", "ButtonText", "StaticText",
    // "Enabled" and "Visible"; it is left as the child position. True.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the child "ButtonText" when the child position is one; each field searched from its
    // first child, absent ones kept. Any other child is not read. True.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strButtonText; // message id of the caption
    std::string m_strStaticText; // message id of the label
    bool m_bEnabled = true;
    bool m_bVisible = true;
    int32_t m_nID = 0; // element number, 0 to 5
};
