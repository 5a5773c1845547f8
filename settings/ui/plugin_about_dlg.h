#pragma once
// "About Plugin": what one action plug-in says about itself (name, file, version, author
// information), with its own help and the page of more plug-ins. The window keeps its size and
// place in the profile ("PluginAboutDlg").
#include "settings/ui/web_page_opener.h"

#include <string>
#include <wx/dialog.h>

class CActionPlugin;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class CPluginAboutDlg : public wxDialog {
public:
    static constexpr const char* kPlacementKey = "PluginAboutDlg";

    // plugin may be null (no help then).
    CPluginAboutDlg(wxWindow* parent, const CActionPlugin* plugin, const std::string& header, const std::string& info);
    ~CPluginAboutDlg() override;

    void OnPluginHelp();
    void OnMorePlugins();

    wxStaticText* GetHeader() const { return m_pHeader; }
    wxTextCtrl* GetInfoBox() const { return m_pInfo; }
    CWebPageOpener& GetWebPageOpener() { return m_WebPage; }

private:
    const CActionPlugin* m_pPlugin;
    wxStaticText* m_pHeader = nullptr;
    wxTextCtrl* m_pInfo = nullptr;
    CWebPageOpener m_WebPage;
};
