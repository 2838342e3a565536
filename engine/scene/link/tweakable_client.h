/// The tool's side of the tweakables: the game's list as it arrived, each entry's last value as text, and a once-a-
/// second request for the watched values, which also keeps the game from taking the tool for a silent peer.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/link/itweakables.h"
#include "engine/scene/link/tweakable_base.h"

namespace ormo {

class CTweakableClient : public virtual ITweakablesClient, public CTweakableBase {
public:
    CTweakableClient() : CTweakableBase(kEditorSocketTool) {}

    [[nodiscard]] bool RequestUpdateList() override;
    uint32_t GetCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    uint32_t GetIndex(uint32_t position) const override;
    std::optional<std::string_view> GetName(uint32_t position) const override;
    uint32_t GetType(uint32_t position) const override;
    std::optional<std::string_view> GetValue(uint32_t position) const override;
    uint32_t GetKind(uint32_t position) const override;
    std::optional<std::string_view> GetText(uint32_t position) const override;
    float GetLow(uint32_t position) const override;
    float GetHigh(uint32_t position) const override;
    int32_t GetExtra(uint32_t position) const override;
    [[nodiscard]] bool IsWatched(uint32_t position) const override;
    [[nodiscard]] bool ChangeValue(uint32_t position, std::string_view text) override;
    [[nodiscard]] bool SetWatched(uint32_t position, bool watched) override;

    [[nodiscard]] bool SetHostAndPort(std::string_view host, uint32_t port) override { return Reopen(host, port); }
    [[nodiscard]] bool Close() override { return CloseAll(); }
    [[nodiscard]] bool IsConnected() const override { return IsSocketConnected(); }
    void Poll() override;

    void SetNotifyWindow(TweakableNotifier notify) override { m_notify = std::move(notify); }
    void SetListMessage(uint32_t message) override { m_uListMessage = message; }
    void SetValueMessage(uint32_t message) override { m_uValueMessage = message; }
    int32_t HandleEvent(const Event& event) override;

private:
    struct TweakableListEntry {
        bool watched = true;
        uint32_t index = 0;  ///< The game's.
        std::string name;
        uint32_t type = 0;
        std::string value;
        uint32_t kind = kTweakablePlain;
        std::string text;
        float low = 0;
        float high = 0;
        int32_t extra = 0;
    };

    /// Listens for the game's answers and starts the timer once the socket is made.
    [[nodiscard]] bool Open() override;

    const TweakableListEntry* Find(uint32_t position) const;
    /// A field of the entry at `position`, else `outside`.
    template <class T, class Field>
    T Get(uint32_t position, Field field, T outside) const;
    int32_t RequestValues();
    int32_t AddListEntry(const IByteSeq* payload);
    int32_t StoreValue(const IByteSeq* payload);
    void Notify(uint32_t message) const;

    std::vector<TweakableListEntry> m_entries;
    TweakableNotifier m_notify;
    uint32_t m_uListMessage = 0;
    uint32_t m_uValueMessage = 0;
};

}  // namespace ormo
