#pragma once
// The values of the project settings' Options page (the client's window, its log file and the
// server files' key) as the sheet copies them in and, on OK, out, with the checks that keep the
// page open. The checks test for an empty text only: blanks pass.
#include <cstdint>
#include <string>

class CApplicationOptions {
public:
    enum class EField { None, TaskbarTitle, CustomIcon, LogFile };

    static constexpr const char* kWarningCaption = "Warning";
    static constexpr const char* kChangeKeyQuestion =
        "Changing the Encryption Key after your client software has been\r\n"
        "published will break compatibility with the server data.\r\n\r\n"
        "Are you sure you want to continue?";

    // The first field the page may not be left with (None when it may), and its message.
    EField Check() const;
    static const char* MessageOf(EField field);

    int32_t m_bCreateLogFile = 0;
    int32_t m_bUseCustomIcon = 0;
    std::string m_strCustomIcon;
    std::string m_strLogFile;
    std::string m_strTaskbarTitle;
    int m_nWriteMode = -1;          // 0 append, 1 overwrite
    int m_nTaskbarVisibility = -1;  // 0 taskbar, 1 system tray, 2 hidden
    int m_nActionDetail = -1;       // 0 none, 1 errors, 2 extended errors
    std::string m_strEncryptionKey;
};
