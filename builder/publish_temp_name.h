#pragma once
// The names under which publishing sends a server file before renaming it over its real name, so
// that a server never holds a partly written server file under a name a client reads. A publish
// that was interrupted leaves such a file behind; the next publish to the folder removes it.
//
// A server that will not rename over an existing file has the old file moved aside under an
// aside name first; an aside file left behind is the complete old file, which the next publish
// puts back when its real name is missing.
#include <string>

// fileName + ".tmp-" + eight random hexadecimal digits, so two publishes never share one.
std::string PublishTempName(const std::string& fileName);

// True for a name that PublishTempName made from serverFileName and one of the extensions
// ".ts1", ".ts2", ".ts3", ".tsx".
bool IsPublishTempName(const std::string& name, const std::string& serverFileName);

// fileName + ".old-" + eight random hexadecimal digits.
std::string PublishAsideName(const std::string& fileName);

// True for a name that PublishAsideName made from serverFileName and one of the four extensions;
// realName receives the server file name it was moved aside from.
bool IsPublishAsideName(const std::string& name, const std::string& serverFileName, std::string* realName);
