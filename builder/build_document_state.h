#pragma once
// The cancel state of the design-window and command-line builds: the front end marks the open
// document as building for the whole build, so these builds never see a cancel while it runs.
// True only when a document is open that does not mark a build as running.
bool IsBuildStoppedByDocument();
