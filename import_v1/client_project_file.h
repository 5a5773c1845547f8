#pragma once
// A version-1.0 client project (".rvp"; the same format is also named ".raz", and the reader
// ignores the name): two unused doublewords, the project information untagged, then the lists of
// wizard screens, languages, custom variables and server configuration locations. Anything after
// the last list is ignored.
#include "import_v1/action.h"
#include "import_v1/language.h"
#include "import_v1/project_info.h"
#include "import_v1/screen_data.h"
#include "import_v1/server_config_location.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace v1 {

class CClientProjectFile {
public:
    // Reads the file's bytes. Returns empty text on success, else the archive's error text; the
    // records read before the failure stay in the lists.
    // Byte texts outside the messages come in through the code page of the project's language
    // (see GetCodePage), read from the languages at the end of the file first; each language's
    // messages through its own.
    std::string Load(std::string_view bytes);
    // Reads the bytes as Store writes them: byte texts stay as they are, in whatever code page.
    std::string LoadAsStored(std::string_view bytes);
    // The ANSI code page of the default language (the first one when none is marked), 1252
    // without languages.
    uint32_t GetCodePage() const;
    // The bytes of the file, as test fixtures need them.
    std::string Store();

    CProjectInfo m_projectInfo;
    std::vector<std::unique_ptr<CScreenData>> m_lstScreens;
    std::vector<std::unique_ptr<CLanguage>> m_lstLanguages;
    std::vector<std::unique_ptr<CAction>> m_lstVariables;
    std::vector<std::unique_ptr<CServerConfigLocation>> m_lstServerLocations;

private:
    void Serialize(CArchive& ar);
    std::string LoadIn(std::string_view bytes, uint32_t codePage);
};

} // namespace v1
