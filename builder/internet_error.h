#pragma once
// Error codes of the transfer engine. Failures keep the Internet error numbers that callers and
// their logs have always shown (12002 time-out, 12017 cancelled, ...); libcurl's results are
// translated into them. Codes outside 12000..12171 are system (errno) codes.
#include <cstdint>
#include <curl/curl.h>
#include <string>

enum : uint32_t {
    kInternetErrorFirst = 12000,
    kInternetErrorTimeout = 12002,
    kInternetErrorExtended = 12003,  // the server's own answer says more (see the last response)
    kInternetErrorInternal = 12004,
    kInternetErrorInvalidUrl = 12005,
    kInternetErrorUnrecognizedScheme = 12006,
    kInternetErrorNameNotResolved = 12007,
    kInternetErrorLoginFailure = 12015,
    kInternetErrorCancelled = 12017,
    kInternetErrorCannotConnect = 12029,
    kInternetErrorConnectionAborted = 12030,
    kInternetErrorLast = 12171,
};

// The Internet error number for a libcurl result (0 for CURLE_OK). hasServerReply: the server
// answered the failing command, so its words are worth reading (kInternetErrorExtended).
uint32_t InternetErrorFromCurl(CURLcode code, bool hasServerReply);

// The text for an error code, ending in "\r\n" as the callers expect (they cut it off): the
// transfer texts for 12000..12171, the system's text for other codes; empty for a code without
// a text.
std::string InternetErrorText(uint32_t code);

// The system's text for an errno value, without line break; empty when there is none.
std::string SystemErrorText(int code);
