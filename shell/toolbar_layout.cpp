#include "shell/toolbar_layout.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

const std::vector<int>& DefaultsOf(size_t toolbar)
{
    return CMainFrameCommandTable::GetToolbars()[toolbar].m_aCommands;
}

// The toolbar of this name, or GetToolbars().size().
size_t ToolbarNamed(std::string_view name)
{
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    for (size_t i = 0; i < toolbars.size(); ++i) {
        if (toolbars[i].m_strName == name)
            return i;
    }
    return toolbars.size();
}

bool HasQuickHelp(const std::vector<int>& commands)
{
    return std::find(commands.begin(), commands.end(), MainFrameCommand::kQuickHelpEdit) != commands.end();
}

// The ids of "id,id,0,id"; false when a part is no number.
bool ParseIds(std::string_view text, std::vector<int>& ids)
{
    while (!text.empty()) {
        const size_t comma = std::min(text.find(','), text.size());
        const std::string_view part = text.substr(0, comma);
        int id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (error != std::errc() || end != part.data() + part.size())
            return false;
        ids.push_back(id);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

} // namespace

CToolbarLayout::CToolbarLayout()
{
    ResetAll();
}

const std::vector<int>& CToolbarLayout::GetCommands(size_t toolbar) const
{
    return m_aBars.at(toolbar);
}

bool CToolbarLayout::IsDefault(size_t toolbar) const
{
    return m_aBars.at(toolbar) == DefaultsOf(toolbar);
}

bool CToolbarLayout::IsFixed(size_t toolbar, size_t index) const
{
    return m_aBars[toolbar][index] == MainFrameCommand::kQuickHelpEdit;
}

bool CToolbarLayout::Add(size_t toolbar, int command, size_t index)
{
    if (toolbar >= m_aBars.size() || command == MainFrameCommand::kQuickHelpEdit)
        return false;
    std::vector<int>& bar = m_aBars[toolbar];
    bar.insert(bar.begin() + std::min(index, bar.size()), command);
    return true;
}

bool CToolbarLayout::Remove(size_t toolbar, size_t index)
{
    if (toolbar >= m_aBars.size() || index >= m_aBars[toolbar].size() || IsFixed(toolbar, index))
        return false;
    m_aBars[toolbar].erase(m_aBars[toolbar].begin() + index);
    return true;
}

bool CToolbarLayout::Move(size_t toolbar, size_t index, int step)
{
    if (toolbar >= m_aBars.size() || (step != -1 && step != 1))
        return false;
    std::vector<int>& bar = m_aBars[toolbar];
    if (index >= bar.size() || (step < 0 && index == 0) || (step > 0 && index + 1 >= bar.size()))
        return false;
    const size_t other = step < 0 ? index - 1 : index + 1;
    if (IsFixed(toolbar, index) || IsFixed(toolbar, other))
        return false;
    std::swap(bar[index], bar[other]);
    return true;
}

void CToolbarLayout::Reset(size_t toolbar)
{
    if (toolbar < m_aBars.size())
        m_aBars[toolbar] = DefaultsOf(toolbar);
}

void CToolbarLayout::ResetAll()
{
    m_aBars.clear();
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        m_aBars.push_back(toolbar.m_aCommands);
}

std::string CToolbarLayout::Save() const
{
    std::string text;
    for (size_t i = 0; i < m_aBars.size(); ++i) {
        if (IsDefault(i))
            continue;
        if (!text.empty())
            text += ';';
        text += CMainFrameCommandTable::GetToolbars()[i].m_strName + '=';
        for (size_t j = 0; j < m_aBars[i].size(); ++j)
            text += (j ? "," : "") + std::to_string(m_aBars[i][j]);
    }
    return text;
}

void CToolbarLayout::Load(const std::string& text, const std::function<bool(int)>& isCommand)
{
    ResetAll();
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            continue;
        const size_t toolbar = ToolbarNamed(part.substr(0, equals));
        std::vector<int> ids;
        if (toolbar >= m_aBars.size() || !ParseIds(part.substr(equals + 1), ids))
            continue;
        std::vector<int> kept;
        for (int id : ids) {
            if (id == 0 || id == MainFrameCommand::kQuickHelpEdit || isCommand(id))
                kept.push_back(id);
        }
        // The quick-help box is never added nor lost: where it was not, or would go, the
        // toolbar keeps its defaults.
        if (HasQuickHelp(kept) == HasQuickHelp(DefaultsOf(toolbar)) &&
            std::count(kept.begin(), kept.end(), MainFrameCommand::kQuickHelpEdit) <= 1)
            m_aBars[toolbar] = std::move(kept);
    }
}
