#pragma once
// The default screens that converted version-1.0 projects use, made from the screen model: the
// transfer screens whose "On Preload" script holds one statement per setting (each bound to a
// global variable by the action converter), the standard wizard screens that the standard screen
// factory fills with the version-1.0 texts, and the failure screen. The screen tool writes them
// as templates into the program's Screens folder; a test checks the shipped files against them.
#include "screens/vyx_screen_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SImportScreenTemplate {
    const char* name;        // the template's folder and file name, and the screen's name
    int32_t type;            // the screen kind
    const char* description;
    // Message id and text, set in every table that has the id.
    std::vector<std::pair<const char*, const char*>> messages;
    // Event name and script (lines ended by CR LF); an event the kind lacks is added.
    std::vector<std::pair<const char*, const char*>> scripts;
};

class CImportScreenTemplates {
public:
    virtual ~CImportScreenTemplates() = default;

    static const std::vector<SImportScreenTemplate>& GetTemplates();
    // The template's screen with one message table per language; null when its kind is not
    // registered.
    static std::unique_ptr<CVYXScreenBase> MakeScreen(const SImportScreenTemplate& entry,
                                                      const CLanguageMapVector* languages);
    // Writes every template below the Screens folder (a native path). False with the error
    // text at the first that fails.
    static bool WriteAll(const std::string& screensFolder, const CLanguageMapVector* languages,
                         std::string& error);
};
