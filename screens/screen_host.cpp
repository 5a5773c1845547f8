#include "screens/screen_host.h"

#include "screens/ctrl_window_factory.h"

ICtrlWindowFactory& IScreenHost::CtrlWindows()
{
    // Stateless, so one instance serves every host and thread.
    static CNoCtrlWindows none;
    return none;
}
