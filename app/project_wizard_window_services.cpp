/*
 * Fills the wizard's services with two functions: one shows the upload test modally, the other
 * paints a screen and scales the picture to the size asked for.
 */
#include "app/project_wizard_window_services.h"

#include "builder/ui/upload_test_dlg.h"
#include "screens/ui/screen_thumbnail.h"

namespace {

// The largest size of the picture's shape that fits into the box.
wxSize FitInto(wxSize picture, wxSize box)
{
    // An empty picture has no shape to keep, and its zero side would be a divisor below.
    if (picture.x <= 0 || picture.y <= 0)
        return box;
    // Full width is tried first, full height if that is too tall: 800x600 in 400x200 gives
    // 400x300, then 266x200, rounded down.
    wxSize fit(box.x, picture.y * box.x / picture.x);
    if (fit.y > box.y)
        fit = wxSize(picture.x * box.y / picture.y, box.y);
    return fit;
}

} // namespace

SProjectWizardServices ProjectWizardWindowServices()
{
    SProjectWizardServices services;
    services.testUpload = [](wxWindow* parent, const CDesignDoc& doc, const CUploadLocation& location) {
        CUploadTestDlg dialog(parent, &doc, location);
        dialog.ShowModal();
    };
    services.paintScreen = [](CVYXScreenBase& screen, wxSize size) {
        const wxBitmap picture = CScreenThumbnail::Paint(screen);
        if (!picture.IsOk())
            return wxBitmap();
        return CScreenThumbnail::Scale(picture, FitInto(picture.GetSize(), size));
    };
    return services;
}
