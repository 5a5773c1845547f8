#pragma once
// Where the import dialog's three Browse buttons start and what they remember, in section
// "Defaults" of the profile: the client project's and the server file's folders each under a key
// of their own, the output project's under the key File > Open also uses.
#include <string>

class CLegacyImportBrowseFolders {
public:
    enum EBrowse { ClientProject, ServerFile, OutputProject };

    static const char* KeyOf(EBrowse browse);
    // The remembered folder; for the output project while none is remembered ("NONE"), the
    // projects folder. Empty when that folder does not exist, so the file dialog starts where it
    // likes.
    static std::string StartFolder(EBrowse browse, const std::string& projectsFolder);
    // Remembers the folder of a chosen file; a path without a folder changes nothing.
    static void Remember(EBrowse browse, const std::string& chosenPath);
};
