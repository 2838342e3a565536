/*
 * Finds textures by name and makes missing ones from image files. ReadTexture ties the parts
 * together: it asks the current dictionary first, then finds the files, decodes them into a
 * texture and has the dictionary watch the result. Each dictionary guards its entries with its own
 * mutex, while a separate one guards the pointer to the current dictionary. Finding the files and
 * decoding them are separate steps, so the decoding can be done elsewhere.
 */
#include "platform/kit/texture.h"

#include <algorithm>
#include <ranges>

#include "platform/kit/image.h"
#include "platform/kit/names.h"
#include "platform/kit/raster.h"

namespace kit {
namespace {

std::mutex g_currentMutex;
std::shared_ptr<CTextureDictionary> g_currentDictionary;

}  // namespace

// The caller must hold m_mutex. Entries whose texture has died are dropped first, and the returned
// reference lasts until m_entries next changes.
CTextureDictionary::Entry& CTextureDictionary::FindOrAppend(const std::shared_ptr<CTexture>& texture) {
    std::erase_if(m_entries, [](const Entry& entry) { return entry.texture.expired(); });
    const auto found = std::ranges::find(m_entries, texture, [](const Entry& entry) { return entry.texture.lock(); });
    return found != m_entries.end() ? *found : m_entries.emplace_back(Entry{texture, nullptr});
}

void CTextureDictionary::Add(std::shared_ptr<CTexture> texture) {
    const std::lock_guard lock(m_mutex);
    if (texture) {
        Entry& entry = FindOrAppend(texture);
        // An entry that was only watched becomes owned and keeps its place in the order. The move
        // has to come after FindOrAppend, which still reads the pointer.
        entry.owned = std::move(texture);
    }
}

void CTextureDictionary::Watch(const std::shared_ptr<CTexture>& texture) {
    const std::lock_guard lock(m_mutex);
    if (texture) {
        // The entry is left as it is if the texture was added before, so watching does not give up
        // ownership.
        FindOrAppend(texture);
    }
}

std::shared_ptr<CTexture> CTextureDictionary::Find(std::string_view name) const {
    // SetName cuts stored names to the same length, so a longer name must be cut too or it would
    // not match.
    const std::string_view storedName = name.substr(0, CTexture::kMaxNameLength);
    const std::lock_guard lock(m_mutex);
    // Reverse iterators rather than a reversed view, which clang 14 can't read in this standard library.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        // A watched texture may have died since the last insertion, so its entry can still be here
        // with nothing to lock. Locking also keeps a match alive for the caller.
        if (auto texture = entry->texture.lock(); texture && SameName(texture->GetName(), storedName)) {
            return texture;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<CTexture>> CTextureDictionary::GetTextures() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<CTexture>> textures;
    for (const Entry& entry : m_entries) {
        if (auto texture = entry.texture.lock()) {
            textures.push_back(std::move(texture));
        }
    }
    return textures;
}

void SetCurrentTextureDictionary(std::shared_ptr<CTextureDictionary> dictionary) {
    const std::lock_guard lock(g_currentMutex);
    // After the swap the parameter holds the old dictionary, which is released after the lock, so
    // destroying it does not happen under the mutex.
    g_currentDictionary.swap(dictionary);
}

std::shared_ptr<CTextureDictionary> GetCurrentTextureDictionary() {
    const std::lock_guard lock(g_currentMutex);
    return g_currentDictionary;
}

std::shared_ptr<CTexture> FindTexture(std::string_view name) {
    // This copy of the pointer keeps the dictionary alive during the search, even if another
    // thread replaces the current one.
    const auto dictionary = GetCurrentTextureDictionary();
    return dictionary ? dictionary->Find(name) : nullptr;
}

std::shared_ptr<CTexture> ReadTexture(std::string_view name, std::string_view maskName, bool mipmaps) {
    // The match is by name alone: a known texture comes back whatever mask or mipmaps are asked
    // for.
    if (auto known = FindTexture(name)) {
        return known;
    }
    auto texture = MakeTexture(FindTextureFiles(GetImagePath(), name, maskName, mipmaps));
    if (const auto dictionary = GetCurrentTextureDictionary(); texture && dictionary) {
        dictionary->Watch(texture);
    }
    return texture;
}

TextureFiles FindTextureFiles(std::string_view folders, std::string_view name, std::string_view maskName,
                              bool mipmaps) {
    TextureFiles files{std::string(name), std::string(maskName), mipmaps, FindImage(folders, name), std::nullopt};
    if (files.image) {
        files.mask = FindImage(folders, maskName);
    }
    return files;
}

std::shared_ptr<CTexture> MakeTexture(const TextureFiles& files) {
    std::shared_ptr<CImage> image = files.image ? DecodeImage(*files.image) : nullptr;
    if (!image) {
        return nullptr;
    }
    // A mask that is missing or does not decode leaves the image with the alpha it already has.
    if (const auto mask = files.mask ? DecodeImage(*files.mask) : nullptr) {
        image = image->Masked(*mask);
    }
    const uint32_t mipmapFlags = files.mipmaps ? kRasterMipmap | kRasterAutoMipmap : 0;
    auto texture = std::make_shared<CTexture>(CRaster::FromImage(*image, mipmapFlags), files.name);
    texture->SetMaskName(files.maskName);
    texture->sampling.filter = files.mipmaps ? Filter::kLinearMipLinear : Filter::kLinear;
    return texture;
}

}  // namespace kit
