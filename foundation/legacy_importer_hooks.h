#pragma once
// The version-1 project importer as the application reaches it. The importer subsystem installs
// the real one; until then every import ends as if its dialog had been cancelled.
#include "foundation/scoped_service.h"

#include <string>

class ILegacyProjectImporter {
public:
    // Results of Import besides the importer's own error codes.
    static constexpr int kImported = 0;
    static constexpr int kNothingChanged = 1; // cancelled, or the open project was not released
    static constexpr int kSaveFailed = 6;
    static constexpr int kInterrupted = 3; // the program is ending: stopped, nothing saved or taken

    virtual ~ILegacyProjectImporter() = default;

    // Converts a version-1.0 project (either path may be empty) into the current document and
    // saves it as a new project.
    virtual int Import(const std::string& clientProjectPath, const std::string& serverFilePath) = 0;
    // The texts of the last import that lost characters in their conversion to the ANSI code
    // page.
    virtual int GetLostTextCount() const { return 0; }
    // One line of the main window's Output log.
    virtual void Log(const std::string& text) = 0;
};

// The importer in force; never null.
ILegacyProjectImporter& LegacyProjectImporter();
// Installs the importer (nullptr restores the one that changes nothing). The caller keeps
// ownership.
void SetLegacyProjectImporter(ILegacyProjectImporter* importer);

template <>
struct ServiceSeam<ILegacyProjectImporter> {
    static ILegacyProjectImporter* Installed() { return &LegacyProjectImporter(); }
    static void Install(ILegacyProjectImporter* service) { SetLegacyProjectImporter(service); }
};
