/*
 * Feeds small Lua scripts to CScriptSyntaxChecker and compares the returned code and the lines
 * that a CRecordingBuilder collected. The first tests hand over a script and a location text
 * directly; the later ones wrap scripts in events and screens, which makes the order of the walk,
 * the stop at the first failure and the reaction to a cancel visible. A result of 0 is a pass,
 * 3100 a script that does not compile and 1000 a cancel. Each test makes its own builder, since
 * lines, counts and pumps add up in it.
 */
#include "builder/script_syntax_checker.h"
#include "recording_builder.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_custom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CQMEvent> MakeEvent(const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strScript = script;
    return event;
}

// A custom screen whose only events are the ones given (name, script).
std::unique_ptr<CVYXScreenBase> MakeScreen(const std::string& name,
                                           const std::vector<std::pair<std::string, std::string>>& events)
{
    auto screen = std::make_unique<CVYXScreenCustom>();
    screen->m_strName = name;
    // Whatever events a new screen brings along would be checked too and would shift the pump
    // counts.
    screen->m_aEvents.clear();
    for (const auto& [event, script] : events)
        screen->m_aEvents.push_back(MakeEvent(event, script));
    return screen;
}

} // namespace

TEST(ScriptSyntaxChecker, AScriptThatDoesNotCompileReportsItsLocationLineAndText)
{
    CRecordingBuilder builder;
    CScriptSyntaxChecker checker(builder);
    const std::string location =
        CScriptSyntaxChecker::MakeLocation("Server Scripts", "Server Script");
    // The location stays without its closing bracket because the checker finishes it: with ",
    // Line=3]" for an error, with a plain "]" for the empty-script warning.
    EXPECT_EQ(location, "[Location=\"Server Scripts\", Event \"Server Script\"");

    EXPECT_EQ(checker.CheckScriptSyntax("a = 1\r\n\r\n   x = = 1\r\n", location, true), 3100);

    const std::string text = "Script Error: [Location=\"Server Scripts\", Event \"Server Script\", "
                             "Line=3] Error Detail: [unexpected symbol near `='] in [x = = 1]";
    // The recorded line has the number in front; the error text is the bare message with a line
    // end.
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Error 3100: " + text});
    EXPECT_EQ(builder.GetErrorText(), text + "\r\n");
}

TEST(ScriptSyntaxChecker, ScriptsAreCompiledButNeverRun)
{
    CRecordingBuilder builder;
    CScriptSyntaxChecker checker(builder);
    // Running either would fail: an error call, and a call of a nil value.
    EXPECT_EQ(checker.CheckScriptSyntax("error('ran')\r\nos.exit(3)", "[Location=\"x\"", false), 0);
    EXPECT_EQ(checker.CheckScriptSyntax("Undefined.Call()\r\n", "[Location=\"x\"", false), 0);
    // A missing "end" is found at the end of the script.
    EXPECT_EQ(checker.CheckScriptSyntax("if a then\r\n  b()\r\n", "[Location=\"x\"", false), 3100);
    EXPECT_EQ(builder.m_aLines.back(), "Error 3100: Script Error: [Location=\"x\", Line=3] Error "
                                       "Detail: [`end' expected (to close `if' at line 1) near `<eof>'] in []");
    EXPECT_EQ(builder.GetErrorCount(), 1);
}

TEST(ScriptSyntaxChecker, AnEmptyScriptPassesAndIsWarnedAboutOnlyWhenAsked)
{
    CRecordingBuilder builder;
    CScriptSyntaxChecker checker(builder);
    // The last argument asks for the empty-script warning; without it an empty script leaves no
    // trace in the log.
    EXPECT_EQ(checker.CheckScriptSyntax("", "[Location=\"Client Scripts\", Event \"On Start\"", false), 0);
    EXPECT_TRUE(builder.m_aLines.empty());

    EXPECT_EQ(checker.CheckScriptSyntax("", "[Location=\"Server Scripts\", Event \"Server Script\"", true), 0);
    EXPECT_EQ(builder.m_aLines,
              std::vector<std::string>{"Warning 7100: Script Warning: [Location=\"Server Scripts\", "
                                       "Event \"Server Script\"] Warning Detail: [Script is empty]"});
    // A warning is counted apart from the errors and leaves the result at 0, so it cannot fail a
    // build step by itself.
    EXPECT_EQ(builder.GetWarningCount(), 1);
    EXPECT_EQ(builder.GetErrorCount(), 0);
}

TEST(ScriptSyntaxChecker, EventScriptsStopAtTheFirstFailure)
{
    CEventList events;
    events.push_back(MakeEvent("One", "a = 1"));
    events.push_back(MakeEvent("Two", "a = = 2"));
    events.push_back(MakeEvent("Three", "b = = 3"));
    CRecordingBuilder builder;
    CScriptSyntaxChecker checker(builder);

    EXPECT_EQ(checker.CheckEventScripts(&events, "Server Scripts", true), 3100);
    EXPECT_EQ(builder.GetErrorCount(), 1);
    // Three is broken as well, so a single error that names Two shows where the walk ended.
    EXPECT_NE(builder.GetErrorText().find("Event \"Two\", Line=1]"), std::string::npos);
    // One pump follows each script that was checked, the failing one included: One and Two make 2,
    // and Three is not reached.
    EXPECT_EQ(builder.m_nPumps, 2);

    // A missing list counts as one with nothing to check.
    EXPECT_EQ(checker.CheckEventScripts(nullptr, "Server Scripts", true), 0);
}

TEST(ScriptSyntaxChecker, ACancelEndsTheCheckAfterTheCurrentScript)
{
    CEventList events;
    events.push_back(MakeEvent("One", "a = 1"));
    events.push_back(MakeEvent("Two", "a = 2"));
    events.push_back(MakeEvent("Three", "a = = 3"));
    CRecordingBuilder builder;
    // The second pump comes after Two. Had the walk gone on to Three, the result would be 3100 and
    // not 1000.
    builder.m_nCancelAtPump = 2;
    CScriptSyntaxChecker checker(builder);

    EXPECT_EQ(checker.CheckEventScripts(&events, "Server Scripts", true), 1000);
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Error 1000: Build cancelled by user"});
}

TEST(ScriptSyntaxChecker, ACancelDoesNotReplaceAnErrorAlreadyFound)
{
    CEventList events;
    events.push_back(MakeEvent("One", "a = = 1"));
    CRecordingBuilder builder;
    // The cancel arrives at the pump after the failing script, when 3100 is already recorded. That
    // result stands, and the cancel adds no error of its own.
    builder.m_nCancelAtPump = 1;
    CScriptSyntaxChecker checker(builder);

    EXPECT_EQ(checker.CheckEventScripts(&events, "Server Scripts", true), 3100);
    EXPECT_EQ(builder.GetErrorCount(), 1);
}

TEST(ScriptSyntaxChecker, ScreenEventsAreLocatedByListAndScreenAndNeverWarnedEmpty)
{
    CScreenList screens;
    screens.push_back(MakeScreen("Welcome", {{"On Preload", ""}, {"On Next", "go()"}}));
    screens.push_back(MakeScreen("Finish]", {{"On Preload", "\r\nx = = 1"}}));
    screens.push_back(MakeScreen("Never", {{"On Preload", "y = = 1"}}));
    CRecordingBuilder builder;
    CScriptSyntaxChecker checker(builder);

    EXPECT_EQ(checker.CheckScreenListScripts(&screens, "Client Screens"), 3100);
    // Welcome has an empty "On Preload", which passes silently: screens ask for no empty-script
    // warning.
    EXPECT_EQ(builder.GetWarningCount(), 0);
    EXPECT_EQ(builder.m_aLines,
              std::vector<std::string>{"Error 3100: Script Error: [Location=\"Client Screens: Finish]\", "
                                       "Event \"On Preload\", Line=2] Error Detail: [unexpected "
                                       "symbol near `='] in [x = = 1]"});

    CScreenList empty;
    EXPECT_EQ(checker.CheckScreenListScripts(&empty, "Server Screens"), 0);
    EXPECT_EQ(checker.CheckScreenListScripts(nullptr, "Server Screens"), 0);
}

TEST(ScriptSyntaxChecker, ACancelBetweenScreensEndsTheCheck)
{
    CScreenList screens;
    screens.push_back(MakeScreen("One", {{"On Preload", "a = 1"}}));
    // Compiling this one would give 3100, so the 1000 below shows that the cancel took effect
    // before the second screen.
    screens.push_back(MakeScreen("Two", {{"On Preload", "a = = 1"}}));
    CRecordingBuilder builder;
    // The first pump follows the screen's script, the second the screen itself.
    builder.m_nCancelAtPump = 2;
    CScriptSyntaxChecker checker(builder);

    EXPECT_EQ(checker.CheckScreenListScripts(&screens, "Client Screens"), 1000);
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Error 1000: Build cancelled by user"});
}
