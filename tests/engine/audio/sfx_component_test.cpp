/*
 * Tests the sound component of a game object by what can be heard on a sound bench. The fixture
 * builds a scene, an object in it and the component on that object, and Set fills the component's
 * slots through text properties. Sounds then start by direct call, by event or by the component's
 * own pick. The manual clock matters for the delayed start, where Update and the event manager's
 * Tick must run in each step.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/audio/isound.h"
#include "engine/components/audio/isfx_component.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/property/property_value.h"
#include "engine/render/core/iframe.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo {
namespace {

class SfxComponent : public testing::Test {
protected:
    SfxComponent() { test::WriteTone("tone.wav", 0.5f); }

    // Applied in the order given: numSfx has to come first, because a property such as "sfx1pitch"
    // is refused while slot 1 doesn't exist.
    void Set(std::initializer_list<std::pair<const char*, const char*>> properties) {
        for (const auto& [name, text] : properties) ASSERT_TRUE(m_sfx->SetPropertyText(name, text)) << name;
    }

    test::CManualClock m_clock;
    test::CSoundBench m_bench;
    OrmoPtr<IObjectSceneFile> m_scene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("scene");
    OrmoPtr<IGameObject> m_object = m_scene->CreateObject("Speaker");
    OrmoPtr<ISfxComponent> m_sfx = m_object->AddComponent<ISfxComponent>();
};

TEST_F(SfxComponent, TheMixFollowsAMovingObject) {
    Set({{"numSfx", "1"}, {"is3d", "1"}, {"distMin", "2"}, {"distMax", "10"}, {"sfx0ResourcePath", "tone.any"}});
    m_sfx->PlaySlotAt(0, ISfxComponent::kSlotLoopCount);
    // The listener looks along z, with x to the left.
    const std::pair<CVector3, test::Heard> kPlaces[] = {
        {{1, 0, 0}, {1, 0}},  {{-6, 0, 0}, {0, 0.5f}}, {{0, 0, -6}, {0.5f, 0.5f}},
        {{0, 0, 10}, {0, 0}}, {{0, 50, 0}, {1, 1}},
    };
    for (const auto& [place, expected] : kPlaces) {
        m_object->Translate(place, kCombineReplace);
        // Update carries the object's new place to the sound. The short Listen after it is thrown
        // away, so that the change has settled before the measurement.
        m_sfx->Update(0);
        m_bench.Listen(0.02f);
        const test::Heard heard = m_bench.Listen();
        EXPECT_NEAR(heard.left, expected.left, 0.02f) << place.x << " " << place.z;
        EXPECT_NEAR(heard.right, expected.right, 0.02f) << place.x << " " << place.z;
    }
}

TEST_F(SfxComponent, EventsPlayByNameWithDrawnValuesAndStop) {
    Set({{"numSfx", "2"},
         {"sfx1Name", "horn"},
         {"sfx1ResourcePath", "tone"},
         {"sfx1volMin", "0.4"},
         {"sfx1volMax", "0.8"},
         {"sfx1pan", "-1"},
         {"sfx1sPan", "90"},
         {"sfx1pitch", "2"}});
    m_sfx->SetVolume(0.5f);
    m_object->SendToListeners({.eventClass = CLASS_OBJECT, .eventType = OBJECT_PLAY_SFX, .object1 = MakeValue("horn")});
    const test::Heard heard = m_bench.Listen();
    EXPECT_EQ(heard.left, 0);
    // The drawn volume of 0.4 to 0.8, halved by the component's own 0.5, lies between 0.2 and 0.4.
    // The pan of -1 alone would mean left; the angle of 90 turns it to the right.
    EXPECT_NEAR(heard.right, 0.3f, 0.11f);
    EXPECT_NEAR(heard.hertz, 880, 6);

    m_object->SendToListeners({CLASS_OBJECT, OBJECT_STOP_SFX});
    m_object->SendToListeners(
        {.eventClass = CLASS_OBJECT, .eventType = OBJECT_PLAY_SFX, .elementID = 1, .object1 = m_scene});
    EXPECT_EQ(m_bench.Listen().right, 0);
}

TEST_F(SfxComponent, RefusesBadIndicesAndShortValues) {
    Set({{"numSfx", "1"}});
    EXPECT_FALSE(m_sfx->RemoveSlotAt(1));
    EXPECT_FALSE(m_sfx->SetPropertyText("sfx1volume", "1"));
    // One byte is too short for a volume.
    EXPECT_FALSE(m_sfx->SetProperty("sfx0volume", MakeValue(uint8_t{1})));
}

TEST_F(SfxComponent, PickTypesAvoidRepeats) {
    Set({{"numSfx", "3"}, {"sfx0ResourcePath", "tone"}, {"sfx1ResourcePath", "tone"}, {"sfx2ResourcePath", "tone"}});
    const auto pick = [&] {
        m_sfx->StopAll();
        // No slot is called "chirp", so the component picks one itself. StopAll before it leaves
        // the picked slot as the sole one playing; a result of 3 means that none is.
        m_sfx->PlaySlot("chirp", 1);
        uint32_t index = 0;
        while (index < 3 && !m_sfx->GetSlot(index)->GetSound()->IsPlaying()) ++index;
        return index;
    };
    Set({{"sfx2pickType", "2"}});
    // Each three picks in a row have to use every slot once, in whatever order.
    for (int round = 0; round < 10; ++round) EXPECT_EQ((std::set{pick(), pick(), pick()}), (std::set{0u, 1u, 2u}));

    // Clears what the rounds above have counted before the other pick type starts.
    for (uint32_t index = 0; index < 3; ++index) m_sfx->GetSlot(index)->SetPlayCount(0);
    Set({{"sfx2pickType", "1"}});
    for (uint32_t last = pick(), round = 0; round < 30; ++round) {
        const uint32_t next = pick();
        // The exchange hands back the previous pick and stores the new one for the next round.
        EXPECT_NE(std::exchange(last, next), next);
    }
}

TEST_F(SfxComponent, ARetriggeringSoundBeginsTheSceneWithItsDelay) {
    Set({{"numSfx", "1"}, {"sfx0retriggerMin", "1000"}, {"sfx0retriggerMax", "3000"}, {"sfx0ResourcePath", "tone"}});
    m_object->SendToListeners({CLASS_SCENE, SCENE_BEGIN});
    uint32_t waited = 0;
    for (; waited < 5000 && !m_sfx->GetSlot(0)->GetSound()->IsPlaying(); waited += 50) {
        m_sfx->Update(0);
        m_clock.Advance(50);
        GetSystemPtr<CEventManager>()->Tick();
    }
    // The drawn delay is 1000 to 3000 ms and the loop moves in steps of 50, hence 1000 to 3100. An
    // immediate start would give 0, and none at all 5000.
    EXPECT_NEAR(waited, 2050, 1050);
}

TEST_F(SfxComponent, ItsSoundComesBackFromABinaryScene) {
    Set({{"numSfx", "2"},
         {"distMax", "70"},
         {"sfx1Name", "horn"},
         {"sfx1pitch", "2"},
         {"sfx1ResourcePath", "tone.wav"}});
    // The object has to be in the scene for Save to write it.
    m_scene->AddObject(m_object);
    const auto resources = GetSystemPtr<CResourceManager>();
    ASSERT_TRUE(resources->Save(m_scene, "copy.osb"));
    const auto copy = resources->LoadAs<IObjectSceneFile>("copy.osb");
    ASSERT_TRUE(copy);
    const auto sfx = copy->FindObject("Speaker")->GetComponent<ISfxComponent>();
    EXPECT_EQ(sfx->GetMaxDistance(), 70);
    sfx->PlaySlot("horn", 1);
    EXPECT_NEAR(m_bench.Listen().hertz, 880, 6);
}

}  // namespace
}  // namespace ormo
