/*
 * Pins down how CUpdateInterval resets, stores itself, names its main key and decides whether
 * another update may run yet. The record tests fill a sample, send it through the binary or XML
 * form and compare field by field. The decision test runs in a fixture that fixes the clock,
 * records shown messages and keeps registry values in a map, so elapsed time comes only from the
 * numbers in its table. Its cases share that fixture, so each one must clear the map and the
 * messages first.
 */
#include "project/update_interval.h"

#include "foundation/clock.h"
#include "foundation/notifier.h"
#include "record_test_helpers.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Each field differs from its default, so a field that Reset or a loader forgets shows up in the
// comparison.
CUpdateInterval SampleUpdateInterval()
{
    CUpdateInterval interval;
    interval.m_bEnableIntervalCheck = 1;
    interval.m_nMainKey = 1;
    interval.m_strSubKey = "Software\\Maker\\Product";
    interval.m_nDays = 1;
    interval.m_nHours = 2;
    interval.m_nMinutes = 30;
    return interval;
}

// Uses EXPECT rather than ASSERT, so one run reports every field that differs.
void ExpectSameFields(const CUpdateInterval& a, const CUpdateInterval& b)
{
    EXPECT_EQ(a.m_bEnableIntervalCheck, b.m_bEnableIntervalCheck);
    EXPECT_EQ(a.m_nMainKey, b.m_nMainKey);
    EXPECT_EQ(a.m_strSubKey, b.m_strSubKey);
    EXPECT_EQ(a.m_nDays, b.m_nDays);
    EXPECT_EQ(a.m_nHours, b.m_nHours);
    EXPECT_EQ(a.m_nMinutes, b.m_nMinutes);
}

class FakeRegistry : public IRegistryDWordStore {
public:
    using Key = std::tuple<int32_t, std::string, std::string>;
    bool ReadDWord(int32_t root, const std::string& key, const std::string& name,
                   uint32_t& value) override
    {
        // A value that was never written gives false and leaves the caller's variable untouched,
        // which is how "nothing stored yet" is played.
        auto it = m_values.find({root, key, name});
        if (it == m_values.end())
            return false;
        value = it->second;
        return true;
    }
    bool WriteDWord(int32_t root, const std::string& key, const std::string& name,
                    uint32_t value) override
    {
        m_values[{root, key, name}] = value;
        return true;
    }
    std::map<Key, uint32_t> m_values;
};

// Seconds since 1970, far enough from both ends of 32 bits that three days earlier and one hour
// later still fit.
constexpr uint32_t kNow = 1300000000;

class UpdateIntervalCheck : public ::testing::Test {
protected:
    void TearDown() override
    {
    }

    // The value "UI" under the sample's key, if any.
    std::optional<uint32_t> Stored()
    {
        // Root and key repeat the sample's main key 1 and sub key, so a write under another root,
        // key or name counts as nothing stored.
        auto it = m_registry.m_values.find({1, "Software\\Maker\\Product", "UI"});
        if (it == m_registry.m_values.end())
            return std::nullopt;
        return it->second;
    }

    // Each scope is declared after the object it refers to; members are destroyed in reverse
    // order, so the scope ends while its clock or notifier still exists.
    CFixedClock m_clock{std::chrono::system_clock::time_point(std::chrono::seconds(kNow))};
    ScopedService<const IClock> m_clockScope{m_clock};
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    FakeRegistry m_registry;
};

} // namespace

TEST(UpdateInterval, DefaultsAndReset)
{
    CUpdateInterval interval = SampleUpdateInterval();
    interval.Reset();
    ExpectSameFields(interval, CUpdateInterval());
    // The literal values are checked as well, since the comparison above would also pass if Reset
    // and the constructor shared a wrong default.
    EXPECT_EQ(interval.m_bEnableIntervalCheck, 0u);
    EXPECT_EQ(interval.m_nMainKey, 0);
    EXPECT_EQ(interval.m_strSubKey, "");
    EXPECT_EQ(interval.m_nDays, 0);
    EXPECT_EQ(interval.m_nHours, 0);
    EXPECT_EQ(interval.m_nMinutes, 0);
}

TEST(UpdateInterval, BinaryFormIsByteExactAndRoundTrips)
{
    CUpdateInterval interval = SampleUpdateInterval();
    interval.m_strSubKey = "K";
    // Numbers take four bytes, low byte first, so 1e 00 00 00 is 30 minutes; the text is a length
    // byte and its characters, 01 4b for "K".
    EXPECT_EQ(Stored(interval), FromHex("01 00 00 00 01 00 00 00 01 00 00 00 01 4b"
                                        "01 00 00 00 02 00 00 00 1e 00 00 00"));
    // 9 names no main key, yet both binary forms must carry it through unchanged.
    interval.m_nMainKey = 9;
    ExpectSameFields(Loaded<CUpdateInterval>(Stored(interval)), interval);
    auto tagged = LoadedTagged<CUpdateInterval>(StoredTagged(interval));
    ASSERT_TRUE(tagged);
    ExpectSameFields(*tagged, interval);
}

TEST(UpdateInterval, XmlFormAndRoundTrip)
{
    CXmlDocument doc = RecordDoc();
    CUpdateInterval interval = SampleUpdateInterval();
    interval.m_nMainKey = 9;
    ASSERT_TRUE(interval.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<UpdateInterval>\r\n"
                                     "<EnableIntervalCheck>1</EnableIntervalCheck>\r\n"
                                     "<MainKey>9</MainKey>\r\n"
                                     "<SubKey>Software\\Maker\\Product</SubKey>\r\n"
                                     "<Days>1</Days>\r\n<Hours>2</Hours>\r\n<Minutes>30</Minutes>\r\n"
                                     "</UpdateInterval>\r\n</Rec>\r\n");
    CXmlDocument reread = Reparsed(doc);
    CUpdateInterval loaded;
    ASSERT_TRUE(loaded.LoadXML(reread));
    ExpectSameFields(loaded, interval);
    EXPECT_EQ(loaded.GetMainKeyName(), "NoName");
}

TEST(UpdateInterval, MissingFieldsKeepTheirValuesAndAMissingElementIsFalse)
{
    // Only Days is present: it becomes 5 while the sample's 30 minutes stay, and the load still
    // succeeds.
    CXmlDocument doc = RecordDoc("<UpdateInterval><Days>5</Days></UpdateInterval>");
    CUpdateInterval interval = SampleUpdateInterval();
    ASSERT_TRUE(interval.LoadXML(doc));
    EXPECT_EQ(interval.m_nDays, 5);
    EXPECT_EQ(interval.m_nMinutes, 30);

    CXmlDocument other = RecordDoc("<RVWindowSettings/>");
    EXPECT_FALSE(interval.LoadXML(other));
    // The refused load leaves the 5 taken from the first document.
    EXPECT_EQ(interval.m_nDays, 5);
}

TEST(UpdateInterval, MainKeyNames)
{
    // The position in the table is the main key number, so 1 is CurrentUser and 2 is LocalMachine.
    const char* names[] = {"ClassesRoot",   "CurrentUser",     "LocalMachine", "Users",
                           "CurrentConfig", "PerformanceData", "DynData"};
    CUpdateInterval interval;
    for (int32_t key = 0; key < 7; ++key) {
        interval.m_nMainKey = key;
        EXPECT_EQ(interval.GetMainKeyName(), names[key]);
    }
    // 7 is the first number past the table and -1 lies below it, so both ends are covered.
    for (int32_t key : {7, 9, -1}) {
        interval.m_nMainKey = key;
        EXPECT_EQ(interval.GetMainKeyName(), "NoName");
    }
}

// The minimum is the sum of days, hours and minutes; a zero part does not let every update
// through. The time is stored only when the update is allowed.
TEST_F(UpdateIntervalCheck, AllowsOnlyOnceTheWholeIntervalHasPassed)
{
    // With these, 1d2h30m is 86400 + 7200 + 1800 = 95400 seconds: 95399 is refused and 95400
    // allowed. Three days against a minimum of 2h pass although their hour part is 0, so the total
    // decides and not the single parts.
    constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
    const struct {
        const char* what;
        uint32_t enabled;
        int32_t days, hours, minutes;
        std::optional<int64_t> elapsed; // since the stored time; none when nothing is stored
        bool allowed;
        const char* message;           // the second line of the refusal
    } cases[] = {
        {"check off", 0, 1, 2, 30, 0, true, nullptr},
        {"nothing stored yet", 1, 1, 2, 30, std::nullopt, true, nullptr},
        {"1h10m of 1d2h30m", 1, 1, 2, 30, kHour + 10 * kMinute, false,
         "Days: 00, Hours: 01, Minutes: 10"},
        {"1h40m of 1d2h30m", 1, 1, 2, 30, kHour + 40 * kMinute, false,
         "Days: 00, Hours: 01, Minutes: 40"},
        {"just short of 1d2h30m", 1, 1, 2, 30, kDay + 2 * kHour + 30 * kMinute - 1, false,
         "Days: 01, Hours: 02, Minutes: 29"},
        {"exactly 1d2h30m", 1, 1, 2, 30, kDay + 2 * kHour + 30 * kMinute, true, nullptr},
        {"1h of 2h, other parts zero", 1, 0, 2, 0, kHour, false,
         "Days: 00, Hours: 01, Minutes: 00"},
        {"3 days of 2h", 1, 0, 2, 0, 3 * kDay, true, nullptr},
        {"no minimum at all", 1, 0, 0, 0, 0, true, nullptr},
        {"stored time in the future", 1, 0, 0, 10, -kHour, false,
         "Days: 00, Hours: -1, Minutes: 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_registry.m_values.clear();
        m_notifier.m_shownMessages.clear();
        CUpdateInterval interval = SampleUpdateInterval();
        interval.m_bEnableIntervalCheck = c.enabled;
        interval.m_nDays = c.days;
        interval.m_nHours = c.hours;
        interval.m_nMinutes = c.minutes;
        // Stays empty when the case stores nothing, so the check after the call can expect "still
        // nothing" as well as "still the old time".
        std::optional<uint32_t> before;
        if (c.elapsed)
            before = static_cast<uint32_t>(kNow - *c.elapsed);
        if (before)
            m_registry.m_values[{1, interval.m_strSubKey, "UI"}] = *before;

        EXPECT_EQ(interval.IsUpdateAllowed(m_registry), c.allowed);

        // Only an enabled check that allows the update stores the current time. A refusal must
        // not, or every refused try would start the wait again.
        if (c.enabled && c.allowed)
            EXPECT_EQ(Stored(), kNow);
        else
            EXPECT_EQ(Stored(), before);
        if (!c.message) {
            EXPECT_TRUE(m_notifier.m_shownMessages.empty());
            continue;
        }
        // ASSERT stops here when no message was shown, because the next check indexes the first
        // one.
        ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
        // The second line gives the elapsed time, not the time left: 4200 seconds read as 01 hours
        // and 10 minutes. A stored time one hour ahead gives hours of -1.
        EXPECT_EQ(m_notifier.m_shownMessages[0].text,
                  std::string("Sorry not enough time has elapsed since your previous update:\r\n") +
                      c.message);
    }
}
