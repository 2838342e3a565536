/*
 * Loads small XML documents through the game's data loader and checks what arrives in the
 * variables bound to its parser, or which message a refused document leaves on stderr. A test
 * first binds its own locals by name, then writes a file and loads it, because the loader hands
 * values just to what is bound at that moment. LoadVariablesFile treats a bad file as fatal and
 * ends the process with code 1, so those calls run inside death tests. LoadUserVariablesFile reads
 * the same text but returns a bool and reports the trouble instead. The later tests turn to the
 * lenient document scope and to file patterns.
 */
#include <gmock/gmock.h>

#include "game/base/data/trick_ids.h"
#include "game/base/data/xml_loader.h"
#include "game/base/util/game_util.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;

// The order of the members matters: both references are reached through App(), so m_app has to be
// constructed before them, and members are initialised in the order of their declaration.
class Variables : public testing::Test {
protected:
    test::CBareApp m_app;
    CDataLoader& m_loader = *App().GetDataLoader();
    CVariableParser& m_variables = m_loader.GetVariables();
};

// Lengths come out in centimetres and times in seconds. 5 meters/second becomes 5 * 100 = 500, and
// 7200 minutes/hour becomes 7200 * 60 / 3600 = 120.
TEST_F(Variables, SetTheirMembersInInternalUnits) {
    float speed = 0;
    uint32_t seconds = 0;
    // Starts as false, so that the true expected below can come just from the load. The
    // capitalised FALSE in the file reads as true.
    bool flag = false;
    // The file gives the components in the order z, x, y; each goes by its letter and not by its
    // position, so the result is still (100, 200, 300).
    CVector3 place;
    std::vector<float> skills;
    m_variables.Bind("speed", speed);
    m_variables.Bind("seconds", seconds);
    m_variables.Bind("flag", flag);
    m_variables.Bind("place", place);
    m_variables.Bind("skills", skills);
    test::WriteFile("a.xml", R"(<a>
        <variable name="speed" type="scalar" value="5" unit="meters/second"/>
        <variable name="seconds" type="uint" value=" +7200 " unit="minutes/hour"/>
        <variable name="flag" type="bool" value="FALSE"/>
        <variable name="place" type="vector3" value="z=3,x=1,y=2" unit="meters"/>
        <variable name="skills" type="skillset" air="1" speed="2" flip="3" spin="4" balance="5"/>
        <variable name="unbound" type="scalar" value="1" unit="parsecs"/>
        <score anim="SKATER_KICK_FLIP" points="100"/></a>)");
    // The variable named "unbound" has a unit that is fatal on a bound one, as the malformed cases
    // below show, yet the load succeeds: a name that nobody bound is passed over.
    EXPECT_TRUE(m_loader.LoadVariablesFile("a.xml"));
    EXPECT_EQ(speed, 500);
    EXPECT_EQ(seconds, 120u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(place, CVector3(100, 200, 300));
    EXPECT_THAT(skills, ElementsAre(1, 2, 3, 4, 5));
    // Scores need no Bind. They go to the application's own tables, indexed by the trick's id.
    EXPECT_EQ(App().GetScoreTables().points[SKATER_KICK_FLIP], 100);
}

// The name "n" appears three times. The uint inside the section "mine" sets 2; the string there
// has another type than the bound member, and the 3 stands outside the section, so neither
// replaces it.
TEST_F(Variables, IgnoreOtherSectionsAndOtherTypes) {
    uint32_t number = 0;
    m_variables.Bind("n", number);
    EXPECT_TRUE(m_loader.LoadVariablesBuffer(R"(<a>
        <mine><variable name="n" type="uint" value="2" unit="number"/><variable name="n" type="string" value="text"/></mine>
        <variable name="n" type="uint" value="3" unit="number"/></a>)",
                                             "mine"));
    EXPECT_EQ(number, 2u);
}

// Each text is loaded twice, first as the game's own data and then as a player's file, so the
// table shows side by side what is fatal in one and survivable in the other.
TEST_F(Variables, AMalformedDataFileIsFatalAndAPlayersFileIsReportedAsDamagedOrTellsItsBadNumber) {
    CVector3 place;
    float scalar = 0;
    uint32_t count = 0;
    std::vector<float> skills;
    m_variables.Bind("v", place);
    m_variables.Bind("k", skills);
    // The limits are in the member's own unit. A value of 1 meters becomes 100 and passes 10; for
    // the message the limit is turned back into the file's unit, 10 / 100 = 0.1 meters.
    m_variables.Bind("s", scalar, {-10, 10});
    m_variables.Bind("u", count);
    // A unit that the game can't read has its own sentence, beside which the file is named.
    constexpr const char* kMalformed = "bad.xml error: ";
    constexpr const char* kUnreadable = "Error parsing XML: bad.xml: ";
    // Two overflows are told apart here. 1e39 is already too large for a float, while 1e38 fits
    // and passes the largest float, about 3.4e38, just when feet turn it into roughly 3e39.
    const struct {
        const char* text;
        // Joined in front of the message for the fatal load alone; a player's file has its own
        // opening words.
        const char* lead;
        // A regular expression, like the other texts of the table, so literal brackets and full
        // stops are escaped where they matter.
        std::string message;
        /// What a player's file says of a bad value, which costs only itself; empty where the file is damaged.
        std::string said = {};
    } kCases[] = {
        {"<a><variable", kMalformed, ".*line: 1"},
        // In a player's file a piece that doesn't parse costs only itself.
        {"<a><variable name='s' type='scalar' value='1' unit='number'/><b c='\xff'/></a>", kMalformed,
         "not well-formed \\(invalid token\\)",
         "1 of its pieces are not well-formed XML \\(the first: not well-formed \\(invalid token\\)"},
        {"<variable name='v' value='x=1'/>", kMalformed, "element \"variable\" has no attribute \"type\"",
         "element \"variable\" named \"v\" has no attribute \"type\"; the rest of the file is read\\."},
        {"<variable name='v' type='vector3' value='x=1,y=2' unit='feet'/>", kMalformed,
         "element \"variable\".*z=", "has no \"z=\" in its value; the rest of the file is read\\."},
        {"<variable name='v' type='vector3' value='x=1' unit='feet/day'/>", kUnreadable,
         "Unsupported denominator unit type \"day\"\\.", "\"day\"\\. The value is read without it"},
        {"<variable name='v' type='vector3' value='x=1' unit='parsecs/second'/>", kUnreadable,
         "Unsupported unit type \"parsecs\"\\.", "\"parsecs\"\\. The value is read without it"},
        {"<variable name='v' type='vector3' value='x=1' unit=''/>", kUnreadable, "Unsupported unit type \"\"\\.",
         "type \"\"\\. The value is read without it"},
        // A value that doesn't read as its type, isn't finite or passes its range is named with its variable.
        {"<variable name='v' type='vector3' value='x=1,y=nan,z=0' unit='feet'/>", kMalformed,
         "element \"variable\" named \"v\": its \"value\" \"nan\" is not a finite number\\.",
         "element \"variable\" named \"v\": its \"value\" \"nan\" is not a finite number; it is left out"},
        {"<variable name='v' type='vector3' value='x=1,y=2,z=1e38' unit='feet'/>", kMalformed,
         ".*\"v\": its \"value\" \"1e38\" is too large for a number once its unit is applied",
         "\"v\": its \"value\" \"1e38\" is too large for a number once its unit is applied; it is left out"},
        {"<variable name='s' type='scalar' value='fast' unit='number'/>", kMalformed,
         ".*\"s\": its \"value\" \"fast\" is not a finite number", "\"s\": its \"value\" \"fast\" reads as 0, as far"},
        {"<variable name='s' type='scalar' value='1e39' unit='number'/>", kMalformed, ".*\"1e39\" is not a finite",
         "\"1e39\" is not a finite number; it is left out"},
        {"<variable name='s' type='scalar' value='2 5' unit='number'/>", kMalformed, ".*\"2 5\" is not a finite",
         "\"2 5\" reads as 2, as far as it is a number\\."},
        {"<variable name='s' type='scalar' value='11' unit='number'/>", kMalformed,
         ".*\"s\": its \"value\" \"11\" lies outside -10 to 10\\.", "\"11\" lies outside -10 to 10; it is left out"},
        // The range is told in the unit that the file writes, not in the member's own.
        {"<variable name='s' type='scalar' value='1' unit='meters'/>", kMalformed,
         ".*\"s\": its \"value\" \"1\" lies outside -0.1 to 0.1 meters\\.",
         "\"1\" lies outside -0.1 to 0.1 meters; it is left out"},
        {"<variable name='u' type='uint' value='7200.9' unit='number'/>", kMalformed,
         ".*\"u\": its \"value\" \"7200.9\" is not a whole number from -2147483648 to 4294967295",
         "\"u\": its \"value\" \"7200.9\" reads as 7200, as far"},
        {"<variable name='u' type='uint' value='12345678901234567890' unit='number'/>", kMalformed,
         ".*\"12345678901234567890\" is not a whole number",
         "\"12345678901234567890\" lies outside -2147483648 to 4294967295; it is left out"},
        {"<variable name='k' type='skillset' air='1' speed='2' flip='inf' spin='4' balance='5'/>", kMalformed,
         ".*its \"flip\" \"inf\" is not a finite number", "its \"flip\" \"inf\" is not a finite number; it is left"},
    };
    for (const auto& [text, lead, message, said] : kCases) {
        SCOPED_TRACE(text);
        test::WriteFile("bad.xml", text);
        // The statement runs in a child process, so the exit ends the child and the loader of this
        // process can go on to the next case.
        EXPECT_EXIT((void)m_loader.LoadVariablesFile("bad.xml"), testing::ExitedWithCode(1), lead + message);
        // Capturing has to begin before the load and is ended by GetCapturedStderr below; the two
        // calls must stay paired in each round.
        testing::internal::CaptureStderr();
        // A bad value still counts as a file that was read, so the answer is true wherever the
        // table has a sentence for it and false where the file is damaged.
        EXPECT_EQ(m_loader.LoadUserVariablesFile("bad.xml"), !said.empty());
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::ContainsRegex(said.empty() ? std::string("The file \"bad.xml\" is damaged: ") + message
                                                        : std::string("The file \"bad.xml\": .*") + said));
    }
    // A file that isn't there is no fatal error on the player's side either.
    EXPECT_FALSE(m_loader.LoadUserVariablesFile("missing.xml"));
}

// Accepts any element and does nothing with it, so the results below depend on the document alone
// and not on a reader's demands.
class CIgnoringLoader : public CXMLLoader {
    void OnElement(const CXmlTag&) override {}
};

// Separates two questions: whether the text is well-formed, and whether it holds anything. A lone
// root such as <a/> passes the first and fails the second.
TEST_F(Variables, UnderALenientScopeADamagedDocumentAnswersFalse) {
    const struct {
        const char* text;
        bool parses;
        bool settles;  ///< Whether it serves as a settings file, which holds something inside its root.
    } kCases[] = {
        {"<a><b/></a>", true, true},
        {"<a/>", true, false},
        {"<a><b/>", false, false},
        {"", false, false},
    };
    const OrmoPtr<CIgnoringLoader> loader = CreateObject<CIgnoringLoader>();
    for (const auto& [text, parses, settles] : kCases) {
        SCOPED_TRACE(text);
        test::WriteFile("mine.xml", text);
        // Made anew for each document and before the parsing, so that a fault noted for one text
        // can't be seen in the next round.
        const CXmlDocumentScope scope("mine.xml", CXmlDocumentScope::kLenient);
        EXPECT_EQ(ParseXmlFile(*loader, "mine.xml"), parses);
        EXPECT_EQ(ParseSettingsFile(*loader, "mine.xml"), settles);
        // Asked after both calls, so it also covers <a/>, which the plain parse accepts and for
        // which a fault is noted all the same.
        EXPECT_EQ(scope.GetFault().empty(), settles);
    }
}

// Bind gets no range here, yet skills are held to 0 to 10 and score points to 0 to 100000.
TEST_F(Variables, TheGameDataGivesNoSkillPastItsScaleAndTakesNoPointsAway) {
    std::vector<float> skills;
    m_variables.Bind("k", skills);
    const std::pair<const char*, const char*> kCases[] = {
        {"<variable name='k' type='skillset' air='99' speed='2' flip='3' spin='4' balance='5'/>",
         "element \"variable\" named \"k\": its \"air\" \"99\" lies outside 0 to 10\\."},
        {"<variable name='k' type='skillset' air='1' speed='2' flip='3' spin='4' balance='-0.5'/>",
         "its \"balance\" \"-0.5\" lies outside 0 to 10\\."},
        {"<score anim='SKATER_KICK_FLIP' points='-5'/>",
         "element \"score\": its \"points\" \"-5\" lies outside 0 to 100000 points\\."},
        {"<score anim='SKATER_KICK_FLIP' points='1e23'/>", "its \"points\" \"1e23\" lies outside 0 to 100000 points"},
        {"<score anim='SKATER_KICK_FLIP' points='5' bonus='-1'/>", "its \"bonus\" \"-1\" lies outside 0 to"},
        {"<score anim='SKATER_KICK_FLAP' points='5'/>",
         "its \"anim\" \"SKATER_KICK_FLAP\" is not the name of a trick or an animation\\."},
    };
    for (const auto& [text, message] : kCases) {
        SCOPED_TRACE(text);
        test::WriteFile("bad.xml", std::string("<a>") + text + "</a>");
        EXPECT_EXIT((void)m_loader.LoadVariablesFile("bad.xml"), testing::ExitedWithCode(1),
                    std::string("bad.xml error: .*") + message);
    }
    // Both ends of the skill scale are allowed, 10 as well as 0, and so is a score of no points.
    test::WriteFile("good.xml",
                    "<a><variable name='k' type='skillset' air='10' speed='0' flip='3' spin='4' "
                    "balance='5'/><score anim='SKATER_KICK_FLIP' points='0'/></a>");
    EXPECT_TRUE(m_loader.LoadVariablesFile("good.xml"));
    EXPECT_THAT(skills, ElementsAre(10, 0, 3, 4, 5));
}

// The four texts have no element inside the root, an element that isn't a variable, a variable of
// another name, and the right name with another type. Each is well-formed, so it's the lack of a
// single match that is fatal.
TEST_F(Variables, ADataFileThatSetsNoneOfWhatItsReaderBindsIsFatal) {
    float scalar = 0;
    m_variables.Bind("s", scalar);
    for (const char* text :
         {"<physics/>", "<physics><note/></physics>", "<a><variable name='t' type='scalar' value='1'/></a>",
          "<a><variable name='s' type='string' value='1'/></a>"}) {
        SCOPED_TRACE(text);
        test::WriteFile("cut.xml", text);
        EXPECT_EXIT((void)m_loader.LoadVariablesFile("cut.xml"), testing::ExitedWithCode(1),
                    "cut.xml error: the file sets none of the variables that its reader takes\\.");
    }
}

TEST(GameUtil, ListsTheFilesThatMatchAPattern) {
    for (const char* name : {"rail_2.spl", "Rail_1.SPL", "rail_10.spl.bak", "ramp.spl"})
        test::WriteFile(std::string("a/") + name, "");
    // Matching ignores case, so Rail_1.SPL is found. The pattern must cover the whole name, which
    // leaves out rail_10.spl.bak. The results keep the folder as the pattern wrote it, with its
    // backslash.
    EXPECT_THAT(ListFiles("a\\rail_*.sp?"), ElementsAre("a\\Rail_1.SPL", "a\\rail_2.spl"));
    // A folder that doesn't exist gives an empty list and no error.
    EXPECT_THAT(ListFiles("missing/*"), ElementsAre());
}

}  // namespace
}  // namespace zb_skateboarding
