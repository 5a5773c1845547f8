/*
 * Collects page elements in call order and renders them as HTML only when the page is written.
 * WriteFile prepares the folder and the old file, then passes the complete text to
 * WriteFileAtomic.
 */
#include "foundation/html_page_writer.h"

#include "foundation/atomic_file.h"
#include "foundation/native_path.h"

#include <sys/stat.h>
#include <system_error>

namespace {

void AppendElement(std::string& page, int type, const std::string& text)
{
    static const char* const kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    // The range check also guards the index into kHeadings.
    if (type >= 0 && type <= 5) {
        std::string tag = kHeadings[type];
        page += "<" + tag + ">" + text + "</" + tag + ">\r\n";
    } else if (type == CHtmlPageWriter::Paragraph) {
        page += "<p>\r\n" + text + "\r\n</p>\r\n";
    } else if (type == CHtmlPageWriter::Form) {
        // Unlike the other blocks, a form adds no line end, so the next element follows on the
        // same line.
        page += "<form>\r\n" + text + "\r\n</form>";
    }
}

} // namespace

void CHtmlPageWriter::AddElement(int type, const std::string& text)
{
    m_elements.push_back(std::make_unique<SElement>(SElement{type, text}));
}

std::string CHtmlPageWriter::GetPageText() const
{
    std::string page = "<html>\r\n";
    page += "<head><title>" + m_strTitle + "</title>\r\n" + m_strHeadText + "\r\n</head>\r\n";
    page += "<body>\r\n";
    for (const auto& element : m_elements)
        AppendElement(page, element->type, element->text);
    page += "</body>\r\n</html>";
    return page;
}

bool CHtmlPageWriter::WriteFile(const std::string& path, std::string* error) const
{
    std::filesystem::path target = ToNativePath(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // A bare file name skips the folder step and leaves ec clear.
    if (ec) {
        if (error)
            *error = "Cannot create the folder of \"" + target.string() + "\": " + ec.message();
        return false;
    }
    struct stat st {};
    // Adds only the owner's write bit, so mode 0444 becomes 0644; a missing file is left to the
    // write.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR);
    return WriteFileAtomic(target, GetPageText(), error);
}
