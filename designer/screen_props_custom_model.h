#pragma once
// The rules of the Settings page of a Custom screen, apart from its windows: the control kinds
// its Insert menu offers and the tool name each command gives the layout editor, the entries of
// its control list, the entry that shows a selected control, and when Remove is available.
#include <cstdint>
#include <string>
#include <vector>

class CScreenPropsCustomModel {
public:
    // The commands of the control kinds, first to last.
    static constexpr int kFirstToolCommand = 43092;
    static constexpr int kLastToolCommand = 43113;
    // The tool name of a command; empty outside the commands.
    static std::string ToolNameOf(int nCommand);

    // An entry of the Insert menu: its label and command.
    struct SInsertItem {
        const char* m_pszLabel;
        int m_nCommand;
    };
    static const std::vector<SInsertItem>& InsertItems();

    // The first entry of the control list, selected while no control is.
    static constexpr const char* kSelectAControl = "<Select a control>";
    // "<Select a control>" and the names, sorted as the list sorts them (byte order).
    static std::vector<std::string> ListEntries(std::vector<std::string> names);
    // The entry that shows a control: the first one that starts with its ID-constant name, else
    // entry 0 (also when no control is given, an empty name).
    static size_t EntryOf(const std::vector<std::string>& entries, const std::string& name);

    // Remove works on a selected control only.
    static bool IsRemoveEnabled(bool bControlSelected) { return bControlSelected; }

    // The help topic of the page.
    static constexpr const char* kHelpTopic = "CUSTOM_SCREEN_PROPERTIES";
    // The size of the screen's client area in the editor.
    static constexpr int32_t kClientWidth = 497;
    static constexpr int32_t kClientHeight = 362;
};
