#pragma once
// One language of a version-1.0 client with its message table; also read from and written to
// an INI file (section "LanguageInfo" for the identifier, one section per group of messages).
#include "import_v1/message.h"

#include "foundation/serial_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace v1 {

class CLanguage : public CSerialObject {
    RV_DECLARE_SERIAL(CLanguage)
public:
    CLanguage() = default;
    CLanguage(const CLanguage& other);
    CLanguage& operator=(const CLanguage&) = delete;
    void Serialize(CArchive& ar) override;

    // Reads the identifier and appends every entry of every other section as a message (with
    // clear set, the current messages go first). Failures are shown through the notifier and
    // give false; the messages then stay as they were.
    bool LoadINI(const std::string& path, bool clear);
    // Writes the identifier and every message into the file, keeping its other lines; the file
    // is replaced whole or not at all. Failures are shown through the notifier and give false.
    bool SaveINI(const std::string& path) const;

    uint32_t m_nLanguageID = 0;
    uint32_t m_bDefault = 0;
    std::vector<std::unique_ptr<CMessage>> m_lstMessages;
};

} // namespace v1
