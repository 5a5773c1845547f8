#pragma once
// Whether this process has a display to open windows on. GTK aborts the process when it has
// none, so callers check before any toolkit starts.
bool HasDisplay();
