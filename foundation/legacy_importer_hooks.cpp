/*
 * Keeps one process-wide pointer to the importer in force, starting at a built-in object that does
 * nothing.
 */
#include "foundation/legacy_importer_hooks.h"

namespace {

class CNoImporter final : public ILegacyProjectImporter {
public:
    int Import(const std::string&, const std::string&) override { return kNothingChanged; }
    void Log(const std::string&) override {}
};

CNoImporter g_noImporter;
ILegacyProjectImporter* g_importer = &g_noImporter;

} // namespace

ILegacyProjectImporter& LegacyProjectImporter() { return *g_importer; }

void SetLegacyProjectImporter(ILegacyProjectImporter* importer)
{
    // Null selects the built-in object, so the accessor can dereference without a check.
    g_importer = importer ? importer : &g_noImporter;
}
