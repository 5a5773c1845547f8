#include "screens/screen_loader.h"

#include "screens/vyx_screen_base.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<int32_t, CScreenLoader::Creator> creators;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

CScreenLoader::Creator FindCreator(int32_t nType)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.creators.find(nType);
    return found == registry.creators.end() ? CScreenLoader::Creator{} : found->second;
}

} // namespace

bool CScreenLoader::HasKind(int32_t nType)
{
    return nType >= kScreenStaticText && nType <= kScreenCustom && nType % 5 == 0 &&
           nType != kScreenSelectPackages;
}

bool CScreenLoader::RegisterKind(int32_t nType, Creator creator)
{
    if (!HasKind(nType))
        return false;
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (creator)
        registry.creators[nType] = std::move(creator);
    else
        registry.creators.erase(nType);
    return true;
}

bool CScreenLoader::IsRegistered(int32_t nType)
{
    return static_cast<bool>(FindCreator(nType));
}

std::unique_ptr<CVYXScreenBase> CScreenLoader::CreateScreen(int32_t nType)
{
    Creator creator = FindCreator(nType);
    return creator ? creator() : nullptr;
}
