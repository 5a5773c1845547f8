#include "foundation/serial_object.h"

#include <map>
#include <string>

namespace {

// Built on first use, so registrations from any source file's start-up find it ready.
std::map<std::string, const CRuntimeClass*, std::less<>>& Classes()
{
    static std::map<std::string, const CRuntimeClass*, std::less<>> classes;
    return classes;
}

} // namespace

bool CSerialClassRegistry::Register(const CRuntimeClass& runtimeClass)
{
    return Classes().emplace(runtimeClass.m_lpszClassName, &runtimeClass).second;
}

const CRuntimeClass* CSerialClassRegistry::Find(std::string_view className)
{
    auto& classes = Classes();
    auto it = classes.find(className);
    return it == classes.end() ? nullptr : it->second;
}
