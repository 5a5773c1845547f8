/*
 * Walks registry paths across trees. Open starts at a key and looks up one part at a time; each
 * step builds a new node, whose constructor crosses into a mounted tree. A symbolic link restarts
 * the walk at HKEY_LOCAL_MACHINE, and the remaining parts go on from its target.
 */
#include "platform/registry_node.h"

namespace {

// Links lead to links at most this often before the path counts as missing (a loop).
constexpr int kMaxLinkHops = 16;

} // namespace

CRegistryNode::CRegistryNode(const CRegistryTree* tree, uint32_t key) : m_pTree(tree), m_nKey(key)
{
    if (key == CRegistryTree::kNone) {
        m_pTree = nullptr;
        return;
    }
    if (const CRegistryTree* mounted = tree->GetMounted(key)) {
        m_pTree = mounted;
        m_nKey = CRegistryTree::kRoot;
    }
}

CRegistryNode CRegistryNode::FindSubKey(std::string_view name) const
{
    return {m_pTree, m_pTree->FindSubKey(m_nKey, name)};
}

CRegistryRoots::CRegistryRoots()
{
    // One frozen empty tree serves all five hives, so Root never gives a null node.
    const auto empty = std::make_shared<CRegistryTree>();
    empty->Freeze();
    for (size_t i = 0; i < kRegistryHiveCount; ++i)
        SetRoot(static_cast<ERegistryHive>(i), empty);
}

void CRegistryRoots::SetRoot(ERegistryHive hive, std::shared_ptr<const CRegistryTree> tree, CRegistryNode key)
{
    if (!tree)
        return;
    const auto index = static_cast<size_t>(hive);
    // Reads tree before the move below empties it.
    m_aRoots[index] = key ? key : CRegistryNode(tree.get(), CRegistryTree::kRoot);
    m_aTrees[index] = std::move(tree);
}

CRegistryNode CRegistryRoots::Open(CRegistryNode from, std::string_view path) const
{
    int hops = 0;
    return OpenCountingLinks(from, path, hops);
}

CRegistryNode CRegistryRoots::OpenCountingLinks(CRegistryNode from, std::string_view path, int& hops) const
{
    CRegistryNode node = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            node = node.FindSubKey(path.substr(start, end - start));
            // hops is shared by the nested calls and counts all links of one Open, in a chain or
            // along the path: the 16th is followed, the 17th gives null.
            if (node && !node.GetLinkTarget().empty())
                node = ++hops > kMaxLinkHops
                           ? CRegistryNode()
                           : OpenCountingLinks(Root(ERegistryHive::kLocalMachine), node.GetLinkTarget(), hops);
            if (!node)
                return {};
        }
        start = end + 1;
    }
    return node;
}
