#pragma once
// Fresh identifiers for project records.
#include <string>

class CGuidGenerator {
public:
    virtual ~CGuidGenerator() = default;

    // A new random identifier as 36 characters: five groups of upper-case hexadecimal digits
    // (8-4-4-4-12) joined by '-', without braces.
    std::string NewGuidText() const;
};
