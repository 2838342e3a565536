/// The engine's handle on one kit texture dictionary. It has no name and can't be cloned.
#pragma once

#include <utility>

#include "engine/render/texture/fixed_flags_resource.h"
#include "engine/render/texture/itexture.h"
#include "platform/kit/texture.h"

namespace ormo {

class CTextureDict : public CFixedFlagsResource, public virtual ITextureDict {
public:
    /// With a new, empty dictionary.
    [[nodiscard]] bool Create() { return Attach(std::make_shared<kit::CTextureDictionary>()); }
    /// Shares an existing one.
    [[nodiscard]] bool Attach(std::shared_ptr<kit::CTextureDictionary> dictionary) {
        m_dictionary = std::move(dictionary);
        return true;
    }

    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }
    const std::shared_ptr<kit::CTextureDictionary>& GetDictionary() const override { return m_dictionary; }

private:
    std::shared_ptr<kit::CTextureDictionary> m_dictionary;
};

}  // namespace ormo
