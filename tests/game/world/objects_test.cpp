// Level objects on their own: a scene, the collision and the managers, without a window or a skater.

#include <gtest/gtest.h>

#include "engine/components/anim/ianimation_component.h"
#include "engine/formats/graphics_formats.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"
#include "game/base/options/display_options.h"
#include "game/physics/grind/grind_manager.h"
#include "game/skater/effects/particle_manager.h"
#include "game/world/camera_data.h"
#include "game/world/challenge_giver.h"
#include "game/world/level_access.h"
#include "game/world/level_file.h"
#include "game/world/level_object_makers.h"
#include "game/world/objects/skitch.h"
#include "tests/game/world/props.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/near.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"

namespace test {
namespace {

using namespace zb_skateboarding;

// Tests describe a level by adding nodes to m_objects, call Load to turn the scene into game
// objects, and let time pass with Play. Nodes have to be added before Load, which makes the
// objects from the scene as it stands then.
class LevelObjects : public testing::Test {
protected:
    LevelObjects() {
        WriteProps();
        // The default camera's file only has to hold some model that loads, so it gets a copy of
        // the crate.
        WriteFile(App().GetPaths().m_strCameraDefault, ReadFile("assets/crate.dff"));
        GetSystemPtr<CObjectWarehouse>();
        EXPECT_TRUE(RegisterGraphicsFormats(*App().GetResourceManager()));
        // The options are reached through a global function and one test switches particles off,
        // so each test starts from the defaults.
        DisplayOptions() = {};
    }
    // Objects take their rails and effects out of the managers when they go, so they are released
    // while those managers still exist.
    ~LevelObjects() override { m_inPlay.objects.Reset(); }

    // Builds the managers before the objects, because objects register rails, effects and
    // collision with them while being made. The grind edges go into the quad tree after that, once
    // the objects have added theirs. The closing advance by 0 settles the scene without letting
    // time pass.
    void Load() {
        m_level.scene = LoadScene(m_scene);
        m_inPlay.particles = CreateObject<CParticleManager>();
        m_inPlay.grindManager = CreateObject<CGrindManager>();
        m_inPlay.quadTree = CreateObject<CQuadTree>();
        EXPECT_TRUE(m_inPlay.quadTree->Init(4, {}, {5000, 5000, 5000}));
        m_inPlay.collision = CreateObject<CSkaterCollisionMgr>();
        EXPECT_TRUE(m_inPlay.collision->Init(App().GetCollisionMgr()));
        m_inPlay.collision->SetQuadTree(m_inPlay.quadTree);
        m_inPlay.objects = CreateObject<CGameObjectMgr>();
        m_inPlay.objects->CreateChildren(*m_level.scene->CreateIterator());
        m_inPlay.grindManager->InsertAllInTree(*m_inPlay.quadTree);
        m_level.scene->Advance(0);
    }

    // Runs whole frames, rounded to the nearest number, so Play(kFrameTimeStep) is exactly one
    // frame and a quotient a hair under a whole number loses none. Events are dispatched at the
    // end of each frame, after the objects have moved, so those queued during the frame have
    // arrived when Play returns.
    void Play(float seconds) {
        for (long frames = std::lround(seconds / kFrameTimeStep); frames > 0; --frames) {
            m_inPlay.collision->UpdateObjects();
            m_level.scene->Advance(kFrameTimeStep);
            m_inPlay.objects->Update(kFrameTimeStep);
            m_inPlay.collision->ReinsertMovedObjects();
            App().AdvanceClock(kFrameTimeStep);
            App().GetEventManager()->DispatchEvents();
        }
    }

    /// How many contacts the scene reports for a tiny body that moves onto `point`.
    size_t CountContactsAt(const CVector3& point) {
        CMatrix place;
        // The body starts one unit below the point and is moved there after its frame is set, so
        // the scene sees it arrive.
        place.SetPos(point - kAxisY);
        const auto body = App().GetCollisionMgr()->CreateCapsuleVolume({}, 1, 2);
        // The volume is given the address of a local matrix, so it has to be discarded before this
        // method returns.
        body->SetFrame(&place);
        body->SetOwner(1);
        place.SetPos(point);
        const auto probe = CreateObject<CEventProbe>();
        // The probe listens for this one frame and is unregistered before counting, so contacts
        // from earlier or later frames do not mix in.
        App().GetEventManager()->RegisterReceiver({CLASS_OBJECT}, probe);
        EXPECT_TRUE(m_level.scene->AddCollisionVolume(body, m_level.scene->FindObject("World_Node")));
        Play(kFrameTimeStep);
        DiscardVolume(body);
        App().GetEventManager()->UnregisterReceiver(probe);
        return std::ranges::count(probe->TakeTypes(), OBJECT_COLLISION);
    }

    // Searches from the root through nested groups and yields null when no object has the name.
    template <class T = CSkateObject>
    OrmoPtr<T> Find(std::string_view name) {
        return m_inPlay.objects->Find<T>(name);
    }

    CBareApp m_app;
    // These references point into the app, and m_objects points into m_scene, so the order of
    // declaration matters: what is referred to has to be built first.
    Level& m_level = App().GetLevel();
    LevelInPlay& m_inPlay = App().GetLevelInPlay();
    datagen::CScene m_scene;
    datagen::CSceneObject& m_objects = m_scene.Add("World_Node").AddChild("objects");
};

TEST(LevelObjectMakers, OnlyAKindOfTheTableGetsAMaker) {
    // kCount is 8 and the kinds run from 0 to 7, so it is the first value out of range.
    EXPECT_BROKEN_CONTRACT(RegisterLevelObjectMaker(LevelObjectKind::kCount, nullptr), "kind 8 of 8");
}

TEST_F(LevelObjects, NamesDecideWhatIsMade) {
    const std::pair<const char*, ObjectType> kNames[] = {
        {"boost_1", kTypeBoost},           {"teleport_1", kTypeTeleport},   {"spawn_1", kTypeSpawn},
        {"spawns", kTypeManager},          {"cameras", kTypeCameraManager}, {"object_1", kTypeWorldObject},
        {"rcout_of_bounds", kTypeManager}, {"rctile_1", kTypeRCTile},       {"gapX", kTypeBonusGap},
        {"hamsterball_1", kTypePowerUp}};
    for (const auto& [name, type] : kNames) m_objects.AddChild(name);
    // None of these may yield an object: the match is case-sensitive, so "Boost_1" is not a boost,
    // and the other two match no kind. The child count below would give them away.
    for (const char* name : {"Boost_1", "challenge_file", "lamp"}) m_objects.AddChild(name);
    Load();

    for (const auto& [name, type] : kNames) {
        ASSERT_TRUE(Find(name)) << name;
        EXPECT_EQ(Find(name)->GetType(), type) << name;
    }
    EXPECT_EQ(Find<CSkateObjectMgr>("objects")->CountChildren(kTypeAny), std::ssize(kNames));
    // Being made does not mean being in play: the group of spawns starts inactive, and a single
    // spawn starts hidden.
    EXPECT_FALSE(Find("spawns")->IsActive());
    EXPECT_FALSE(Find("spawn_1")->IsShown());
    EXPECT_FALSE(Find(""));
}

TEST_F(LevelObjects, AChildOwnsItsSubtreeUnlessItFails) {
    // Once a node becomes an object, the nodes below it are not searched, so spawn_skipped is
    // never made.
    m_objects.AddChild("object_kept").AddChild("spawn_skipped");
    // A skitch without a joint is not made. Its children are then treated as if they stood
    // directly in the parent, which is why spawn_adopted exists.
    m_objects.AddChild("skitch_jointless").AddChild("spawn_adopted");
    // A folder matches no kind and is looked through, so the group inside it is still found and
    // collects its own spawn.
    m_objects.AddChild("folder").AddChild("spawns").AddChild("spawn_nested");
    // The name says nothing here, and the kind comes from the name of a variable instead.
    m_objects.AddChild("named").SetVariable("spawn_by_variable", 1);
    Load();

    EXPECT_FALSE(Find("spawn_skipped"));
    EXPECT_FALSE(Find("skitch_jointless"));
    EXPECT_TRUE(Find("spawn_adopted"));
    EXPECT_TRUE(Find("spawns")->FindByName("spawn_nested"));
    EXPECT_EQ(Find("named")->GetType(), kTypeSpawn);
    // The scene has no camera node, yet the default camera is there, in a global group and
    // switched off.
    const auto defaultCamera = Find("cameras_global")->FindByName(App().GetPaths().m_strCameraDefault);
    ASSERT_TRUE(defaultCamera);
    EXPECT_FALSE(defaultCamera->IsActive());
}

/// A character who gives a challenge, as the world sees him.
class CGiver : public CSkateObject, public IChallengeGiver {
public:
    static OrmoPtr<CGiver> Make(std::string_view name, std::string challenge) {
        OrmoPtr<CGiver> giver = CreateObject<CGiver>(std::move(challenge));
        giver->SetName(name);
        return giver;
    }
    explicit CGiver(std::string challenge) : m_challenge(std::move(challenge)) {}

    ObjectType GetType() const override { return kTypeNPC; }
    const std::string& GetChallengeName() const override { return m_challenge; }

private:
    std::string m_challenge;
};

TEST_F(LevelObjects, AGroupFindsTheFirstOfItsOwnChildrenThatGivesTheChallenge) {
    m_objects.AddChild("spawns");
    Load();
    const auto objects = Find<CSkateObjectMgr>("objects");
    constexpr std::pair<const char*, const char*> kGivers[] = {
        {"npc_b", "NEI_P_1"}, {"npc_a", "NEI_P_1"}, {"npc_c", "NEI_R_1"}};
    for (const auto& [name, challenge] : kGivers) objects->AddChild(CGiver::Make(name, challenge));
    // This giver sits one level deeper, where a lookup on the outer group must not reach.
    Find<CSkateObjectMgr>("spawns")->AddChild(CGiver::Make("npc_nested", "NEI_B_1"));

    const struct {
        const char* challenge;
        std::string giver;
    } kLookups[] = {
        {"NEI_P_1", "npc_a"},  // the first in name order, though added after the other
        {"NEI_R_1", "npc_c"},
        {"NEI_B_1", ""},  // only in a subgroup
        {"", ""},
    };
    for (const auto& [challenge, giver] : kLookups) {
        SCOPED_TRACE(challenge);
        // Despite its name, the method is given the challenge and not the character's name.
        const OrmoPtr<CSkateObject> found = objects->FindNPCByName(challenge);
        EXPECT_EQ(found ? found->GetName() : "", giver);
    }
    EXPECT_FALSE(m_inPlay.objects->FindNPCByName("NEI_P_1")) << "the root holds the groups, and no character";
}

// The trigger is described in three ways: as a ball, as a collision component with a radius, and
// as a box made of variables. Each must report a single contact when touched.
TEST_F(LevelObjects, TriggersReportOnceAndOnlyWhileActive) {
    SetBall(m_objects.AddChild("object_ball"), {100, 0, 200}, 50);
    m_objects.AddChild("object_part").At({-900, 0, 0}).AddComponent("collision", {{"radius", 50.0f}});
    m_objects.AddChild("object_box")
        .SetVariable("coll_type", 3)
        .SetVariable("coll_width", 200.0f)
        .SetVariable("coll_height", 40.0f)
        .SetVariable("coll_depth", 60.0f)
        .SetVariable("coll_matrix", MatrixText({900, 0, 0}));
    // Two numbers do not make a matrix, so this object ends up without a trigger.
    SetBall(m_objects.AddChild("object_short"), {}, 50).SetVariable("coll_matrix", "a = 1; b = 0;");
    Load();
    EXPECT_FALSE(Find("object_short")->GetTriggerVolume());
    // Both points lie just outside. The ball has radius 50 and z = 260 is 60 from its centre; the
    // box has depth 60, so it ends at z = 30, short of 40.
    EXPECT_EQ(CountContactsAt({100, 0, 260}) + CountContactsAt({900, 0, 40}), 0u);

    // These points lie just inside: 40 from the centre of each ball, and for the box 90 along a
    // half width of 100 and 20 along a half depth of 30.
    const std::pair<const char*, CVector3> kTouches[] = {
        {"object_ball", {100, 0, 240}}, {"object_part", {-900, 0, 40}}, {"object_box", {990, 0, 20}}};
    for (const auto& [name, point] : kTouches) {
        SCOPED_TRACE(name);
        Find(name)->EnableTrigger(true);
        EXPECT_EQ(CountContactsAt(point), 1u);
        Find(name)->SetActive(false);
        EXPECT_EQ(CountContactsAt(point), 0u);
        EXPECT_FALSE(Find(name)->GetGameObject()->IsVisible());
        // Activating again is enough to bring back both the trigger and the visibility, without
        // another EnableTrigger.
        Find(name)->SetActive(true);
        EXPECT_EQ(CountContactsAt(point), 1u);
        EXPECT_TRUE(Find(name)->IsShown());
    }
}

TEST_F(LevelObjects, OnlyExactlyTrueMakesAModelSolid) {
    SetModel(m_objects.AddChild("object_solid").At({500, 0, 0}), "crate.dff").SetVariable("geometryCollidable", "true");
    // The comparison is case-sensitive, so "True" leaves the model without collision. This crate
    // stands at the origin, where the ray would meet it first.
    SetModel(m_objects.AddChild("object_ghost"), "crate.dff").SetVariable("geometryCollidable", "True");
    // An object may ask for collision without having a model, and loading must cope with that.
    m_objects.AddChild("object_empty").SetVariable("geometryCollidable", "true");
    Load();

    const auto ray = App().GetCollisionMgr()->CreateLineVolume({-500, 10, 0}, {1000, 10, 0});
    const auto hit = m_inPlay.collision->FindNearestHit(ray);
    ASSERT_TRUE(hit);
    // The crate at x = 500 reaches 50 to each side, so the ray coming from -500 meets it at 450.
    EXPECT_NEAR(hit->GetPositionA().x, 450, 1);
    Find("object_solid")->SetShown(false);
    // No hit at all shows two things: hiding takes the collision away, and neither of the other
    // objects is solid.
    EXPECT_FALSE(m_inPlay.collision->FindNearestHit(ray));
    DiscardVolume(ray);
}

TEST_F(LevelObjects, BadDataIsFatalWithTheObjectsName) {
    datagen::CSceneObject& object = m_objects.AddChild("object_bad").SetVariable("triggerCollidable", "true");
    EXPECT_EXIT(Load(), testing::ExitedWithCode(1), "object_bad Trigger set to collidable but no trigger found");
    // The first Load ran in a child process, so the scene here is still unloaded and the same
    // object can be given more faults.
    SetAnimation(SetModel(object, "cart.dff"), "missing.anm");
    EXPECT_EXIT(
        Load(), testing::ExitedWithCode(1),
        "Error: object_bad: animation own could not be found\\. There is no such file: assets.missing\\.anm\\.");
}

TEST_F(LevelObjects, AnAnimationThatAnObjectReadsAtOnceAndThatDoesNotLoadIsFatalWithItsFile) {
    // The file exists but cannot be read as an animation, which gives another message than a
    // missing file does.
    WriteFile("assets/broken.anm", "not an animation");
    SetAnimation(SetModel(m_objects.AddChild("skitch_cart"), "cart.dff"), "broken.anm");
    EXPECT_EXIT(
        Load(), testing::ExitedWithCode(1),
        "Error: skitch_cart: animation own could not be found\\. The file did not load: assets.broken\\.anm\\.");
}

TEST_F(LevelObjects, FiltersReachTheWholeSubtree) {
    m_objects.AddChild("rctrack").AddChild("object_deep").At({100, 0, 0});
    m_objects.AddChild("teleport_1");
    Load();
    const auto group = Find("objects");

    // The result tells whether an object of the type was found. There is no character here, while
    // the world object is found one group further down.
    EXPECT_FALSE(group->SetShownIfType(kTypeNPC, false));
    EXPECT_TRUE(group->SetShownIfType(kTypeWorldObject, false));
    EXPECT_FALSE(Find("object_deep")->IsShown());
    EXPECT_TRUE(Find("teleport_1")->IsShown());

    // The angle is in turns and adds up: twice 0.25 is half a turn, which takes the forward axis
    // from +z to -z. The position stays, so each object turns on the spot and not about the group.
    group->RotateYawIfType(kTypeWorldObject, 0.25f);
    group->RotateYawIfType(kTypeWorldObject, 0.25f);
    const CMatrix& turned = Find("object_deep")->GetGameObject()->GetFrame()->GetMatrix();
    EXPECT_TRUE(IsNear(turned.GetAt(), -kAxisZ));
    EXPECT_TRUE(IsNear(turned.GetPos(), {100, 0, 0}));
}

TEST_F(LevelObjects, HiddenOnesStayHidden) {
    SetModel(m_objects.AddChild("object_late"), "crate.dff").SetVariable("startVisible", "false");
    // The joint is needed for the skitch to be made at all. It then stays off and hidden because
    // of its name alone.
    SetModel(m_objects.AddChild("skitch_amb_skate"), "cart.dff").SetVariable("joint", 1);
    Load();

    // Going inactive and active again must not override startVisible.
    Find("object_late")->SetActive(false);
    Find("object_late")->SetActive(true);
    EXPECT_FALSE(Find("object_late")->GetGameObject()->IsVisible());
    EXPECT_FALSE(Find("skitch_amb_skate")->IsActive());
    EXPECT_FALSE(Find("skitch_amb_skate")->GetGameObject()->IsVisible());
}

TEST_F(LevelObjects, PiecesAreMergedUpToTheFirstGapAndIntoOneObjectOnly) {
    // Pieces are read from number 0 upwards until one is missing. There is no dffpiece1, so
    // dffpiece2 is left out: the model's own part and one piece make 2.
    SetModel(m_objects.AddChild("object_a"), "cart.dff")
        .At({0, 0, 700})
        .SetVariable("dffpiece0", "cart.dff")
        .SetVariable("dffpiece2", "cart.dff");
    SetModel(m_objects.AddChild("object_b"), "cart.dff");
    Load();

    EXPECT_EQ(Find("object_a")->GetModel()->GetAtomics()->GetSize(), 2u);
    EXPECT_TRUE(IsNear(Find("object_a")->GetModel()->GetFrame()->GetWorldMatrix().GetPos(), {0, 0, 700}));
    // Both objects use the same file, so merging a piece into the first must not change the model
    // of the second.
    EXPECT_EQ(Find("object_b")->GetModel()->GetAtomics()->GetSize(), 1u);
}

TEST_F(LevelObjects, RailsMoveWithTheirObjectAndLeaveWithIt) {
    m_objects.AddChild("object_rail").At({1000, 0, 0}).SetVariable("MemberSpline", "rail.spl");
    Load();
    const auto countPiecesAt = [&](float x) {
        GrindPieces pieces;
        m_inPlay.grindManager->GatherEdges({x, 0, 150}, 500, pieces);
        // Compares x exactly, so a piece counts only when it has moved the whole way with its
        // object.
        return std::ranges::count_if(pieces, [&](const CGrindLine* piece) { return piece->GetStart().x == x; });
    };

    Find("object_rail")->SetShown(true);
    EXPECT_EQ(countPiecesAt(1000), 3);
    // The translation replaces the old one, so the object ends at -3000 and not at 1000 - 3000 =
    // -2000. The rail follows during the next frame.
    Find("object_rail")->GetGameObject()->Translate({-3000, 0, 0}, kCombineReplace);
    Play(kFrameTimeStep);
    EXPECT_EQ(countPiecesAt(-3000), 3);
    Find("object_rail")->SetShown(false);
    EXPECT_EQ(countPiecesAt(-3000), 0);

    // Shown once more, so that there are pieces in play for the reset to remove.
    Find("object_rail")->SetShown(true);
    m_inPlay.objects.Reset();
    EXPECT_EQ(countPiecesAt(-3000), 0);
    EXPECT_TRUE(m_inPlay.grindManager->GetEdges().empty());
}

TEST_F(LevelObjects, ATemporaryAnimationPlaysOnceEvenOverARunningOne) {
    SetAnimation(SetModel(m_objects.AddChild("object_cart"), "cart.dff"), "drive.anm");
    Load();
    const auto cart = Find("object_cart");
    const auto animations = cart->GetGameObject()->GetComponent<IAnimationComponent>();
    // The looping animation is now at 0.5 of its second round. A temporary one that took over this
    // position would end early, before the first check.
    Play(1.5f);

    cart->PlayTempAnimation(LoadAnimationData("assets/drive.anm"));
    // drive.anm lasts one second: at 0.8 the slot is still there, and at 0.8 + 0.4 = 1.2 it is
    // gone.
    Play(0.8f);
    EXPECT_TRUE(animations->FindSlot("tempAnim"));
    Play(0.4f);
    EXPECT_FALSE(animations->FindSlot("tempAnim"));

    cart->PlayModelAnimation(LoadAnimationData("assets/drive.anm"));
    EXPECT_FALSE(cart->IsAnimationDone());
    Play(1.1f);
    EXPECT_TRUE(cart->IsAnimationDone());
}

TEST_F(LevelObjects, SkitchJointsFollowTheirNodesAndLeaveWithTheObject) {
    datagen::CSceneObject& cart = SetAnimation(SetModel(m_objects.AddChild("skitch_cart"), "cart.dff"), "drive.anm");
    cart.SetVariable("jointRadius1", 20.0f).SetVariable("joint1", 1).SetVariable("jointRadius2", 40.0f);
    // The cart has no node 99, so the third joint must be passed over without failing the load.
    cart.SetVariable("joint2", 2).SetVariable("joint3", 99);
    Load();
    Play(0.5f);

    {
        const auto skitch = Find<CSkitch>("skitch_cart");
        EXPECT_EQ(skitch->GetLoopSeconds(), 1);
        // A shift of 1 in z tips the choice between the two joints: z = 1 finds the one with
        // radius 40, and z = 0 the one with radius 20.
        const auto front = skitch->GetNearestJoint({500, 0, 1});
        EXPECT_TRUE(IsNear(front->GetMatrix().GetPos(), {500, 0, 100}, 1));
        EXPECT_EQ(front->GetVolume()->GetBoundingRadius(), 40);
        // The cart covers 1000 units in a second, so the previous position lies one frame's share
        // of that behind 500.
        EXPECT_NEAR(front->GetVolume()->GetPrevPosition().x, 500 - 1000 * kFrameTimeStep, 1);
        EXPECT_EQ(skitch->GetNearestJoint({500, 0, 0})->GetVolume()->GetBoundingRadius(), 20);
    }
    EXPECT_EQ(CountContactsAt({500, 0, 100}), 1u);
    m_inPlay.objects = CreateObject<CGameObjectMgr>();
    // The first point lies within 40 of where the joint was. The origin is tried too, in case a
    // volume was left behind there.
    EXPECT_EQ(CountContactsAt({515, 0, 100}) + CountContactsAt({}), 0u);
}

TEST_F(LevelObjects, CameraPlacementsSwitchThemselvesOff) {
    datagen::CSceneObject& cameras = m_objects.AddChild("cameras");
    SetModel(cameras.AddChild("camera_still"), "crate.dff");
    SetAnimation(SetModel(cameras.AddChild("camera_dolly"), "cart.dff"), "drive.anm");
    Load();

    const struct {
        const char* name;
        float duration;
        // A placement stays on for its animation plus the set duration: 0 + 2 for the still one, 1
        // + 0 and 1 + 1.5 for the dolly.
        float staysOn;
    } kCases[] = {{"camera_still", 2, 2}, {"camera_dolly", 0, 1}, {"camera_dolly", 1.5f, 2.5f}};
    for (const auto& [name, duration, staysOn] : kCases) {
        SCOPED_TRACE(staysOn);
        const auto camera = Find<CCameraData>(name);
        camera->SetDuration(duration);
        camera->SetActive(true);
        Play(0.5f);
        // Activating it again halfway starts the count anew, so it must last the full time from
        // here and not from the first call.
        camera->SetActive(true);
        Play(staysOn - 0.1f);
        EXPECT_TRUE(camera->IsActive());
        Play(0.2f);
        EXPECT_FALSE(camera->IsActive());
    }
    // The dolly keeps the last position of its animation, 1000 along x, also while the extra
    // duration runs.
    EXPECT_TRUE(IsNear(Find<CCameraData>("camera_dolly")->GetViewMatrix().GetPos(), {1000, 0, 0}, 1));
}

TEST_F(LevelObjects, AnEmitterRunsWhileShownAndTakesItsEffectAlong) {
    m_objects.AddChild("emitter_puff")
        .At({0, 300, 0})
        .SetVariable("resourcePath", "puff.dff")
        .SetVariable("loop", "true");
    Load();
    Play(kFrameTimeStep);
    // The effect is registered under the name of the object. Holding the pointer lets the test ask
    // the emitter for its state after the object is gone.
    const auto emitter = m_inPlay.particles->CreateRegisteredEffect("emitter_puff");
    ASSERT_TRUE(emitter);
    EXPECT_TRUE(emitter->IsRunning());
    EXPECT_TRUE(IsNear(emitter->GetFrame()->GetWorldMatrix().GetPos(), {0, 300, 0}));

    Find("emitter_puff")->SetShown(false);
    EXPECT_FALSE(emitter->IsRunning());
    Find("emitter_puff")->SetShown(true);
    EXPECT_TRUE(emitter->IsRunning());
    m_inPlay.objects.Reset();
    EXPECT_FALSE(emitter->IsRunning());
    EXPECT_FALSE(m_inPlay.particles->CreateRegisteredEffect("emitter_puff"));
}

TEST_F(LevelObjects, ParticlesOffDropsEmittersAndEffects) {
    m_objects.AddChild("emitter_puff").SetVariable("resourcePath", "puff.dff");
    WriteFile("particles.xml", R"(<p><event name="dust" emitter="worlds/common/puff.dff" looping="True"/></p>)");
    DisplayOptions().SetParticlesOn(false);
    Load();
    EXPECT_FALSE(Find("emitter_puff"));
    EXPECT_TRUE(m_inPlay.particles->LoadEffects("particles.xml"));
    DisplayOptions().SetParticlesOn(true);
    // Loading succeeded with particles off but registered nothing, and switching them on does not
    // make up for it: the file has to be loaded again.
    EXPECT_FALSE(m_inPlay.particles->CreateRegisteredEffect("dust"));

    EXPECT_TRUE(m_inPlay.particles->LoadEffects("particles.xml"));
    const auto dust = m_inPlay.particles->CreateRegisteredEffect("dust");
    ASSERT_TRUE(dust);
    EXPECT_EQ(dust->GetLoopCount(), 1u);
    // Asking twice gives the same emitter, so its users share one state.
    EXPECT_EQ(dust, m_inPlay.particles->CreateRegisteredEffect("dust"));
}

TEST_F(LevelObjects, TheLevelFileAnswersItsSceneAndLeavesTheLevelInPlayAlone) {
    datagen::CScene scene;
    scene.Add("World_Node").AddComponent("world");
    WriteFile("park/park.osf", scene.ToOsf());
    WriteFile("park/park.xml", R"(<level><world_object name="park.osf" imagepath="textures/" type="osf"/></level>)");
    const LevelFile file = ReadLevelFile("park/", "park", *App().GetDataLoader());
    // The folder passed in is put in front of the name that the file gives.
    EXPECT_EQ(file.sceneName, "park/park.osf");
    EXPECT_TRUE(file.scene && file.world && file.objects);
    // A level without splines gets no grind manager, so users of the result have to expect null.
    EXPECT_FALSE(file.grindManager);
    EXPECT_FALSE(m_level.scene || m_level.world || m_inPlay.objects) << "reading the file changed the level in play";
}

TEST_F(LevelObjects, TheLevelFileListsEachEdgeOnceAndCurvesFirst) {
    for (const char* name : {"grind_a", "grind_b", "ramp_c"}) {
        WriteFile("park/" + std::string(name) + ".spl", ReadFile("assets/rail.spl"));
    }
    WriteFile("park/park.xml", R"(<level><splines>
        <spline name="grind_b.spl" type="linear"/><spline name="grind_*.spl" type="linear"/>
        <spline name="none_*.spl" type="linear"/><spline name="missing.spl" type="other"/>
        <spline name="ramp_c.spl" type="cubic"/></splines></level>)");
    const LevelFile file = ReadLevelFile("park/", "park", *App().GetDataLoader());
    EXPECT_FALSE(file.scene);
    EXPECT_FALSE(m_inPlay.grindManager) << "reading the file changed the level in play";

    std::vector<std::string> names;
    for (const CGrindEdge* edge : file.grindManager->GetEdges()) names.push_back(edge->GetName());
    // The cubic curve moves to the front although it is listed last. The linear ones keep the
    // order of the file, so grind_b, named first, precedes grind_a from the pattern.
    EXPECT_EQ(names, (std::vector<std::string>{"ramp_c", "grind_b", "grind_a"}));

    WriteFile("park/bad.xml", R"(<level><world_object name="a.bsp" imagepath="" type="bsp"/></level>)");
    EXPECT_EXIT(ReadLevelFile("park/", "bad", *App().GetDataLoader()), testing::ExitedWithCode(1),
                "unsupported world_object type=\"bsp\"");
}

}  // namespace
}  // namespace test
