#pragma once
// What a build's sequence reads of whoever runs the build (CBuildSequence).
#include <string>

class CSecretText;
class IBuildProgressBar;

struct SBuildSequenceSettings {
    // The progress bar the build drives (not owned; may be null).
    IBuildProgressBar* m_pProgressControl = nullptr;
    // The password a person typed for a protected signing certificate or key (not owned; may be
    // null), handed to the signing step.
    const CSecretText* m_pSigningPassword = nullptr;
    // The constants file named after "/CONST:" on the command line of a build-mode run; empty for
    // every other build.
    std::string m_strUnattendedConstantsFile;
    // Whether the open project is closed unsaved after the build: its screens are then freed once
    // the working copies are made.
    bool m_bDocumentDiscarded = false;
};
