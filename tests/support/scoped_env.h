#pragma once
// Sets or removes an environment variable for the lifetime of the object, and puts back the old
// value (or removes the variable again) when destroyed.
#include <cstdlib>
#include <optional>
#include <string>

class CScopedEnv {
public:
    // A null value removes the variable.
    CScopedEnv(const char* name, const char* value)
        : CScopedEnv(name, value ? std::optional<std::string>(value) : std::nullopt)
    {
    }
    // No value removes the variable.
    CScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~CScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
