#pragma once
// One product version of a version-1.0 server file: the tests that recognise it and the actions
// that bring it up to date.
#include "import_v1/action.h"
#include "import_v1/identifier.h"

#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <memory>
#include <string>
#include <vector>

namespace v1 {

class CVersionData : public CSerialObject {
    RV_DECLARE_SERIAL(CVersionData)
public:
    CVersionData() = default;
    // Copies the texts and makes a copy of every identifier and action.
    CVersionData(const CVersionData& other);
    CVersionData& operator=(const CVersionData&) = delete;
    void Serialize(CArchive& ar) override;

    std::string m_strVersion;
    std::string m_strSpare1;
    std::string m_strUpdateSize;
    std::string m_strSpare2;
    std::vector<std::unique_ptr<CIdentifier>> m_lstIdentifiers;
    std::vector<std::unique_ptr<CAction>> m_lstActions;
    // What the version's own texts (name, update size) lost when the record was read.
    STextLoss m_TextLoss;
};

} // namespace v1
