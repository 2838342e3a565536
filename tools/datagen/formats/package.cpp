/*
 * Appends assets to a single byte stream in the order of the calls, after turning descriptions
 * into engine objects where a writer needs them. Nothing is reordered, so a caller must add
 * texture animations before the model that names them. The Add functions return the package, which
 * lets calls be chained up to GetBytes.
 */
#include "tools/datagen/formats/package.h"

#include "engine/resource/chunks/animation_chunks.h"
#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/spline_chunks.h"
#include "tools/datagen/formats/chunk_writers.h"

namespace datagen {

CPackage& CPackage::AddTextures(const std::vector<Texture>& textures) {
    WriteTextures(m_stream, textures);
    return *this;
}

CPackage& CPackage::AddUvAnimations(const std::vector<UvAnimation>& animations) {
    kit::CUvAnimDictionary dictionary;
    for (const UvAnimation& description : animations) {
        const auto animation = kit::CUvAnimation::Create(description);
        Require(animation && description.name.size() < ormo::kNameFieldSize,
                "the texture animation '%s' has bad keys or too long a name", description.name.c_str());
        dictionary.Add(animation);
    }
    // Written once, after the last animation has been checked. An empty list still writes a
    // dictionary.
    StreamWriteUVAnimDictionary(m_stream, dictionary);
    return *this;
}

CPackage& CPackage::AddWorld(const World& world) {
    AddTextures(world.textures);
    // The converted world is a temporary that lives until this statement ends, long enough for the
    // writer.
    StreamWriteWorld(m_stream, *ToKitWorld(world));
    return *this;
}

CPackage& CPackage::AddModel(const Model& model) {
    AddTextures(model.textures);
    StreamWriteClump(m_stream, *ToKitClump(model));
    return *this;
}

CPackage& CPackage::AddAnimation(const Animation& animation) {
    ormo::StreamWriteAnimation(m_stream, *ToKitAnimation(animation));
    return *this;
}

CPackage& CPackage::AddSpline(const Spline& spline) {
    ormo::StreamWriteSpline(m_stream, *ToKitSpline(spline));
    return *this;
}

}  // namespace datagen
