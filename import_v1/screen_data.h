#pragma once
// One version-1.0 wizard screen with its texts.
#include "import_v1/text_loss.h"
#include "import_v1/screen_message.h"

#include "foundation/serial_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace v1 {

class CScreenData : public CSerialObject {
    RV_DECLARE_SERIAL(CScreenData)
public:
    CScreenData() = default;
    CScreenData(const CScreenData& other);
    CScreenData& operator=(const CScreenData&) = delete;
    void Serialize(CArchive& ar) override;

    // Reads "ID", "Description", "IsWizard" and (withImage) "ImageSource" of the section
    // "ScreenSpecs", and appends every entry of "Messages" as a message. False when the path is
    // empty or the file cannot be read.
    bool LoadINI(const std::string& path, bool withImage);
    // The screen as "name=value" lines ended by CR LF, then its messages.
    std::string GetText() const;

    uint32_t m_nID = 0;
    std::string m_strDescription = "None";
    uint32_t m_bIsWizard = 0;
    std::string m_strImageSource;
    std::vector<std::unique_ptr<CScreenMessage>> m_lstMessages;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;
};

} // namespace v1
