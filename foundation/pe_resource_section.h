#pragma once
// The bytes of a resource section: the three-level directory tree (type, name, language), the
// data entries, the names and the data, laid out for a section at a given address.
#include "foundation/pe_image.h"

#include <cstdint>
#include <string>
#include <vector>

// One resource (type, name, language) with its bytes.
struct PeResourceEntry {
    PeResourceId type;
    PeResourceId name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    std::string data;
};

// The section for the entries, its data entries pointing at baseRva onwards. Named entries come
// before numbered ones at each level, both in ascending order, as the loader's search expects.
// Entries of the same type, name and language after the first are left out. The size does not
// depend on baseRva.
std::string BuildResourceSection(const std::vector<PeResourceEntry>& entries, uint32_t baseRva);
