#pragma once
// A shared object opened for as long as this object lives: the stand-in for loading a library of
// the installation at run time and looking up its exports by name.
#include <string>

class CSharedLibrary {
public:
    // Opens the library now (all symbols resolved); IsOpen tells whether that worked. A path
    // without a separator is taken relative to the current folder, never searched for in the
    // system's library folders.
    explicit CSharedLibrary(const std::string& path);
    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // The export, or null when the library did not open or lacks it.
    void* FindSymbol(const char* name) const;
    template <class Function> Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(FindSymbol(name));
    }

private:
    void* m_handle = nullptr;
};
