#pragma once
// The font description that screens, themes and controls store: face, height, weight, style
// flags, character set, anti-alias and angle. Its values are the numbers a Windows LOGFONT holds
// (the client that reads the binary form creates its fonts from them); turning a description into
// a drawable font is the UI's business.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>
#include <vector>

class CXmlDocument;

class CQMFont : public CSerialObject {
    RV_DECLARE_SERIAL(CQMFont)
public:
    CQMFont() = default;

    bool operator==(const CQMFont& other) const;
    bool operator!=(const CQMFont& other) const { return !(*this == other); }

    // Binary form: version 1, height, weight, italic, underline, strike-out, character set, face
    // name, anti-alias. The version is not checked on reading; the angle is not stored.
    void Serialize(CArchive& ar) override;
    // Reads the child "FontData" of the current element: the child position when it is one, else
    // the first such child. False (nothing changed) when there is none. With bCollectNames the face
    // name is appended to pNameList unless the list holds it already (exact comparison).
    virtual bool ReadXml(CXmlDocument& doc, bool bCollectNames = false,
                         std::vector<std::string>* pNameList = nullptr);
    // Adds "FontData" after the child position; it becomes the child position.
    virtual bool WriteXml(CXmlDocument& doc) const;

    int32_t m_nHeight = -16;  // logical height; negative: character height in pixels
    int32_t m_nWeight = 400;  // 400 normal, 700 bold
    uint8_t m_bItalic = 0;
    uint8_t m_bUnderline = 0;
    uint8_t m_bStrikeOut = 0;
    uint8_t m_nCharSet = 0;   // Windows character-set code (0 = ANSI)
    std::string m_strFaceName = "Arial";
    bool m_bAntiAlias = true;
    int32_t m_nAngle = 0;     // tenths of a degree; neither form stores it
};

// The pixels per inch the design-time screen is laid out at.
constexpr int kScreenPixelsPerInch = 96;

// The logical height of a point size: -(points * dpi / 72), rounded to the nearest (halves away
// from zero).
int32_t PointSizeToFontHeight(int32_t points, int32_t pixelsPerInch = kScreenPixelsPerInch);
// The inverse: -(height * 72 / dpi), the quotient truncated.
int32_t FontHeightToPointSize(int32_t height, int32_t pixelsPerInch = kScreenPixelsPerInch);
