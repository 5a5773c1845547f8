// The custom template catalogue: one description file per template in the program's
// "\Templates\" folder.
#include "settings/new_project_wizard.h"

#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "project/design_doc.h"
#include "project/project_template_data.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path CatalogueFolder(const CDesignDoc* doc)
{
    std::string program = doc ? doc->Environment().Folders().m_strProgramFolder : std::string();
    // Takes off trailing separators of either kind, so that "C:\App\" and "C:\App" lead to the
    // same folder.
    while (!program.empty() && (program.back() == '\\' || program.back() == '/'))
        program.pop_back();
    return ResolvePathNoCase(ToNativePath(program), "Templates");
}

// An absolute path that exists stays; a relative name is looked up in the catalogue folder only
// (never in the current folder); anything else becomes empty.
std::string ResolveProjectFile(const std::string& written, const fs::path& catalogue)
{
    if (written.empty())
        return {};
    std::error_code ec;
    fs::path native = ToNativePath(written);
    // The path is returned as it was written, not in its native form; the native form serves the
    // existence check.
    if (native.is_absolute())
        return fs::is_regular_file(native, ec) ? written : std::string();
    fs::path inCatalogue = ResolvePathNoCase(catalogue, ToStoredPath(native));
    return fs::is_regular_file(inCatalogue, ec) ? inCatalogue.string() : std::string();
}

} // namespace

void CNewProjectWizard::LoadTemplates() { LoadTemplates(m_aTemplates); }

// The list is emptied first, so a missing folder leaves no templates from an earlier read. Entries
// come in path order, and a description that cannot be loaded is skipped without stopping the
// rest.
void CNewProjectWizard::LoadTemplates(ProjectTemplateList& templates)
{
    templates.clear();
    const fs::path catalogue = CatalogueFolder(FindDocument());
    std::error_code ec;
    if (!fs::is_directory(catalogue, ec))
        return;
    CFileInfoArray files;
    files.FindFiles(catalogue.string(), "*.xml", false, kSortByPathAscending, false);
    for (const CFileInfo& file : files) {
        auto data = std::make_unique<CProjectTemplateData>();
        // Must be set before the load, which takes the file to read from this field.
        data->m_strPath = file.m_strPath;
        if (!LoadTemplateDescription(*data))
            continue;
        // A project file that cannot be found empties its own field, while the template stays in
        // the list with its other interface types.
        for (std::string* field : {&data->m_strWizardFile, &data->m_strDialogFile, &data->m_strSilentFile})
            *field = ResolveProjectFile(*field, catalogue);
        templates.push_back(std::move(data));
    }
}

bool CNewProjectWizard::LoadTemplateDescription(CProjectTemplateData& data)
{
    // Data is filled from the parsed document, so a file that fails to load leaves the record as
    // it was.
    CXmlDocument doc;
    if (!doc.LoadFile(data.m_strPath))
        return false;
    return data.LoadXML(doc);
}
