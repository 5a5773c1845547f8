/*
 * Keeps one registry of creators keyed by type code; Register checks the code against the known
 * kinds, while lookups go straight to the registry.
 */
#include "screens/control_factory.h"

#include "screens/kind_registry.h"
#include "screens/vyx_ctrl_base.h"

namespace {

CKindRegistry<CVYXCtrlBase>& ControlRegistry()
{
    // Built on first use, so a kind can register even during static initialization.
    static CKindRegistry<CVYXCtrlBase> registry;
    return registry;
}

} // namespace

bool CControlFactory::Register(int32_t nType, Creator creator)
{
    if (!CVYXCtrlBase::HasKind(nType))
        return false;
    ControlRegistry().Set(nType, std::move(creator));
    return true;
}

CControlFactory::Creator CControlFactory::GetCreator(int32_t nType)
{
    return ControlRegistry().Get(nType);
}

std::unique_ptr<CVYXCtrlBase> CControlFactory::Create(int32_t nType)
{
    return ControlRegistry().Create(nType);
}
