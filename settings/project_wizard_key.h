#pragma once
// The general-information page's key generator, also behind its "Generate" button.
#include <string>

class CProjectWizardKey {
public:
    // A new key: a fresh identifier's 36 characters (upper-case hexadecimal 8-4-4-4-12).
    static std::string GenerateKey();
};
