/*
 * Lends a file's textures to the current dictionary: the constructor finds or makes that
 * dictionary, ReadDictionary adds to it, and the destructor takes a temporary one away.
 */
#include "engine/formats/collected_textures.h"

#include "engine/resource/chunks/texture_chunks.h"
#include "platform/kit/texture.h"

namespace ormo {

// m_bTemporary is computed from m_current, which must stay declared before it.
CCollectedTextures::CCollectedTextures() : m_current(kit::GetCurrentTextureDictionary()), m_bTemporary(!m_current) {
    if (!m_bTemporary) return;
    m_current = std::make_shared<kit::CTextureDictionary>();
    kit::SetCurrentTextureDictionary(m_current);
}

CCollectedTextures::~CCollectedTextures() {
    // A dictionary that has been made current in the meantime is left in place.
    if (m_bTemporary && kit::GetCurrentTextureDictionary() == m_current) kit::SetCurrentTextureDictionary(nullptr);
}

bool CCollectedTextures::ReadDictionary(CByteReader& stream, const ChunkHeader& header) {
    std::shared_ptr<kit::CTextureDictionary> dictionary;
    if (header.type == kChunkTextureDictionary) dictionary = StreamReadTexDictionary(stream);
    if (header.type == kChunkPiTextureDictionary) dictionary = StreamReadPITexDictionary(stream);
    if (!dictionary) return false;

    for (auto& texture : dictionary->GetTextures()) {
        // Watch needs the pointer before the move empties it.
        m_current->Watch(texture);
        m_textures.push_back(std::move(texture));
    }
    return true;
}

}  // namespace ormo
