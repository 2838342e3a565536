/*
 * Sets up the three variable loaders and the engine's mirroring of the skaters' skeleton, and
 * turns names from the data into ids. The name lookups are static and need no Init, and they treat
 * an unknown name as fatal.
 */
#include "game/base/data/data_loader.h"

#include <array>
#include <string>

#include "engine/anim/skeletal/remapped_playback.h"
#include "game/base/data/name_tables.h"
#include "game/base/diagnostics/fatal_error.h"

namespace zb_skateboarding {
namespace {

/// For each bone, the one that it follows in a mirrored animation.
constexpr auto kMirroredBones = [] {
    struct LimbPair {
        int32_t first;
        int32_t length;  ///< The other side's bones follow directly.
    };
    std::array<int32_t, 64> table{};
    // Starts with each bone following itself, so that bones outside the limb pairs stay
    // unmirrored.
    for (size_t bone = 0; bone < table.size(); ++bone) table[bone] = static_cast<int32_t>(bone);
    // Bones 2 to 6 trade places with 7 to 11, 17 to 30 with 31 to 44, and 48 to 50 with 51 to 53.
    // As each is a swap, mirroring twice gives the first pose's bones again.
    for (const auto [first, length] : {LimbPair{2, 5}, LimbPair{17, 14}, LimbPair{48, 3}}) {
        for (int32_t bone = first; bone < first + length; ++bone) std::swap(table[bone], table[bone + length]);
    }
    return table;
}();

constexpr int32_t kSkaterPoseCopyMode = 1;

}  // namespace

bool CDataLoader::Init() {
    m_variables = CreateObject<CVariableLoader>();
    m_dataPathVariables = CreateObject<CVariableLoader>();
    m_levelVariables = CreateObject<CVariableLoader>();
    SetBoneRemapTable(kMirroredBones);
    SetPoseCopyMode(kSkaterPoseCopyMode);
    return m_variables && m_dataPathVariables && m_levelVariables;
}

int32_t CDataLoader::GetAnimationId(std::string_view name) {
    const std::optional<int32_t> id = FindNamedId(name);
    if (!id) FatalError("%s error: unknown animation '%s'.\n", GetXmlFileName(), std::string(name).c_str());
    return *id;
}

InputId CDataLoader::GetEventId(std::string_view name) {
    // "A" gives key 65, and an empty name gives key 0. The cast to uint8_t keeps a character above
    // 127 from turning into a huge number where char is signed.
    if (name.size() < 2) return {kInputKey, name.empty() ? 0u : static_cast<uint8_t>(name[0])};
    const std::optional<ActionId> action = FindActionId(name);
    if (!action) FatalError("%s error: %s event not found in map.\n", GetXmlFileName(), std::string(name).c_str());
    return {kInputAction, static_cast<uint32_t>(*action)};
}

OrmoPtr<CDataLoader> MakeDataLoader() {
    OrmoPtr<CDataLoader> loader = CreateObject<CDataLoader>();
    // The null test stands first, so Init runs on an existing loader.
    if (!loader || !loader->Init()) FatalError("Error creating a data loader!");
    return loader;
}

}  // namespace zb_skateboarding
