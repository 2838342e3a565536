/// A stream package ("rws"): several assets in one file.
///
/// The first asset of each kind has the package's name; later ones add ";bsp1", ";dff2" and so on. Worlds, models and
/// animations can be found in the resource cache under those names.
#pragma once

#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"

namespace ormo {

class IBsp;
class IDff;
class IHierarchicalAnimationData;
class ISpline;
class ITextureCoordAnimationData;

class IRwsFile : public virtual IResource {
public:
    template <class Asset>
    using AssetSeq = ISeq<OrmoPtr<Asset>>;

    // In file order. Each is null when the package holds nothing of that kind.
    virtual OrmoPtr<AssetSeq<IBsp>> GetWorlds() const = 0;
    virtual OrmoPtr<AssetSeq<IDff>> GetModels() const = 0;
    virtual OrmoPtr<AssetSeq<IHierarchicalAnimationData>> GetAnimations() const = 0;
    virtual OrmoPtr<AssetSeq<ITextureCoordAnimationData>> GetUvAnimations() const = 0;
    virtual OrmoPtr<AssetSeq<ISpline>> GetSplines() const = 0;
};

}  // namespace ormo
