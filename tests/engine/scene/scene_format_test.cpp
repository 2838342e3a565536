/*
 * Writes scenes and templates as XML (osf, tpl) and as binary (osb), reads them back and compares
 * the outcome with the objects, the file text or the exact bytes. Most tests build a scene through
 * the fixture's helpers or spell one out with Instance, then send it through the resource manager,
 * which picks the handler by the name's extension. Damaged binary images go to their handler
 * directly. The template tests start from one object loaded with a template and follow which of
 * its values count as changed, since only those are written with the scene.
 */
#include <filesystem>

#include "engine/components/render/iterrain_component.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/render/core/bounds.h"
#include "engine/scene/format/component_serializer.h"
#include "engine/scene/format/scene_handlers.h"
#include "engine/scene/format/scene_loader.h"
#include "engine/scene/format/xml_elements.h"
#include "tests/engine/scene/scene_fixture.h"

namespace ormo {
namespace {

// Nothing is escaped: a name must not hold a quote or markup, while the body is meant to be
// markup.
std::string Instance(const std::string& name, int id, const std::string& body = "", const std::string& tmplt = "") {
    return "<instance tmplt='" + tmplt + "' name='" + name + "' id='" + std::to_string(id) + "'>" + body +
           "</instance>";
}

class SceneFormat : public SceneTest {
protected:
    /// Every kind, a group, and a child on the frame of a turned parent.
    void BuildEverything() {
        // The model must be on disk before the graphic component gets its path.
        WriteBoxModel("box.dff", {-1, -1, -1}, {1, 1, 1});
        Give(*Add("World_Node"), kComponentWorld, {{"minY", "-50"}, {"lod", "220"}});
        const auto parent = Add("Parent");
        parent->Rotate(kAxisY, kPi / 2, kCombineReplace);
        parent->Translate({10, 0, 0}, kCombineAfter);
        Give(*parent, kComponentGraphic, {{"resourcePath", "box.dff"}, {"sortAlphaAtomics", "1"}});
        Give(*parent, kComponentCollision, {{"radius", "4"}, {"offsetZ", "2"}, {"maskGiveCollision", "3"}});
        // The text "a <b>" has to be escaped in XML and come back as it was. The third variable is
        // named var1, which is also how the second one's properties begin, so names and positions
        // must not be mixed up.
        Give(*parent, kComponentVariables,
             {{"numVars", "3"},
              {"var0Type", "8"},
              {"var0Value", "a <b>"},
              {"var0Units", "feet"},
              {"var1Type", "7"},
              {"var1Value", "0.25"},
              {"var2Name", "var1"},
              {"var2Type", "0"},
              {"var2Value", "-3"}});
        GiveTickScript(*parent, {"if 1 equals 2", "raise Child CLASS_OBJECT OBJECT_HIDE 0", "else", "endif"});

        const auto child = Add("Child", parent);
        // Goes through the kinds by number, so one added between these two is covered without a
        // change here. The calls of Give further down then set values on components that exist
        // already.
        for (uint32_t kind = kComponentCamera; kind <= kComponentExpression; ++kind) {
            child->AddComponent(static_cast<ComponentKind>(kind));
        }
        child->Translate({1, 2, 3}, kCombineReplace);
        // Attaching keeps the child where it is in the world, at (1, 2, 3), although the parent is
        // turned and stands at x = 10. The frame must therefore get a local matrix that undoes the
        // parent's, which gives the files a matrix that is not trivial.
        child->SetAttachToParentFrame(true);
        child->SetActive(false);
        child->SetMirrored(true);
        child->SetRenderListIdx(3);
        child->SetGroup(m_scene->CreateGroup("Group"));
        Give(*child, kComponentGuiElement,
             {{"type", "1"}, {"caption", "Hi"}, {"textWidth", "90"}, {"captionOffsetY", "2"}});
        Give(*child, kComponentAnimation, {{"numAnims", "2"}, {"anim1Name", "wave"}});
        Give(*child, kComponentSky, {{"farClip", "777"}});
        Give(*child, kComponentMenu, {{"eventMode", "2"}, {"prevScenePath", "back.osf"}});
        Give(*child, kComponentSfx, {{"numSfx", "2"}, {"is3d", "1"}, {"sfx1pickType", "2"}, {"sfx1sPMax", "45"}});
        Give(*child, kComponentEmitter, {{"orientToDirection", "1"}});
        Give(*child, kComponentSpline, {{"numSplines", "1"}, {"spline0Name", "rail"}});
        Give(*child, kComponentMenuTransition, {{"trans1Speed", "3"}, {"trans0SfxName", "whoosh"}});
        Give(*child, kComponentExpression, {{"numExps", "1"}, {"exp0material", "face"}});
    }

    // Goes round the files and the resource manager, so that thousands of damaged images can be
    // tried without writing one. The name is only a label; no such file exists.
    OrmoPtr<IResource> LoadImage(std::string_view image) {
        const auto bytes = CreateObject<CByteSeq>();
        bytes->Assign(AsBytes(image));
        return GetSystemPtr<COsbHandler>()->Load("image.osb", bytes);
    }
};

TEST_F(SceneFormat, EverythingSurvivesXmlToBinaryToXml) {
    BuildEverything();
    const auto fromXml = SaveAndLoad(m_scene, "first.osf");
    // Only the osb is written under this name, so the load of second.osf has to fall back on it.
    ASSERT_TRUE(m_resources->Save(fromXml, "second.osb"));
    const auto fromBinary = Load("second.osf");
    ASSERT_TRUE(fromBinary) << "a missing osf loads the osb";
    ASSERT_TRUE(m_resources->Save(fromBinary, "third.osf"));

    // Matrices that went through a file can differ in the sign of a zero, which is no difference
    // in value. Each pass takes out one minus sign, so the search comes to an end.
    const auto withoutSignedZeros = [](std::string text) {
        for (size_t at; (at = text.find("-0.000000")) != std::string::npos;) text.erase(at, 1);
        return text;
    };
    // The first file was written from the scene built in memory and the third after one XML and
    // one binary reading, so a value lost in either shows as a difference in text.
    EXPECT_EQ(withoutSignedZeros(test::ReadFile("third.osf")), withoutSignedZeros(test::ReadFile("first.osf")));
    const auto child = fromBinary->FindGroup("Group")->FindMember("Child");
    // Equal text does not prove that the frames are joined, so the parent is moved: 5 up takes the
    // child from y = 2 to y = 7 and leaves x and z alone.
    child->GetParent()->Translate({0, 5, 0}, kCombineAfter);
    EXPECT_TRUE(IsNear(GetWorldPos(*child), {1, 7, 3}));
    EXPECT_TRUE(child->GetParent()->GetClump());
    EXPECT_TRUE(fromBinary->GetWorld());
}

TEST_F(SceneFormat, TheBinaryTwinIsFoundBelowABasePath) {
    std::filesystem::create_directories("assets/levels");
    // Saved with the full path before the base path is set; afterwards the same file goes by its
    // name below the base. The second name has no file of either kind and must give null.
    ASSERT_TRUE(m_resources->Save(m_scene, "assets/levels/a.osb"));
    m_resources->SetBasePath("assets/");
    EXPECT_TRUE(Load("levels/a.osf"));
    EXPECT_FALSE(Load("levels/b.osf"));
}

TEST_F(SceneFormat, BinaryRecordsHaveTheirFixedLayout) {
    // The id is given here so that the word 9 in the expected bytes is known.
    const auto object = m_scene->CreateObject("A", nullptr, 9);
    m_scene->AddObject(object);
    object->SetMirrored(true);
    Give(*object, kComponentVariables, {{"numVars", "1"}, {"var0Name", "n"}, {"var0Value", "5"}});
    ASSERT_TRUE(m_resources->Save(m_scene, "a.osb"));

    CByteWriter expected;
    for (const uint32_t word : {4, 1, 0, 9, 2, 0, 1}) expected.WriteU32(word);
    // The object was not moved, so its matrix is the identity, written as sixteen floats.
    for (int word = 0; word < 16; ++word) expected.WriteFloat(CMatrix()[word]);
    // Single bytes and 32-bit words stand side by side without padding, low byte first. With 28
    // bytes of words and 64 of matrix before these 17, the name begins at offset 109, and the
    // whole file has 142 bytes.
    for (const uint8_t byte : {1, 1, 5, 0, 0, 0, 1, 4, 0, 0, 0, 5, 0, 0, 0, 0, 0}) expected.WriteU8(byte);
    expected.WriteTerminatedText("A");
    for (const uint32_t word : {11, 1, 2, 4, 1, 4}) expected.WriteU32(word);
    expected.WriteTerminatedText("n");
    expected.WriteTerminatedText("");
    expected.WriteU32(5);
    EXPECT_EQ(test::ReadFile("a.osb"), AsText(expected.GetBytes()));
}

TEST_F(SceneFormat, EachKindsRecordHasItsFixedSize) {
    // With default values, where every text is just its terminating zero.
    const std::pair<ComponentKind, size_t> kSizes[] = {
        {kComponentWorld, 40 + 1},   {kComponentGraphic, 28 + 1},
        {kComponentCamera, 4},       {kComponentAnimation, 4},
        {kComponentSky, 12 + 1},     {kComponentScript, 4 + 3 * 12},
        {kComponentMenu, 20 + 4},    {kComponentCollision, 28},
        {kComponentEmitter, 16 + 1}, {kComponentMenuTransition, 2 * (24 + 2)},
        {kComponentSfx, 16},         {kComponentTerrain, 8 + 2},
    };
    for (const auto& [kind, size] : kSizes) {
        CByteWriter record;
        CreateComponentSerializer(kind)->Write(*Give(*Add("A"), kind), record);
        EXPECT_EQ(record.GetSize(), size) << GetComponentKindName(kind);
    }
    // These numbers have no serializer, and asking for one gives null, so a caller has to check
    // before it writes.
    for (const uint32_t unstored : {0, 18, 19, 20, 21}) {
        EXPECT_FALSE(CreateComponentSerializer(static_cast<ComponentKind>(unstored)));
    }
}

TEST_F(SceneFormat, ATerrainIsReadAgainFromEitherKindOfSceneFile) {
    WriteTerrainFiles("");
    Give(*Add("Ground"), kComponentTerrain, {{"texture palette", "ground.tilepalette"}, {"texture map", "ground.txt"}});
    // The XML file comes first, while no osb of that name exists, so it cannot be the binary twin
    // that is loaded.
    for (const char* name : {"ground.osf", "ground.osb"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_resources->Save(m_scene, name));
        const auto scene = QueryPtr<IObjectSceneFile>(m_resources->Load(name));
        ASSERT_TRUE(scene);
        const auto terrain = scene->FindObject("Ground")->GetComponent<ITerrainComponent>();
        ASSERT_TRUE(terrain);
        EXPECT_EQ(terrain->GetPalettePath(), "ground.tilepalette");
        EXPECT_EQ(terrain->GetMapPath(), "ground.txt");
        EXPECT_EQ(terrain->GetPaletteSize(), 2);
        EXPECT_EQ(terrain->GetRows(), 2);
        // With tiles of 100 by 100, x = 50 lies in column 0 and 150 in row 1. The map's second row
        // is "1 0 1", so the tile is texture 1, the grass.
        EXPECT_EQ(terrain->GetSurfaceTypeAt(50, 150), kTerrainGrass);
    }
}

TEST_F(SceneFormat, DamagedBinaryFilesNeverCrash) {
    BuildEverything();
    ASSERT_TRUE(m_resources->Save(m_scene, "a.osb"));
    const std::string image = test::ReadFile("a.osb");
    ASSERT_TRUE(LoadImage(image));
    // The image begins with the word 4, low byte first. A 5 in its place must be refused, even
    // though the rest is intact.
    EXPECT_FALSE(LoadImage('\5' + image.substr(1)));

    // Each position is tried as the end of the file and with three other values in its byte. A cut
    // image must always be refused, because even the last byte belongs to a record.
    for (size_t position = 0; position < image.size(); ++position) {
        EXPECT_FALSE(LoadImage(image.substr(0, position))) << "cut at " << position;
        for (const char damage : {'\x00', '\x03', '\xFF'}) {
            std::string damaged = image;
            damaged[position] = damage;
            // A damaged image may still load, for instance when the byte had that value before or
            // is part of a name. Whether it does is left open, but a scene that comes out must
            // stand being advanced.
            if (const auto scene = QueryPtr<IObjectSceneFile>(LoadImage(damaged))) scene->Advance(0.1f);
        }
    }
}

TEST_F(SceneFormat, FaultyElementsAreSkippedAndLoopsBroken) {
    // A claims a child that does not exist and one without an id. B claims its own parent and
    // itself, which would close a loop, so both claims are dropped. Two instances share id 3, and
    // the later one stays. The group stands before its member, whose id is not known at that
    // point, so it ends up empty.
    const auto scene = LoadText(
        "a.osf",
        "<group name='Early'><member id='1'/></group><instance name='NoTemplate' id='8'/><region name='NoBox'/>" +
            Instance("A", 1, "<child id='2'/><child id='77'/><child/><renderListIdx value='10'/><visible/>") +
            Instance("B", 2, "<child id='1'/><child id='2'/><component name='nope'/><componentExtData/>") +
            Instance("Replaced", 3) + Instance("C", 3, "<transform slot12='4' slot3='9'/>", "missing.tpl"));
    ASSERT_THAT(GetNames(scene->CreateIterator()), ElementsAre("A", "B", "C"));
    // List 10 is out of range, so the object stays in the default one. The visible element has no
    // value and changes nothing.
    EXPECT_EQ(scene->FindObject("A")->GetRenderListIdx(), kDefaultRenderList);
    EXPECT_TRUE(scene->FindObject("A")->IsVisible());
    // Slot 12 is the x of the position and is taken. Slot 3 belongs to the fixed last column, so
    // its 9 must not get into the matrix.
    EXPECT_EQ(scene->FindObject("C")->GetFrame()->GetMatrix(), CMatrix(kAxisX, kAxisY, kAxisZ, {4, 0, 0}));
    EXPECT_EQ(scene->FindGroup("Early")->GetMembers()->GetSize(), 0u);
    EXPECT_EQ(scene->GetRegions()->GetSize(), 1u);
    EXPECT_TRUE(scene->FindObject("B")->IsRunning());
    // Its template cannot be loaded: the object is kept in the scene but does not run.
    EXPECT_FALSE(scene->FindObject("C")->IsRunning());
    EXPECT_FALSE(LoadText("b.osf", "<unclosed>"));
}

TEST_F(SceneFormat, AChainTooDeepForTheWalksIsCutIntoPieces) {
    constexpr int kCount = 3 * kMaxObjectDepth;
    // At one end of the chain an object claims an id that does not exist, kCount + 1 or 0. Going
    // both ways covers a child that is read after its parent as well as one read before it.
    for (const int step : {1, -1}) {  // each object claims the next one, or the one before
        std::string body;
        for (int id = 1; id <= kCount; ++id) {
            body += Instance("O" + std::to_string(id), id, "<child id='" + std::to_string(id + step) + "'/>");
        }
        const auto scene = LoadText("deep.osf", body);
        ASSERT_TRUE(scene);
        // Three pieces that hold 3 * kMaxObjectDepth objects, none deeper than the limit, must
        // each be exactly as deep as the limit. The counts below check that no object got lost in
        // the cutting.
        EXPECT_EQ(scene->GetObjects()->GetSize(), 3u) << step;

        size_t count = 0;
        uint32_t deepest = 0;
        for (const auto walk = scene->CreateIterator(); const auto object = walk->Next(); ++count) {
            uint32_t levels = 1;
            for (auto up = object->GetParent(); up; up = up->GetParent()) ++levels;
            deepest = std::max(deepest, levels);
        }
        EXPECT_EQ(count, size_t{kCount});
        EXPECT_EQ(deepest, kMaxObjectDepth);
    }
}

TEST_F(SceneFormat, LoadingReportsProgressAndInitialisesTheObjects) {
    // The script of the first object hides one that stands later in the file, so scripts may only
    // start once the whole scene is read. Run any earlier, the command would find no target.
    std::string body = Instance("A", 1,
                                "<component name='script'/><componentExtData name='script' descriptor='beginScript'/>"
                                "<componentExtData name='script' descriptor='event0ScriptCommand0' "
                                "codeString='raise Last CLASS_OBJECT OBJECT_HIDE 0'/>");
    for (int id = 2; id <= 40; ++id) body += Instance("Last", id);
    const auto progress = CreateObject<test::CEventProbe>();
    // The parameters belong to the handler and not to a single load, so they have to be set before
    // it.
    GetSystemPtr<COsfHandler>()->SetLoadParams(progress, kDefaultProgressStep);

    EXPECT_FALSE(LoadText("a.osf", body)->FindObject("Last")->IsVisible());
    ASSERT_EQ(progress->events.size(), 21u);
    EXPECT_TRUE(progress->events[0].Is(CLASS_RESOURCE, kSceneProgressEvent));
    // One of 40 objects is 1/40 = 0.025. With 21 reports for 40 objects, not every object gives
    // one, but the last report must say 1.
    EXPECT_FLOAT_EQ(progress->events[0].value, 0.025f);
    EXPECT_FLOAT_EQ(progress->events[20].value, 1);
}

TEST_F(SceneFormat, SavingReportsAFailedWrite) {
    const auto made = Add("A")->MakeTemplate("A");
    for (const auto& [resource, name] : {std::pair<IResource*, const char*>{m_scene, "full.osf"}, {made, "full.tpl"}}) {
        // On Linux /dev/full can be opened, but each write to it fails for want of space. This
        // reaches the errors that come after a successful open.
        std::filesystem::create_symlink("/dev/full", name);
        EXPECT_FALSE(m_resources->Save(resource, name));
    }
    EXPECT_FALSE(m_resources->Save(m_scene, "no/folder.osb"));
    // The extension picks the handler, and the one for scenes must refuse a template.
    EXPECT_FALSE(m_resources->Save(made, "wrong_kind.osf"));
}

TEST_F(SceneFormat, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(m_resources->Save(m_scene, "a.osf"));
    const std::string saved = test::ReadFile("a.osf");
    // The callback stands for a writer that fails halfway. The new text must not touch the old
    // file before it is complete, and the working file must be gone after a success.
    EXPECT_FALSE(SaveXmlFile("a.osf", "osf", [](IXmlWriter&) { return false; }));
    EXPECT_EQ(test::ReadFile("a.osf"), saved);

    EXPECT_TRUE(SaveXmlFile("a.osf", "osf", [](IXmlWriter&) { return true; }));
    EXPECT_THAT(test::ReadFile("a.osf"), HasSubstr("<osf>"));
    EXPECT_FALSE(std::filesystem::exists("a.osf.tmp"));
}

class Template : public SceneTest {
protected:
    Template() {
        WriteBoxModel("level/props/cone.dff", {-1, 0, -1}, {1, 2, 1});
        // The stray property and the sky component stand outside the template element and must be
        // passed over. The script command goes to block 2, the one that GetTickScript reads.
        test::WriteFile("level/props/cone.tpl", R"(<tpl><property name="stray" type="int32" value="1"/>
            <component name="sky"/><template name="Cone">
            <component name="graphic"><property name="resourcePath" type="string" value="cone.dff"/></component>
            <component name="menu"/>
            <component name="variables"><property name="numVars" type="uint32" value="1"/></component>
            <component name="script"/><componentExtData name="script" descriptor="beginScript"/>
            <componentExtData name="script" descriptor="event2ScriptCommand0" codeString="endif"/>
            <componentExtData name="script" descriptor="endScript"/></template></tpl>)");
        // The template's path counts from the scene's folder and the model's path from the
        // template's, so cone.dff is found in level/props. The cone is looked up in this new
        // scene, which takes the place of the fixture's empty one.
        m_scene = LoadText("level/a.osf", Instance("Cone", 1, "", "props/cone.tpl"));
        m_cone = m_scene->FindObject("Cone");
    }

    OrmoPtr<IGameObject> m_cone;
};

TEST_F(Template, LoadsItsModelFromItsOwnFolderAndSavesNothingOfItself) {
    EXPECT_TRUE(m_cone->GetClump());
    // The model's path is now told from the scene's folder. The empty menu path below must stay
    // empty and not turn into the bare folder.
    EXPECT_EQ(GetText(*m_cone, kComponentGraphic, "resourcePath"), "props\\cone.dff");
    EXPECT_EQ(GetText(*m_cone, kComponentMenu, "nextScenePath"), "");

    // Saved beside the first scene, because the template's path is only right from that folder.
    const auto again = SaveAndLoad(m_scene, "level/b.osf")->FindObject("Cone");
    EXPECT_THAT(test::ReadFile("level/b.osf"), testing::AllOf(HasSubstr("tmplt=\"props/cone.tpl\""),
                                                              Not(HasSubstr("<property")), Not(HasSubstr("ExtData"))));
    EXPECT_TRUE(again->GetClump());
    EXPECT_THAT(GetTickScript(*again), ElementsAre("endif"));
    EXPECT_EQ(CountLoggedErrors(), 0u);
}

TEST_F(Template, ChangesAreSavedAndReplaceTheTemplatesValues) {
    GiveTickScript(*m_cone, {"else"});
    // The saved commands replace the template's. If they were added to them, "endif" would come
    // twice.
    EXPECT_THAT(GetTickScript(*SaveAndLoad(m_scene, "level/b.osf")->FindObject("Cone")), ElementsAre("endif", "else"));

    // Now a property of another block changes, and the tick commands must still come back once.
    Give(*m_cone, kComponentScript, {{"event0EventType", "1"}});
    Give(*m_cone, kComponentVariables, {{"var0Value", "7"}});
    const auto again = SaveAndLoad(m_scene, "level/b.osf")->FindObject("Cone");
    EXPECT_THAT(GetTickScript(*again), ElementsAre("endif", "else"));
    EXPECT_EQ(GetText(*again, kComponentVariables, "var0"), "7");
    // The count of variables is still the template's own, so only the changed value is written.
    EXPECT_THAT(test::ReadFile("level/b.osf"), Not(HasSubstr("numVars")));
}

TEST_F(Template, RemovingItKeepsOnlyTheChangedComponents) {
    EXPECT_FALSE(m_cone->IsComponentChanged(kComponentVariables));
    Give(*m_cone, kComponentVariables, {{"var0Value", "7"}});
    EXPECT_TRUE(m_cone->IsComponentChanged(kComponentVariables));
    EXPECT_TRUE(m_cone->IsPropertyChanged(kComponentVariables, "var0Value"));
    EXPECT_FALSE(m_cone->IsPropertyChanged(kComponentVariables, "unknown"));

    // The variables were changed and stay as the object's own, while the untouched script goes
    // with the template. The second call finds no template left and says so.
    EXPECT_TRUE(m_cone->RemoveTemplate());
    EXPECT_FALSE(m_cone->GetComponent(kComponentScript));
    EXPECT_TRUE(m_cone->GetComponent(kComponentVariables));
    EXPECT_FALSE(m_cone->RemoveTemplate());
}

TEST_F(Template, OneMadeFromAnObjectReplacesAnothersComponents) {
    const auto made = m_cone->MakeTemplate("Copy");
    // A template made from an object holds the full path, so that it can be used from a scene in
    // another folder. Setting it on an object below shortens the path to the scene's folder again.
    EXPECT_EQ(PropertyValueToText(made->GetComponentProperty(kComponentGraphic, "resourcePath")),
              "level\\props\\cone.dff");
    EXPECT_FALSE(m_cone->SetTemplate(made, true));

    const auto object = Add("Other");
    // Held weakly, so that the test itself does not keep the old component alive; it expires only
    // when the object and its listeners have let go of it.
    const OrmoWeakPtr<IComponent> oldScript = Give(*object, kComponentScript);
    EXPECT_TRUE(object->SetTemplate(made, true));
    EXPECT_TRUE(oldScript.IsExpired()) << "it no longer listens";
    EXPECT_EQ(GetText(*object, kComponentGraphic, "resourcePath"), "props\\cone.dff");
    EXPECT_EQ(CountLoggedErrors(), 0u);
}

TEST_F(Template, ARegionLoadsUnloadsAndIsSavedInEitherState) {
    const auto first = LoadText(
        "level/b.osf", "<region name='Roof' minX='0' minY='0' minZ='0' maxX='9' maxY='9' maxZ='9'>" +
                           Instance("Cone", 5, "<child id='6'/>", "props/cone.tpl") + Instance("Tip", 6) + "</region>");
    EXPECT_THAT(GetNames(first->CreateIterator()), IsEmpty());

    // Each round reads what the one before has saved: the first two files are saved with the
    // region unloaded and loaded, and both must load again. Saving goes over the file the scene
    // came from, so the objects of an unloaded region have to be written back with it.
    OrmoPtr<IObjectSceneFile> scene = first;
    for (const bool saveLoaded : {false, true, false}) {
        const auto roof = scene->FindRegion("Roof");
        roof->SetState(kRegionLoad);
        ASSERT_THAT(GetNames(scene->CreateIterator()), ElementsAre("Cone", "Tip"));
        EXPECT_TRUE(scene->FindObject("Tip")) << "a child is indexed with its parent";
        // The file said 9 for each maximum. Once loaded, the region takes its bounds from its
        // objects, here the cone's box, which ends at (1, 2, 1).
        EXPECT_TRUE(IsNear(roof->GetBounds()->GetMax(), {1, 2, 1}));
        if (!saveLoaded) roof->SetState(kRegionUnloaded);
        EXPECT_EQ(scene->FindObject("Cone") != nullptr, saveLoaded);
        scene = SaveAndLoad(scene, "level/b.osf");
    }
}

}  // namespace
}  // namespace ormo
