/// The part database of every skater, who the custom skater is, and the building of models from chosen parts.
///
/// The application makes the one manager and calls LoadParts once. Selection records live in the loaded tour: without
/// one they read as all 0 and are not stored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/fwd.h"
#include "game/save/custom/part_item.h"

namespace ormo {
class ITexture;
class ITextureAnim;
}  // namespace ormo

namespace zb_skateboarding {

/// In place of a character: the one that the customise screens work on.
constexpr int32_t kCurrentSkater = -1;

/// Air, speed, flip, spin and balance.
using SkaterSkills = std::array<int32_t, 5>;

/// The flip-books of a face. Either is null when its file is missing.
struct SkaterFace {
    OrmoPtr<ITextureAnim> eyes;
    OrmoPtr<ITextureAnim> mouth;
};

class CCustomSkaterManager : public virtual IObject {
public:
    /// Reads every character's part file and resets the custom skater. Anything wrong with a file is fatal.
    void LoadParts();
    /// Replaces one character's slots, `skater` of the table, by those of a file under the art path. Answers true or
    /// never returns.
    [[nodiscard]] bool LoadPartFile(int32_t skater, std::string_view fileName);
    /// Each item's lock names gear of the goodies or an unlock of `unlocks` (read by then): any other is a fatal error
    /// that names the part file, the item and the lock.
    void CheckLocks(std::string_view unlocks) const;

    /// Null when there is no such item. Here kCurrentSkater and kOtherCharacter stand for the current skater.
    const CPartItem* GetItem(int32_t slot, int32_t index, int32_t skater = kCurrentSkater) const;
    const CPartItem* GetItemAt(int32_t skater, int32_t slot, int32_t index) const;
    int32_t GetItemCount(int32_t skater, int32_t slot) const;
    int32_t GetCurrentItemCount(int32_t slot) const { return GetItemCount(m_iCurrentSkater, slot); }
    [[nodiscard]] static bool IsItemLocked(const CPartItem& item);
    /// The folders of the chosen body's models and animations, under the art path. Empty when the body names none.
    std::string GetItemBasePath(int32_t skater, const SkaterSelections& record) const;
    std::string GetItemAnimBasePath(int32_t skater, const SkaterSelections& record) const;

    const SkaterSelections& GetCurrentSkaterRecord() const { return GetSkaterRecord(m_iCurrentSkater); }
    const SkaterSelections& GetSkaterRecord(int32_t skater) const;
    void SetCurrentSkaterRecord(const SkaterSelections& record) const;

    int32_t GetCurrentSkater() const { return m_iCurrentSkater; }
    /// Makes that player's skater the current one, and answers it.
    int32_t SyncCurrentSkater(uint32_t player);
    /// Makes `skater` the player's, the tour's and the current one.
    void SelectSkater(uint32_t player, int32_t skater);

    /// The name of whoever was last picked on the selection screen.
    const std::string& GetSelectedFirstName() const { return m_strSelectedFirstName; }
    void SetSelectedFirstName(std::string_view name) { m_strSelectedFirstName = name; }
    const std::string& GetSelectedLastName() const { return m_strSelectedLastName; }
    void SetSelectedLastName(std::string_view name) { m_strSelectedLastName = name; }

    /// From here to the nickname: who the custom skater is. The numbers are spinner positions, from 0.
    const std::string& GetFirstName() const { return m_strCustomFirstName; }
    void SetFirstName(std::string_view name) { m_strCustomFirstName = name; }
    const std::string& GetLastName() const { return m_strCustomLastName; }
    void SetLastName(std::string_view name) { m_strCustomLastName = name; }
    std::string GetFullName() const { return m_strCustomFirstName + ' ' + m_strCustomLastName; }
    /// The first name alone when the full name is too long to show.
    std::string GetDisplayName() const;
    int32_t GetBirthMonth() const { return m_eCustomBMonth; }
    void SetBirthMonth(int32_t month) { m_eCustomBMonth = month; }
    int32_t GetBirthDay() const { return m_uiCustomBDay; }
    void SetBirthDay(int32_t day) { m_uiCustomBDay = day; }
    int32_t GetBoyGirlState() const { return m_currentCustomSkaterBoyGirlState; }
    void SetBoyGirlState(int32_t state) { m_currentCustomSkaterBoyGirlState = state; }
    int32_t GetVoice() const { return m_currentCustomSkaterVoice; }
    void SetVoice(int32_t voice) { m_currentCustomSkaterVoice = voice; }
    const SkaterSkills& GetSkills() const { return m_vSkills; }
    void SetSkills(const SkaterSkills& skills) { m_vSkills = skills; }
    const std::string& GetNickname() const { return m_strNickname; }
    void SetNickname(std::string_view nickname) { m_strNickname = nickname; }

    /// Where a skater's own variables file would be among the user's files.
    static std::string GetSkaterXmlName(int32_t skater);
    std::string GetCurrentSkaterXmlName() const { return GetSkaterXmlName(m_iCurrentSkater); }

    /// A new model of the parts in the skater's stored record, or in `record`, with the textures that its files name.
    /// kOtherCharacter is the radio-controlled car. Never null: a part that doesn't load is fatal.
    OrmoPtr<IClump> BuildSkaterModel(int32_t skater) const { return BuildSkaterModel(skater, GetSkaterRecord(skater)); }
    OrmoPtr<IClump> BuildSkaterModel(int32_t skater, const SkaterSelections& record) const;

    /// Gives a model fresh from BuildSkaterModel the colours, graphics and face of the skater's stored record.
    SkaterFace DressSkaterModel(IClump& model, int32_t skater) const;
    /// The three steps of dressing, for a preview that redoes only what has changed. Switch caching off around them.
    SkaterFace LoadFace(int32_t skater, const SkaterSelections& record) const;
    /// Where the item chosen in one of `slots` doesn't go with the rest, `record` gets the first that does.
    void ApplyItemTextures(IClump& model, int32_t skater, SkaterSelections& record, PartSlotSet slots,
                           const SkaterFace& face) const;
    static void ApplyFaceFrames(IClump& model, int32_t skater, const SkaterFace& face);

    static void RenameMaterialTexture(IClump& model, std::string_view oldName, std::string_view newName);
    /// Puts `texture` in the place of the model's textures called `name`, and calls it `name` + ".xxx".
    static void ReplaceMaterialTexture(IClump& model, std::string_view name, ITexture& texture);
    /// Replaces the model's texture `name` by the layer set `baseName` in that colour, or else by the plain colour.
    /// In these four, layers of skin and hair take the colours that `record` chooses of the current skater's items.
    void RecolorMaterialTexture(IClump& model, std::string_view name, std::optional<std::string_view> baseName,
                                const Color& color, const SkaterSelections* record) const;
    /// Of the size of `texture`. Null without such a layer set among the board's files.
    OrmoPtr<ITexture> BuildBoardTexture(const ITexture& texture, std::string_view baseName, const Color& color,
                                        const SkaterSelections* record) const;
    /// Of the size of `texture`: `color`, with the frames of `layers` drawn over it, each tinted as its name asks.
    OrmoPtr<ITexture> CompositeTextureLayers(const ITexture& texture, ITextureAnim& layers, const Color& color,
                                             const SkaterSelections* record) const;
    /// Replaces each frame of a custom kid's flip-book by the composite of that frame's layer set.
    void ColorizeKidTextures(ITextureAnim& frames, std::string_view baseName, const Color& color,
                             const SkaterSelections* record) const;

private:
    int32_t ResolveSkater(int32_t skater) const;
    const CPartItem* GetItemOrFirst(int32_t skater, int32_t slot, int32_t index) const;
    std::string GetBodyValue(int32_t skater, const SkaterSelections& record, std::string_view key) const;
    const CPartItem* ChooseFittingItem(int32_t skater, int32_t slot, SkaterSelections& record) const;
    void ColorizeFace(const SkaterFace& face, int32_t skater, const Color& skin, const SkaterSelections& record) const;

    std::array<PartSlots, kCharacterCount> m_slots;
    int32_t m_iCurrentSkater = kCustomSkater;
    std::string m_strSelectedFirstName;
    std::string m_strSelectedLastName;
    std::string m_strCustomFirstName;
    std::string m_strCustomLastName;
    std::string m_strNickname;
    int32_t m_eCustomBMonth = 0;
    int32_t m_uiCustomBDay = 0;
    int32_t m_currentCustomSkaterBoyGirlState = 0;
    int32_t m_currentCustomSkaterVoice = 0;
    SkaterSkills m_vSkills{};
};

/// In the render target's pixel format where that is possible. Null when no texture can be made.
OrmoPtr<ITexture> CreateFilledTexture(uint32_t width, uint32_t height, const Color& color, bool renderTarget);

}  // namespace zb_skateboarding
