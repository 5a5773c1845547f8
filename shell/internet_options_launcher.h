#pragma once
// Opens the system's Internet connection settings for the Updates page of the Preferences. This
// desktop has no such settings panel and no browser control whose version would choose its tab,
// so both answers are false and the page hides its "Connection Properties" button.
class CInternetOptionsLauncher {
public:
    virtual ~CInternetOptionsLauncher() = default;

    // False: there is nothing to open.
    bool ShowInternetOptions(void* ownerWindow);
    // False, every part 0: no browser control is installed.
    bool GetBrowserControlVersion(int& major, int& minor, int& build, int& revision);
};
