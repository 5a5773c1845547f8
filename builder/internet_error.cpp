/*
 * Translates libcurl results into Internet error numbers, and error numbers into text. A failed
 * transfer goes through InternetErrorFromCurl first; its number can later be given to
 * InternetErrorText, which looks up transfer numbers in a constant table and passes other codes to
 * the system's errno texts.
 */
#include "builder/internet_error.h"

#include <cstring>
#include <map>

namespace {

// Built at the first call and shared by later ones; C++ guarantees that concurrent first calls
// build it once.
const std::map<uint32_t, const char*>& InternetTexts()
{
    static const std::map<uint32_t, const char*> texts = {
        {kInternetErrorTimeout, "The operation timed out"},
        {kInternetErrorExtended, "The server returned extended information"},
        {kInternetErrorInternal, "An internal error occurred in the transfer library"},
        {kInternetErrorInvalidUrl, "The URL is invalid"},
        {kInternetErrorUnrecognizedScheme, "The URL does not use a recognized protocol"},
        {kInternetErrorNameNotResolved, "The server name or address could not be resolved"},
        {kInternetErrorLoginFailure, "The login request was denied"},
        {kInternetErrorCancelled, "The operation was canceled"},
        {kInternetErrorCannotConnect, "A connection with the server could not be established"},
        {kInternetErrorConnectionAborted, "The connection with the server was terminated abnormally"},
    };
    return texts;
}

// Results that can mean the server turned a request down. Being listed here is not enough for
// kInternetErrorExtended: the caller also needs a reply from the server.
bool IsServerRefusal(CURLcode code)
{
    switch (code) {
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

} // namespace

uint32_t InternetErrorFromCurl(CURLcode code, bool hasServerReply)
{
    switch (code) {
    case CURLE_OK:
        return 0;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return kInternetErrorUnrecognizedScheme;
    case CURLE_URL_MALFORMAT:
        return kInternetErrorInvalidUrl;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return kInternetErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return kInternetErrorCannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return kInternetErrorTimeout;
    case CURLE_LOGIN_DENIED:
        return kInternetErrorLoginFailure;
    case CURLE_ABORTED_BY_CALLBACK:
        return kInternetErrorCancelled;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return kInternetErrorConnectionAborted;
    default:
        break;
    }
    // CURLE_UPLOAD_FAILED with a server reply becomes 12003, so that its words are shown; without
    // a reply it becomes 12004, as there is nothing to quote.
    if (IsServerRefusal(code) && hasServerReply)
        return kInternetErrorExtended;
    return kInternetErrorInternal;
}

std::string InternetErrorText(uint32_t code)
{
    // A number inside the range but not in the table, such as 12100, gives an empty text and is
    // not tried as an errno value.
    if (code >= kInternetErrorFirst && code <= kInternetErrorLast) {
        auto it = InternetTexts().find(code);
        return it == InternetTexts().end() ? std::string() : std::string(it->second) + "\r\n";
    }
    // Codes above 0x7FFFFFFF do not fit the int that SystemErrorText takes, so they get no text.
    std::string text = code > 0x7FFFFFFF ? std::string() : SystemErrorText(int(code));
    return text.empty() ? text : text + "\r\n";
}

std::string SystemErrorText(int code)
{
    // This GNU function returns null for an unknown number, and a std::string must not be built
    // from null.
    const char* text = ::strerrordesc_np(code);
    return text ? text : "";
}
