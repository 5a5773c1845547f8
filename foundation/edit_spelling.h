#pragma once
// What an edit box asks of its spelling check, and where a box being attached gets one. The
// checker itself lives above the UI kit; the design environment installs a source by scope.
// Without a source no box offers spelling.
#include "foundation/scoped_service.h"
#include "foundation/spelling_session.h"

#include <memory>
#include <string>

class IEditSpelling {
public:
    virtual ~IEditSpelling() = default;

    // With spelling wanted: sets the checker up. Returns whether spelling is available (a main
    // dictionary opened).
    virtual bool SetUp(bool wanted) = 0;
    virtual bool IsAvailable() const = 0;
    // Checks the text through the dialog; true when the check ran to its end (text then holds
    // the corrected text).
    virtual bool Check(std::string& text, const SpellCheckDialog& dialog) = 0;
    // The box is going: keeps what the check learnt (dictionaries, options).
    virtual void Close() = 0;
};

class IEditSpellingSource {
public:
    virtual ~IEditSpellingSource() = default;
    // The spelling of one box; null when none can be offered now.
    virtual std::unique_ptr<IEditSpelling> MakeSpelling() = 0;
};

// The source in force, or null.
IEditSpellingSource* EditSpellingSource();
// Installs the source (nullptr: none). The caller keeps ownership.
void SetEditSpellingSource(IEditSpellingSource* source);

template <>
struct ServiceSeam<IEditSpellingSource> {
    static IEditSpellingSource* Installed() { return EditSpellingSource(); }
    static void Install(IEditSpellingSource* service) { SetEditSpellingSource(service); }
};
