#pragma once
// The cancel state of the command-line build: the front end owns whether its build runs, hands
// the document it builds what asks that, and sets it for the whole build on the build's own
// thread, so the build never sees a cancel while it runs. True only for a document that does not
// say a build runs.
class IScreenDocument;

bool IsBuildStoppedByDocument(const IScreenDocument* document);
