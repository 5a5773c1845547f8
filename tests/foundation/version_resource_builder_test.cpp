/*
 * Builds a version resource from a set of fields and reads it back through CVersionResource, so
 * the writer and the parser are checked against each other. One test compares the fixed numbers,
 * the translation and the strings after the round trip, then the length stored at the start of the
 * data. The other drives the builder past the largest size a block can record and expects a
 * refusal with a message.
 */
#include "foundation/version_resource.h"
#include "foundation/version_resource_builder.h"

#include <gtest/gtest.h>

#include <string>

TEST(VersionResourceBuilder, WhatItWritesReadsBack)
{
    VersionResourceFields fields;
    fields.fixed = DefaultVersionFixedInfo();
    // Each 32-bit half packs two 16-bit numbers, high word first: 0x00010002 and 0x00030004 read
    // as 1.2.3.4. The product version puts 0xFFFF in a high word, so a signed or narrowed
    // conversion would not give 65535.
    fields.fixed.fileVersionMS = 0x00010002;
    fields.fixed.fileVersionLS = 0x00030004;
    fields.fixed.productVersionMS = 0xFFFF0000;
    fields.fixed.productVersionLS = 0x00000001;
    fields.language = 0x0407;
    fields.codePage = 0x04E4;
    // Odd and even lengths, an empty value, high Windows-1252 characters and a NUL that ends
    // the value.
    fields.strings = {{"CompanyName", "Caf\xE9 \x80\x9F"},
                      {"Comments", ""},
                      {"ProductName", "ab"},
                      {"InternalName", std::string("cut\0here", 8)}};
    std::string data;
    std::string error;
    ASSERT_TRUE(BuildVersionResource(fields, data, &error)) << error;

    CVersionResource resource;
    ASSERT_TRUE(resource.Parse(data));
    VersionFixedInfo fixed;
    ASSERT_TRUE(resource.GetFixedInfo(fixed));
    EXPECT_EQ(FormatVersionNumbers(fixed.fileVersionMS, fixed.fileVersionLS), "1.2.3.4");
    EXPECT_EQ(FormatVersionNumbers(fixed.productVersionMS, fixed.productVersionLS), "65535.0.0.1");
    // The test sets none of these three values, so they must come from DefaultVersionFixedInfo and
    // survive the trip.
    EXPECT_EQ(fixed.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.fileOS, 0x40004u);
    EXPECT_EQ(fixed.fileType, 1u);
    uint16_t language = 0;
    uint16_t codePage = 0;
    ASSERT_TRUE(resource.GetFirstTranslation(language, codePage));
    EXPECT_EQ(language, 0x0407);
    EXPECT_EQ(codePage, 0x04E4);
    // Same as the input except InternalName, which must stop at its embedded NUL: "cut", not the
    // eight characters given.
    const std::pair<const char*, std::string> expected[] = {
        {"CompanyName", "Caf\xE9 \x80\x9F"}, {"Comments", ""}, {"ProductName", "ab"}, {"InternalName", "cut"}};
    for (const auto& [name, value] : expected) {
        std::string read;
        // The string table is keyed by language then code page in hexadecimal, here 0x0407 and
        // 0x04E4.
        EXPECT_TRUE(resource.QueryString("040704e4", name, read)) << name;
        EXPECT_EQ(read, value) << name;
    }
    // Each block's length is exact: the root covers the whole resource.
    EXPECT_EQ(static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8),
              int(data.size()));
}

TEST(VersionResourceBuilder, TextsBeyondTheSixteenBitLengthsAreRefused)
{
    VersionResourceFields fields;
    // Text is stored as UTF-16, so 20000 characters take 40000 bytes. Either string fits a 16-bit
    // length (at most 65535), but both together need over 80000 in the blocks that enclose them.
    fields.strings = {{"Comments", std::string(20000, 'c')}, {"ProductName", std::string(20000, 'p')}};
    std::string data;
    std::string error;
    EXPECT_FALSE(BuildVersionResource(fields, data, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    // With ProductName gone the same fields build, which shows that the total was refused and not
    // the length of one string.
    fields.strings.pop_back();
    EXPECT_TRUE(BuildVersionResource(fields, data, &error)) << error;
}
