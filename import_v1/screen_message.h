#pragma once
// One text of a version-1.0 wizard screen.
#include "foundation/serial_object.h"

#include <string>

namespace v1 {

class CScreenMessage : public CSerialObject {
    RV_DECLARE_SERIAL(CScreenMessage)
public:
    void Serialize(CArchive& ar) override;

    std::string m_strID = "Undefined";
    std::string m_strText = "Undefined";
};

} // namespace v1
