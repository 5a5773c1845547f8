#pragma once
// The texts of the wizard's pages that follow the answers: each page's title and help key, the
// upload question by server type, the headings of the pages shared by HTTP and HTTPS or FTP and
// SFTP, and the target page's Get button by target kind.
#include "settings/project_wizard_sheet.h"

#include <cstdint>
#include <string>

struct SWizardGetButton {
    bool shown = false;
    std::string text;
    std::string tooltip;
};

class CProjectWizardPageTexts {
public:
    // The page's title ("General Information"); its caption is "Project Wizard - " and the title.
    static std::string Title(int page);
    // The caption of the wizard's window while the page is shown.
    static std::string Caption(int page) { return "Project Wizard - " + Title(page); }
    // The page's help topic key; the pages shared by two kinds follow the sheet's choice.
    static std::string HelpKey(int page, const CProjectWizardSheet& sheet);

    // The upload-method page's question for the server type; empty for an unknown type.
    static std::string UploadQuestion(int32_t serverType);
    // "Ravolin Server (HTTP)" or "(HTTPS)"; empty (the heading stays) for another type.
    static std::string WebServerHeading(int32_t serverType);
    // "Single Installer/Patch File (HTTP)" or "(HTTPS)"; empty for another method.
    static std::string WebPatchHeading(int32_t patchMethod);
    // "Upload Settings (SFTP)" for SFTP (2), "Upload Settings (FTP)" otherwise, and its intro.
    static std::string UploadFTPHeading(int32_t uploadMethod);
    static std::string UploadFTPIntro(int32_t uploadMethod);
    // The target page's Get button for the target kind; hidden for none (-1) or another value.
    static SWizardGetButton GetButton(int32_t targetKind);
};
