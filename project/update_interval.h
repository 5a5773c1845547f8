#pragma once
// The minimum time between two updates on the end user's machine, and the registry key under
// which the client keeps the time of the last update (the 32-bit value "UI", seconds since
// 1 January 1970). Embedded in the client data and carried to the client in the binary form.
//
// Binary form: a 32-bit 1, EnableIntervalCheck, MainKey, SubKey, Days, Hours, Minutes.
// XML form: "UpdateInterval" with one child per field.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

// The registry values that the interval check reads and writes; the platform's registry store
// implements it, tests fake it. Roots are numbered as MainKey numbers them.
class IRegistryDWordStore {
public:
    virtual ~IRegistryDWordStore() = default;
    // False when the key does not open or holds no such value.
    virtual bool ReadDWord(int32_t root, const std::string& key, const std::string& name,
                           uint32_t& value) = 0;
    // Creates the key when it is missing; false when it cannot be written.
    virtual bool WriteDWord(int32_t root, const std::string& key, const std::string& name,
                            uint32_t value) = 0;
};

class CUpdateInterval : public CSerialObject {
    RV_DECLARE_SERIAL(CUpdateInterval)
public:
    CUpdateInterval() = default;

    // Applies the defaults again.
    void Reset();

    void Serialize(CArchive& ar) override;
    // Adds "UpdateInterval" after the child position; false when the document has no element to
    // add it to.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the first "UpdateInterval" child of the current element; a missing field keeps its
    // value. False, nothing changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    // "ClassesRoot", "CurrentUser", "LocalMachine", "Users", "CurrentConfig", "PerformanceData",
    // "DynData" for 0 to 6; "NoName" for any other number.
    std::string GetMainKeyName() const;

    // True when the check is off, or when at least Days, Hours and Minutes (taken together)
    // have passed since the time stored under SubKey, or when no time is stored. An allowed
    // update stores the current time (Clock()); a refused one says how long it has been and
    // leaves the stored time as it was.
    bool IsUpdateAllowed(IRegistryDWordStore& registry) const;

    uint32_t m_bEnableIntervalCheck = 0;
    int32_t m_nMainKey = 0;
    std::string m_strSubKey;
    int32_t m_nDays = 0;
    int32_t m_nHours = 0;
    int32_t m_nMinutes = 0;
};
