#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a request that the program's own loop acts on: the
// handler only records the signal, so a build stops at its next step and a window session runs
// its end-of-session path, each on its own thread and with its own clean-up. A second signal of
// the same kind, while the first is being acted on, ends the program at once as the default
// action would.
#include "foundation/progress.h"

class CTerminationSignals {
public:
    // Installs the handler for the three signals (again after a test's Reset).
    static void Install();
    // Non-zero (the signal number) once one of the signals arrived; usable as a cancel flag.
    static const CancelFlag& Flag();
    static bool IsRequested() { return Flag().load() != 0; }
    // Becomes readable when one of the signals arrives, so that an event loop can sleep until
    // then instead of looking at the flag on a timer; -1 when no pipe could be made. Kept open
    // for the process.
    static int WakeDescriptor();
    // Reads what the signals wrote, so that the descriptor sleeps again.
    static void DrainWakes();
    // Forgets a request and restores the default actions; for tests.
    static void Reset();
};
