#include "platform/registry_node.h"

#include "platform/ansi_text.h"

namespace {

// Links lead to links at most this often before the path counts as missing (a loop).
constexpr int kMaxLinkHops = 16;

} // namespace

const CRegistryNode* CRegistryNode::FindSubKey(std::string_view name) const
{
    const auto found = m_SubKeyIndex.find(AnsiLower(name));
    return found == m_SubKeyIndex.end() ? nullptr : m_aSubKeys[found->second].get();
}

const SRegistryValue* CRegistryNode::FindValue(std::string_view name) const
{
    for (const SRegistryValue& value : m_aValues) {
        if (AnsiEqualNoCase(value.m_strName, name))
            return &value;
    }
    return nullptr;
}

CRegistryNode& CRegistryNode::AddSubKey(std::string_view name)
{
    const std::string folded = AnsiLower(name);
    const auto found = m_SubKeyIndex.find(folded);
    if (found != m_SubKeyIndex.end())
        return *m_aSubKeys[found->second];
    m_SubKeyIndex.emplace(folded, m_aSubKeys.size());
    m_aSubKeys.push_back(std::make_shared<CRegistryNode>(std::string(name)));
    return *m_aSubKeys.back();
}

void CRegistryNode::AttachSubKey(std::shared_ptr<CRegistryNode> key)
{
    const std::string folded = AnsiLower(key->GetName());
    const auto found = m_SubKeyIndex.find(folded);
    if (found != m_SubKeyIndex.end()) {
        m_aSubKeys[found->second] = std::move(key);
        return;
    }
    m_SubKeyIndex.emplace(folded, m_aSubKeys.size());
    m_aSubKeys.push_back(std::move(key));
}

void CRegistryNode::SetValue(std::string_view name, uint32_t type, std::string data)
{
    for (SRegistryValue& value : m_aValues) {
        if (AnsiEqualNoCase(value.m_strName, name)) {
            value.m_nType = type;
            value.m_Data = std::move(data);
            return;
        }
    }
    m_aValues.push_back({std::string(name), type, std::move(data)});
}

CRegistryRoots::CRegistryRoots()
{
    for (auto& root : m_aRoots)
        root = std::make_shared<const CRegistryNode>("");
}

void CRegistryRoots::SetRoot(ERegistryHive hive, std::shared_ptr<const CRegistryNode> root)
{
    if (root)
        m_aRoots[static_cast<size_t>(hive)] = std::move(root);
}

const CRegistryNode* CRegistryRoots::Open(const CRegistryNode& from, std::string_view path) const
{
    int hops = 0;
    return OpenCountingLinks(from, path, hops);
}

const CRegistryNode* CRegistryRoots::OpenCountingLinks(const CRegistryNode& from, std::string_view path,
                                                       int& hops) const
{
    const CRegistryNode* node = &from;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            node = node->FindSubKey(path.substr(start, end - start));
            if (node && !node->GetLinkTarget().empty())
                node = ++hops > kMaxLinkHops
                           ? nullptr
                           : OpenCountingLinks(Root(ERegistryHive::kLocalMachine), node->GetLinkTarget(), hops);
            if (!node)
                return nullptr;
        }
        start = end + 1;
    }
    return node;
}
