#pragma once
// One version-1.0 version test: a registry or INI value, a file version or a file CRC compared
// with a value; type 30 separates groups of tests, type 31 is a comment.
#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

namespace v1 {

class CIdentifier : public CSerialObject {
    RV_DECLARE_SERIAL(CIdentifier)
public:
    enum EType : uint32_t { Registry = 0, IniFile = 1, FileVersion = 2, FileCrc = 3, Or = 30,
                            Comment = 31 };

    void Serialize(CArchive& ar) override;

    std::string GetTypeName() const;
    std::string GetSummary() const;
    // The test as "name = value" lines ended by CR LF.
    std::string GetDescription() const;

    uint32_t m_nType = Registry;
    std::string m_strFileName;
    uint32_t m_nRootKey = 2;
    std::string m_strSection;
    std::string m_strSubKey;
    std::string m_strValueName;
    uint32_t m_nOperator = 0;
    std::string m_strCompareTo;
    uint32_t m_nSpare1 = 0;
    uint32_t m_nSpare2 = 0;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;
};

} // namespace v1
