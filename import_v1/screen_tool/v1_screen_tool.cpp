// Writes the default screens of converted version-1.0 projects into a Screens folder, as the
// program ships them (data/Screens): rv_v1_screen_tool <Screens folder>.
#include "import_v1/import_screen_templates.h"

#include "screens/screen_model_kinds.h"
#include "screens/vyx_language_map.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: rv_v1_screen_tool <Screens folder>\n";
        return 2;
    }
    RegisterScreenModelKinds();
    // The shipped templates carry the program's default language only.
    CLanguageMapVector languages;
    auto english = std::make_unique<CVYXLanguageMap>();
    english->m_strName = "English";
    english->m_nPrimary = 9;
    english->m_aSecondary = {1};
    english->m_bDefault = 1;
    languages.push_back(std::move(english));
    std::string error;
    if (!CImportScreenTemplates::WriteAll(argv[1], &languages, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
