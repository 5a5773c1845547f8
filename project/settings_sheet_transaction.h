#pragma once
// What a settings sheet of the main frame does to the open project around its pages. The lists
// its pages edit in place are written into a snapshot when it opens, so that Cancel reads them
// back; values the pages edit as copies are the caller's to copy in and, on OK, out. OK takes one
// undo checkpoint and marks the project modified (whether or not anything changed), then brings
// along what the change needs: a new theme name applies the theme anew, changed plug-in names
// reload the plug-in actions, and edited languages refresh the screens' language texts. Either
// rewrites screens behind the screens panes, whose undo and redo then start again.
#include <string>
#include <vector>

class CArchive;
class CDesignDoc;

enum class ESettingsSheet {
    kProjectSettings, // update servers, session variables, theme, options, advanced
    kResources,       // action plug-ins, include scripts
    kLanguages,       // the project's languages
    kBuildSettings,   // output, upload locations, constants, code signing, resources, pre/post
};

class CSettingsSheetTransaction {
public:
    // Snapshots the sheet's lists: Project Settings the update servers, the session variables
    // and the build constants; Resources the include scripts and the plug-in names; Languages
    // the project languages; Build Settings the build constants and the upload locations.
    // Project Settings also keeps the theme name, Resources the plug-in names to compare.
    CSettingsSheetTransaction(CDesignDoc& doc, ESettingsSheet sheet);

    ESettingsSheet GetSheet() const { return m_eSheet; }

    // OK, after the pages have written their copies back.
    void Commit();
    // Cancel: every list of the snapshot emptied and read back, the theme name as it was. False
    // (and *error) when the snapshot cannot be read back, which only a fault here can cause.
    bool Rollback(std::string* error = nullptr);

    // Plug-in names differ when their count differs or a kept name is missing (exact
    // comparison); a new order alone is no change.
    static bool PluginNamesChanged(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after);

private:
    void SerializeLists(CArchive& ar);
    void ApplyThemeWhenRenamed();
    void ReloadPluginsWhenChanged();

    CDesignDoc& m_doc;
    ESettingsSheet m_eSheet;
    std::string m_strSnapshot;
    std::string m_strOldTheme;
    std::vector<std::string> m_aOldPlugins;
};
