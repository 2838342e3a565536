/// The file formats that come and go with the renderer.
#pragma once

namespace ormo {

class IResourceManager;
struct RenderKinds;

/// Models, worlds, packages, animations, splines and animation databases. They need no window. After a failure the
/// earlier ones stay registered.
[[nodiscard]] bool RegisterGraphicsFormats(IResourceManager& resources);
/// Takes back the formats of models, worlds and animations.
void UnregisterGraphicsFormats(IResourceManager& resources);
/// Makes every render target of a graphics core on `kinds` register these as it starts and take them back as it goes;
/// called once by RegisterEngineKinds on the engine's table.
void RegisterFormatKinds(RenderKinds& kinds);

}  // namespace ormo
