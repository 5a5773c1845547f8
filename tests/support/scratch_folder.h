#pragma once
// A private folder for one test: made empty with mkdtemp below the temporary folder, and removed
// with everything in it when the object goes, however the test ends.
#include <filesystem>
#include <string>
#include <string_view>

class CScratchFolder {
public:
    // name: a word of the folder's name ("rv_<name>_XXXXXX"), so that a folder left behind by a
    // killed test run says which test made it.
    explicit CScratchFolder(const std::string& name = "test");
    // The same below another parent folder, for a test that needs a second file system.
    CScratchFolder(const std::string& name, const std::filesystem::path& parent);
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The native path of an entry below the folder, as text.
    std::string PathOf(const std::string& relative) const { return (m_path / relative).string(); }
    // Writes the bytes to a file below the folder (its folders made as needed); returns its path.
    std::string Write(const std::string& relative, std::string_view bytes) const;
    // The bytes of a file below the folder; empty when it cannot be read.
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};
