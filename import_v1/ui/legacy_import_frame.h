#pragma once
// The services of the design environment's main frame that the importer's windows use. The
// program installs one over its main frame (SetLegacyImportFrame) for as long as the windows run;
// with none installed the importer runs as with no main frame open: the dialog has no parent,
// nothing asks to save, log lines go nowhere and the steps run at once.
#include "foundation/scoped_service.h"

#include <functional>
#include <string>

class wxString;
class wxWindow;

class ILegacyImportFrame {
public:
    virtual ~ILegacyImportFrame() = default;

    // The import dialog's parent; nullptr while no main frame is open.
    virtual wxWindow* GetDialogParent() = 0;
    // The frame's "Save changes" question; false when the person keeps the open project.
    virtual bool SaveModified() = 0;
    virtual void ShowOutputPane() = 0;
    virtual void AppendOutputLine(const wxString& line) = 0;
    // Runs work on a worker while the frame waits disabled; its result.
    virtual int RunDocumentJob(const std::function<int()>& work) = 0;
    // Where the output Browse starts while no folder is remembered.
    virtual std::string GetProjectsFolder() = 0;
    virtual void ShowHelpTopic(const std::string& key) = 0;
};

void SetLegacyImportFrame(ILegacyImportFrame* frame);
ILegacyImportFrame* LegacyImportFrame();

template <>
struct ServiceSeam<ILegacyImportFrame> {
    static ILegacyImportFrame* Installed() { return LegacyImportFrame(); }
    static void Install(ILegacyImportFrame* service) { SetLegacyImportFrame(service); }
};
