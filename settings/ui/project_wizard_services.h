#pragma once
// What the wizard's pages use from windows of other subsystems, filled by the program (and by
// tests): the upload test dialog and the screen painter of the theme preview.
#include <functional>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class CDesignDoc;
class CUploadLocation;
class CVYXScreenBase;
class wxWindow;

struct SProjectWizardServices {
    // Runs the upload test of the location, with the constants of the wizard's project, in a
    // modal dialog over parent.
    std::function<void(wxWindow* parent, const CDesignDoc& doc, const CUploadLocation& location)> testUpload;
    // The screen painted at the size (scaled to fit); an empty bitmap when it cannot be painted.
    std::function<wxBitmap(CVYXScreenBase& screen, wxSize size)> paintScreen;
};
