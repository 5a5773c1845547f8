#pragma once
// The editor page of a file-copy upload location ("Settings"): its name and the folder the
// server files are copied into, chosen with Browse or typed. It edits a copy of the location.
#include "builder/ui/build_settings_page.h"
#include "foundation/ui/qm_edit.h"
#include "builder/upload_location_list_editor.h"

class wxTextCtrl;

class CUploadSettingsFileCopy : public CBuildSettingsPage {
public:
    // list: the locations whose names a new name must not take; null checks no names.
    CUploadSettingsFileCopy(wxWindow* parent, const CUploadLocationListEditor* list);

    void SetLocation(const CUploadLocation& location);
    CUploadLocation GetLocation() const;
    bool OnKillActive() override;
    void Browse();

    wxTextCtrl* GetNameBox() const { return m_pName; }
    wxTextCtrl* GetFolderBox() const { return m_pFolder; }

private:
    const CUploadLocationListEditor* m_pList;
    CUploadLocation m_Location;
    std::string m_strEntryName;
    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pFolder = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_FolderEdit;
};
