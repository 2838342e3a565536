/// Packages ("rws"): assets one after another. Textures and texture-coordinate animations serve what follows them.
#pragma once

#include <span>

#include "engine/core/io/byte_writer.h"
#include "tools/datagen/formats/animation.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/formats/world.h"

namespace datagen {

class CPackage {
public:
    CPackage& AddTextures(const std::vector<Texture>& textures);
    CPackage& AddUvAnimations(const std::vector<UvAnimation>& animations);
    /// These two add their own textures first.
    CPackage& AddWorld(const World& world);
    CPackage& AddModel(const Model& model);
    CPackage& AddAnimation(const Animation& animation);
    CPackage& AddSpline(const Spline& spline);

    Bytes GetBytes() const { return {m_stream.GetBytes().begin(), m_stream.GetBytes().end()}; }

private:
    ormo::CByteWriter m_stream;
};

}  // namespace datagen
