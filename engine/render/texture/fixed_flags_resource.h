/// The base of textures, images and flip-books, whose flags word never changes.
#pragma once

#include "engine/resource/resource.h"

namespace ormo {

class CFixedFlagsResource : public CResource {
public:
    void SetFlags(uint32_t) override {}
};

}  // namespace ormo
