#pragma once
// libcurl, opened on first use rather than when the program starts. The library and the two dozen
// it brings (TLS, Kerberos, LDAP, SSH, RTMP) cost every start a dozen milliseconds of mapping and
// relocation, while only a transfer or an update check calls it. The program calls curl's own
// functions as usual: curl_library.cpp defines the ones it uses, each of which opens the library
// the first time and forwards to it. Without the library, handles come back null and calls
// answer CURLE_FAILED_INIT, which callers already report as a transfer that could not start.
class CCurlLibrary {
public:
    // The file opened: the soname every libcurl since 7.16 carries.
    static constexpr const char* kFileName = "libcurl.so.4";

    // Whether this process has opened the library (it opens on the first curl call).
    static bool IsOpen();
};
