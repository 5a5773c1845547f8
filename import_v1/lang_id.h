#pragma once
// A version-1.0 language identity: the language identifier and its name.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

namespace v1 {

class CLangID : public CSerialObject {
    RV_DECLARE_SERIAL(CLangID)
public:
    CLangID() = default;
    CLangID(uint32_t id, std::string name) : m_nLangID(id), m_strLangName(std::move(name)) {}
    void Serialize(CArchive& ar) override;

    uint32_t m_nLangID = 0;
    std::string m_strLangName = "Neutral";
};

} // namespace v1
