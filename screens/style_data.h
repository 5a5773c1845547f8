#pragma once
// The visual style of a screen or a theme: custom colours and fonts, banner and body images,
// painting flags, the control area's offsets for each banner style and the header text position.
// Layout, painting and the controls read it; applying a theme copies its style into the screens.
#include "foundation/qm_font.h"
#include "foundation/serial_object.h"

#include <array>
#include <cstdint>
#include <string>

class CXmlDocument;

// The control area's distances from the body's edges for one banner style. TP numbers the record:
// 0 serves banner style 2 (top banner), 1 banner style 1 (side banner), 2 banner style 0 (none).
class CStyleControlAreaOffsets : public CSerialObject {
    RV_DECLARE_SERIAL(CStyleControlAreaOffsets)
public:
    CStyleControlAreaOffsets() = default;

    // Binary form: version 1, TP, L, T, R, B.
    void Serialize(CArchive& ar) override;
    // Reads the "CAOff" at the child position, else the first "CAOff" child; false without one.
    // Absent values keep theirs.
    bool LoadXML(CXmlDocument& doc);
    // Adds "CAOff" after the child position; it becomes the child position.
    bool SaveXML(CXmlDocument& doc) const;

    int32_t m_nTP = 0;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nRight = 0;
    int32_t m_nBottom = 0;

    bool operator==(const CStyleControlAreaOffsets& other) const;
};

// Colour indices, in the order of both stored forms.
enum StyleColorIndex : int {
    kStyleTitleBannerBg = 0,    // "TBBG"
    kStyleBodyBg = 1,           // "BDYBG"
    kStyleFooterBg = 2,         // "FTBG"
    kStyleTitleBannerText = 3,  // "TBTXT"
    kStyleBodyText = 4,         // "BDYTXT"
    kStyleControlBg = 5,        // "CBG"
    kStyle3DFace = 6,           // "C3DFACE"
    kStyle3DHighlight = 7,      // "C3DHLT"
    kStyle3DLight = 8,          // "C3DLIT"
    kStyle3DShadow = 9,         // "C3DSH"
    kStyleButtonText = 10,      // "CBTNTXT"
    kStyleControlText = 11,     // "CTEXT"
    kStyleDisabledText = 12,    // "CDISTXT"
    kStyleProgress = 13,        // "CPRGRS"
    kStyle3DDarkShadow = 14,    // "C3DSHDK"
    kStyleColorCount = 15,
};

// Font indices, in the order of both stored forms.
enum StyleFontIndex : int {
    kStyleHeaderFont = 0,
    kStyleSubheaderFont = 1,
    kStyleHeadingsFont = 2,
    kStyleStaticTextFont = 3,
    kStyleControlFont = 4,
    kStyleFontCount = 5,
};

class CStyleData : public CSerialObject {
    RV_DECLARE_SERIAL(CStyleData)
public:
    CStyleData();

    // Every field to its default. The colours are the system colours at the time of the call;
    // the fonts get only their height and weight, their other fields stay as they are.
    void SetDefaults();

    // Binary form: version 1, custom colours, the colours, custom fonts, the fonts, the three
    // image names, the three painting flags, the three offset records, the header text offsets.
    void Serialize(CArchive& ar) override;
    // Reads the "StyleData" at the child position, else the first "StyleData" child; false
    // (nothing changed) without one. Absent fields keep their values.
    bool LoadXML(CXmlDocument& doc);
    // Adds "StyleData" after the child position; it becomes the child position. False only when
    // the document has no element to add it to.
    bool SaveXML(CXmlDocument& doc) const;
    // Every field equal.
    bool operator==(const CStyleData& other) const;

    // The element name of a colour index; indices outside 0 to 14 are taken as the nearer end.
    static const char* GetColorName(int index);

    bool m_bCustomColors = false;
    std::array<uint32_t, kStyleColorCount> m_aColors{}; // COLORREF values by StyleColorIndex
    bool m_bCustomFonts = false;
    std::array<CQMFont, kStyleFontCount> m_aFonts;       // by StyleFontIndex
    std::string m_strTitleBannerImage;                   // file names, as stored
    std::string m_strSideBannerImage;
    std::string m_strBodyImage;
    bool m_bBodyImageFill = false; // the body image fills the whole screen
    bool m_bHeaderSeparator = true;
    bool m_bFooterSeparator = true;
    // Indexed by TP; see CStyleControlAreaOffsets.
    std::array<CStyleControlAreaOffsets, 3> m_aControlAreaOffsets;
    int32_t m_nHeaderTextX = 10; // pixels from the banner's left edge
    int32_t m_nHeaderTextY = 10; // pixels from the banner's top edge

private:
    void ReadElement(CXmlDocument& doc);
    void ReadField(CXmlDocument& doc, int field);
    void ReadFonts(CXmlDocument& doc);
    void ReadControlAreaOffsets(CXmlDocument& doc);
    void WriteFonts(CXmlDocument& doc) const;
};
