/*
 * Checks the event scripts that objects carry: how a line turns into a command and back into text,
 * how a document's branches are linked, and what runs when an object is ticked. Running is
 * observed from outside: a test's script raises numbered marks as menu events, and Tick attaches a
 * probe, advances the object once and returns the numbers in order. A mark that is absent
 * therefore shows which branch was passed over or where the script stopped.
 */
#include "engine/scene/component/ivariables_component.h"
#include "tests/engine/scene/scene_fixture.h"

namespace ormo {
namespace {

using Script = SceneTest;

std::string Mark(int number) {
    return "raise MYSELF CLASS_MENU MENU_ELEMENT_CLICK " + std::to_string(number);
}

/// The marks that one tick raises.
std::vector<uint32_t> Tick(IGameObject& object) {
    // The probe is attached for this one advance, so marks of an earlier or later tick are not
    // counted. Scripts pass them as the element id.
    const auto probe = Listen(object);
    object.Advance(0.1f);
    object.RemoveListener(probe);
    std::vector<uint32_t> marks;
    for (const Event& event : probe->events) {
        if (event.eventClass == CLASS_MENU) marks.push_back(event.elementID);
    }
    return marks;
}

TEST_F(Script, LinesParseAndPrintBack) {
    // The printed text parses back to itself. An unknown operand reads as 0 and an unknown
    // operator as equals, hence the comparison of 0 with 2.5.
    const std::pair<const char*, const char*> kLines[] = {
        {"if MYSELF.pos.x less_than 10", "if MYSELF.pos.x less_than 10.000000 "},
        {"if a.b nonsense 2.5 ", "if 0.000000 equals 2.500000 "},
        {"raise Door CLASS_OBJECT OBJECT_HIDE 3 extra", "raise Door CLASS_OBJECT OBJECT_HIDE 3"},
        {"raise Door CLASS_OBJECT OBJECT_HIDE 1.", "raise Door CLASS_OBJECT OBJECT_HIDE 1.000000"},
        {"raise Door CLASS_OBJECT OBJECT_CAPTION_OFFSET_X 3", "raise Door CLASS_OBJECT OBJECT_CAPTION_OFFSET_X 3"},
        {"raise Door CLASS_OBJECT OBJECT_CAPTION_DELTA_Y 0", "raise Door CLASS_OBJECT OBJECT_CAPTION_DELTA_Y 0.000000"},
        {"raise Door CLASS_SKATER ANY 0", "raise Door CLASS_UNKNOWN  0"},
        {"else what", "else"},
    };
    for (const auto& [line, text] : kLines) {
        EXPECT_EQ(CVaskParser::ParseCommand(line)->GetText(), text);
        EXPECT_EQ(CVaskParser::ParseCommand(text)->GetText(), text);
    }
    for (const char* line : {"", " else", "Else", "if 1 equals", "if 1 equals 1 1", "raise A B C", "end_event"}) {
        EXPECT_FALSE(CVaskParser::ParseCommand(line)) << line;
    }
}

TEST_F(Script, DocumentsAreLinkedOrRefusedWithTheirLine) {
    const std::string begin = "begin_event CLASS_OBJECT OBJECT_SHOW\n";
    const std::string end = "end_event\nend_script\n";
    const auto script = CreateObject<CVaskScript>("test");
    CVaskParser parser;
    ASSERT_TRUE(parser.ParseDocument(begin + "if 1 equals 1\n\nelse\r\nendif\n" + end, *script));
    const auto commands = script->GetEvents()->Get(0)->GetCommands();
    // The if links to its else, where a failed condition goes on, and the else to its endif, where
    // a finished first branch goes on.
    EXPECT_EQ(commands->Get(0)->GetLink(), commands->Get(1));
    EXPECT_EQ(commands->Get(1)->GetLink(), commands->Get(2));

    EXPECT_FALSE(parser.ParseDocument(begin + "if 1 equals 1\n" + end, *script));
    EXPECT_EQ(parser.GetErrorText(), "ERROR: Unresolved 'if' command:\n\t'if 1 equals 1'\n\tline 2\n");
    for (const std::string& text : {begin + "else\n" + end, begin + "endif\n" + end, begin + begin, begin, end}) {
        EXPECT_FALSE(parser.ParseDocument(text, *script)) << text;
    }
    // The one event of the accepted document is still there: refused documents neither add events
    // nor clear the script.
    EXPECT_EQ(script->GetEvents()->GetSize(), 1u);
}

TEST_F(Script, NestedBranchesRunRightWhereverTheScriptCameFrom) {
    const auto source = Add("Thing");
    GiveTickScript(
        *source, {"if MYSELF.pos.x greater_than 0", "if MYSELF.pos.y greater_than 0", Mark(1), "else", Mark(2), "endif",
                  Mark(3), "else", "if MYSELF.pos.y greater_than 0", Mark(4), "endif", Mark(5), "endif", Mark(6)});
    Tick(*source);  // Binds the script to its object, which a copy must not inherit.
    ASSERT_TRUE(m_resources->Save(source->MakeTemplate("Thing"), "thing.tpl"));

    const std::pair<const char*, OrmoPtr<IGameObject>> kOrigins[] = {
        {"osf", SaveAndLoad(m_scene, "a.osf")->FindObject("Thing")},
        {"osb", SaveAndLoad(m_scene, "a.osb")->FindObject("Thing")},
        {"template", m_scene->CreateObject("Made", m_resources->LoadAs<IGOTemplate>("thing.tpl"))},
        {"clone", source->Clone()},
    };
    // At 1, 0, 0 the outer condition holds and the inner does not, which gives 2, then 3, then the
    // closing 6.
    const std::pair<CVector3, std::vector<uint32_t>> kCases[] = {
        {{1, 1, 0}, {1, 3, 6}}, {{1, 0, 0}, {2, 3, 6}}, {{0, 1, 0}, {4, 5, 6}}, {{0, 0, 0}, {5, 6}}};
    for (const auto& [origin, object] : kOrigins) {
        for (const auto& [position, marks] : kCases) {
            object->Translate(position, kCombineReplace);
            EXPECT_EQ(Tick(*object), marks) << origin << " at " << position;
        }
    }
}

TEST_F(Script, AFailureOrAMissingPartnerEndsTheBlock) {
    // 4000000000 is above the int32 range and would read as -294967296 if taken as signed. The
    // less_than 0 test below would then hold and let mark 9 through.
    Give(*Add("Other"), kComponentVariables,
         {{"numVars", "2"}, {"var0Type", "8"}, {"var1Type", "5"}, {"var1Value", "4000000000"}});
    const Texts kEndings[] = {
        {"if Nobody.pos.x equals 0", Mark(2), "else", Mark(3), "endif"},
        {"if Other.variables.var0 equals 0", Mark(2), "else", Mark(3), "endif"},
        {"if Other.variables.var1 less_than 0"},
        {"raise Nobody CLASS_OBJECT OBJECT_HIDE 0"},
        {"endif", "else"},
    };
    for (const Texts& ending : kEndings) {
        const auto object = Add("Thing");
        for (const Texts& lines : {Texts{Mark(1)}, ending, Texts{Mark(9)}}) GiveTickScript(*object, lines);
        EXPECT_THAT(Tick(*object), ElementsAre(1)) << ending[0];
    }
}

TEST_F(Script, ABlockThatRaisesItselfIsStopped) {
    const auto object = Add("Thing");
    const std::string again = "raise MYSELF CLASS_OBJECT OBJECT_TICK 0";
    // Each run marks 1 and then starts the next, so the marks are all 1. No 2 appears, which shows
    // that the stop ends the outer runs as well, not just the deepest.
    GiveTickScript(*object, {Mark(1), again, again, Mark(2)});
    const std::vector<uint32_t> marks = Tick(*object);
    EXPECT_THAT(marks, testing::AllOf(Not(IsEmpty()), testing::Each(1)));
    // The stop does not last: the next tick runs again and gets equally far.
    EXPECT_EQ(Tick(*object), marks);
}

TEST_F(Script, SleepsWhileInactiveAndOutsidePlay) {
    const auto object = Add("Thing");
    GiveTickScript(*object, {Mark(1)});
    object->SetActive(false);
    EXPECT_THAT(Tick(*object), IsEmpty());
    object->SetActive(true);
    EXPECT_THAT(Tick(*object), ElementsAre(1));

    m_warehouse->SetRunMode(kRunModeEdit);
    EXPECT_THAT(Tick(*object->Clone()), IsEmpty());
}

}  // namespace
}  // namespace ormo
