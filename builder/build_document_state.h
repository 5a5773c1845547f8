#pragma once
// The cancel state of the command-line build: the front end marks the document it builds as
// building for the whole build, on the build's own thread, so the build never sees a cancel while
// it runs. True only for a document that does not mark a build as running.
class IScreenDocument;

bool IsBuildStoppedByDocument(const IScreenDocument* document);
