#pragma once
// The "Plugins" page of the Resources sheet: every installed action plug-in by its display name,
// ticked when the project uses it. Leaving the page (another tab, or OK) writes the project's
// plug-in names: the ticked ones in the listed order, then those the project names for
// plug-ins that are not installed here. About shows what the selected plug-in says of itself.
#include "settings/plugin_choice.h"
#include "settings/ui/project_sheet_page.h"
#include "settings/ui/web_page_opener.h"

#include <string>
#include <vector>

class CDesignDoc;
class wxButton;
class wxCheckListBox;
class wxTextCtrl;

class CPluginsPage : public CProjectSheetPage {
public:
    static constexpr const char* kMorePluginsAddress = "https://www.ravolin.org/plugins/";

    CPluginsPage(wxWindow* parent, CDesignDoc& doc);

    // Lists the installed plug-ins, ticked from the project's names.
    void FillList();
    bool OnKillActive() override;

    void OnSelectionChanged();
    void OnAbout();
    void OnMorePlugins();

    wxCheckListBox* GetList() const { return m_pList; }
    wxTextCtrl* GetInfoBox() const { return m_pInfo; }
    const std::vector<CPluginChoice::SEntry>& GetEntries() const { return m_aEntries; }
    CWebPageOpener& GetWebPageOpener() { return m_WebPage; }

private:
    CDesignDoc& m_doc;
    std::vector<CPluginChoice::SEntry> m_aEntries;
    wxCheckListBox* m_pList = nullptr;
    wxTextCtrl* m_pInfo = nullptr;
    CWebPageOpener m_WebPage;
};
