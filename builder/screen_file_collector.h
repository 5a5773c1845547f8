#pragma once
// The extra screen files of a build: the text files that scrolling-text controls show (licence
// texts and the like). Each file found goes into the support-file list, so that the client data
// file carries it, and the message that names it is rewritten in the working copy to the file's
// name in the client's temporary launch folder ("%TempLaunchFolder%\" + file name). The project
// keeps its own paths. A file that does not exist is left as it is, without a message.
#include <cstdint>
#include <string>

class CBuildContent;
class IBuildLog;
class CVYXScreenBase;

class CScreenFileCollector {
public:
    // The id of a scrolling-text control's file message contains this text.
    static constexpr const char* kFileMessageID = "IDS_CTRL_SCROLLTEXT_FILE";
    static constexpr const char* kTempLaunchFolder = "%TempLaunchFolder%\\";

    // Reports to log and works on the working copies and support files of content; both must
    // outlive the collector.
    CScreenFileCollector(IBuildLog& log, CBuildContent& content)
        : m_log(log), m_content(content)
    {
    }

    // Every screen of the client's screen lists, then of the server's, that can show a file
    // (scrolling text, licence agreement, custom). Always 0.
    int32_t CollectScreenFiles();
    // The files of one screen: on a custom screen every file message of each language, on the
    // others only the first, and none when the screen's text control shows its message text.
    void CollectScrollTextFiles(CVYXScreenBase& screen);

    // The message text a collected file gets: the temporary launch folder and the file's name;
    // a path without a folder stays as it is.
    static std::string MakeClientPath(const std::string& path);

private:
    // True when the scrolling-text or licence screen shows the text of a message, not a file.
    static bool ShowsMessageText(const CVYXScreenBase& screen);

    IBuildLog& m_log;
    CBuildContent& m_content;
};
