/*
 * Puts questions to a plug-in library through exports looked up by name. The text getters differ
 * only in export name and first buffer size and share AskText, which has CallTextExport run the
 * buffer protocol; the two help methods look up their exports themselves and pass on the plug-in's
 * folder. The object holds nothing but paths, so the questions can come in any order.
 */
#include "project/action_plugin.h"

#include "platform/shared_library.h"
#include "project/action_plugin_api.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// These first capacities are stated in action_plugin_api.h, so changing them changes what plug-ins
// are told to expect.
constexpr int kSmallBuffer = 100;
constexpr int kLargeBuffer = 10000;

using TextExport = qmPlg_GetPluginName_t; // every text export has this shape

// The buffer protocol of the text exports: a second call with the size the first asked for.
std::string CallTextExport(TextExport function, int firstSize)
{
    // Zero-filled, so an export that writes nothing yields an empty text.
    std::vector<char> buffer(firstSize, '\0');
    int size = firstSize;
    if (function(buffer.data(), &size) == -1) {
        // The size comes from the plug-in: a negative one would become a huge allocation when
        // cast, and the upper limit also keeps size + 1 within int.
        if (size < 0 || size >= RV_PLUGIN_MAX_TEXT)
            return {};
        // For a text of 250 bytes the first call stores 250, and the second gets 251 bytes,
        // leaving room for the NUL.
        buffer.assign(static_cast<size_t>(size) + 1, '\0');
        size = static_cast<int>(buffer.size());
        if (function(buffer.data(), &size) == -1)
            return {};
    }
    // A text without its NUL ends with the buffer.
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

} // namespace

std::string CActionPlugin::AskText(const char* exportName, int firstSize) const
{
    CSharedLibrary library(m_strPath); // opened for one question only
    auto function = library.Find<TextExport>(exportName);
    // The result is a string of its own, made while the library is still open, so nothing points
    // into the library afterwards.
    return function ? CallTextExport(function, firstSize) : std::string();
}

std::string CActionPlugin::GetPluginName() const
{
    return AskText("qmPlg_GetPluginName", kSmallBuffer);
}

std::string CActionPlugin::GetPluginVersion() const
{
    return AskText("qmPlg_GetPluginVersion", kSmallBuffer);
}

std::string CActionPlugin::GetPluginActionXML() const
{
    return AskText("qmPlg_GetPluginActionXML", kLargeBuffer);
}

std::string CActionPlugin::GetAuthorInfo() const
{
    return AskText("qmPlg_GetAuthorInfo", kLargeBuffer);
}

std::string CActionPlugin::GetDependencies() const
{
    return AskText("qmPlg_GetDependencies", kSmallBuffer);
}

std::string CActionPlugin::GetFolder() const
{
    std::string folder = std::filesystem::path(m_strPath).parent_path().string();
    // The size test keeps a lone "/" for a plug-in that lies in the root folder.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool CActionPlugin::ShowHelpForPlugin(void* parent) const
{
    CSharedLibrary library(m_strPath); // opened for one question only
    auto function = library.Find<qmPlg_ShowHelpForPlugin_t>("qmPlg_ShowHelpForPlugin");
    if (!function)
        return false;
    std::string folder = GetFolder();
    return function(folder.data(), parent) != 0;
}

bool CActionPlugin::ShowHelpForAction(const std::string& action, void* parent) const
{
    CSharedLibrary library(m_strPath); // opened for one question only
    auto function = library.Find<qmPlg_ShowHelpForAction_t>("qmPlg_ShowHelpForAction");
    if (!function)
        return false;
    // The export takes non-const pointers, so it gets local copies and cannot alter the caller's
    // text.
    std::string name = action;
    std::string folder = GetFolder();
    return function(name.data(), folder.data(), parent) != 0;
}
