#pragma once
// File > New after the empty project exists: the new-project wizard, when the preferences ask for
// it, and the tidy-up of the project it leaves.
class CDesignDoc;
class INewProjectWizard;

class CNewProjectWithWizard {
public:
    // Nothing when ShowProjWizard is off. Otherwise runs the wizard (parent: the owner window's
    // native handle, or null); its result 1 (ended without Finish) leaves the document alone,
    // any other result tidies the project it made. True when the tidy-up ran.
    static bool Run(CDesignDoc& doc, INewProjectWizard& wizard, void* parent);

    // The project becomes a new untitled one, keeping the fail rule its template set: no path
    // (the title "Untitled", not in the recent files), screen language texts refreshed, the undo
    // history replaced by one fresh snapshot, and marked modified.
    static void TidyUp(CDesignDoc& doc);
};
