/*
 * Finds the first option that keeps the page open and supplies its message. The order of the tests
 * decides: with title and log file both empty, the title is reported.
 */
#include "settings/application_options.h"

CApplicationOptions::EField CApplicationOptions::Check() const
{
    if (m_strTaskbarTitle.empty())
        return EField::TaskbarTitle;
    // An empty path matters only while its option is on.
    if (m_bUseCustomIcon && m_strCustomIcon.empty())
        return EField::CustomIcon;
    if (m_bCreateLogFile && m_strLogFile.empty())
        return EField::LogFile;
    return EField::None;
}

const char* CApplicationOptions::MessageOf(EField field)
{
    switch (field) {
    case EField::TaskbarTitle: return "Please enter a \"Taskbar title.\"";
    case EField::CustomIcon: return "Please enter a custom icon path.";
    case EField::LogFile: return "Please enter a log filename.";
    case EField::None: break;
    }
    return "";
}
