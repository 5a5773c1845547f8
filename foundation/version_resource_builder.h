#pragma once
// Writes a version resource (VS_VERSIONINFO) from its fields: the fixed part, one string table
// and the translation list naming that table. The reader of the same resource is
// CVersionResource.
#include "foundation/version_resource.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Name and value of a string table entry, both Windows-1252.
using VersionStrings = std::vector<std::pair<std::string, std::string>>;

struct VersionResourceFields {
    VersionFixedInfo fixed;
    // The string table is named "%04x%04x" of these; the translation list holds this one pair.
    uint16_t language = 0x0409;
    uint16_t codePage = 1200;
    VersionStrings strings; // in this order; a value ends at its first NUL
};

// The fixed part a program's version resource carries when there is none to copy from: every
// flag defined in the mask, a 32-bit Windows NT program.
VersionFixedInfo DefaultVersionFixedInfo();

// The resource bytes; false with *error when a block outgrows the format's 16-bit lengths.
bool BuildVersionResource(const VersionResourceFields& fields, std::string& data,
                          std::string* error = nullptr);
