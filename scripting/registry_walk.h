#pragma once
// The walk of Import Registry Values: the chosen key, its values, then its sub keys: each one
// walked the same way with recurse, or only the key itself without. Values of every name are
// walked, the default value (an empty name) included; cancel stops before the next item.
#include "foundation/progress.h"
#include "scripting/registry_item_lua.h"

#include <functional>
#include <string>

class CRegistryStore;

class CRegistryWalk {
public:
    using Visit = std::function<void(const SRegistryItem& item)>;

    CRegistryWalk(CRegistryStore& store, SRegistryItem::Hive hive, std::string keyPath, bool recurse);

    // Visits every item in order; false when cancel stopped it or the key could not be opened.
    bool Run(const CancelFlag* cancel, const Visit& visit);

    // The script text of the walk for the mode (0 keys, 1 values, 2 both): the heading line and
    // one line per item, each ended by CR LF; the progress shows each item's key. Cancelled, the
    // lines made so far.
    std::string MakeScript(int mode, const CancelFlag* cancel, IProgressStatus* progress);

private:
    bool WalkKey(const std::string& path, bool withContents, size_t depth);

    CRegistryStore& m_Store;
    SRegistryItem::Hive m_nHive;
    std::string m_strKeyPath;
    bool m_bRecurse;
    const CancelFlag* m_pCancel = nullptr;
    const Visit* m_pVisit = nullptr;
};
