#pragma once
// A registry of the creators of kinds by type code, safe to use from several threads: what the
// control factory and the screen loader share. Each keeps one of its own for its kinds; the code
// checks (which codes have a kind) stay theirs. A creator is handed Args, what its caller says of
// the object to make.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

template <class T, class... Args> class CKindRegistry {
public:
    using Creator = std::function<std::unique_ptr<T>(Args...)>;

    // Installs the creator of the type code, replacing any earlier one; an empty creator removes
    // it.
    void Set(int32_t nType, Creator creator)
    {
        std::lock_guard guard(m_lock);
        if (creator)
            m_creators[nType] = std::move(creator);
        else
            m_creators.erase(nType);
    }

    // The creator installed for the code, or an empty one.
    Creator Get(int32_t nType)
    {
        std::lock_guard guard(m_lock);
        auto found = m_creators.find(nType);
        return found == m_creators.end() ? Creator{} : found->second;
    }

    // A new object of the code's kind, or null when none is registered.
    std::unique_ptr<T> Create(int32_t nType, Args... args)
    {
        Creator creator = Get(nType);
        return creator ? creator(args...) : nullptr;
    }

private:
    std::mutex m_lock;
    std::map<int32_t, Creator> m_creators;
};
