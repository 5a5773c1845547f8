/*
 * Turns the theme indexes kept in the preferences into labels and drawing settings. Two constant
 * tables pair each label with its look, and an index is the position in its table. The label lists
 * are derived from the tables, so a list position and a look cannot drift apart. Look requests
 * pass through the Normal functions first, which keeps the array access in range.
 */
#include "shell/frame_themes.h"

#include <array>

namespace {

struct SGuiTheme {
    const char* m_pszLabel;
    CToolbarLook m_Look;
};

struct SPaneTheme {
    const char* m_pszLabel;
    CPaneLook m_Look;
};

// Indexes are what the preferences store: the order never changes.
const std::array<SGuiTheme, 5> kGuiThemes = {{
    {"Default", {false, false, false}},
    {"Classic", {true, true, false}},
    {"Flat", {true, false, false}},
    {"Gradient", {false, true, false}},
    {"Overflow", {false, false, true}},
}};

// The values follow the field order of CPaneLook: gradient, gripper, caption height, border, sash.
// "Wide Sashes" thus has a caption of 20, a border of 1 and a sash of 8. These positions are
// stored too, so new themes go at the end.
const std::array<SPaneTheme, 9> kPaneThemes = {{
    {"Default", {CPaneLook::kVertical, false, 20, 1, 4}},
    {"Plain", {CPaneLook::kNone, false, 18, 1, 4}},
    {"Horizontal Gradient", {CPaneLook::kHorizontal, false, 20, 1, 4}},
    {"Grippered", {CPaneLook::kVertical, true, 20, 1, 4}},
    {"Flat", {CPaneLook::kNone, false, 18, 0, 3}},
    {"Wide Sashes", {CPaneLook::kVertical, false, 20, 1, 8}},
    {"Compact", {CPaneLook::kNone, false, 16, 1, 3}},
    {"Tall Captions", {CPaneLook::kVertical, false, 24, 1, 4}},
    {"Framed", {CPaneLook::kHorizontal, false, 20, 2, 6}},
}};

// Works for both tables because their entry types use the same name for the label member.
template <class Array> std::vector<std::string> LabelsOf(const Array& themes)
{
    std::vector<std::string> labels;
    for (const auto& theme : themes)
        labels.emplace_back(theme.m_pszLabel);
    return labels;
}

// The sign is tested before the cast, since a negative index would become a huge size_t. With 5
// themes, 4 stays 4, while 5 and -1 give 0.
int Normal(int index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count ? index : 0;
}

} // namespace

const std::vector<std::string>& CFrameThemes::GuiThemeLabels()
{
    static const std::vector<std::string> labels = LabelsOf(kGuiThemes);
    return labels;
}

const std::vector<std::string>& CFrameThemes::PaneThemeLabels()
{
    static const std::vector<std::string> labels = LabelsOf(kPaneThemes);
    return labels;
}

int CFrameThemes::NormalGuiTheme(int index)
{
    return Normal(index, kGuiThemes.size());
}

int CFrameThemes::NormalPaneTheme(int index)
{
    return Normal(index, kPaneThemes.size());
}

CToolbarLook CFrameThemes::ToolbarLookOf(int guiTheme)
{
    return kGuiThemes[NormalGuiTheme(guiTheme)].m_Look;
}

CPaneLook CFrameThemes::PaneLookOf(int paneTheme)
{
    return kPaneThemes[NormalPaneTheme(paneTheme)].m_Look;
}
