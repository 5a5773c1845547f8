#pragma once
// One entry of the Edit Fields screen's list: an edit field with its label and optional button.
// The texts live in the screen's message tables; the entry holds their message ids. Mask and
// Placeholder hold either those message ids or, after the entry's dialog, the texts it showed;
// they travel with the entry but are not written to the screen's controls.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CEditElement : public CSerialObject {
    RV_DECLARE_SERIAL(CEditElement)
public:
    // Version 1, ID, Enabled, ShowButton, ButtonText, Visible, DefaultText, LabelText, Mask,
    // Placeholder, Variable, InputStyle, Alignment, StartNewRow, Columns (flags one byte each).
    // Reading fails the archive on another version.
    void Serialize(CArchive& ar) override;
    // Adds "EditField" as a child of the current element; the cursor stays on the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads "EditField" from the child position, or from the current element when that is one;
    // false otherwise. Missing fields keep their values.
    bool LoadXML(CXmlDocument& doc);

    int32_t m_nID = -99; // element number, -99 for none
    bool m_bEnabled = false;
    bool m_bShowButton = false;
    std::string m_strButtonText; // message id of the button's caption
    bool m_bVisible = false;
    std::string m_strDefaultText; // message id of the default text
    std::string m_strLabelText;   // message id of the label
    std::string m_strMask;
    std::string m_strPlaceholder;
    std::string m_strVariable; // session variable that receives the text
    int32_t m_nInputStyle = 0; // 0 standard, 1 password, 2 input mask
    int32_t m_nAlignment = 0;  // 0 left, 1 center, 2 right
    bool m_bStartNewRow = false;
    int32_t m_nColumns = 0; // width in layout columns
};
