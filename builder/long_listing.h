#pragma once
// The plain files of a folder listing in the long form of "ls -l", as SFTP servers send it and
// most FTP servers answer LIST: type and mode, links, owner, group, size, three date fields, the
// name. Lines of another form, folders and links are left out.
#include <cstdint>
#include <string>
#include <vector>

struct SListedFile {
    std::string name;
    uint64_t size = 0;
};

std::vector<SListedFile> ParseLongListing(const std::string& listing);
