#pragma once
// One line of the Screen Gallery's list: a gallery screen file with its name, description and
// the screen loaded from it (owned; it goes with the entry).
#include "screens/vyx_screen_base.h"

#include <memory>
#include <string>

class CGalleryScreenEntry {
public:
    std::string m_strName;
    std::string m_strDescription;
    std::string m_strPath; // the screen file ("N.dat"), native
    int m_nGalleryVisibility = 0;
    std::unique_ptr<CVYXScreenBase> m_pScreen;
};
