#include "engine/render/texture/txa_handler.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/core/xml/xml_system.h"
#include "engine/render/texture/texture_anim.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_manager.h"

namespace ormo {
namespace {

bool HasAll(const IAttrGroup& attrs, std::initializer_list<std::string_view> names) {
    return std::ranges::all_of(names, [&](std::string_view name) { return attrs.FindValue(name).has_value(); });
}

CMatrix MakeTranslation(const CVector3& offset) {
    CMatrix matrix;
    matrix.Translate(offset, kCombineReplace);
    return matrix;
}

struct FrameRect {
    int32_t page = 0;
    CVector3 uvMin{0, 0, 0};
    CVector3 uvMax{1, 1, 0};
};

/// The rectangle counts only with a page, and only whole.
FrameRect ReadFrameRect(const IAttrGroup& attrs) {
    FrameRect rect{.page = attrs.GetInt("page")};
    if (HasAll(attrs, {"page", "minU", "minV", "maxU", "maxV"})) {
        rect.uvMin = {attrs.GetFloat("minU"), attrs.GetFloat("minV"), 0};
        rect.uvMax = {attrs.GetFloat("maxU"), attrs.GetFloat("maxV"), 0};
    }
    return rect;
}

class CTxaLoader : public virtual IContentHandler {
public:
    CTxaLoader(IResourceManager& resources, CTextureAnim& animation, std::string_view path)
        : m_resources(resources), m_animation(animation), m_path(NormalizePathSeparatorsFwd(path)) {}

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        struct Element {
            std::string_view name;
            void (CTxaLoader::*read)(const IAttrGroup&);
            bool needsFrame;
        };
        static constexpr Element kElements[] = {
            {"fps", &CTxaLoader::OnFps, false},          {"page", &CTxaLoader::OnPage, false},
            {"frame", &CTxaLoader::OnFrameStart, false}, {"offset", &CTxaLoader::OnOffset, true},
            {"name", &CTxaLoader::OnName, true},         {"fragment", &CTxaLoader::OnFragment, true},
        };
        const auto element = std::ranges::find(kElements, name, &Element::name);
        if (element != std::end(kElements) && (m_pFrame || !element->needsFrame)) (this->*element->read)(attrs);
    }

    void EndElement(std::string_view name) override {
        if (name == "frame") m_pFrame.Reset();
    }

private:
    void OnFps(const IAttrGroup& attrs) {
        if (const auto value = attrs.FindValue("value")) m_animation.SetFps(TextToFloat(*value));
    }

    void OnPage(const IAttrGroup& attrs) {
        const auto fileName = attrs.FindValue("value");
        if (!fileName) return;

        const auto texture = m_resources.LoadAs<ITexture>(*fileName);
        if (texture) {
            if (const auto width = attrs.FindValue("origWidth")) texture->SetWidth(TextToInt(*width));
            if (const auto height = attrs.FindValue("origHeight")) texture->SetHeight(TextToInt(*height));
        } else {
            LogError("Unable to load texture for txa: '%s'! %s error: the page \"%s\" doesn't load.\n",
                     std::string(*fileName).c_str(), m_path.c_str(), std::string(*fileName).c_str());
        }
        // Also when it is missing, so that the later pages keep their numbers.
        m_animation.GetTextures()->Append(texture);
    }

    void OnFrameStart(const IAttrGroup& attrs) {
        const FrameRect rect = ReadFrameRect(attrs);
        m_pFrame = m_animation.AddFrame(rect.page, rect.uvMin, rect.uvMax);
    }

    void OnOffset(const IAttrGroup& attrs) {
        if (!HasAll(attrs, {"x", "y", "z"})) return;
        m_pFrame->SetTransform(MakeTranslation({attrs.GetFloat("x"), attrs.GetFloat("y"), attrs.GetFloat("z")}));
    }

    void OnName(const IAttrGroup& attrs) {
        if (const auto value = attrs.FindValue("value")) m_pFrame->SetName(*value);
    }

    void OnFragment(const IAttrGroup& attrs) {
        const auto fragment = HasAll(attrs, {"offsetX", "offsetY"}) ? CreateObject<CTextureFrame>() : nullptr;
        if (!fragment) return;

        const FrameRect rect = ReadFrameRect(attrs);
        fragment->SetPage(rect.page);
        fragment->SetUVMin(rect.uvMin);
        fragment->SetUVMax(rect.uvMax);
        fragment->SetTransform(MakeTranslation({attrs.GetFloat("offsetX"), attrs.GetFloat("offsetY"), 0}));
        m_pFrame->GetFragments()->Append(fragment);
    }

    IResourceManager& m_resources;
    CTextureAnim& m_animation;
    std::string m_path;               ///< Of the animation, for messages.
    OrmoPtr<ITextureFrame> m_pFrame;  ///< Null outside a "frame" element.
};

}  // namespace

OrmoPtr<IResource> CTxaHandler::Load(std::string_view name, IByteSeq* contents) {
    const auto resources = GetSystemPtr<CResourceManager>();
    const auto parser = GetSystemPtr<CXmlSystem>()->CreateParser();
    const auto animation = OrmoFileCacheObj<CTextureAnim>::Create(name);
    if (!resources || !parser || !animation || !animation->Init(name)) return nullptr;

    resources->SetBasePath(NormalizePathSeparatorsFwd(GetPathDirectory(name)));
    parser->SetContentHandler(CreateObject<CTxaLoader>(*resources, *animation, name));
    return parser->ParseFile(name, contents) ? animation : nullptr;
}

}  // namespace ormo
