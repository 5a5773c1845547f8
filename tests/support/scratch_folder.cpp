/*
 * Ties a uniquely named folder to an object's lifetime and moves whole files in and out of it as
 * raw bytes.
 */
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

CScratchFolder::CScratchFolder(const std::string& name)
    : CScratchFolder(name, std::filesystem::temp_directory_path())
{
}

CScratchFolder::CScratchFolder(const std::string& name, const std::filesystem::path& parent)
{
    // mkdtemp fills in the six X characters in place, so this string must be writable and then
    // holds the real path.
    std::string pattern = (parent / ("rv_" + name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_path = pattern;
}

CScratchFolder::~CScratchFolder()
{
    // A removal error must not throw out of the destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CScratchFolder::Write(const std::string& relative, std::string_view bytes) const
{
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes with this statement, so the bytes are flushed before the path is
    // returned.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::string CScratchFolder::Read(const std::string& relative) const
{
    std::ifstream in(m_path / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
