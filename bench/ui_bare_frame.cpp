// The reference of bench_ui_startup: the smallest wx program that shows a main frame. It prints
// "painted" once its frame is on the screen and painted, and exits.
#include "bench/ui_first_paint.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    ReportFirstPaint(new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(800, 600)));
    return 0;
}
