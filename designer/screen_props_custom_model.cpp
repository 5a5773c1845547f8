/*
 * Holds the command, menu and list rules of the Custom screen's settings page as static functions
 * without shared state. ListEntries builds the sorted list that EntryOf then searches.
 */
#include "designer/screen_props_custom_model.h"

#include <algorithm>
#include <array>

std::string CScreenPropsCustomModel::ToolNameOf(int nCommand)
{
    // Indexed by command minus the first command, so the order is fixed: 43097 - 43092 = 5 gives
    // "Edit".
    static const std::array<const char*, kLastToolCommand - kFirstToolCommand + 1> names = {
        "Bitmap",      "CheckBox",    "ComboBox",     "DirectoryCombo", "DirectoryList",    "Edit",
        "GroupBox",    "Icon",        "Line",         "ListBox",        "ListView",         "MaskedEdit",
        "PathEdit",    "ProgressBar", "PushButton",   "RadioButtonGroup", "RadioButton",    "ScrollableText",
        "SelectionTree", "Text",      "VolumeCostList", "VolumeSelectCombo",
    };
    if (nCommand < kFirstToolCommand || nCommand > kLastToolCommand)
        return {};
    return names[static_cast<size_t>(nCommand - kFirstToolCommand)];
}

const std::vector<CScreenPropsCustomModel::SInsertItem>& CScreenPropsCustomModel::InsertItems()
{
    static const std::vector<SInsertItem> items = {
        {"&Button", 43106},      {"&Check Box", 43093},    {"C&ombo Box", 43094}, {"&Edit", 43097},
        {"&Group Box", 43098},   {"Li&st Box", 43101},     {"Pro&gress Bar", 43105},
        {"R&adio Button", 43108}, {"&Scrollable Text", 43109}, {"Te&xt", 43111},
    };
    return items;
}

std::vector<std::string> CScreenPropsCustomModel::ListEntries(std::vector<std::string> names)
{
    names.emplace_back(kSelectAControl);
    // In byte order '<' comes before letters, so among names that begin with a letter the
    // placeholder lands at entry 0, the fallback of EntryOf.
    std::sort(names.begin(), names.end());
    return names;
}

size_t CScreenPropsCustomModel::EntryOf(const std::vector<std::string>& entries, const std::string& name)
{
    if (name.empty())
        return 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A prefix match: EDIT_1 also matches EDIT_10, but in a sorted list the plain EDIT_1 comes
        // first and wins.
        if (entries[i].compare(0, name.size(), name) == 0)
            return i;
    }
    return 0;
}
