/*
 * Holds the buttons of each toolbar as a list of ids and the user's own menus in a map keyed by
 * negative id. The editing methods check their arguments, change these lists through the small
 * helpers above the class code, and report whether they did anything. A made menu lives only as
 * long as some toolbar holds its button, so removals, resets and loading end with a sweep of
 * unused menus. Saving writes toolbars and menus as separate texts, and loading starts from the
 * defaults, takes the menus first and then the toolbars that refer to them.
 */
#include "shell/toolbar_layout.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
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
    // Empty text is valid and gives no ids, which is how an emptied toolbar is read back. A
    // trailing comma is accepted, but an empty part in between, as in "5,,7", fails. Ids read
    // before a failure stay in the list, so callers must discard it on false.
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

// The index must be within the list; callers check it first.
void EraseAt(std::vector<int>& list, size_t index)
{
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// An index beyond the end is cut down to the size, so SIZE_MAX means append.
void InsertAt(std::vector<int>& list, size_t index, int id)
{
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), id);
}

bool SwapWithNeighbour(std::vector<int>& list, size_t index, int step)
{
    if (index >= list.size() || (step != -1 && step != 1))
        return false;
    if ((step < 0 && index == 0) || (step > 0 && index + 1 >= list.size()))
        return false;
    std::swap(list[index], list[step < 0 ? index - 1 : index + 1]);
    return true;
}

} // namespace

// Menu bar places map to -1, -2, -3 and so on, so -3 is the menu at place 2. The ids must stay
// above kNewMenuEntry and name a menu that the bar has.
bool CToolbarLayout::IsBuiltInMenu(int id)
{
    return id < 0 && id > kNewMenuEntry && BuiltInMenuOf(id) < CMainFrameCommandTable::GetMenuTitles().size();
}

CToolbarLayout::CToolbarLayout()
{
    ResetAll();
}

// A toolbar number out of range throws std::out_of_range here and in IsDefault, where the editing
// methods return false instead.
const std::vector<int>& CToolbarLayout::GetCommands(size_t toolbar) const
{
    return m_aBars.at(toolbar);
}

bool CToolbarLayout::IsDefault(size_t toolbar) const
{
    return m_aBars.at(toolbar) == DefaultsOf(toolbar);
}

// Neither index is checked, so callers test both ranges before asking.
bool CToolbarLayout::IsFixed(size_t toolbar, size_t index) const
{
    return m_aBars[toolbar][index] == MainFrameCommand::kQuickHelpEdit;
}

bool CToolbarLayout::Add(size_t toolbar, int command, size_t index)
{
    if (toolbar >= m_aBars.size() || command == MainFrameCommand::kQuickHelpEdit || command == kNewMenuEntry)
        return false;
    // Negative ids must name an existing menu, while 0 and positive ids are taken as they are;
    // only loading asks whether a command is known.
    if (command < 0 && !IsBuiltInMenu(command) && !m_Menus.count(command))
        return false;
    InsertAt(m_aBars[toolbar], index, command);
    return true;
}

bool CToolbarLayout::MoveTo(size_t fromToolbar, size_t from, size_t toToolbar, size_t index)
{
    if (fromToolbar >= m_aBars.size() || toToolbar >= m_aBars.size() || from >= m_aBars[fromToolbar].size() ||
        IsFixed(fromToolbar, from))
        return false;
    const int id = m_aBars[fromToolbar][from];
    EraseAt(m_aBars[fromToolbar], from);
    // Taking the button out shifts those after it one place left. Moving a to index 2 in a, b, c,
    // d leaves b, c, d, and the index becomes 1, giving b, a, c, d: still before c.
    if (fromToolbar == toToolbar && index > from)
        --index;
    InsertAt(m_aBars[toToolbar], index, id);
    return true;
}

bool CToolbarLayout::Remove(size_t toolbar, size_t index)
{
    if (toolbar >= m_aBars.size() || index >= m_aBars[toolbar].size() || IsFixed(toolbar, index))
        return false;
    EraseAt(m_aBars[toolbar], index);
    // If that was the last button of a made menu, the menu and its commands go too.
    DropUnusedMenus();
    return true;
}

bool CToolbarLayout::Move(size_t toolbar, size_t index, int step)
{
    if (toolbar >= m_aBars.size() || index >= m_aBars[toolbar].size() || IsFixed(toolbar, index))
        return false;
    // For index 0 and step -1 this wraps to the largest size_t, fails the range test below and is
    // then refused by SwapWithNeighbour.
    const size_t other = step < 0 ? index - 1 : index + 1;
    if (other < m_aBars[toolbar].size() && IsFixed(toolbar, other))
        return false;
    return SwapWithNeighbour(m_aBars[toolbar], index, step);
}

void CToolbarLayout::Reset(size_t toolbar)
{
    if (toolbar < m_aBars.size())
        m_aBars[toolbar] = DefaultsOf(toolbar);
    DropUnusedMenus();
}

void CToolbarLayout::ResetAll()
{
    m_aBars.clear();
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        m_aBars.push_back(toolbar.m_aCommands);
    m_Menus.clear();
    m_nNextMenu = kFirstNewMenu;
}

// A menu may have buttons on several toolbars; it is forgotten only when none of them holds its
// id.
void CToolbarLayout::DropUnusedMenus()
{
    std::erase_if(m_Menus, [this](const auto& menu) {
        return std::none_of(m_aBars.begin(), m_aBars.end(), [&](const std::vector<int>& bar) {
            return std::find(bar.begin(), bar.end(), menu.first) != bar.end();
        });
    });
}

bool CToolbarLayout::DropCommand(int command, const CToolbarPlace& place)
{
    // Only commands and separators go into a menu, at its end; menus do not nest, so a menu's id
    // or the new-menu entry lands on the toolbar instead. The default m_nMenu of 0 never matches,
    // as made menus have negative ids.
    if (m_Menus.count(place.m_nMenu) && command >= 0)
        return AddToMenu(place.m_nMenu, command, SIZE_MAX);
    if (command == kNewMenuEntry)
        return AddNewMenu(place.m_nToolbar, place.m_nIndex, kNewMenuName) != 0;
    return Add(place.m_nToolbar, command, place.m_nIndex);
}

bool CToolbarLayout::DropButton(size_t toolbar, size_t index, const CToolbarPlace* place)
{
    if (!place)
        return Remove(toolbar, index);
    if (toolbar >= m_aBars.size() || index >= m_aBars[toolbar].size() || IsFixed(toolbar, index))
        return false;
    // Read before anything moves, since the index is valid only until the toolbar changes. The
    // button is removed only after the menu has accepted its command, so a refusal loses nothing.
    const int id = m_aBars[toolbar][index];
    // Onto a made menu's button (its own excepted): the command goes into that menu.
    if (m_Menus.count(place->m_nMenu) && place->m_nMenu != id && id >= 0)
        return AddToMenu(place->m_nMenu, id, SIZE_MAX) && Remove(toolbar, index);
    return MoveTo(toolbar, index, place->m_nToolbar, place->m_nIndex);
}

int CToolbarLayout::AddNewMenu(size_t toolbar, size_t index, const std::string& name)
{
    if (toolbar >= m_aBars.size())
        return 0;
    // Ids count down from -100, so two new menus get -100 and -101, and an id is not given out
    // again until ResetAll restarts the count. The result 0 can therefore only mean failure.
    const int id = m_nNextMenu--;
    m_Menus[id] = {name, {}};
    InsertAt(m_aBars[toolbar], index, id);
    return id;
}

const CToolbarMenu* CToolbarLayout::FindMenu(int id) const
{
    auto found = m_Menus.find(id);
    return found == m_Menus.end() ? nullptr : &found->second;
}

bool CToolbarLayout::RenameMenu(int id, const std::string& name)
{
    auto found = m_Menus.find(id);
    if (found == m_Menus.end())
        return false;
    found->second.m_strName = name;
    return true;
}

bool CToolbarLayout::AddToMenu(int id, int command, size_t index)
{
    auto found = m_Menus.find(id);
    if (found == m_Menus.end() || command < 0 || command == MainFrameCommand::kQuickHelpEdit)
        return false;
    InsertAt(found->second.m_aCommands, index, command);
    return true;
}

bool CToolbarLayout::RemoveFromMenu(int id, size_t index)
{
    auto found = m_Menus.find(id);
    if (found == m_Menus.end() || index >= found->second.m_aCommands.size())
        return false;
    EraseAt(found->second.m_aCommands, index);
    return true;
}

bool CToolbarLayout::MoveInMenu(int id, size_t index, int step)
{
    auto found = m_Menus.find(id);
    return found != m_Menus.end() && SwapWithNeighbour(found->second.m_aCommands, index, step);
}

// The name comes last because LoadMenu splits at the first colon, so a name may itself contain
// colons: "-100,5,0,7:Tools: mine".
std::vector<std::string> CToolbarLayout::SaveMenus() const
{
    std::vector<std::string> texts;
    for (const auto& [id, menu] : m_Menus) {
        std::string text = std::to_string(id);
        for (int command : menu.m_aCommands)
            text += "," + std::to_string(command);
        texts.push_back(text + ":" + menu.m_strName);
    }
    return texts;
}

void CToolbarLayout::LoadMenu(const std::string& text, const std::function<bool(int)>& isCommand)
{
    const size_t colon = text.find(':');
    std::vector<int> ids;
    // The first id is the menu's own and must be in the made-menu range; when two texts carry the
    // same id, the first one wins.
    if (colon == std::string::npos || !ParseIds(std::string_view(text).substr(0, colon), ids) || ids.empty() ||
        !IsNewMenu(ids[0]) || m_Menus.count(ids[0]))
        return;
    CToolbarMenu menu{text.substr(colon + 1), {}};
    std::copy_if(ids.begin() + 1, ids.end(), std::back_inserter(menu.m_aCommands),
                 [&](int id) { return id == 0 || (id > 0 && id != MainFrameCommand::kQuickHelpEdit && isCommand(id)); });
    m_Menus[ids[0]] = std::move(menu);
    // Keeps the next id below every loaded one: after loading -103, the next new menu gets at most
    // -104.
    m_nNextMenu = std::min(m_nNextMenu, ids[0] - 1);
}

bool CToolbarLayout::IsButton(int id, const std::function<bool(int)>& isCommand) const
{
    if (id < 0)
        return IsBuiltInMenu(id) || m_Menus.count(id);
    return id == 0 || id == MainFrameCommand::kQuickHelpEdit || isCommand(id);
}

std::string CToolbarLayout::Save() const
{
    std::string text;
    // Toolbars at their defaults are left out, so an untouched layout saves as empty text. An
    // emptied toolbar is still written, as its name and "=".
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

void CToolbarLayout::Load(const std::string& text, const std::function<bool(int)>& isCommand,
                          const std::vector<std::string>& menus)
{
    // Menus must be in place before the toolbars are read, because IsButton accepts a made menu's
    // id only when the menu exists.
    ResetAll();
    for (const std::string& menu : menus)
        LoadMenu(menu, isCommand);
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
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept), [&](int id) { return IsButton(id, isCommand); });
        // The quick-help box is never added nor lost: where it was not, or would go, the
        // toolbar keeps its defaults.
        if (HasQuickHelp(kept) == HasQuickHelp(DefaultsOf(toolbar)) &&
            std::count(kept.begin(), kept.end(), MainFrameCommand::kQuickHelpEdit) <= 1)
            m_aBars[toolbar] = std::move(kept);
    }
    // Menus whose buttons were on no accepted toolbar are dropped here, once all toolbars are
    // settled.
    DropUnusedMenus();
}
