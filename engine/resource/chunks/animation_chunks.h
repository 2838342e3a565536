/// The animation chunk in its four key schemes, two for skeletons and two for texture coordinates, and dictionaries
/// of the latter. Each reader refuses the schemes of the other.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CAnimation;
class CUvAnimation;
class CUvAnimDictionary;
}  // namespace kit

namespace ormo {

std::shared_ptr<const kit::CAnimation> StreamReadAnimation(CByteReader& stream);
void StreamWriteAnimation(CByteWriter& stream, const kit::CAnimation& animation);

std::shared_ptr<const kit::CUvAnimation> StreamReadUvAnimation(CByteReader& stream);
void StreamWriteUvAnimation(CByteWriter& stream, const kit::CUvAnimation& animation);

std::shared_ptr<kit::CUvAnimDictionary> StreamReadUVAnimDictionary(CByteReader& stream);

}  // namespace ormo
