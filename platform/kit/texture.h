// Named rasters with their sampling rules, and dictionaries of them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/image.h"

namespace kit {

class CRaster;

enum class Filter : uint8_t {
    kNone,  ///< Drawn as `kLinear`.
    kNearest,
    kLinear,
    kMipNearest,        ///< The nearest texel of the nearest level.
    kMipLinear,         ///< Blends texels of the nearest level.
    kLinearMipNearest,  ///< Blends the nearest texels of two levels.
    kLinearMipLinear,
};

[[nodiscard]] constexpr bool UsesMipmaps(Filter filter) {
    return filter >= Filter::kMipNearest && filter <= Filter::kLinearMipLinear;
}

enum class Address : uint8_t {
    kNone,  ///< Drawn as `kWrap`.
    kWrap,
    kMirror,
    kClamp,
    kBorder,
};

struct Sampling {
    Filter filter = Filter::kLinear;
    Address addressU = Address::kWrap;
    Address addressV = Address::kWrap;

    /// The word of texture files: the filter in bits 0 to 7, u in bits 8 to 11 and v in bits 12 to 15.
    static constexpr Sampling FromWord(uint32_t word) {
        return {Filter(word & 0xFF), Address(word >> 8 & 0xF), Address(word >> 12 & 0xF)};
    }
    constexpr uint32_t ToWord() const { return uint32_t(filter) | uint32_t(addressU) << 8 | uint32_t(addressV) << 12; }
    void SetAddress(Address both) { addressU = addressV = both; }
    [[nodiscard]] bool operator==(const Sampling&) const = default;
};

/// Texture coordinate v = 0 is the raster's top row.
class CTexture {
public:
    static constexpr size_t kMaxNameLength = 31;

    explicit CTexture(std::shared_ptr<CRaster> pixels = nullptr, std::string_view name = {})
        : raster(std::move(pixels)) {
        SetName(name);
    }

    /// Longer names are cut.
    void SetName(std::string_view name) { m_name = name.substr(0, kMaxNameLength); }
    const std::string& GetName() const { return m_name; }
    void SetMaskName(std::string_view name) { m_maskName = name.substr(0, kMaxNameLength); }
    const std::string& GetMaskName() const { return m_maskName; }

    std::shared_ptr<CRaster> raster;
    Sampling sampling;

private:
    std::string m_name;
    std::string m_maskName;
};

/// Holds textures and finds them by name, ignoring case. Safe to share between threads.
class CTextureDictionary {
public:
    /// A later texture hides an earlier one of the same name. Adding one twice is harmless.
    void Add(std::shared_ptr<CTexture> texture);
    /// Like `Add`, but does not keep the texture alive: it leaves the dictionary with its last user.
    void Watch(const std::shared_ptr<CTexture>& texture);
    std::shared_ptr<CTexture> Find(std::string_view name) const;
    /// In the order in which they were added.
    std::vector<std::shared_ptr<CTexture>> GetTextures() const;

private:
    struct Entry {
        std::weak_ptr<CTexture> texture;
        std::shared_ptr<CTexture> owned;  // null while only watched
    };

    Entry& FindOrAppend(const std::shared_ptr<CTexture>& texture);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// The dictionary that `FindTexture` and `ReadTexture` use; may be null.
void SetCurrentTextureDictionary(std::shared_ptr<CTextureDictionary> dictionary);
std::shared_ptr<CTextureDictionary> GetCurrentTextureDictionary();

/// The current dictionary's texture of that name, or null.
std::shared_ptr<CTexture> FindTexture(std::string_view name);
/// `FindTexture`, else a new texture from the image `name` (see `ReadImage`) with the brightness of the image
/// `maskName` as its alpha, which the current dictionary watches. Null when there is no such image.
std::shared_ptr<CTexture> ReadTexture(std::string_view name, std::string_view maskName = {}, bool mipmaps = false);

/// The files from which `ReadTexture` makes a texture that the dictionary lacks, read but not yet decoded.
struct TextureFiles {
    std::string name;
    std::string maskName;
    bool mipmaps = false;
    std::optional<ImageFile> image;
    std::optional<ImageFile> mask;  ///< only looked for when there is an image
};

/// Reads them with the search path `folders` (see `SetImagePath`).
TextureFiles FindTextureFiles(std::string_view folders, std::string_view name, std::string_view maskName, bool mipmaps);
/// The texture that `ReadTexture` would make of them, in no dictionary; null when the image is missing or damaged.
/// It touches nothing shared, so it may be made on any thread.
std::shared_ptr<CTexture> MakeTexture(const TextureFiles& files);

}  // namespace kit
