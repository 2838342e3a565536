/// The textures that a file carries in dictionaries of its own, while that file is read.
#pragma once

#include <memory>
#include <vector>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CTexture;
class CTextureDictionary;
}  // namespace kit

namespace ormo {

/// Makes them findable in the current texture dictionary, for the chunks that follow, and keeps them alive for as
/// long as it lives itself. After that only those remain that a material uses.
/// Without a current dictionary, a temporary one serves for that time.
class CCollectedTextures {
public:
    CCollectedTextures();
    CCollectedTextures(const CCollectedTextures&) = delete;
    CCollectedTextures& operator=(const CCollectedTextures&) = delete;
    ~CCollectedTextures();

    /// Reads a dictionary of either kind. False for any other chunk, and when it fails.
    [[nodiscard]] bool ReadDictionary(CByteReader& stream, const ChunkHeader& header);

private:
    std::shared_ptr<kit::CTextureDictionary> m_current;
    bool m_bTemporary;
    std::vector<std::shared_ptr<kit::CTexture>> m_textures;
};

}  // namespace ormo
