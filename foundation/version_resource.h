#pragma once
// The version resource of a program file (VS_VERSIONINFO): the fixed part with the numeric
// versions, the translation list and the string tables. Parsing is bounds-checked throughout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VersionFixedInfo {
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
};

// One block of the resource: a key, a value and child blocks.
struct VersionBlock {
    std::string key;     // converted to Windows-1252
    uint16_t type = 0;   // 1 text, 0 binary
    std::string value;   // raw bytes as stored
    std::vector<VersionBlock> children;
};

class CVersionResource {
public:
    static constexpr uint32_t kFixedSignature = 0xFEEF04BD;

    CVersionResource() = default;
    virtual ~CVersionResource() = default;

    // False when data does not hold a "VS_VERSION_INFO" block.
    bool Parse(std::string_view data);

    // False when the resource has no valid fixed part.
    bool GetFixedInfo(VersionFixedInfo& info) const;
    // The language and code page of the first entry of "\VarFileInfo\Translation".
    bool GetFirstTranslation(uint16_t& language, uint16_t& codePage) const;
    // The value of "\StringFileInfo\<table>\<name>" (keys compared ignoring case), converted to
    // Windows-1252; false when absent.
    bool QueryString(std::string_view table, std::string_view name, std::string& value) const;

    const VersionBlock& GetRoot() const { return m_root; }

private:
    VersionBlock m_root;
    bool m_parsed = false;
};

// "%d.%d.%d.%d" of the four 16-bit parts, most significant first.
std::string FormatVersionNumbers(uint32_t ms, uint32_t ls);
