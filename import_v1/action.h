#pragma once
// One version-1.0 action: a single record with a fixed set of fields, of which each action type
// uses some, the same field meaning different things for different types. Custom variables of a
// client project are actions too. The archive order differs from the declared order.
#include "import_v1/text_loss.h"
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

namespace v1 {

class CVariableTable;

class CAction : public CSerialObject {
    RV_DECLARE_SERIAL(CAction)
public:
    void Serialize(CArchive& ar) override;

    // The type's name. With generic 0, a label gives its name, a comment its text and a blank
    // line nothing; with generic set they give "Label", "Comment" and "Blank line".
    std::string GetTypeName(bool generic) const;
    // A one-line summary of the action.
    std::string GetSummary() const;
    // The arguments, one "label = value" line each, texts expanded through the table; without a
    // table, GetSummary.
    std::string GetArgumentText(const CVariableTable* variables, bool withComment) const;
    // The two on-error lines; empty without a table.
    std::string GetErrorHandlingText(const CVariableTable* variables) const;
    // Replaces every text field by its expansion through the table.
    void ExpandVariables(const CVariableTable& variables);

    uint32_t m_nType = 0;
    std::string m_strServer;
    std::string m_strFileName;
    std::string m_strPassword = "anonymous@example.com";
    std::string m_strUserName = "anonymous";
    std::string m_strLocalFolder;
    uint32_t m_bVerifySize = 0;
    uint32_t m_nSpare1 = 0;
    uint32_t m_bVerifyCRC = 0;
    uint32_t m_nSpare2 = 0;
    std::string m_strArguments;
    std::string m_strFolder;
    uint32_t m_bFlag1 = 0;
    uint32_t m_nMode = 0;
    std::string m_strVerb = "open";
    uint32_t m_bFlag2 = 0;
    std::string m_strAccount;
    uint32_t m_nSpare3 = 21;
    uint32_t m_nSpare4 = 5;
    uint32_t m_nTransferType = 1;
    std::string m_strCondition;
    std::string m_strSource;
    std::string m_strTarget;
    std::string m_strVariable;
    std::string m_strDefault;
    std::string m_strValue;
    uint32_t m_bFlag3 = 0;
    std::string m_strSection;
    std::string m_strKey;
    uint32_t m_nRootKey = 2;
    std::string m_strPort;
    std::string m_strTimeout;
    std::string m_strFileCRC;
    std::string m_strFileSize;
    uint32_t m_nSpare5 = 0;
    uint32_t m_nValueType = 0;
    uint32_t m_nSpare6 = 0;
    uint32_t m_bFlag4 = 1;
    uint32_t m_bFlag5 = 0;
    std::string m_strExtra1;
    std::string m_strExtra2;
    std::string m_strExtra3;
    std::string m_strExtra4;
    uint32_t m_nErrorNotify = 0;
    std::string m_strErrorMessage;
    uint32_t m_nErrorAction = 0;
    std::string m_strErrorLabel;
    // What the texts lost when the record was read.
    STextLoss m_TextLoss;

private:
    std::string GetArgumentLines(const CVariableTable& variables, bool withComment) const;
};

} // namespace v1
