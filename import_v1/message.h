#pragma once
// One entry of a version-1.0 language's message table.
#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <string>

namespace v1 {

class CMessage : public CSerialObject {
    RV_DECLARE_SERIAL(CMessage)
public:
    CMessage() = default;
    CMessage(std::string section, std::string key, std::string text)
        : m_strSection(std::move(section)), m_strKey(std::move(key)), m_strText(std::move(text)) {}
    void Serialize(CArchive& ar) override;

    std::string m_strSection;
    std::string m_strKey;
    std::string m_strText;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;
};

} // namespace v1
