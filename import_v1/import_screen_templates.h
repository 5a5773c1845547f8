#pragma once
// The default screens that converted version-1.0 projects use, made from the screen model: the
// transfer screens whose "On Preload" script holds one statement per setting (each bound to a
// global variable by the action converter) and the failure screen. The screen tool writes them
// as templates into the program's Screens folder; a test checks the shipped files against them.
#include "screens/vyx_screen_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SImportScreenTemplate {
    const char* name;        // the template's folder and file name, and the screen's name
    int32_t type;            // the screen kind
    const char* description;
    const char* header;      // IDS_HEADER_TEXT
    const char* subheader;   // IDS_SUBHEADER_TEXT
    const char* preload;     // the "On Preload" script, lines ended by CR LF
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
