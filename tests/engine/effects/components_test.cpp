/*
 * Puts emitter and sky components on a game object and drives them as a scene would, by property
 * text, events and the object's own movement. A handler registered for the test supplies the
 * effect models, so the resource paths lead to a model built in memory. The results are read from
 * the components, their frames and the drawn picture.
 */
#include "engine/components/render/iemitter_component.h"
#include "engine/components/render/isky_component.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/effects/isky.h"
#include "engine/resource/format_handler.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "tests/engine/effects/effects_fixture.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

// Ignores both path and bytes: whatever is loaded through it becomes a model with one emitter of
// 10 x 10 particles.
class CEffectHandler : public CFormatHandler {
public:
    CEffectHandler() : CFormatHandler("fx") {}
    OrmoPtr<IResource> Load(std::string_view, IByteSeq*) override {
        return MakeEffectModel({{.standard = {.size = {10, 10, 0}}}});
    }
};

class EffectComponents : public CEffectsTest {
protected:
    EffectComponents() {
        // An EXPECT, since ASSERT cannot be used in a constructor.
        EXPECT_TRUE(GetSystemPtr<CResourceManager>()->RegisterHandler(CreateObject<CEffectHandler>()));
    }

    OrmoPtr<IObjectSceneFile> m_scene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("scene");
    OrmoPtr<IGameObject> m_object = m_scene->CreateObject("object");
};

TEST_F(EffectComponents, AnEmitterPlaysAtItsObjectWhileThatIsLowEnough) {
    const auto component = m_object->AddComponent<IEmitterComponent>();
    component->SetPropertyText("resourcePath", "spark.fx");
    component->SetMaxHeight(50);
    m_object->Translate({40, 20, 0}, kCombineReplace);
    // Setting the path does not have to start the emitter here; the event asks for it.
    m_object->SendToListeners({CLASS_OBJECT, OBJECT_PLAY_EMITTER});
    m_object->Advance(0.1f);
    EXPECT_THAT(At(Draw(m_object), 40, 20), IsColor(255, 255, 255));

    // The limit itself is allowed: at 51 the emitter stops, and at 50 it runs again without a new
    // event.
    for (const float height : {51.0f, 50.0f}) {
        m_object->Translate({0, height, 0}, kCombineReplace);
        m_object->Advance(0.1f);
        EXPECT_EQ(component->IsRunning(), height <= 50);
    }
}

TEST_F(EffectComponents, ChangingOrientationKeepsTheEffectAndResetsTheBlend) {
    const auto component = m_object->AddComponent<IEmitterComponent>();
    component->LoadEmitter("spark.fx");
    component->SetDstBlendFunc(2);
    // Only the spelling "True" switches the orientation on. The lower-case word changes nothing,
    // so the blend set above survives.
    component->SetPropertyText("orientToDirection", "true");
    EXPECT_EQ(component->GetDstBlendFunc(), 2u);

    component->SetPropertyText("orientToDirection", "True");
    EXPECT_TRUE(component->GetOrientToDirection());
    EXPECT_EQ(component->GetDstBlendFunc(), 6u);
    m_object->Translate({7, 0, 0}, kCombineReplace);
    // The emitter still has a frame and follows its object, so the switch has not lost the loaded
    // effect.
    EXPECT_TRUE(IsNear(component->GetFrame()->GetWorldMatrix().GetPos(), {7, 0, 0}));
}

TEST_F(EffectComponents, ASkyKeepsItsClipDistancesAndDropsAModelThatFails) {
    const auto component = m_object->AddComponent<ISkyComponent>();
    component->SetPropertyText("farClip", "900");
    component->SetPropertyText("resourcePath", "dome.fx");
    EXPECT_TRUE(component->ContainsObject(component->GetSky()->GetAtomics()->Get(0)->GetIdentity()));
    // A load that fails also removes the model shown before, while the far clip set before the
    // first load stays at 900.
    component->LoadSkyGraphic("missing.dff");
    EXPECT_FALSE(component->GetSky()->GetDff());
    EXPECT_EQ(component->GetSky()->GetFarClip(), 900);
}

}  // namespace
}  // namespace ormo
