#pragma once
// What the output settings must hold before a build, as the build settings' Output page and the
// publish wizard's output page both check them when they are left: an output folder, a client
// file name, and a client file name and server files prefix that can be file names
// (CFileNameRule). The first refusal names the box it concerns and the "Notice" to show.
#include <string>

class COutputSettingsCheck {
public:
    enum class EField { None, Folder, FileName, Prefix };
    struct SRefusal {
        EField m_eField = EField::None;
        std::string m_strMessage;
    };

    static SRefusal Check(const std::string& folder, const std::string& fileName, const std::string& prefix);
};
