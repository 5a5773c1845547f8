/*
 * Creates a uniquely named folder on construction and deletes it on destruction; a failure leaves
 * the path empty and the error text set.
 */
#include "import_v1/private_temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

CPrivateTempFolder::CPrivateTempFolder(const std::string& parent)
{
    std::error_code ec;
    fs::path base = parent.empty() ? fs::temp_directory_path(ec) : fs::path(parent);
    if (ec) {
        m_strError = ec.message();
        return;
    }
    // mkdtemp replaces the six X characters inside this string, which then holds the real path.
    std::string pattern = (base / "rv1imp_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        m_strError = std::strerror(errno);
        return;
    }
    m_strPath = pattern;
}

CPrivateTempFolder::~CPrivateTempFolder()
{
    std::error_code ec;
    if (!m_strPath.empty())
        fs::remove_all(m_strPath, ec);
}
