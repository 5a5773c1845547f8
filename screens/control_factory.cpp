#include "screens/control_factory.h"

#include "screens/vyx_ctrl_base.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<int32_t, CControlFactory::Creator> creators;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

bool CControlFactory::Register(int32_t nType, Creator creator)
{
    if (!CVYXCtrlBase::HasKind(nType))
        return false;
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (creator)
        registry.creators[nType] = std::move(creator);
    else
        registry.creators.erase(nType);
    return true;
}

CControlFactory::Creator CControlFactory::GetCreator(int32_t nType)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.creators.find(nType);
    return found == registry.creators.end() ? Creator{} : found->second;
}

std::unique_ptr<CVYXCtrlBase> CControlFactory::Create(int32_t nType)
{
    Creator creator = GetCreator(nType);
    return creator ? creator() : nullptr;
}
