/*
 * Checks that window settings return to their defaults on reset and survive storage as bytes and
 * as XML. The tests start from a sample whose fields differ from the defaults, send it through one
 * form and compare the result field by field. Literal bytes and text pin the stored layout, since
 * a round trip alone would still pass if writer and reader changed together.
 */
#include "project/rv_window_settings.h"

#include "record_test_helpers.h"

#include <gtest/gtest.h>

namespace {

// Each value differs from its default, so a field lost on the way shows up. The angle brackets
// force XML escaping, and -2 shows that the sign is kept.
CRVWindowSettings SampleWindowSettings()
{
    CRVWindowSettings settings;
    settings.m_strTaskbarTitle = "Updating <Product>";
    settings.m_nTaskbarVisibility = -2;
    settings.m_bUseCustomIcon = 1;
    settings.m_strCustomIcon = "#PROJECTFILEDIR#\\app.ico";
    return settings;
}

// A field added to the class must be added here too, or its loss goes unnoticed.
void ExpectSameFields(const CRVWindowSettings& a, const CRVWindowSettings& b)
{
    EXPECT_EQ(a.m_strTaskbarTitle, b.m_strTaskbarTitle);
    EXPECT_EQ(a.m_nTaskbarVisibility, b.m_nTaskbarVisibility);
    EXPECT_EQ(a.m_bUseCustomIcon, b.m_bUseCustomIcon);
    EXPECT_EQ(a.m_strCustomIcon, b.m_strCustomIcon);
}

} // namespace

TEST(RVWindowSettings, DefaultsAndReset)
{
    CRVWindowSettings settings = SampleWindowSettings();
    settings.Reset();
    ExpectSameFields(settings, CRVWindowSettings());
    EXPECT_EQ(settings.m_strTaskbarTitle, "%ProductName% Update");
    EXPECT_EQ(settings.m_nTaskbarVisibility, 0);
    EXPECT_EQ(settings.m_bUseCustomIcon, 0u);
    EXPECT_EQ(settings.m_strCustomIcon, "");
}

TEST(RVWindowSettings, BinaryFormIsByteExactAndRoundTrips)
{
    CRVWindowSettings settings;
    // 0x14 is 20, the length of "%ProductName% Update". The nine zero bytes fit two four-byte
    // numbers and the length byte of an empty string.
    EXPECT_EQ(Stored(settings), FromHex("01 00 00 00"
                                        "14 25 50 72 6f 64 75 63 74 4e 61 6d 65 25 20 55 70 64 61 74 65"
                                        "00 00 00 00 00 00 00 00 00"));
    settings = SampleWindowSettings();
    ExpectSameFields(Loaded<CRVWindowSettings>(Stored(settings)), settings);
    auto tagged = LoadedTagged<CRVWindowSettings>(StoredTagged(settings));
    ASSERT_TRUE(tagged);
    ExpectSameFields(*tagged, settings);
}

TEST(RVWindowSettings, XmlFormAndRoundTrip)
{
    CXmlDocument doc = RecordDoc();
    CRVWindowSettings settings = SampleWindowSettings();
    ASSERT_TRUE(settings.SaveXML(doc));
    // The icon's element carries the m_ prefix, unlike its neighbours; the reader must look for
    // that exact name.
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<RVWindowSettings>\r\n"
                                     "<TaskbarTitle>Updating &lt;Product&gt;</TaskbarTitle>\r\n"
                                     "<TaskbarVisibility>-2</TaskbarVisibility>\r\n"
                                     "<UseCustomIcon>1</UseCustomIcon>\r\n"
                                     "<m_strCustomIcon>#PROJECTFILEDIR#\\app.ico</m_strCustomIcon>\r\n"
                                     "</RVWindowSettings>\r\n</Rec>\r\n");
    CXmlDocument reread = Reparsed(doc);
    CRVWindowSettings loaded;
    ASSERT_TRUE(loaded.LoadXML(reread));
    ExpectSameFields(loaded, settings);
}

TEST(RVWindowSettings, MissingFieldsKeepTheirValuesAndAMissingElementIsFalse)
{
    CXmlDocument doc = RecordDoc("<RVWindowSettings><TaskbarTitle>T</TaskbarTitle></RVWindowSettings>");
    CRVWindowSettings settings = SampleWindowSettings();
    ASSERT_TRUE(settings.LoadXML(doc));
    EXPECT_EQ(settings.m_strTaskbarTitle, "T");
    // The icon has no element here, so it keeps the sample's value and does not fall back to the
    // default.
    EXPECT_EQ(settings.m_strCustomIcon, "#PROJECTFILEDIR#\\app.ico");

    CXmlDocument other = RecordDoc("<UpdateInterval/>");
    EXPECT_FALSE(settings.LoadXML(other));
    EXPECT_EQ(settings.m_strTaskbarTitle, "T");
}
