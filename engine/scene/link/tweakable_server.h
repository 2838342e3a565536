/// The game's side of the tweakables: a list of registered values, and the answers to the tool's requests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/property/iproperty.h"
#include "engine/scene/link/itweakables.h"
#include "engine/scene/link/tweakable_base.h"

namespace ormo {

class CSocketPropInfoData;
class IComponent;

// On the game's side an entry is found by its key, in the messages by its position in the list.
// Both registration and the tool's changes work on the same IProperty, whether game storage or a
// component stands behind it.
class CTweakableServer : public virtual ITweakablesServer, public CTweakableBase {
public:
    // Takes the game's end of the link; CTweakableClient takes the tool's.
    CTweakableServer() : CTweakableBase(kEditorSocketGame) {}

    // False for a key already in use, so the first registration of a key wins.
    [[nodiscard]] bool RegisterProperty(std::string_view key, uint32_t type, TweakableStorage storage) override;
    [[nodiscard]] bool RegisterPropertyWithText(std::string_view key, uint32_t type, TweakableStorage storage,
                                                std::string_view text) override;
    // The range and extra number are stored and sent along with each description; ApplyChange
    // doesn't consult them.
    [[nodiscard]] bool RegisterPropertyWithRange(std::string_view key, uint32_t type, TweakableStorage storage,
                                                 float low, float high, int32_t extra) override;
    // False for a null or unnamed object, and when it has no component of that kind.
    [[nodiscard]] bool RegisterComponentProperties(IGameObject* object, ComponentKind kind) override;
    [[nodiscard]] bool RegisterObjectProperties(IGameObject* object) override;
    [[nodiscard]] bool Unregister(std::string_view key) override;
    // True even when the list was empty already.
    [[nodiscard]] bool UnregisterAll() override;

    [[nodiscard]] bool SetPort(uint32_t port) override { return Reopen(port); }
    [[nodiscard]] bool Close() override { return CloseAll(); }
    void Poll() override { PollSocket(); }
    int32_t HandleEvent(const Event& event) override;

private:
    // The text, range and extra number are filled in by the registration that sets the matching
    // kind, and keep their defaults otherwise.
    struct TweakableEntry {
        OrmoPtr<IProperty> property;  ///< Named by the key.
        std::string text;
        TweakableKind kind = kTweakablePlain;
        float low = 0;
        float high = 0;
        int32_t extra = 0;
    };

    /// Listens for the tool's requests once the socket is made.
    [[nodiscard]] bool Open() override;

    [[nodiscard]] bool IsRegistered(std::string_view key) const;
    [[nodiscard]] bool AddEntry(OrmoPtr<IProperty> property);
    [[nodiscard]] bool RegisterComponent(IGameObject& object, IComponent& component);

    int32_t AnswerUpdateList(const IByteSeq* payload);
    int32_t AnswerValues(const IByteSeq* payload);
    int32_t ApplyChange(const IByteSeq* payload);
    /// The response fields that describe entry `index`.
    void Describe(uint32_t index, CSocketPropInfoData& record) const;

    // In order of registration, each with a property that isn't null.
    std::vector<TweakableEntry> m_entries;
};

}  // namespace ormo
