// The image formats, and the search for an image by name.
#include <SDL_surface.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "platform/kit/image.h"
#include "platform/kit/kit.h"
#include "platform/kit/names.h"
#include "platform/os/file_system.h"
#include "platform/os/left_out.h"
#include "platform/os/memory_shortage.h"

namespace kit {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// What a decoder made of a file: the image, else what the header declared (0 x 0 where there was no header), so
/// that a refusal can say why.
struct Decoded {
    std::shared_ptr<CImage> image;
    int64_t width = 0, height = 0;
    std::string fault;  ///< why a file was refused, or that memory ran short; empty when it is only damaged
};

Decoded DecodePngFile(std::span<const uint8_t> bytes);
Decoded DecodeBmpFile(std::span<const uint8_t> bytes);

struct ImageFormat {
    std::string_view extension;
    Decoded (*decode)(std::span<const uint8_t>);
    std::vector<uint8_t> (*encode)(const CImage&);
};

constexpr ImageFormat kFormats[] = {{".png", DecodePngFile, EncodePng}, {".bmp", DecodeBmpFile, EncodeBmp}};

const ImageFormat* FindFormat(std::string_view path) {
    for (const ImageFormat& format : kFormats) {
        const size_t length = std::min(path.size(), format.extension.size());
        if (SameName(path.substr(path.size() - length), format.extension)) {
            return &format;
        }
    }
    return nullptr;
}

std::mutex g_pathMutex;
std::string g_imagePath;

bool IsWithinFileLimits(int64_t width, int64_t height) {
    return width <= kMaxImageFileSide && height <= kMaxImageFileSide && width * height <= kMaxImageFilePixels;
}

void ReportDamagedImage(const ImageFile& file, const Decoded& decoded) {
    if (!IsWithinFileLimits(decoded.width, decoded.height)) {
        char fault[160];
        std::snprintf(fault, sizeof(fault), "declares %lld x %lld pixels, more than %d a side or %lld in all",
                      static_cast<long long>(decoded.width), static_cast<long long>(decoded.height), kMaxImageFileSide,
                      static_cast<long long>(kMaxImageFilePixels));
        platform::TellLeftOut(file.path, fault);
        return;
    }
    const std::string fault = !file.fault.empty()      ? std::string(file.fault)
                              : !decoded.fault.empty() ? decoded.fault
                              : file.bytes.empty()     ? "is empty"
                                                       : "is damaged";
    platform::TellLeftOut(file.path, fault);
}

/// The file at `path`, also when what stands there can't be read; nothing when there is none. A pack holds no folder,
/// so what stands in a file's place is asked of the disk.
std::optional<ImageFile> ReadImageFile(IFileSystem& files, std::string path) {
    if (auto bytes = files.Read(path)) return ImageFile{std::move(path), std::move(*bytes)};
    const auto fault = platform::DescribeUnreadable(path);
    return fault ? std::optional(ImageFile{std::move(path), {}, *fault}) : std::nullopt;
}

/// The bytes of `path` with its own extension, else with each known one. Reading is the test for the file, which is
/// then opened only once.
std::optional<ImageFile> FindImageFile(IFileSystem& files, const std::string& path) {
    if (FindFormat(path)) {
        if (auto file = ReadImageFile(files, path)) return file;
    }
    for (const ImageFormat& format : kFormats) {
        if (auto file = ReadImageFile(files, path + std::string(format.extension))) return file;
    }
    return std::nullopt;
}

std::optional<ImageFile> SearchImageFile(IFileSystem& files, std::string_view folders, std::string_view name) {
    for (size_t start = 0; start < folders.size();) {
        const size_t end = std::min(folders.find(';', start), folders.size());
        std::string path(folders.substr(start, end - start));
        if (!path.empty() && path.back() != '\\' && path.back() != '/') {
            path += '\\';
        }
        if (auto found = FindImageFile(files, path.append(name))) {
            return found;
        }
        start = end + 1;
    }
    return FindImageFile(files, std::string(name));
}

// At best: one bit a pixel, deflated a thousandfold; and a run of 255 pixels in two bytes.
constexpr uint64_t kMaxPngPixelsPerByte = 8 * 1032;
// At worst the pixels are stored undeflated, at 16 bits for each of four channels with a filter byte a row, and the
// chunks that split them double that; the chunks beside them (palette, text, colour profile) take up to a mebibyte.
// The game's own images take at most a thirtieth of this.
constexpr uint64_t kMaxPngBytesPerRawByte = 2;
constexpr uint64_t kMaxPngBytesBesidePixels = uint64_t{1} << 20;

/// The most bytes that a PNG of this size can hold for its pixels and beside them.
uint64_t GetMaxPngFileSize(uint64_t width, uint64_t height) {
    constexpr uint64_t kMaxBytesPerPixel = 8;
    return height * (1 + width * kMaxBytesPerPixel) * kMaxPngBytesPerRawByte + kMaxPngBytesBesidePixels;
}
constexpr uint64_t kMaxBmpPixelsPerByte = 128;

/// A damaged header must not make a decoder allocate more than a picture of the game, or than its file could fill.
bool IsAllowedSize(int64_t width, int64_t height, uint64_t maxPixels) {
    return IsWithinFileLimits(width, height) && uint64_t(width * height) <= maxPixels;
}

/// The sizes in a bitmap's header, or 0 x 0 when the header is cut short.
Decoded ReadBmpSize(std::span<const uint8_t> bytes) {
    constexpr size_t kInfoSizeOffset = 14, kWidthOffset = 18, kShortInfoSize = 12;
    if (bytes.size() < kWidthOffset + 2 * sizeof(int32_t)) {
        return {};
    }
    // The oldest header has 16-bit sizes; the decoder tells it by the whole 32-bit header size, and so must this.
    // A negative height says that the rows run from the top.
    uint32_t infoSize = 0;
    std::memcpy(&infoSize, &bytes[kInfoSizeOffset], sizeof(infoSize));
    const size_t fieldSize = infoSize == kShortInfoSize ? sizeof(uint16_t) : sizeof(int32_t);
    int32_t width = 0, height = 0;
    std::memcpy(&width, &bytes[kWidthOffset], fieldSize);
    std::memcpy(&height, &bytes[kWidthOffset + fieldSize], fieldSize);
    return {.width = std::abs(int64_t{width}), .height = std::abs(int64_t{height})};
}

/// What the library said of a read that failed: an intact file that it could get no memory for is no damaged one.
std::string DescribePngFailure(const png_image& png) {
    std::string message = png.message;
    std::ranges::transform(message, message.begin(), [](unsigned char c) { return std::tolower(c); });
    return message.find("out of memory") != std::string::npos ? std::string(platform::kShortOfMemory) : std::string();
}

Decoded DecodePngFile(std::span<const uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return {.fault = DescribePngFailure(png)};
    }
    const bool indexed = png.format & PNG_FORMAT_FLAG_COLORMAP;
    png.format = indexed ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

    Decoded decoded{.width = png.width, .height = png.height};
    // More data than the pixels could fill is a header that lies, or a file that hides something behind its image.
    const uint64_t maxFileSize = GetMaxPngFileSize(png.width, png.height);
    if (bytes.size() > maxFileSize) {
        decoded.fault = "holds " + std::to_string(bytes.size()) + " bytes, more than an image of " +
                        std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels takes (" +
                        std::to_string(maxFileSize) + ")";
        png_image_free(&png);
        return decoded;
    }
    decoded.image = IsAllowedSize(png.width, png.height, bytes.size() * kMaxPngPixelsPerByte)
                        ? CImage::Create(png.width, png.height, indexed ? 8 : 32)
                        : nullptr;
    const bool read = decoded.image && png_image_finish_read(&png, nullptr, decoded.image->GetPixels().data(),
                                                             decoded.image->GetStride(),
                                                             indexed ? decoded.image->GetPalette().data() : nullptr);
    if (!read && decoded.image) decoded.fault = DescribePngFailure(png);
    png_image_free(&png);
    if (!read) decoded.image = nullptr;
    return decoded;
}

Decoded DecodeBmpFile(std::span<const uint8_t> bytes) {
    Decoded decoded = ReadBmpSize(bytes);
    const bool readable = decoded.width > 0 && bytes.size() <= INT_MAX &&
                          IsAllowedSize(decoded.width, decoded.height, bytes.size() * kMaxBmpPixelsPerByte);
    SurfacePtr surface(
        readable ? SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), SDL_TRUE) : nullptr,
        SDL_FreeSurface);
    const bool indexed = surface && surface->format->format == SDL_PIXELFORMAT_INDEX8;
    if (surface && !indexed) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    auto image = surface ? CImage::Create(surface->w, surface->h, indexed ? 8 : 32) : nullptr;
    if (!image) {
        return decoded;
    }
    const size_t rowSize = size_t(surface->w) * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(image->GetRow(y).data(), static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch,
                    rowSize);
    }
    if (indexed) {
        const SDL_Palette& palette = *surface->format->palette;
        const size_t count = std::min(size_t(palette.ncolors), image->GetPalette().size());
        std::transform(palette.colors, palette.colors + count, image->GetPalette().begin(), [](SDL_Color color) {
            return Color{color.r, color.g, color.b, kOpaque};
        });
    }
    decoded.image = std::move(image);
    return decoded;
}

}  // namespace

std::shared_ptr<CImage> DecodePng(std::span<const uint8_t> bytes) {
    return DecodePngFile(bytes).image;
}

std::shared_ptr<CImage> DecodeBmp(std::span<const uint8_t> bytes) {
    return DecodeBmpFile(bytes).image;
}

std::vector<uint8_t> EncodePng(const CImage& image) {
    const std::span<const Color> palette = image.GetPalette();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.GetWidth();
    png.height = image.GetHeight();
    png.format = !palette.empty()         ? PNG_FORMAT_RGBA_COLORMAP
                 : image.GetDepth() == 24 ? PNG_FORMAT_RGB
                                          : PNG_FORMAT_RGBA;
    png.colormap_entries = palette.size();

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<uint8_t> bytes(size);
    const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.GetPixels().data(),
                                                   image.GetStride(), palette.data());
    bytes.resize(written ? size : 0);
    return bytes;
}

std::vector<uint8_t> EncodeBmp(const CImage& image) {
    const std::span<const Color> palette = image.GetPalette();
    const uint32_t format = !palette.empty()         ? SDL_PIXELFORMAT_INDEX8
                            : image.GetDepth() == 24 ? SDL_PIXELFORMAT_RGB24
                                                     : SDL_PIXELFORMAT_RGBA32;
    // The surface only borrows the pixels, and saving does not write to them.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.GetPixels().data()), image.GetWidth(),
                                           image.GetHeight(), SDL_BITSPERPIXEL(format), image.GetStride(), format),
        SDL_FreeSurface);
    if (!surface) {
        return {};
    }
    for (size_t index = 0; index < palette.size(); ++index) {
        const SDL_Color color{palette[index].r, palette[index].g, palette[index].b, palette[index].a};
        SDL_SetPaletteColors(surface->format->palette, &color, int(index), 1);
    }

    constexpr size_t kRoomForHeaderAndPalette = 2048;  // bytes
    std::vector<uint8_t> bytes(image.GetPixels().size() + kRoomForHeaderAndPalette);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (!stream) {
        return {};
    }
    bytes.resize(SDL_SaveBMP_RW(surface.get(), stream, SDL_FALSE) == 0 ? size_t(SDL_RWtell(stream)) : 0);
    SDL_RWclose(stream);
    return bytes;
}

void SetImagePath(std::string_view folders) {
    const std::lock_guard lock(g_pathMutex);
    g_imagePath = folders;
}

std::string GetImagePath() {
    const std::lock_guard lock(g_pathMutex);
    return g_imagePath;
}

std::shared_ptr<CImage> ReadImage(std::string_view name) {
    const auto file = FindImage(GetImagePath(), name);
    return file ? DecodeImage(*file) : nullptr;
}

std::optional<ImageFile> FindImage(std::string_view folders, std::string_view name) {
    return name.empty() ? std::nullopt : SearchImageFile(*GetFileSystem(), folders, name);
}

std::shared_ptr<CImage> DecodeImage(const ImageFile& file) {
    const ImageFormat* format = FindFormat(file.path);
    Decoded decoded = format && file.fault.empty() ? format->decode(file.bytes) : Decoded{};
    if (!decoded.image) {
        ReportDamagedImage(file, decoded);
    }
    return std::move(decoded.image);
}

bool WriteImage(const CImage& image, std::string_view path) {
    const ImageFormat* format = FindFormat(path);
    const std::vector<uint8_t> bytes = format ? format->encode(image) : EncodePng(image);
    return !bytes.empty() && GetFileSystem()->Write(path, bytes);
}

}  // namespace kit
