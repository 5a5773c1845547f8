#pragma once
// One font the build ships with the client: which face it stands for and its whole font file.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CQMTTFInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CQMTTFInfo)
public:
    // Binary form, without a version word: weight, italic, character set, face name, font data
    // as a byte array.
    void Serialize(CArchive& ar) override;

    int32_t m_nWeight = 0; // as in a LOGFONT
    uint8_t m_bItalic = 0;
    uint8_t m_nCharSet = 0;
    std::string m_strFaceName;
    std::string m_FontData; // the whole TrueType/OpenType file
    // While a temporary copy is installed: its path without extension; not stored.
    std::string m_strTempPath;
};
