#pragma once
// The names under which publishing sends a server file before renaming it over its real name, so
// that a server never holds a partly written server file under a name a client reads. A publish
// that was interrupted leaves such a file behind; the next publish to the folder removes it.
#include <string>

// fileName + ".tmp-" + eight random hexadecimal digits, so two publishes never share one.
std::string PublishTempName(const std::string& fileName);

// True for a name that PublishTempName made from serverFileName and one of the extensions
// ".ts1", ".ts2", ".ts3", ".tsx".
bool IsPublishTempName(const std::string& name, const std::string& serverFileName);
