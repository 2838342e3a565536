// Skaters built from the generated parts, judged by their pixels.
#include <cmath>

#include "engine/components/render/igraphic_component.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/object/game_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/util/resources.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/skater/custom/custom_skater_object.h"
#include "platform/kit/texture.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/game/running_game.h"
#include "tests/support/platform/manual_clock.h"

namespace zb_skateboarding {
namespace {

using test::IsColor;

/// Shows models in front of black, in light that leaves their colours nearly as they are.
class SkaterModel : public testing::Test {
protected:
    void SetUp() override {
        ICore& core = *App().GetCore();
        m_world = core.CreateWorld(core.CreateBox());
        m_camera = core.CreateCamera();
        m_camera->SetRenderTarget(App().GetRenderTarget());
        m_camera->SetViewWindow(0.24f, 0.18f);
        m_camera->SetNearClip(50);
        m_camera->SetFarClip(2000);
        (void)m_world->AddCamera(m_camera);  // Always true for a camera.
        // The two brightnesses add up to 1.05 where a surface faces the directional light. That
        // light travels down and towards -z, so it falls on the front, which is photographed from
        // +z. The back depends mostly on the ambient 0.7.
        for (const auto& [type, brightness] : {std::pair{kLightAmbient, 0.7f}, {kLightDirectional, 0.35f}}) {
            const auto light = core.CreateLight(type);
            light->SetColor({brightness, brightness, brightness, 1});
            light->GetFrame()->PointAt(Normalized(CVector3{1, -1.5f, -2}));
            (void)m_world->AddElement(light);  // Always true.
        }
        // Some tests ask for item counts and indexes before their first Dress, so a skater has to
        // be selected by then.
        Skaters().SelectSkater(0, kCustomSkater);
    }

    static CCustomSkaterManager& Skaters() { return App().Get<CCustomSkaterManager>(); }

    // Walks the slot until a name matches. A name that is not there gives the number of items, one
    // past the last index, rather than an error.
    static int32_t IndexOf(PartSlotId slot, std::string_view name) {
        int32_t index = 0;
        while (Skaters().GetItem(slot, index) && Skaters().GetItem(slot, index)->name != name) ++index;
        return index;
    }

    // The selection and the record are set before the model is built and dressed. The face lands
    // in m_face, which holds that of the latest model: a second Dress replaces it, even while the
    // first model is still in use.
    OrmoPtr<IClump> Dress(int32_t skater, const SkaterSelections& record = {}) {
        Skaters().SelectSkater(0, skater);
        Skaters().SetCurrentSkaterRecord(record);
        const OrmoPtr<IClump> model = Skaters().BuildSkaterModel(skater);
        m_face = Skaters().DressSkaterModel(*model, skater);
        CheckEngineError();
        return model;
    }

    /// `side` is 1 for the front and -1 for the back.
    test::CPicture Photograph(IClump& model, const std::string& name, float side = 1) const {
        // Starting the same animation and advancing it by 0.3 seconds gives the models the same
        // pose, so their pixel counts can be compared.
        model.PlayAnimationData(LoadTyped<IAnimationData>("assets/models/anims/idle_BrdUp_n.anm", "an animation"));
        model.Run();
        model.Advance(0.3f);
        // Flipping the sign of z puts the camera behind the model. It stands about 565 units away
        // in both cases, between the clip planes at 50 and 2000.
        m_camera->GetFrame()->LookAt({60, 130, 560 * side}, {0, 92, 0}, kAxisY);
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        model.Render(m_camera);
        EXPECT_TRUE(m_camera->EndRender());
        return test::CPicture(*App().GetRenderTarget()->GetFrameRaster()).Save(name);
    }

    // Members are built in this order and destroyed in reverse: the clock exists before the game
    // starts, and the world and the camera are let go before the game is.
    test::CManualClock m_clock;
    OrmoPtr<test::CRunningGame> m_game = CreateObject<test::CRunningGame>();
    OrmoPtr<IWorld> m_world;
    OrmoPtr<ICamera> m_camera;
    SkaterFace m_face;
};

TEST_F(SkaterModel, EveryCharacterIsDressedAndHasAFace) {
    for (int32_t skater = kPlayableCharacters.first; skater <= kPlayableCharacters.last; ++skater) {
        const std::string name(GetCharacterName(skater));
        SCOPED_TRACE(name);
        const OrmoPtr<IClump> model = Dress(skater);
        ASSERT_TRUE(m_face.eyes && m_face.mouth);
        // Compares the underlying textures and not their names, so the model must start on frame 0
        // of the very animation that was handed out.
        EXPECT_EQ(model->GetTexture(GetEyesPartName(skater))->GetTexture(),
                  m_face.eyes->GetFrameAt(0).texture->GetTexture());
        EXPECT_EQ(model->GetTexture(GetMouthPartName(skater))->GetTexture(),
                  m_face.mouth->GetFrameAt(0).texture->GetTexture());
        for (const float side : {1.0f, -1.0f}) {
            const test::CPicture picture = Photograph(*model, name + (side > 0 ? "_front" : "_back"), side);
            // The corner pixel stands for the background. Counting what differs from it catches a
            // model that is missing or out of view.
            EXPECT_GT(picture.Count(testing::Not(picture.At(0, 0))), 15000);
        }
    }
}

TEST_F(SkaterModel, EveryItemOfTheCustomSkaterCanBeWorn) {
    // The number of helmets sets the number of rounds, and shorter slots wrap around: with 3
    // items, round 7 wears 7 % 3 = 1. Each slot needs at least one item, or the modulo would
    // divide by zero.
    for (int32_t index = 0; index < Skaters().GetCurrentItemCount(eSEL_HELMET); ++index) {
        SkaterSelections record{};
        for (int32_t slot = 0; slot < kPartSlotCount; ++slot)
            record[slot] = index % Skaters().GetCurrentItemCount(slot);
        // Keeps to the hairstyles listed before SPIKES. If that stood at index 4, a choice of 5
        // would become 1. It must not be the first in the list, since that would mean a modulo by
        // zero.
        record[eSEL_HAIRSTYLE] %= IndexOf(eSEL_HAIRSTYLE, "SPIKES");
        const OrmoPtr<IClump> model = Dress(kCustomSkater, record);
        EXPECT_THAT(m_face.eyes->GetFrameAt(1).texture->GetName(), "colorized_frame.xxx");
        Photograph(*model, "custom_" + std::to_string(index));
    }
}

TEST_F(SkaterModel, RecolouringShowsOnThatModelAlone) {
    const auto purple = IsColor(105, 58, 175, 25);
    const auto peach = IsColor(225, 180, 145, 20);
    // This model is dressed first and photographed last, so a recolouring that wrote into shared
    // textures would show up on it.
    const OrmoPtr<IClump> plain = Dress(kCustomSkater);
    SkaterSelections record{};
    record[eSEL_PANTSCOLOR] = IndexOf(eSEL_PANTSCOLOR, "PURPLE");
    record[eSEL_SKINCOLOR] = IndexOf(eSEL_SKINCOLOR, "COCOA");

    // The temporary pointer from Dress lives until the end of the statement, which keeps the model
    // alive while its picture is taken.
    const test::CPicture changed = Photograph(*Dress(kCustomSkater, record), "recoloured");
    EXPECT_GT(changed.Count(purple), 5000);
    EXPECT_LT(changed.Count(peach), 300) << "only the deck's edge is left: the face takes the skin's colour too";
    const test::CPicture unchanged = Photograph(*plain, "plain");
    EXPECT_LT(unchanged.Count(purple), 100);
    EXPECT_GT(unchanged.Count(peach), 1500);
}

TEST_F(SkaterModel, ItemsHideAndReplaceThoseThatDoNotGoWithThem) {
    SkaterSelections record{};
    record[eSEL_HAIRSTYLE] = IndexOf(eSEL_HAIRSTYLE, "MOHAWK");
    record[eSEL_BRAND] = IndexOf(eSEL_BRAND, "RUNEBOARD");
    // The default outfit does include the helmet, without which its absence below would prove
    // nothing.
    EXPECT_TRUE(Dress(kCustomSkater)->GetTexture("ck_helmet"));
    const OrmoPtr<IClump> model = Dress(kCustomSkater, record);
    EXPECT_FALSE(model->GetTexture("ck_helmet"));

    // This call writes to the record: the RUNEBOARD brand swaps the board graphic for RUNE. Dress
    // takes its record as const, so the change cannot have come from there.
    Skaters().ApplyItemTextures(*model, kCustomSkater, record, PartSlotSet().set(eSEL_BOARDGRAPHICS), {});
    EXPECT_EQ(record[eSEL_BOARDGRAPHICS], IndexOf(eSEL_BOARDGRAPHICS, "RUNE"));

    Skaters().RenameMaterialTexture(*model, "ck_skin", "hide.001");
    EXPECT_FALSE(model->GetTexture("ck_skin"));
    EXPECT_TRUE(model->GetTexture("hide.001"));
}

TEST_F(SkaterModel, TheBlinkScriptShutsTheEyesAndOpensThemAgain) {
    const OrmoPtr<IClump> model = Dress(kCustomSkater);
    const OrmoPtr<IExpressionController> face = App().GetCore()->CreateExpressionController();
    face->SetClump(model);
    face->Run();
    const OrmoPtr<IExpressionAnim> eye = face->AddExpression("eye");
    eye->SetMaterialName(GetEyesPartName(kCustomSkater));
    eye->SetTextureAnim(m_face.eyes);
    eye->SetChannel(EXPR_CHANGE_EYE);
    eye->SetEventStream(LoadTyped<IEventStream>("assets/models/blink.evt", "an event stream"));
    eye->Run();

    constexpr uint32_t kShut = 2;
    const auto shows = [&](uint32_t frame) {
        // Compares the texture the model wears now with that of one animation frame, so it tells
        // what is displayed and not what the script asked for.
        return model->GetTexture(GetEyesPartName(kCustomSkater))->GetTexture() ==
               m_face.eyes->GetFrameAt(frame).texture->GetTexture();
    };
    bool shut = false;
    // Allows 30 steps of 16 ms, 480 ms in all. The clock moves and the event manager ticks before
    // the face advances, so events that fall due count in the same step. The eyes are shut for
    // just part of the blink, so the result is gathered over the steps.
    for (int i = 0; i < 30 && eye->IsRunning(); ++i) {
        m_clock.Advance(16);
        App().GetEventManager()->Tick();
        face->Advance(kFrameTimeStep);
        shut |= shows(kShut);
    }
    EXPECT_TRUE(shut);
    EXPECT_FALSE(eye->IsRunning());
    EXPECT_TRUE(shows(0));
}

TEST_F(SkaterModel, APreviewMadeAnewTurnsOnFromWhereTheLastOneLeftOff) {
    const auto body = CreateObject<CGameObject>();
    ASSERT_TRUE(body->Init("body") && body->AddComponent<IGraphicComponent>());
    // Both previews are given the same game object, while the skater object is new each time.
    const auto preview = [&] {
        const OrmoPtr<CCustomSkaterObject> skater = CreateObject<CCustomSkaterObject>();
        skater->SetGameObject(body);
        skater->SetIdleAnimationsEnabled(false);
        skater->Show(true, true);
        return skater;
    };
    // Gives the angle of the model's forward axis about y: 0 when it points along +z, a quarter
    // turn when it points along +x.
    const auto turn = [](const CCustomSkaterObject& skater) {
        const CVector3 at = skater.GetModel()->GetFrame()->GetMatrix().GetAt();
        return std::atan2(at.x, at.z);  // radians
    };
    constexpr float kHalfSecond = 0.5f;
    constexpr float kTurnInHalfASecond = 0.75f;  // radians

    float turned = 0;
    {
        const OrmoPtr<CCustomSkaterObject> first = preview();
        // Whatever an earlier preview left, one with its spin off ends its turn facing front.
        for (int frame = 0; frame < 300; ++frame) first->Update(kFrameTimeStep);
        ASSERT_NEAR(turn(*first), 0, 1e-4f);
        first->SetSpinEnabled(true);
        first->Update(kHalfSecond);
        turned = turn(*first);
        // The direction of the spin is left open here, but `turned` keeps its sign and the second
        // preview has to go the same way.
        ASSERT_NEAR(std::abs(turned), kTurnInHalfASecond, 1e-3f);
        // Detaches the first preview from the shared body before the second one takes it.
        first->SetGameObject(nullptr);
    }
    const OrmoPtr<CCustomSkaterObject> second = preview();
    second->Update(kHalfSecond);
    // Twice 0.75 is 1.5 radians, still below pi, so the angle from atan2 does not wrap to a
    // negative one.
    EXPECT_NEAR(turn(*second), 2 * turned, 1e-3f) << "a new preview, spin off, finishes the turn";
}

}  // namespace
}  // namespace zb_skateboarding
