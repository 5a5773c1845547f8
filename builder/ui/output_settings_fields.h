#pragma once
// The output settings' rows shared by the Output page of the build settings and the publish
// wizard's first page: output folder (with Browse), client file name, server files prefix (with
// Change) and compression, bound to the page's own values. In a project built before, the prefix
// changes only through Change, after a warning, since published clients look for the files by it.
#include "foundation/ui/qm_edit.h"

#include <cstdint>
#include <string>

class wxButton;
class wxCheckBox;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class COutputSettingsFields {
public:
    struct SValues {
        std::string& m_strCliFolder;
        std::string& m_strCliFilename;
        std::string& m_strSvrShortName;
        uint32_t& m_bCompressExecutable;
    };
    // How the two buttons look: the wizard's carry pictures and a longer Change label.
    struct SLook {
        const char* m_pszChangeLabel;
        const char* m_pszChangeTip;
        bool m_bPictures;
    };

    explicit COutputSettingsFields(SValues values) : m_Values(values) {}

    // Adds the group of rows to the page's sizer.
    void Create(wxWindow* page, wxSizer* top, const SLook& look);
    // The values into the controls; only one of the prefix box and Change is usable.
    void Show(bool builtBefore);
    // The controls into the values; false for a character with no place in the code page.
    bool Read();
    // Refuses an empty folder or file name and names that cannot be file names, on the box at fault.
    bool Check();
    void Browse();
    void ChangePrefix();

    wxTextCtrl* GetFolderBox() const { return m_pFolder; }
    wxTextCtrl* GetFileNameBox() const { return m_pFileName; }
    wxTextCtrl* GetPrefixBox() const { return m_pPrefix; }
    wxButton* GetChangeButton() const { return m_pChange; }

private:
    SValues m_Values;
    wxWindow* m_pPage = nullptr;
    wxTextCtrl* m_pFolder = nullptr;
    wxTextCtrl* m_pFileName = nullptr;
    wxTextCtrl* m_pPrefix = nullptr;
    wxButton* m_pChange = nullptr;
    wxCheckBox* m_pCompress = nullptr;
    CQMEdit m_FolderEdit;
    CQMEdit m_FileNameEdit;
    CQMEdit m_PrefixEdit;
};
