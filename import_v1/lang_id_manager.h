#pragma once
// The version-1.0 table of language identities, read from the section "LanguageIDs" of an INI
// file. In an archive it is a tag with no body: nothing of it is stored or read.
#include "import_v1/lang_id.h"

#include "foundation/serial_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace v1 {

class CLangIDManager : public CSerialObject {
    RV_DECLARE_SERIAL(CLangIDManager)
public:
    void Serialize(CArchive&) override {}

    // Replaces the list with the entries of "LanguageIDs" in m_strFileName (key: the identifier
    // in decimal; value: the name). False, with the list empty, when the file name is empty or
    // the file cannot be read.
    bool LoadINI();
    // The first entry with that identifier takes the name; without one a new entry is appended.
    void SetName(uint32_t id, const std::string& name);
    // The name of the first entry with that identifier, else "Undefined".
    std::string GetName(uint32_t id) const;
    // The identifier of the first entry named so (ignoring case), else 0.
    uint32_t FindID(const std::string& name) const;

    std::vector<std::unique_ptr<CLangID>> m_lstLangIDs;
    std::string m_strFileName;
};

} // namespace v1
