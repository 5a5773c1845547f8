#pragma once
// The plain files of a folder listing, as SFTP servers send it and FTP servers answer LIST: the
// long form of "ls -l" (type and mode, links, owner, group, size, three date fields, the name) or
// the DOS form some servers use ("12-18-26  10:15AM  8033 name", "<DIR>" for a folder). Folders,
// links and the "total" line are read and left out.
#include <cstdint>
#include <string>
#include <vector>

struct SListedFile {
    std::string name;
    uint64_t size = 0;
};

// Lines of neither form are left out too.
std::vector<SListedFile> ParseLongListing(const std::string& listing);
