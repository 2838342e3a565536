/*
 * Tests the world, graphic and camera components on objects of a scene, with resources made up in
 * memory in place of files. The fixture registers the handler first, then gives one object a world
 * component and another a graphic component. Tests load the made-up names or send object events,
 * and read much of the outcome from the kit world inside the level's section, which lists clumps,
 * atomics and lights. Failed loads show in the system's message log.
 */
#include <gtest/gtest.h>

#include "engine/components/render/icamera_component.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/components/render/iworld_component.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/render/texture/texture_anim.h"
#include "engine/render/world/bsp.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/resource/format_handler.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "platform/kit/world.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

/// Makes up "level.made", "model.made", "other model.made" and "book.made", a flip-book of three frames.
class CMadeUpFiles : public CFormatHandler {
public:
    CMadeUpFiles() : CFormatHandler("made") {}

    // Picks the resource by name alone and ignores the bytes. An unknown name such as
    // "missing.made" gives null, which is how a test gets a failed load.
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq*) override {
        if (name == "level.made")
            return CreateInitialised<CBsp>(std::make_shared<kit::CWorld>(kit::Box{kit::Vec3(-5), kit::Vec3(5)}), name);
        if (name.ends_with("model.made")) return Model(Assemble({{Square(1)}}));
        if (name != "book.made") return nullptr;
        const auto book = CreateInitialised<CTextureAnim>(name);
        for (const char* frame : {"a", "b", "c"}) {
            book->AddTextureFrame(Core()->CreateTexture(2, 2, kFormatR5G6B5, kAlphaNone, {}, false), {}, {1, 1, 0})
                ->SetName(frame);
        }
        return book;
    }
};

class RenderComponents : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GetSystemPtr<CResourceManager>()->RegisterHandler(CreateObject<CMadeUpFiles>()));
        m_scene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("scene");
        const auto levelObject = m_scene->CreateObject("level");
        m_scene->AddObject(levelObject);
        m_level = levelObject->AddComponent<IWorldComponent>();
        m_object = m_scene->CreateObject("thing");
        m_object->SetAddToWorld(true);
        m_graphic = m_object->AddComponent<IGraphicComponent>();
    }

    // Looks the kit world up afresh on each call, through the component's current world and
    // section. Nothing on the way is checked for null, so load a level first.
    kit::CWorld& KitWorld() const { return *m_level->GetWorld()->GetBsp()->GetWorld(); }
    void Send(ObjectEventType type, uint32_t element = 0) const {
        m_object->SendToListeners({.eventClass = CLASS_OBJECT, .eventType = type, .elementID = element});
    }
    static std::optional<std::string> PopError() { return GetSystemPtr<CSystem>()->GetMessageLog()->PopError(); }

    OrmoPtr<IObjectSceneFile> m_scene;
    OrmoPtr<IWorldComponent> m_level;
    OrmoPtr<IGameObject> m_object;
    OrmoPtr<IGraphicComponent> m_graphic;
};

TEST_F(RenderComponents, WorldRunsOnItsEditedBoundsUntilALevelLoads) {
    EXPECT_TRUE(m_level->SetPropertyText("minY", "-50"));
    EXPECT_TRUE(m_level->SetPropertyText("fogR", "7"));
    EXPECT_EQ(m_level->GetBounds()->GetMin(), CVector3(-1000, -50, -1000));
    EXPECT_EQ(m_level->GetWorld()->GetFogR(), 7);
    EXPECT_EQ(m_level->GetPropertyNames()->GetSize(), 10u);

    m_level->SetPropertyText("bspPath", "level.made");
    m_level->LoadWorld("model.made");
    // A model is no level, so this load fails with a message. The level from bspPath stays, and
    // its box, made as -5 to 5, still sets the bounds.
    EXPECT_NE(PopError().value_or("").find("Unable to load world from 'model.made'!"), std::string::npos);
    EXPECT_EQ(m_level->GetBounds()->GetMax(), CVector3(5, 5, 5));
}

TEST_F(RenderComponents, WorldTakesItsElementsAlongAndLeavesNoneInASharedSection) {
    auto world = Core()->CreateWorld(Core()->CreateBox());
    const auto clump = Instance(Model(Assemble({{Square(1, FlatTexture("Gate"))}})));
    const auto billboard = Core()->CreateBillboard(kBucketTextured, 1);
    const auto light = Core()->CreateLight(kLightAmbient);
    // The clump comes twice, and neither the level component nor null is a render element. None of
    // these extras may add an atomic: the count below is 2, one for the clump and one for the
    // billboard.
    for (IObject* element : std::initializer_list<IObject*>{clump, clump, billboard, light, m_level, nullptr})
        (void)world->AddElement(element);  // Always true.

    m_level->LoadWorld("level.made");
    world->SetBsp(m_level->GetWorld()->GetBsp());
    EXPECT_EQ(KitWorld().GetAtomics().size(), 2u);
    world->DetachLightsOfType(kLightDirectional);
    EXPECT_EQ(KitWorld().GetLights().size(), 1u);
    // Names are compared with their case: "gate" hides nothing, "Gate" clears the render flag. The
    // clump went in first, so its atomic is at index 0.
    world->HideClumpsWithTexture("gate");
    EXPECT_TRUE(KitWorld().GetAtomics()[0]->GetFlags() & kit::kAtomicRender);
    world->HideClumpsWithTexture("Gate");
    EXPECT_FALSE(KitWorld().GetAtomics()[0]->GetFlags() & kit::kAtomicRender);

    clump->SetDff(nullptr);
    EXPECT_EQ(KitWorld().GetAtomics().size(), 1u) << "a model that is gone leaves the world";
    // m_level still holds the shared section, which therefore outlives this world and must be left
    // without its atomics and lights.
    world.Reset();
    EXPECT_TRUE(KitWorld().GetAtomics().empty());
    EXPECT_TRUE(KitWorld().GetLights().empty());
    EXPECT_FALSE(billboard->IsInWorld());
}

TEST_F(RenderComponents, ModelFollowsItsObjectAndIsInTheWorldWhileShown) {
    m_level->LoadWorld("level.made");
    m_graphic->LoadGraphic("model.made");
    m_object->GetFrame()->Translate({0, 2, 0}, kCombineAfter);
    m_graphic->GetState(0)->SetTransform(CMatrix(kAxisX, kAxisY, kAxisZ, {1, 0, 0}));
    m_graphic->LoadGraphic("other model.made");

    // The square reaches 1 either way from its centre, now (1, 2, 0), so it covers x from 0 to 2
    // and y from 1 to 3. The ray at (1.5, 2.2) would miss without the state's shift in x, which
    // has to survive the second load, or without the object's shift in y.
    const auto picked = m_level->GetWorld()->PickAtomic({1.5f, 2.2f, 3}, {1.5f, 2.2f, -3});
    ASSERT_TRUE(picked);
    EXPECT_TRUE(m_graphic->ContainsObject(picked->GetIdentity()));
    EXPECT_EQ(KitWorld().GetClumps().size(), 1u);
    Send(OBJECT_HIDE);
    EXPECT_TRUE(KitWorld().GetClumps().empty());
    Send(OBJECT_SHOW);
    EXPECT_EQ(KitWorld().GetClumps().size(), 1u);

    m_graphic->LoadGraphic("missing.made");
    EXPECT_NE(PopError().value_or("").find("Unable to load graphic file 'missing.made'!"), std::string::npos);
    EXPECT_EQ(m_graphic->GetResourcePath(), "missing.made");
    EXPECT_TRUE(KitWorld().GetClumps().empty());
    m_graphic->SetOpacity(0.5f);
    m_graphic->Update(1);
    // Opacity reads back in steps of 1/255: 0.5 * 255 = 127.5, which rounds to 128. Setting it
    // must also work while no graphic is loaded.
    EXPECT_FLOAT_EQ(m_graphic->GetOpacity(), 128 / 255.0f);
}

TEST_F(RenderComponents, FlipBookGivesAStateForEachFrame) {
    m_graphic->SetRenderMethod(kRenderMethodBillboard);
    m_graphic->LoadGraphic("book.made");
    ASSERT_EQ(m_graphic->GetStateCount(), 3u);
    EXPECT_EQ(m_graphic->GetState(2)->GetName(), "c");
    Send(OBJECT_SET_GRAPHIC_STATE, 2);
    // State 3 is past the last of the three, so the event is ignored and frame 2 stays.
    Send(OBJECT_SET_GRAPHIC_STATE, 3);
    EXPECT_EQ(QueryPtr<IBillboard>(m_graphic->GetGraphic())->GetFrameIndex(), 2);

    const auto copy = QueryPtr<IGraphicComponent>(m_graphic->CopyProperties(nullptr, true));
    EXPECT_EQ(copy->GetCurrentState(), 2u);
    m_graphic->SetLightingMethod(kLightingPrelit);
    EXPECT_EQ(m_graphic->GetResourcePath(), "");
}

TEST_F(RenderComponents, GraphicShowsWhatItIsGivenWhateverItsRenderMethod) {
    m_level->LoadWorld("level.made");
    m_graphic->LoadGraphic("model.made");
    const auto bucket = Core()->CreateGeometryBucket(3, 1, 0, {});
    m_graphic->SetGraphic(bucket);
    // A world component can't be shown as a graphic, so the bucket must stay, as its frame proves
    // below. The bucket is no clump, hence the empty list.
    m_graphic->SetGraphic(m_level);
    EXPECT_TRUE(KitWorld().GetClumps().empty());
    EXPECT_EQ(m_graphic->GetFrame().Get(), bucket->GetFrame().Get());
    m_graphic->SetMaterialColor(kRed);
    EXPECT_EQ(bucket->GetAtomic()->GetRwAtomic()->GetGeometry()->GetMaterials()[0]->color, kRed);

    m_graphic->SetGraphic(nullptr);
    EXPECT_FALSE(m_graphic->GetBoundingBox(0));
    m_graphic->LoadGraphic("other model.made");
    EXPECT_EQ(KitWorld().GetClumps().size(), 1u);
}

TEST_F(RenderComponents, CameraLeavesItsObjectWhenItsTypeChanges) {
    const auto viewer = m_scene->CreateObject("viewer");
    const auto component = viewer->AddComponent<ICameraComponent>();
    const auto first = component->GetCamera();
    EXPECT_EQ(viewer->GetFrame()->GetMatrix().GetPos(), CVector3(0, 500, 500));
    EXPECT_EQ(first->GetWorld().Get(), m_level->GetWorld().Get());

    m_graphic->SetOrientType(kOrientToCameraUpright);
    // From (-500, 0, 500) the camera at (0, 500, 500) lies 500 along +X and 500 up. The upright
    // mode drops the height, so rendering turns the object straight along X.
    m_object->GetFrame()->Translate({-500, 0, 500}, kCombineReplace);
    m_graphic->Render(first);
    EXPECT_TRUE(IsNear(m_object->GetFrame()->GetMatrix().GetAt(), kAxisX));

    // A change of type makes a new camera. The test keeps `first` alive to see that the old one
    // has left the world.
    component->SetPropertyText("type", "1");
    const auto flat = component->GetCamera();
    EXPECT_FALSE(first->GetWorld());
    EXPECT_TRUE(flat->IsParallel());
    EXPECT_TRUE(IsNear(flat->GetFrame()->GetMatrix().GetPos(), {0, 556, 0}));
    EXPECT_TRUE(IsNear(flat->GetFrame()->GetMatrix().GetUp(), -kAxisZ));
}

}  // namespace
}  // namespace ormo
