#pragma once
// Which file File > Open opens. By default the person picks it in the toolkit's open dialog; a
// test installs its own chooser (ScopedService<IOpenFileChooser>) because the native dialog can
// only be answered from outside at a pace the toolkit decides.
#include "foundation/scoped_service.h"

#include <string>

class wxWindow;

class IOpenFileChooser {
public:
    virtual ~IOpenFileChooser() = default;
    // The chosen file's path (UTF-8), the chooser starting in startFolder; empty when the person
    // cancels.
    virtual std::string ChooseFileToOpen(wxWindow* parent, const std::string& startFolder) = 0;
};

// The chooser in force; never null.
IOpenFileChooser& OpenFileChooser();
// Installs a chooser (nullptr restores the native dialog). The caller keeps ownership.
void SetOpenFileChooser(IOpenFileChooser* chooser);

template <>
struct ServiceSeam<IOpenFileChooser> {
    static IOpenFileChooser* Installed() { return &OpenFileChooser(); }
    static void Install(IOpenFileChooser* service) { SetOpenFileChooser(service); }
};
