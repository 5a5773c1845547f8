#pragma once
// The publish records of the publish tests: a fixed instant of publishing with its Julian day,
// the record an earlier publish left at a location, and a record read back from its text.
#include "foundation/xml_document.h"
#include "project/server_publish_data.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

// 15 March 2024, noon UTC: Julian day 2460385 in every time zone within 11 hours of UTC.
inline constexpr std::time_t kPublishNow = 1710504000;
inline constexpr const char* kPublishToday = "2460385";
inline constexpr const char* kEarlierPublishDay = "2460000";

// The record at a location after a publish of that client version on kEarlierPublishDay.
inline std::string LocationRecordText(const std::string& version, const std::string& signature)
{
    return "<RV20ServerData><ClientExe><Version>" + version + "</Version><LastPublishDate>" +
           kEarlierPublishDay + "</LastPublishDate><BuildDataSignature>" + signature +
           "</BuildDataSignature></ClientExe><ClientData><LastPublishDate>" + kEarlierPublishDay +
           "</LastPublishDate></ClientData></RV20ServerData>";
}

inline std::unique_ptr<CServerPublishData> ParseRecord(const std::string& text)
{
    auto record = std::make_unique<CServerPublishData>();
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(text)) << text;
    EXPECT_TRUE(record->LoadXML(doc)) << text;
    return record;
}
