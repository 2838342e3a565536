/*
 * Reads a picture file into a texture or an image resource, and encodes images back into PNG or
 * BMP files. Load points the core's image path at the file's folder, lets the helper for the
 * current load mode read the bare file name, and registers the result under the full name. Save
 * goes through the virtual WriteImage, so a derived handler changes the encoding by overriding
 * that alone.
 */
#include "engine/render/texture/image_handlers.h"

#include "engine/core/io/path.h"
#include "engine/render/core/core.h"
#include "engine/render/texture/texture.h"
#include "engine/render/texture/texture_image.h"
#include "engine/resource/resource.h"
#include "platform/kit/image.h"
#include "platform/kit/kit.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

OrmoPtr<IResource> LoadFileAsTexture(std::string_view fileName, std::string_view name) {
    auto kitTexture = kit::ReadTexture(fileName);
    if (!kitTexture) return nullptr;
    kitTexture->sampling = {kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp};

    // The cache name is the full `name`, not `fileName`: two folders may each hold a logo.png.
    const auto texture = OrmoFileCacheObj<CTexture>::Create(name);
    return texture && texture->InitFromTexture(name, std::move(kitTexture)) ? texture : nullptr;
}

OrmoPtr<IResource> LoadFileAsImage(std::string_view fileName, std::string_view name) {
    auto kitImage = kit::ReadImage(fileName);
    const auto image = kitImage ? OrmoFileCacheObj<CTextureImage>::Create(name) : nullptr;
    return image && image->Init(name, CreateObject<CRwImageWrapper>(std::move(kitImage))) ? image : nullptr;
}

// An encoder that yields no bytes counts as a failure, and the file system is then not touched.
bool WriteEncoded(std::span<const uint8_t> bytes, std::string_view name) {
    return !bytes.empty() && kit::GetFileSystem()->Write(name, bytes);
}

}  // namespace

bool CPngHandler::Init() {
    m_pCore = GetSystemPtr<CCore>();
    return m_pCore != nullptr;
}

OrmoPtr<IResource> CPngHandler::Load(std::string_view name, IByteSeq* contents) {
    if (contents) return nullptr;

    // The image path is state of the shared core, so it is remembered before the read changes it.
    // For "ui/logo.png" the path becomes the folder ui and the helper is given "logo.png".
    const std::string searchPath = m_pCore->GetImagePath();
    m_pCore->SetImagePath(GetPathDirectory(name));
    OrmoPtr<IResource> resource;
    if (m_eLoadMode == kLoadAsTexture) resource = LoadFileAsTexture(GetPathFileName(name), name);
    if (m_eLoadMode == kLoadAsImage) resource = LoadFileAsImage(GetPathFileName(name), name);
    if (!searchPath.empty()) m_pCore->SetImagePath(searchPath);
    return resource;
}

bool CPngHandler::Save(IResource* resource, std::string_view name) {
    const auto image = QueryPtr<ITextureImage>(resource);
    return image && WriteImage(*image->GetImage(), name);
}

bool CPngHandler::WriteImage(const kit::CImage& image, std::string_view name) {
    return WriteEncoded(kit::EncodePng(image), name);
}

bool CBmpHandler::WriteImage(const kit::CImage& image, std::string_view name) {
    return WriteEncoded(kit::EncodeBmp(image), name);
}

}  // namespace ormo
