#pragma once
// Edits one update server in a small sheet holding the one editor page of its kind ("Ravolin
// Server (HTTP)", "(HTTPS)", "(FTP)", "(LAN/Local)"), with OK, Cancel and Help. The page starts
// from the record and, only when the sheet ends with OK (its checks passed), the record takes the
// page's fields; Cancel leaves it untouched. A server of an unknown type is not edited: no sheet,
// IDCANCEL.
#include <functional>
#include <memory>
#include <vector>

class CQMResizePropSheet;
class CServerFileLocation;
class CUpdateServerSettingsPage;
class wxString;
class wxWindow;

class CUpdateServerEditor {
public:
    enum : int { IDOK = 1, IDCANCEL = 2 };

    // servers: the project's update servers, whose names an edited name must not repeat.
    explicit CUpdateServerEditor(const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    // By the entry's type: 0 HTTP, 1 HTTPS, 2 FTP, 3 LAN; the sheets open over parent.
    int Edit(CServerFileLocation* entry, wxWindow* parent);
    int EditHTTP(CServerFileLocation* entry, bool https);
    int EditFTP(CServerFileLocation* entry);
    int EditLocal(CServerFileLocation* entry);

    // A new server's sheet shows a picture on its tab.
    bool m_bNewServer = false;
    // Tests: runs each sheet in place of ShowModal (the answer is its result).
    std::function<int(CQMResizePropSheet& sheet)> m_runSheet;

private:
    // Fills the page from the record, adds it and runs the sheet; on OK the record takes the
    // page's fields. IDOK or IDCANCEL.
    int Run(CQMResizePropSheet& sheet, CUpdateServerSettingsPage& page, CServerFileLocation& entry);

    const std::vector<std::unique_ptr<CServerFileLocation>>& m_servers;
    wxWindow* m_pParent = nullptr;
};
