/// The custom skater manager's work on models and textures.
#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/render/core/icore.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/util/resources.h"
#include "game/save/custom/custom_skater_manager.h"

namespace zb_skateboarding {
namespace {

/// Names are matched without regard to case, so a renamed texture can be found again and again.
constexpr int kMaxPasses = 501;
/// A texture is known to its model by its name without the extension, and names such as "eyes.001" seem to have one.
constexpr std::string_view kNameExtension = ".xxx";

// Both the model build and the separately loaded textures take their folder from here, so the two
// follow the same detail setting. Any detail other than high means "textures1".
std::string GetTextureFolder() {
    return DisplayOptions().GetModelDetail() == kDetailHigh ? "textures" : "textures1";
}

std::string GetArtFile(const std::string& name) {
    return NormalizePathSeparators(Env().GetPaths().m_strArtPath + name);
}

// With the base "models/skateboard/" and high detail, a name is looked for in
// models/skateboard/textures/ below the art path.
std::string GetTextureFile(const std::string& base, const std::string& name) {
    return GetArtFile(AppendPath(base, GetTextureFolder()) + '/' + name);
}

/// Null when it is missing.
template <class T>
OrmoPtr<T> LoadOptional(const std::string& path) {
    return QueryPtr<T>(Env().GetResourceManager()->Load(path));
}

// The suffix is there to be cut off again: "eyes.001" becomes "eyes.001.xxx", whose stem is
// "eyes.001". Without it ".001" would pass for the extension, and the stem would no longer match
// the material.
void NameForModel(ITexture& texture, std::string_view name) {
    texture.SetName(std::string(name).append(kNameExtension));
}

/// The set that is numbered like `texture`: "mouth.002.png" asks for `baseName` + ".002.txa".
OrmoPtr<ITextureAnim> LoadLayerSet(const std::string& folder, std::string_view baseName, const ITexture& texture) {
    const std::string stem = GetFileStem(texture.GetName());
    // The stem "mouth.002" has its first dot at 5, which gives ".002". A stem without a dot takes
    // the set ".001".
    const size_t dot = stem.find('.');
    const std::string number = dot == stem.npos ? ".001" : stem.substr(dot);
    return LoadOptional<ITextureAnim>(GetTextureFile(folder, std::string(baseName) + number + ".txa"));
}

Color GetLayerTint(const ITexture& layer, const Color& skin, const Color& hair, const Color& own) {
    const std::pair<std::string_view, Color> tints[] = {
        {"noRemap", kColorWhite},
        {"face", skin},
        {"skin", skin},
        {"brow", hair},
        {"eyecolor", {1, 1, 0, 0}},
        {"mouth", kColorWhite},
        {"squiggle", kColorWhite},
    };
    // The first word of the table that occurs anywhere in the stem decides, so the order counts: a
    // layer "face_mouth" is tinted like skin, not left white. A layer with none of the words gets
    // the caller's own colour.
    const std::string stem = GetFileStem(layer.GetName());
    for (const auto& [word, tint] : tints) {
        if (stem.find(word) != stem.npos) return tint;
    }
    return own;
}

// Without a set, or with a first frame that has no texture, the model stays as it is.
void ShowFirstFrame(IClump& model, ITextureAnim* frames, std::string_view material) {
    const OrmoPtr<ITexture> texture = frames ? frames->GetFrameAt(0).texture : nullptr;
    if (!texture) return;
    // Still named after the material, it would count as being in place already.
    NameForModel(*texture, "firstFrame");
    CCustomSkaterManager::ReplaceMaterialTexture(model, material, *texture);
}

}  // namespace

// Merges the model files of the chosen items into one clump, then gives its textures the names
// that the items ask for. Colours and replacement textures are left to DressSkaterModel, which
// finds its places in the model by texture name.
OrmoPtr<IClump> CCustomSkaterManager::BuildSkaterModel(int32_t skater, const SkaterSelections& record) const {
    skater = ResolveSkater(skater);
    const CUncachedLoads uncached;

    std::array<const CPartItem*, kPartSlotCount> items{};
    PartSlotSet hidden;
    // The whole set of hidden slots has to be known before any file is listed, because an item can
    // hide a slot that comes before its own: one in slot 4 may turn off slot 2. An item that is
    // hidden itself still hides others.
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        // Only the body falls back to the first item. Any other slot without a valid choice stays
        // null and is passed over in the loops below.
        items[slot] =
            slot == eSEL_BODY ? GetItemOrFirst(skater, slot, record[slot]) : GetItemAt(skater, slot, record[slot]);
        if (!items[slot]) continue;
        for (const int32_t other : {items[slot]->turnOff0, items[slot]->turnOff1}) {
            // bitset::set throws for a position outside 0 to 21, so kNoSlot has to be filtered out
            // first.
            if (other != kNoSlot) hidden.set(other);
        }
    }

    const std::string base = GetItemBasePath(skater, record);
    std::vector<std::string> files;
    if (skater == kOtherCharacter) files.push_back(GetArtFile(base + "cha_rc.dff"));
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        // The file of an item may also be a texture, a layer set or a song, so the extension
        // decides what goes into the clump.
        const bool isModel = items[slot] && items[slot]->file.find(".dff") != std::string::npos;
        if (isModel && !hidden[slot]) files.push_back(GetArtFile(base + items[slot]->file));
    }
    // The list is empty when no chosen item has a ".dff" file or all that do are hidden. For
    // kOtherCharacter it holds at least "cha_rc.dff".
    if (files.empty()) FatalError("Character %d has no model.", skater);

    const OrmoPtr<IClump> model = Env().GetCore()->CreateClump();
    model->SetDff(BuildClumpFromParts(files, GetTextureFolder()));
    model->RefreshSkeleton();

    // Hidden items take part too. The renames run in slot order and build on each other: after
    // "a,b" in one slot, "b,c" in a later one turns the same texture into "c". An entry without a
    // comma is ignored.
    for (const CPartItem* item : items) {
        if (!item) continue;
        for (const std::string_view rename : item->materialRenames) {
            const size_t comma = rename.find(',');
            if (comma != rename.npos) RenameMaterialTexture(*model, rename.substr(0, comma), rename.substr(comma + 1));
        }
    }
    return model;
}

// The order matters: the face is loaded first because the skin colour step repaints its frames,
// and the first frames go onto the model last so that it shows the repainted ones. The record is a
// local copy, so replacements made for items that don't fit never reach the stored selections.
SkaterFace CCustomSkaterManager::DressSkaterModel(IClump& model, int32_t skater) const {
    if (skater == kOtherCharacter) return {};
    skater = ResolveSkater(skater);
    const CUncachedLoads uncached;
    SkaterSelections record = GetSkaterRecord(skater);
    const SkaterFace face = LoadFace(skater, record);
    ApplyItemTextures(model, skater, record, PartSlotSet().set(), face);
    ApplyFaceFrames(model, skater, face);
    return face;
}

// Either set may be null; ColorizeFace and ShowFirstFrame check for that.
SkaterFace CCustomSkaterManager::LoadFace(int32_t skater, const SkaterSelections& record) const {
    const std::string base = GetItemBasePath(skater, record);
    return {LoadOptional<ITextureAnim>(GetTextureFile(base, GetEyesTextureName(skater))),
            LoadOptional<ITextureAnim>(GetTextureFile(base, GetMouthTextureName(skater)))};
}

// Keeps the recorded item if its filter allows it, otherwise takes the first item of the slot that
// fits. With record[0] at 1, an item that needs value 2 of slot 0 gives way to the first one that
// needs 1 or has no filter. Null means that the slot is empty or nothing fits, and the record is
// then unchanged.
const CPartItem* CCustomSkaterManager::ChooseFittingItem(int32_t skater, int32_t slot, SkaterSelections& record) const {
    const CPartItem* item = GetItemAt(skater, slot, record[slot]);
    if (!item || item->GoesWith(record)) return item;

    const std::vector<CPartItem>& items = m_slots[skater][slot].items;
    const auto fitting = std::ranges::find_if(items, [&](const CPartItem& other) { return other.GoesWith(record); });
    if (fitting == items.end()) return nullptr;
    // Written back so that later slots whose filters look at this slot judge by the item really
    // used.
    record[slot] = static_cast<int32_t>(fitting - items.begin());
    return &*fitting;
}

void CCustomSkaterManager::ApplyItemTextures(IClump& model, int32_t skater, SkaterSelections& record, PartSlotSet slots,
                                             const SkaterFace& face) const {
    const std::string base = GetItemBasePath(skater, record);
    // Slots go in ascending order, so when the skin colour (10) repaints the face, the hair colour
    // (8) and the face (9) have already been settled in the record, provided that `slots` includes
    // them.
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        const CPartItem* item = slots[slot] ? ChooseFittingItem(skater, slot, record) : nullptr;
        if (!item || item->material.empty()) continue;

        // An item without a file only recolours its material, which also serves as the base name
        // of the layer set. A face's file names layer sets instead of a texture, so it is left to
        // ColorizeFace.
        if (item->file.empty()) {
            RecolorMaterialTexture(model, item->material, item->material, item->color, &record);
            if (slot == eSEL_SKINCOLOR && IsCustomSkaterCharacter(skater))
                ColorizeFace(face, skater, item->color, record);
        } else if (slot != eSEL_FACE) {
            const auto texture =
                LoadOptional<ITexture>(GetTextureFile(base, DisplayOptions().MapTexturePath(item->file)));
            if (texture) ReplaceMaterialTexture(model, item->material, *texture);
        }
    }
}

void CCustomSkaterManager::ColorizeFace(const SkaterFace& face, int32_t skater, const Color& skin,
                                        const SkaterSelections& record) const {
    if (face.mouth) ColorizeKidTextures(*face.mouth, "kidta_mouth", skin, &record);
    const CPartItem* eyes = GetItemOrFirst(skater, eSEL_FACE, record[eSEL_FACE]);
    // The eyes' layer sets are called after the face item's file up to its first dot:
    // "abc.001.txa" gives "abc". A name without a dot is used whole. The temporary string outlives
    // the call that views it.
    if (face.eyes && eyes) ColorizeKidTextures(*face.eyes, eyes->file.substr(0, eyes->file.find('.')), skin, &record);
}

void CCustomSkaterManager::ApplyFaceFrames(IClump& model, int32_t skater, const SkaterFace& face) {
    ShowFirstFrame(model, face.eyes, GetEyesPartName(skater));
    ShowFirstFrame(model, face.mouth, GetMouthPartName(skater));
}

// Each pass renames one match, so three textures called `oldName` take four lookups, the last of
// which finds nothing. Equal names return at once, since every pass would find the same texture
// again.
void CCustomSkaterManager::RenameMaterialTexture(IClump& model, std::string_view oldName, std::string_view newName) {
    if (oldName == newName) return;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const OrmoPtr<ITexture> texture = model.GetTexture(oldName);
        if (!texture) return;
        NameForModel(*texture, newName);
    }
}

void CCustomSkaterManager::ReplaceMaterialTexture(IClump& model, std::string_view name, ITexture& texture) {
    // A texture that already bears the material's name counts as being in place. An unnamed one,
    // such as a newly created texture may be, is put in without comparing stems.
    if (texture.GetName().empty() || GetFileStem(texture.GetName()) != name) {
        for (int pass = 0; pass < kMaxPasses && model.SetTexture(name, &texture); ++pass) {
        }
    }
    // Only after the loop: with this name any earlier, the texture just put in would be found as
    // the next one to replace. The caller's texture keeps the new name.
    NameForModel(texture, name);
}

// The old texture supplies the size and the number of the layer set. Layers are tried first if
// there is a base name, then a plain fill of the same size; if neither can be made, the model
// keeps what it has.
void CCustomSkaterManager::RecolorMaterialTexture(IClump& model, std::string_view name,
                                                  std::optional<std::string_view> baseName, const Color& color,
                                                  const SkaterSelections* record) const {
    const OrmoPtr<ITexture> old = model.GetTexture(name);
    if (!old) return;
    OrmoPtr<ITexture> texture = baseName ? BuildBoardTexture(*old, *baseName, color, record) : nullptr;
    if (!texture) texture = CreateFilledTexture(old->GetWidth(), old->GetHeight(), color, /*renderTarget=*/true);
    if (texture) ReplaceMaterialTexture(model, name, *texture);
}

// Null when no layer set is found, which sends RecolorMaterialTexture to its plain fill.
OrmoPtr<ITexture> CCustomSkaterManager::BuildBoardTexture(const ITexture& texture, std::string_view baseName,
                                                          const Color& color, const SkaterSelections* record) const {
    const OrmoPtr<ITextureAnim> layers = LoadLayerSet("models/skateboard/", baseName, texture);
    return layers ? CompositeTextureLayers(texture, *layers, color, record) : nullptr;
}

// Starts from a texture filled with `color` and draws the layers over it in frame order, so later
// frames cover earlier ones. It has to be a render target to be drawn on. `texture` gives only the
// size; its picture isn't copied.
OrmoPtr<ITexture> CCustomSkaterManager::CompositeTextureLayers(const ITexture& texture, ITextureAnim& layers,
                                                               const Color& color,
                                                               const SkaterSelections* record) const {
    const auto result = CreateFilledTexture(texture.GetWidth(), texture.GetHeight(), color, /*renderTarget=*/true);
    if (!result) return nullptr;

    // The item's colour is used with full alpha. Without a record or a chosen item the tint is a
    // default Color.
    const auto getChosenColor = [&](PartSlotId slot) {
        const CPartItem* item = record ? GetItem(slot, (*record)[slot]) : nullptr;
        return item ? Color{item->color.r, item->color.g, item->color.b, 1} : Color{};
    };
    const Color skin = getChosenColor(eSEL_SKINCOLOR);
    const Color hair = getChosenColor(eSEL_HAIRCOLOR);
    for (uint32_t frame = 0; frame < layers.GetFrames()->GetSize(); ++frame) {
        const OrmoPtr<ITexture> layer = layers.GetFrameAt(frame).texture;
        // A layer that can't be drawn leaves the others; the texture is still the skater's best.
        if (layer) (void)result->DrawTexture(layer, 0, 0, GetLayerTint(*layer, skin, hair, color));
    }
    return result;
}

// Changes the set in place. A frame without a texture or a layer set of its number keeps its plain
// page.
void CCustomSkaterManager::ColorizeKidTextures(ITextureAnim& frames, std::string_view baseName, const Color& color,
                                               const SkaterSelections* record) const {
    const OrmoPtr<ITextureSeq> pages = frames.GetTextures();
    for (uint32_t frame = 0; frame < std::min(frames.GetFrames()->GetSize(), pages->GetSize()); ++frame) {
        const OrmoPtr<ITexture> plain = frames.GetFrameAt(frame).texture;
        const auto layers = plain ? LoadLayerSet("models/customKid/", baseName, *plain) : nullptr;
        const auto colored = layers ? CompositeTextureLayers(*plain, *layers, color, record) : nullptr;
        if (!colored) continue;
        pages->Set(frame, colored);
        // This name has no number, and LoadLayerSet would read it as ".001". Colouring therefore
        // needs frames that still have their own names.
        NameForModel(*colored, "colorized_frame");
    }
}

// Tries the screen's format first, then two fixed ones. Without a screen the first two tries are
// the same. Null means that all three failed, so callers have to check.
OrmoPtr<ITexture> CreateFilledTexture(uint32_t width, uint32_t height, const Color& color, bool renderTarget) {
    const IRenderTarget* screen = Env().GetRenderTarget();
    for (const PixelFormat format :
         {screen ? screen->GetPixelFormat() : kFormatR8G8B8, kFormatR8G8B8, kFormatA8R8G8B8}) {
        if (auto texture = Env().GetCore()->CreateTexture(width, height, format, kAlphaNone, color, renderTarget))
            return texture;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
