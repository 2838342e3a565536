/*
 * Reads a texture animation from XML in one pass. Load creates the animation, points the resource
 * manager at the file's directory and lets the parser call CTxaLoader, which writes pages, frames
 * and fragments straight into the animation. The loader remembers the open frame between calls,
 * and the elements inside a frame change that one. Refused numbers are collected during the pass
 * and checked after it, while a page that doesn't load is no reason to give up the file.
 */
#include "engine/render/texture/txa_handler.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/core/xml/xml_number.h"
#include "engine/core/xml/xml_system.h"
#include "engine/render/texture/texture_anim.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_manager.h"

namespace ormo {
namespace {

bool HasAll(const IAttrGroup& attrs, std::initializer_list<std::string_view> names) {
    return std::ranges::all_of(names, [&](std::string_view name) { return attrs.FindValue(name).has_value(); });
}

constexpr NumberRange kFrameRates{0.1f, 240, "frames/second"};
// Page numbers count from 0, so 1023 is the 1024th page.
constexpr NumberRange kPages{0, 1023};
constexpr NumberRange kPageSizes{1, 16384, "pixels"};
/// Past 0 to 1 a picture repeats, which a few turns of it cover.
constexpr NumberRange kTextureCoordinates{-16, 16};
constexpr NumberRange kOffsets{-100'000, 100'000};

CMatrix MakeTranslation(const CVector3& offset) {
    CMatrix matrix;
    matrix.Translate(offset, kCombineReplace);
    return matrix;
}

// The defaults show the whole of page 0.
struct FrameRect {
    int32_t page = 0;
    CVector3 uvMin{0, 0, 0};
    CVector3 uvMax{1, 1, 0};
};

/// The rectangle counts only with a page, and only whole.
FrameRect ReadFrameRect(std::string_view element, const IAttrGroup& attrs, CXmlNumbers& numbers) {
    FrameRect rect{.page = numbers.GetInt(element, attrs, "page", kPages)};
    // With page="2", minU, minV and maxU but no maxV, the result is all of page 2, from (0, 0) to
    // (1, 1). The three coordinates given are then not even read.
    if (HasAll(attrs, {"page", "minU", "minV", "maxU", "maxV"})) {
        const auto read = [&](std::string_view name) { return numbers.Get(element, attrs, name, kTextureCoordinates); };
        rect.uvMin = {read("minU"), read("minV"), 0};
        rect.uvMax = {read("maxU"), read("maxV"), 0};
    }
    return rect;
}

// Receives the parser's events for one file. It holds references to the resource manager and the
// animation, so both must outlive it.
class CTxaLoader : public virtual IContentHandler {
public:
    CTxaLoader(IResourceManager& resources, CTextureAnim& animation, std::string_view path)
        : m_resources(resources), m_animation(animation), m_path(NormalizePathSeparatorsFwd(path)), m_numbers(path) {}

    /// Whether a number of the file was refused, which has been logged.
    bool HasFailed() const { return m_numbers.HasFailed(); }

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        struct Element {
            std::string_view name;
            void (CTxaLoader::*read)(const IAttrGroup&);
            bool needsFrame;
        };
        // Maps each element to its reader. To support another element, add a row, and set the flag
        // if its reader uses m_pFrame.
        static constexpr Element kElements[] = {
            {"fps", &CTxaLoader::OnFps, false},          {"page", &CTxaLoader::OnPage, false},
            {"frame", &CTxaLoader::OnFrameStart, false}, {"offset", &CTxaLoader::OnOffset, true},
            {"name", &CTxaLoader::OnName, true},         {"fragment", &CTxaLoader::OnFragment, true},
        };
        const auto element = std::ranges::find(kElements, name, &Element::name);
        // Unknown elements are passed over, and so are those that need a frame when none is open.
        // The readers of offset, name and fragment rely on this and use m_pFrame without a test.
        if (element != std::end(kElements) && (m_pFrame || !element->needsFrame)) (this->*element->read)(attrs);
    }

    void EndElement(std::string_view name) override {
        // The animation's list keeps the frame; letting go of it here stops a later stray element
        // from changing it.
        if (name == "frame") m_pFrame.Reset();
    }

private:
    void OnFps(const IAttrGroup& attrs) {
        if (attrs.Has("value")) m_animation.SetFps(m_numbers.Get("fps", attrs, "value", kFrameRates));
    }

    void OnPage(const IAttrGroup& attrs) {
        const auto fileName = attrs.FindValue("value");
        // A page element without a value appends nothing and so takes no page number.
        if (!fileName) return;

        const auto texture = m_resources.LoadAs<ITexture>(*fileName);
        if (texture) {
            // Replaces the size that the texture reports, not its raster.
            if (attrs.Has("origWidth")) texture->SetWidth(m_numbers.GetInt("page", attrs, "origWidth", kPageSizes));
            if (attrs.Has("origHeight")) texture->SetHeight(m_numbers.GetInt("page", attrs, "origHeight", kPageSizes));
        } else {
            LogError("Unable to load texture for txa: '%s'! %s error: the page \"%s\" doesn't load.\n",
                     std::string(*fileName).c_str(), m_path.c_str(), std::string(*fileName).c_str());
        }
        // Also when it is missing, so that the later pages keep their numbers.
        m_animation.GetTextures()->Append(texture);
    }

    void OnFrameStart(const IAttrGroup& attrs) {
        const FrameRect rect = ReadFrameRect("frame", attrs, m_numbers);
        // The page number isn't checked against the pages read so far, so frames may come before
        // their pages. If AddFrame yields null, the elements inside this frame are skipped.
        m_pFrame = m_animation.AddFrame(rect.page, rect.uvMin, rect.uvMax);
    }

    void OnOffset(const IAttrGroup& attrs) {
        // An offset counts only with all three parts; otherwise the frame keeps its transform.
        if (!HasAll(attrs, {"x", "y", "z"})) return;
        const auto read = [&](std::string_view name) { return m_numbers.Get("offset", attrs, name, kOffsets); };
        m_pFrame->SetTransform(MakeTranslation({read("x"), read("y"), read("z")}));
    }

    void OnName(const IAttrGroup& attrs) {
        if (const auto value = attrs.FindValue("value")) m_pFrame->SetName(*value);
    }

    void OnFragment(const IAttrGroup& attrs) {
        // Both offsets are required, or the element is ignored. The fragment is made directly,
        // since AddFrame would append it to the animation as a frame of its own.
        const auto fragment = HasAll(attrs, {"offsetX", "offsetY"}) ? CreateObject<CTextureFrame>() : nullptr;
        if (!fragment) return;

        const FrameRect rect = ReadFrameRect("fragment", attrs, m_numbers);
        fragment->SetPage(rect.page);
        fragment->SetUVMin(rect.uvMin);
        fragment->SetUVMax(rect.uvMax);
        const auto read = [&](std::string_view name) { return m_numbers.Get("fragment", attrs, name, kOffsets); };
        fragment->SetTransform(MakeTranslation({read("offsetX"), read("offsetY"), 0}));
        m_pFrame->GetFragments()->Append(fragment);
    }

    IResourceManager& m_resources;
    CTextureAnim& m_animation;
    std::string m_path;               ///< Of the animation, for messages.
    OrmoPtr<ITextureFrame> m_pFrame;  ///< Null outside a "frame" element.
    CXmlNumbers m_numbers;
};

}  // namespace

OrmoPtr<IResource> CTxaHandler::Load(std::string_view name, IByteSeq* contents) {
    const auto resources = GetSystemPtr<CResourceManager>();
    const auto parser = GetSystemPtr<CXmlSystem>()->CreateParser();
    const auto animation = OrmoFileCacheObj<CTextureAnim>::Create(name);
    if (!resources || !parser || !animation || !animation->Init(name)) return nullptr;

    // Must come before parsing, because OnPage loads pages by their relative names while the
    // parser runs.
    resources->SetBasePath(NormalizePathSeparatorsFwd(GetPathDirectory(name)));
    const auto loader = CreateObject<CTxaLoader>(*resources, *animation, name);
    parser->SetContentHandler(loader);
    // A refused number doesn't stop the parser, so one run can log several of them before the file
    // is turned down.
    if (!parser->ParseFile(name, contents) || loader->HasFailed()) return nullptr;
    // An animation shows its frames: one of none, such as a file cut down to its root, shows nothing where a picture
    // was meant.
    if (animation->GetFrames()->GetSize() == 0) {
        LogError("%s error: the file holds nothing inside its root element.\n", std::string(name).c_str());
        return nullptr;
    }
    return animation;
}

}  // namespace ormo
