#include <gmock/gmock.h>

#include "game/base/data/trick_ids.h"
#include "game/base/util/game_util.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;

class Variables : public testing::Test {
protected:
    test::CBareApp m_app;
    CDataLoader& m_loader = *App().GetDataLoader();
    CVariableParser& m_variables = m_loader.GetVariables();
};

TEST_F(Variables, SetTheirMembersInInternalUnits) {
    float speed = 0;
    uint32_t seconds = 0;
    bool flag = false;
    CVector3 place;
    std::vector<float> skills;
    m_variables.Bind("speed", speed);
    m_variables.Bind("seconds", seconds);
    m_variables.Bind("flag", flag);
    m_variables.Bind("place", place);
    m_variables.Bind("skills", skills);
    test::WriteFile("a.xml", R"(<a>
        <variable name="speed" type="scalar" value="5" unit="meters/second"/>
        <variable name="seconds" type="uint" value="7200.9" unit="minutes/hour"/>
        <variable name="flag" type="bool" value="FALSE"/>
        <variable name="place" type="vector3" value="z=3,x=1,y=2" unit="meters"/>
        <variable name="skills" type="skillset" air="1" speed="2" flip="3" spin="4" balance="5"/>
        <variable name="unbound" type="scalar" value="1" unit="parsecs"/>
        <score anim="SKATER_KICK_FLIP" points="100"/></a>)");
    m_loader.LoadVariablesFile("a.xml");
    EXPECT_EQ(speed, 500);
    EXPECT_EQ(seconds, 120u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(place, CVector3(100, 200, 300));
    EXPECT_THAT(skills, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(App().GetScoreTables().points[SKATER_KICK_FLIP], 100);
}

TEST_F(Variables, IgnoreOtherSectionsAndOtherTypes) {
    uint32_t number = 0;
    m_variables.Bind("n", number);
    m_loader.LoadVariablesBuffer(R"(<a>
        <mine><variable name="n" type="uint" value="2" unit="number"/><variable name="n" type="string" value="text"/></mine>
        <variable name="n" type="uint" value="3" unit="number"/></a>)",
                                 "mine");
    EXPECT_EQ(number, 2u);
}

TEST_F(Variables, AMalformedDataFileIsFatalAndAPlayersFileIsReportedAsDamaged) {
    CVector3 place;
    m_variables.Bind("v", place);
    // A unit that the game can't read has its own sentence, beside which the file is named.
    constexpr const char* kMalformed = "bad.xml error: ";
    constexpr const char* kUnreadable = "Error parsing XML: bad.xml: ";
    const struct {
        const char* text;
        const char* lead;
        std::string message;
    } kCases[] = {
        {"<a><variable", kMalformed, ".*line: 1"},
        {"<variable name='v' value='x=1'/>", kMalformed, "element \"variable\" has no attribute \"type\""},
        {"<variable name='v' type='vector3' value='x=1,y=2' unit='feet'/>", kMalformed, "element \"variable\".*z="},
        {"<variable name='v' type='vector3' value='x=1' unit='feet/day'/>", kUnreadable,
         "Unsupported denominator unit type \"day\"\\."},
        {"<variable name='v' type='vector3' value='x=1' unit='parsecs/second'/>", kUnreadable,
         "Unsupported unit type \"parsecs\"\\."},
        {"<variable name='v' type='vector3' value='x=1' unit=''/>", kUnreadable, "Unsupported unit type \"\"\\."},
    };
    for (const auto& [text, lead, message] : kCases) {
        SCOPED_TRACE(text);
        test::WriteFile("bad.xml", text);
        EXPECT_EXIT(m_loader.LoadVariablesFile("bad.xml"), testing::ExitedWithCode(1), lead + message);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_loader.LoadUserVariablesFile("bad.xml"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::ContainsRegex(std::string("The file \"bad.xml\" is damaged: ") + message));
    }
    EXPECT_FALSE(m_loader.LoadUserVariablesFile("missing.xml"));
}

TEST(GameUtil, ListsTheFilesThatMatchAPattern) {
    for (const char* name : {"rail_2.spl", "Rail_1.SPL", "rail_10.spl.bak", "ramp.spl"})
        test::WriteFile(std::string("a/") + name, "");
    EXPECT_THAT(ListFiles("a\\rail_*.sp?"), ElementsAre("a\\Rail_1.SPL", "a\\rail_2.spl"));
    EXPECT_THAT(ListFiles("missing/*"), ElementsAre());
}

}  // namespace
}  // namespace zb_skateboarding
