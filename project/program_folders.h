#pragma once
// The program's folder and file names, in stored form: the program folder as the system names it,
// followed by backslash-separated parts (the user's themes folder is native). They are converted
// where a file is opened.
#include <string>

struct SProgramFolders {
    std::string m_strProgramFolder;
    std::string m_strProgramVersion;
    std::string m_strThemesFolder;
    std::string m_strUserThemesFolder; // native
    std::string m_strUserLanguagesFolder; // native
    std::string m_strHelpFile;
    std::string m_strScreensFolder;
    std::string m_strDefaultScreensFile;
    std::string m_strHelpMapFile;
    std::string m_strUserDataFolder;
    std::string m_strUserColumnFileA;
    std::string m_strProgramColumnFileA;
    std::string m_strUserColumnFileB;
    std::string m_strProgramColumnFileB;
    std::string m_strCodeTemplatesFile;
    std::string m_strPluginsFolder;
    std::string m_strProjectWizardFolder;
};
