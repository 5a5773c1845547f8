#pragma once
// The end point of a start-up: the frame shown, on the screen and painted. Prints "painted" for
// the timing parent and leaves at once (ending the program is not part of starting it).
#include <cstdio>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>

inline void ReportFirstPaint(wxFrame* frame)
{
    frame->Show();
    while (!frame->IsShownOnScreen())
        wxTheApp->Yield(true);
    frame->Update();
    wxTheApp->Yield(true);
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}
