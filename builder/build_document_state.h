#pragma once
// The cancel state of the command-line build: the front end marks the open document as building
// for the whole build, on the build's own thread, so the build never sees a cancel while it runs.
// True only when a document is open that does not mark a build as running.
bool IsBuildStoppedByDocument();
