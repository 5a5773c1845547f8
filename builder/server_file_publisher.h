#pragma once
// Where a build's server files go once they are written: the enabled upload locations of its
// build settings. CProjectBuilder implements it; the build's sequence sees only this.
#include <cstdint>
#include <string>

class CRVBuildData;

class IServerFilePublisher {
public:
    virtual ~IServerFilePublisher() = default;

    // Publishes the server files at localBase (a file is the base plus ".ts1", ".ts2" or ".ts3")
    // to every enabled upload location of buildData in list order, until one fails; the files
    // carry serverFileName at every location. 0, or the code of the first location that failed.
    virtual int32_t PublishBuiltServerFiles(CRVBuildData& buildData, const std::string& localBase,
                                            const std::string& serverFileName) = 0;
};
