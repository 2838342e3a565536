/*
 * Writes small worlds, models, animations, splines, packages, pictures and flip books to disk and
 * checks what the resource handlers make of them. Good files come from the datagen encoders, and
 * layouts that need exact or odd bytes come from the hand-laid helpers. The fixture registers the
 * formats with the resource manager, and its Load writes a file and then asks the manager for it
 * by name. The manager's cache, the current texture dictionary, the image path and the settings of
 * each handler are shared state. A test therefore has to set paths and folders before it loads,
 * and drop an earlier result before it reuses a name for other contents. The later tests spoil
 * sizes, counts or random words of good files and compare the messages on stderr.
 */
#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <random>

#include "engine/anim/itexture_coord_animation.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/core/system/worker_pool.h"
#include "engine/formats/graphics_formats.h"
#include "engine/formats/irws_file.h"
#include "engine/formats/mesh_handlers.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/core/core.h"
#include "engine/render/model/idff.h"
#include "engine/render/texture/image_handlers.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/render/texture/itexture_image.h"
#include "engine/render/texture/txa_handler.h"
#include "engine/render/world/ibsp.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/chunks/texture_prefetch.h"
#include "engine/resource/resource_manager.h"
#include "engine/resource/skeleton_attachment.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/image.h"
#include "platform/kit/query/queries.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"
#include "platform/kit/world.h"
#include "tests/engine/resource/hand_laid.h"
#include "tests/support/engine/near.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/flip_book.h"
#include "tools/datagen/formats/pack_writer.h"
#include "tools/datagen/formats/package.h"
#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace ormo {
namespace {

namespace gen = datagen;
using test::Bytes;
using test::Fields;
using test::WriteFile;

constexpr kit::Color kGreen = gen::Rgb(0x20C040);

// One flat colour, so that a single pixel tells which of two files of the same name was read. At 4
// x 2 pixels, the far corner is (3, 1).
Bytes Picture(kit::Color color = kGreen) {
    return gen::CCanvas(4, 2, color).ToPng();
}

/// A slope of 10 x 10 metres that rises by half along x, in several sectors.
gen::World Slope(int cells = 12) {
    // The sector limit grows with the grid. At 12 cells a side there are 2 * 144 = 288 triangles
    // and at most 36 to a sector, which gives the 8 sectors the tests count. At 1 cell there are 2
    // triangles under a limit of 3, so they stay in one sector.
    const auto image = gen::CCanvas(4, 4, kGreen).ToImage();
    return {
        .mesh = gen::MakeSurface(cells, cells, [](gen::Vec2 uv) { return gen::Vec3(uv.x, uv.x / 2, uv.y) * 1000.0f; })
                    .SetMaterial({.texture = "grass", .uvAnimation = "flow"}),
        .textures = {{"grass", image}, {"unused", image}},
        .maxSectorFaces = static_cast<size_t>(3 * cells)};
}

/// Hips with two legs, the first of which has a foot.
gen::Model Legs() {
    // Each bone gives its id, the index of its parent in this list and its place relative to that
    // parent. Bone 12 ends up at y = 100 + 0 - 90 = 10, and the tests of the inverse bind matrix
    // and of attached parts count on that height.
    return {.parts = {{.mesh = gen::MakeCylinder(5, 100, 3).BindBetween(2, {0, 0, 0}, 1, {0, 100, 0})}},
            .skeleton = {{10, gen::kModelRoot, kit::Translation({0, 100, 0})},
                         {11, 0},
                         {12, 1, kit::Translation({0, -90, 0})},
                         {13, 0}}};
}

gen::Animation Walk(bool compressed) {
    gen::Animation walk = gen::SampleAnimation(
        2,
        [](float time) {
            // One pose for each of the four bones of Legs, in the same order. Just index 1 moves:
            // it turns by `time` radians about x and shifts by 20 units a second along z, so at
            // 1.1 s it has turned 1.1 radians and stands at z = 22.
            return std::vector<kit::NodePose>{
                {}, {glm::angleAxis(time, gen::Vec3(1, 0, 0)), {0, 0, 20 * time}}, {}, {}};
        },
        4);
    walk.compressed = compressed;
    return walk;
}

const gen::Spline kPath{.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 5}, {30, 0, 5}}};

// The state that the tests share, set up afresh around each of them.
class Handlers : public testing::Test {
protected:
    // The objects registered here are the ones that GetSystemPtr hands out later, so a test can
    // change how m_manager loads by calling, for example, SetLoadMode on CPngHandler.
    Handlers() {
        EXPECT_TRUE(RegisterGraphicsFormats(*m_manager));
        EXPECT_TRUE(m_manager->RegisterHandler(GetSystemPtr<CPngHandler>()));
        EXPECT_TRUE(m_manager->RegisterHandler(GetSystemPtr<CBmpHandler>()));
        EXPECT_TRUE(m_manager->RegisterHandler(GetSystemPtr<CTifHandler>()));
        EXPECT_TRUE(m_manager->RegisterHandler(GetSystemPtr<CTxaHandler>()));
    }
    ~Handlers() override {
        // The current dictionary and the image path belong to the kit and outlive the fixture.
        // Left as they are, they would let a later test find textures in a folder it never named,
        // or fail the check that a level load leaves no dictionary current.
        kit::SetCurrentTextureDictionary(nullptr);
        kit::SetImagePath("");
    }

    // The manager answers from its cache while an earlier result of the same name is alive, so
    // callers that write new contents under an old name must have let go of that result first.
    // Contents may be bytes or text.
    template <class T>
    OrmoPtr<T> Load(const std::string& name, const auto& contents) {
        std::filesystem::remove(name);  // Some file systems wait for the disk when a file is overwritten.
        WriteFile(name, contents);
        return m_manager->LoadAs<T>(name);
    }

    OrmoPtr<CResourceManager> m_manager = GetSystemPtr<CResourceManager>();
    OrmoPtr<CCore> m_core = GetSystemPtr<CCore>();
};

TEST_F(Handlers, ALevelLoadsAlikeFromTheDiskAndFromAPack) {
    // The same bytes go into the pack and into a loose file, so a difference between the two loads
    // can come only from the route they took.
    const Bytes level = gen::EncodeBsp(Slope());
    gen::CPackWriter pack;
    pack.Add("levels/packed.bsp", level);
    WriteFile("data.met", pack.Build());
    WriteFile("levels/loose.bsp", level);
    ASSERT_TRUE(GetSystemPtr<CStreamManager>()->MountPackFile("data.met"));

    for (const char* name : {"levels/loose.bsp", "levels/packed.bsp"}) {
        const auto bsp = m_manager->LoadAs<IBsp>(name);
        ASSERT_TRUE(bsp) << name;
        // A second request while `bsp` is held returns the same object, for a packed level as for
        // a loose one.
        EXPECT_EQ(m_manager->LoadAs<IBsp>(name), bsp);
        const kit::CWorld& world = *bsp->GetWorld();
        EXPECT_EQ(world.GetSectors().size(), 8u);
        EXPECT_TRUE(kit::HasTriangleTrees(world));
        EXPECT_EQ(world.GetMaterials()[0]->texture->raster->ToImage()->GetPixel(3, 3), kGreen);
        // The lines drop straight down along x + z = 1003. Grid corners have an x + z that is a
        // multiple of 1000 / 12, so no line passes through a corner, where it could hit several
        // triangles or none.
        for (float x = 7; x < 1000; x += 61) {
            std::vector<kit::TriangleHit> hits;
            kit::FindTriangles(world, kit::Line{{x, 1000, 1003 - x}, {x, 0, 1003 - x}}, hits);
            ASSERT_EQ(hits.size(), 1u) << x;
            // `distance` is the fraction of the way from y = 1000 down to y = 0. At x = 68 the
            // slope is 34 high, so the hit comes at 0.966 and 1000 * (1 - 0.966) = 34.
            EXPECT_NEAR(1000 * (1 - hits[0].distance), x / 2, 0.01f);
        }
    }
    // Loading must not leave the level's own dictionary behind as the current one.
    EXPECT_FALSE(kit::GetCurrentTextureDictionary());
}

TEST_F(Handlers, AFilesTexturesStayFindableWhileAMaterialUsesThem) {
    // An empty dictionary is made current first, so whatever is found below was put within reach
    // by the load.
    kit::SetCurrentTextureDictionary(std::make_shared<kit::CTextureDictionary>());
    auto bsp = Load<IBsp>("a.bsp", Fields(gen::EncodeBsp(Slope(1)), gen::EncodeBsp(Slope())));
    EXPECT_EQ(bsp->GetWorld()->GetSectors().size(), 8u);  // The last world counts.
    EXPECT_TRUE(kit::FindTexture("grass"));
    // The file holds this texture, but no material uses it, so nothing keeps it alive.
    EXPECT_FALSE(kit::FindTexture("unused"));
    // The world held the last reference to "grass" through its material. Once it is gone the name
    // must not be found any more.
    bsp.Reset();
    EXPECT_FALSE(kit::FindTexture("grass"));
}

TEST_F(Handlers, AModelFindsItsImagesInTheTextureFolder) {
    WriteFile("models/deck.dff",
              gen::EncodeDff({.parts = {{.mesh = gen::MakeSphere(1, 4).SetMaterial({.texture = "wood"})}}}));
    WriteFile("models/textures1/wood.png", Picture());
    WriteFile("shared/wood.png", Picture(kit::kBlack));
    // The model is a temporary and dies when the call returns, while the texture is returned as a
    // shared pointer of its own. Each call therefore loads the model anew, under the paths that
    // are set at that moment.
    const auto loadTexture = [&] {
        return m_manager->LoadAs<IDff>("models/deck.dff")
            ->GetClump()
            ->GetAtomics()[0]
            ->GetGeometry()
            ->GetMaterials()[0]
            ->texture;
    };

    // No texture folder is set yet, so the model loads with a material that has no texture.
    EXPECT_FALSE(loadTexture());
    GetSystemPtr<CDffHandler>()->SetTextureFolder("textures1");
    EXPECT_EQ(loadTexture()->raster->ToImage()->GetPixel(0, 0), kGreen);
    EXPECT_EQ(loadTexture()->sampling, gen::kTiled);
    // The folder is joined to the directory of the model, and the image path still points there
    // after the load.
    EXPECT_EQ(m_core->GetImagePath(), "models/textures1/");
    // A texture path set on the core wins over the handler's folder. The black picture shows that
    // the file in "shared" was taken, and the backslash that either separator works.
    m_core->SetTexturePath("shared\\");
    EXPECT_EQ(loadTexture()->raster->ToImage()->GetPixel(0, 0), kit::kBlack);
}

/// Noise, so that every level of its mipmaps depends on every pixel.
Bytes NoisePicture(int width, int height, uint32_t seed) {
    // The standard fixes the sequence of this generator, so a seed gives the same picture on each
    // platform.
    std::mt19937 random(seed);
    gen::CCanvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) canvas.SetPixel(x, y, gen::Rgb(random() & 0xFFFFFF));
    }
    return canvas.ToPng();
}

/// Each level's pixels, as the first upload would copy them.
std::vector<std::vector<uint8_t>> UploadedPixels(const kit::CTexture& texture) {
    // The pixels are copied out, so that the results of one pass can still be compared after its
    // model and textures are gone.
    std::vector<std::vector<uint8_t>> levels;
    for (const auto& level : texture.raster->TakeUploadLevels()) {
        levels.emplace_back(level->GetPixels().begin(), level->GetPixels().end());
    }
    return levels;
}

TEST_F(Handlers, AModelsTexturesComeOutAlikeMadeOnItsLoadsThreadOrOnWorkersBesideIt) {
    constexpr int kNoises = 8;
    m_core->SetTexturePath("");
    // Half a PNG: the file exists and is found, but can't be decoded. "gone" further down has no
    // file at all, and both must end as a missing texture without failing the model.
    Bytes torn = Picture();
    torn.resize(torn.size() / 2);
    WriteFile("models/textures/torn.png", torn);
    std::vector<gen::Part> parts;
    const auto addPart = [&](const std::string& texture) {
        parts.push_back({.mesh = gen::MakeSphere(1, 4).SetMaterial({.texture = texture})});
    };
    for (int noise = 0; noise < kNoises; ++noise) {
        const std::string name = "noise" + std::to_string(noise);
        // The sizes run from 13 x 9 to 62 x 44. No side is a power of two, so the smaller levels
        // can't all come from plain halving of even sides.
        WriteFile("models/textures/" + name + ".png", NoisePicture(13 + 7 * noise, 9 + 5 * noise, noise));
        addPart(name);
    }
    // These become materials 8, 9 and 10. The last repeats a name, to show that two materials can
    // share one texture.
    for (const char* texture : {"torn", "gone", "noise0"}) addPart(texture);
    const Bytes file = gen::EncodeDff({.parts = parts});

    std::map<unsigned, std::vector<std::vector<std::vector<uint8_t>>>> pixelsByPool;
    // The pass without workers makes the textures on the loading thread and serves as the
    // reference for the pass with four.
    for (const unsigned workers : {0u, 4u}) {
        SCOPED_TRACE(workers);
        const auto pool = CreateObject<CWorkerPool>(workers);
        GetSystemPtr<CDffHandler>()->SetWorkers(pool);
        GetSystemPtr<CDffHandler>()->SetTextureFolder("textures");
        {
            // The prefetch looks for names under the image path, so the path has to be set before
            // it is made. The block ends the prefetch before the model loads, so that the load
            // can't draw on it.
            kit::SetImagePath("models/textures/");
            const CTexturePrefetch prefetch(file, pool.Get());
            // Eleven materials name ten different textures, as "noise0" counts once. The damaged
            // and the missing file count too, since the names are gathered before any file is
            // read. Without workers nothing is fetched ahead.
            EXPECT_EQ(prefetch.GetCount(), workers > 0 ? kNoises + 2u : 0u);
        }

        // Takes off any error left by the prefetch, so that the code checked below comes from the
        // model's load.
        GetStreamError();
        const auto model = Load<IDff>("models/crate.dff", file);
        ASSERT_TRUE(model);
        EXPECT_EQ(GetStreamError().code, kErrorTextureNotFound);
        std::vector<std::shared_ptr<kit::CTexture>> textures;
        for (const auto& atomic : model->GetClump()->GetAtomics()) {
            textures.push_back(atomic->GetGeometry()->GetMaterials()[0]->texture);
        }
        ASSERT_EQ(textures.size(), kNoises + 3u);
        EXPECT_FALSE(textures[kNoises]) << "damaged";
        EXPECT_FALSE(textures[kNoises + 1]) << "missing";
        // The repeated name gives the same object and not an equal copy.
        EXPECT_EQ(textures[kNoises + 2], textures[0]);
        for (int noise = 0; noise < kNoises; ++noise) {
            ASSERT_TRUE(textures[noise]) << noise;
            EXPECT_EQ(textures[noise]->sampling, gen::kTiled);
            pixelsByPool[workers].push_back(UploadedPixels(*textures[noise]));
        }
    }

    // The same picture made directly, without a model. It ties the reference pass to a plain load,
    // as two passes that agree could still both be wrong.
    const auto asked = kit::MakeTexture(kit::FindTextureFiles("models/textures/", "noise0", "", true));
    const auto& alone = pixelsByPool[0];
    // With a single level, the comparisons below would say nothing about mipmaps.
    ASSERT_GT(alone[0].size(), 1u) << "mipmaps";
    EXPECT_EQ(alone[0], UploadedPixels(*asked));
    for (int noise = 0; noise < kNoises; ++noise) EXPECT_TRUE(alone[noise] == pixelsByPool[4][noise]) << noise;
}

TEST_F(Handlers, AModelTakesALevelOfDetailFromEachVariantFile) {
    // Slots follow the order of these names: "_far" fills slot 0, and "_absent" has no file, so
    // slot 1 stays empty. The model itself goes to kFullModelSlot.
    m_core->SetModelVariantNames({"_far", "_absent"});
    // The suffix goes in front of the file's extension. The dot in the folder name would mislead a
    // search for the first dot of the path.
    WriteFile("a.b/deck_far.dff", gen::EncodeDff({}));
    const auto model = Load<IBlendDff>("a.b/deck.dff", gen::EncodeDff({}));
    EXPECT_TRUE(model->HasClump(0) && !model->HasClump(1) && !model->HasClump(2) && model->HasClump(kFullModelSlot));
    // A spline under a model's name holds no clump, so the load gives null and not an empty model.
    EXPECT_FALSE(Load<IDff>("none.dff", gen::EncodeSpl(kPath)));
}

TEST_F(Handlers, ASkinnedModelAndBothKeyFormsOfItsAnimationLoad) {
    const auto model = Load<IDff>("legs.dff", gen::EncodeDff(Legs()));
    ASSERT_TRUE(model);
    const auto& geometry = model->GetClump()->GetAtomics()[0]->GetGeometry();
    // Bone 12 rests at y = 10, so its inverse bind matrix moves by -10.
    EXPECT_EQ(geometry->GetSkin()->inverseBindMatrices[2], kit::Translation({0, -10, 0}));
    const kit::CHierarchy& skeleton = *model->GetClump()->GetFrame()->GetChildren()[0]->GetHierarchy();
    EXPECT_EQ(skeleton.GetParentIndex(skeleton.FindNodeIndex(13)), 0);

    // With the file gone, the second load has to be served from memory. It gets a clump of its
    // own, which can be posed apart from the first, and shares the geometry.
    std::filesystem::remove("legs.dff");
    const auto second = m_manager->LoadAs<IDff>("legs.dff");
    EXPECT_NE(second->GetClump(), model->GetClump());
    EXPECT_EQ(second->GetClump()->GetAtomics()[0]->GetGeometry(), geometry);

    for (const bool compressed : {false, true}) {
        // The loaded resource is a temporary that ends with this statement, so the next pass can
        // use the same name for the other key form.
        const auto walk =
            Load<IHierarchicalAnimationData>("walk.anm", gen::EncodeAnm(Walk(compressed)))->GetAnimation();
        EXPECT_EQ(walk->GetScheme() == kit::KeyScheme::kCompressed, compressed);
        EXPECT_EQ(walk->GetNodeCount(), 4u);
        // Both forms must give 20 * 1.1 = 22 and a turn of 1.1 radians. The tolerances leave room
        // for interpolation and for the rounding of compressed keys.
        EXPECT_NEAR(walk->Sample(1, 1.1f).translation.z, 22, 0.02f);
        EXPECT_NEAR(glm::angle(walk->Sample(1, 1.1f).rotation), 1.1f, 0.01f);
    }
}

TEST_F(Handlers, APartJoinsTheBoneOfItsIdOrIsLeftOut) {
    const auto body = gen::ToKitClump(Legs());
    // The two parts sit on frames with the ids 12 and 99. Legs has a bone 12 but no 99.
    const auto parts = gen::ToKitClump({.parts = {{.frame = 0}, {.frame = 1}}, .frames = {{12}, {99}}});
    EXPECT_TRUE(AttachAtomicToSkeleton(*parts->GetAtomics()[0], *body));
    EXPECT_FALSE(AttachAtomicToSkeleton(*parts->GetAtomics()[1], *body));
    // `parts` has a frame with the id 12 but no skeleton, and a matching frame alone is not enough
    // to join.
    EXPECT_FALSE(AttachAtomicToSkeleton(*parts->GetAtomics()[0], *parts));
    // The count covers the body's own atomic and the one part that joined. `parts` still has both
    // of its atomics, as index 1 was valid after the first join.
    ASSERT_EQ(body->GetAtomics().size(), 2u);
    EXPECT_EQ(body->GetAtomics()[1]->GetWorldMatrix(), kit::Translation({0, 10, 0}));
}

TEST_F(Handlers, APackageNamesItsAssetsAndCachesSomeKinds) {
    const Bytes everyKind = gen::CPackage()
                                .AddUvAnimations({gen::ScrollingUvAnimation("flow", {1, 0}, 4)})
                                .AddSpline(kPath)
                                .AddWorld(Slope(2))
                                .AddModel(Legs())
                                .AddAnimation(Walk(false))
                                .GetBytes();
    // A texture dictionary made of plain images, with no asset that a package lists.
    const Bytes images = test::Chunk(0x23, test::Shorts({1, 1}), 1, test::PaletteImage(), test::TextureChunk("image"));
    // The triangle names vertex 9 of a geometry that has three. Its chunk sizes are right, so the
    // reader can drop this model and go on with what follows.
    const Bytes brokenModel = test::ClumpOf(test::TriangleGeometry(test::Shorts({9, 9, 9, 9})));
    // The file ends inside a chunk. What was read before it must stay.
    const Bytes cutOff(everyKind.begin(), everyKind.begin() + 40);
    const auto package =
        Load<IRwsFile>("city.rws", Fields(everyKind, test::Chunk(0x999, 1), images, brokenModel, everyKind, cutOff));
    ASSERT_TRUE(package);

    // The first asset of a kind takes the file's name, and the next ones add their kind and a
    // number counted from 0. The broken model takes no number, so the second good one is still
    // "dff1". The assertion on the size leaves just this lambda, so the other kinds are still
    // checked.
    const auto expectNames = [&](const auto& assets, const std::string& second, bool cached) {
        ASSERT_EQ(assets->GetSize(), 2u) << second;
        EXPECT_EQ(assets->Get(0)->GetName(), "city.rws");
        EXPECT_EQ(assets->Get(1)->GetName(), second);
        EXPECT_EQ(m_manager->Find(second) != nullptr, cached) << second;
    };
    expectNames(package->GetWorlds(), "city.rws;bsp1", true);
    expectNames(package->GetModels(), "city.rws;dff1", true);
    expectNames(package->GetAnimations(), "city.rws;anm1", true);
    expectNames(package->GetSplines(), "city.rws;spl1", false);
    expectNames(package->GetUvAnimations(), "city.rws;uva1", false);
    EXPECT_EQ(m_manager->LoadAs<IRwsFile>("city.rws"), package);
    // The world's material refers to "flow" by name and finds the animation that came earlier in
    // the same package. Its 4 seconds are the ones given above.
    EXPECT_EQ(package->GetWorlds()->Get(0)->GetWorld()->GetMaterials()[0]->uvAnimator->GetAnimation(0)->GetDuration(),
              4);

    // A package without worlds still loads, and its list of worlds is null rather than empty.
    EXPECT_FALSE(Load<IRwsFile>("empty.rws", images)->GetWorlds());
    WriteFile("x.RP2", gen::EncodeBsp(Slope(1)));
    EXPECT_EQ(GetSystemPtr<CBspHandler>()->Load("x.RP2", nullptr)->GetName(), "x");
}

TEST_F(Handlers, APictureLoadsAsATextureOrAsAnImageThatCanBeSaved) {
    m_core->SetImagePath("before/");
    auto texture = Load<ITexture>("ui/title.png", Picture());
    ASSERT_TRUE(texture);
    // Names are kept with backslashes, whichever separator the caller used.
    EXPECT_EQ(texture->GetName(), "ui\\title.png");
    EXPECT_EQ(texture->GetTexture()->sampling, gen::kClamped);
    // A picture loaded by itself must leave the image path alone, unlike a model, which sets it.
    EXPECT_EQ(m_core->GetImagePath(), "before/");
    EXPECT_FALSE(m_manager->Save(texture, "copy.png"));

    GetSystemPtr<CPngHandler>()->SetLoadMode(kLoadAsImage);
    // The cache still holds the picture as a texture because `texture` is alive, so the new mode
    // has no effect yet. After the reset the file is read again, this time as an image.
    EXPECT_TRUE(m_manager->LoadAs<ITexture>("ui/title.png"));
    texture.Reset();
    const auto image = m_manager->LoadAs<ITextureImage>("ui/title.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(m_manager->Save(image, "copy.tif"));
    EXPECT_TRUE(m_manager->Save(image, "copy.bmp"));
    // The mode was changed for PNG alone, so the BMP still loads as a texture.
    EXPECT_EQ(m_manager->LoadAs<ITexture>("copy.bmp")->GetTexture()->raster->ToImage()->GetPixel(3, 1), kGreen);
    // The extension picks the handler, and the TIFF handler refuses the bytes of a PNG.
    EXPECT_FALSE(Load<IResource>("a.tif", Picture()));
}

TEST_F(Handlers, AFlipBookKeepsItsPageNumbersAndWholeRectangles) {
    // Pages are looked up next to the book, so "mouth.png" means this file. "gone.png" is missing
    // but keeps page number 0, which leaves "mouth.png" as page 1. The offset, name and fragment
    // outside a frame must not end up in one.
    WriteFile("faces/mouth.png", Picture());
    const auto book = Load<ITextureAnim>("faces/x.txa", std::string_view(R"(<any>
        <fps value="12.5"/> <offset x="1" y="1" z="1"/> <name value="stray"/> <fragment offsetX="1" offsetY="1"/>
        <page value="gone.png"/> <page value="mouth.png" origWidth="64"/>
        <frame page="1" minU="0.25" minV="0" maxU="0.5" maxV="1">
            <offset x="9" y="9" z="9"/> <offset x="1" y="2" z="3"/> <offset x="7"/> <name value="open"/>
            <fragment page="1" offsetX="4" offsetY="5"/> <fragment offsetX="4"/>
        </frame>
        <frame page="1" minU="0.5" minV="0.5"/>
        <frame minU="0.5" minV="0.5" maxU="0.75" maxV="0.75"/>
    </any>)"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetFps(), 12.5f);
    EXPECT_EQ(m_manager->GetBasePath(), "");
    EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""),
                testing::HasSubstr("txa: 'gone.png'!"));

    // The page's origWidth of 64 replaces the picture's width, while the height stays at the
    // picture's 2.
    const TextureFrameInfo first = book->GetFrameAt(0);
    EXPECT_EQ(std::tuple(first.texture->GetWidth(), first.texture->GetHeight(), first.uvMin.x),
              std::tuple(64u, 2u, 0.25f));
    // The later complete offset replaces 9, 9, 9, and the one that gives just x is ignored.
    EXPECT_TRUE(IsNear(first.transform.GetPos(), {1, 2, 3}));
    EXPECT_EQ(book->GetFrames()->Get(0)->GetName(), "open");
    const auto fragments = book->GetFrames()->Get(0)->GetFragments();
    // The fragment with neither a page nor an offsetY is left out.
    ASSERT_EQ(fragments->GetSize(), 1u);
    EXPECT_TRUE(IsNear(fragments->Get(0)->GetTransform().GetPos(), {4, 5, 0}));
    // Frame 1 lacks maxU and maxV, and frame 2 names no page. Neither keeps its 0.5 corner.
    for (const uint32_t frame : {1, 2}) EXPECT_TRUE(IsNear(book->GetFrameAt(frame).uvMin, {0, 0, 0}));

    const auto grid = Load<ITextureAnim>("faces/grid.txa",
                                         gen::EncodeTxa({.pages = {{"mouth.png"}}, .frames = gen::GridFrames(4, 2)}));
    // In a grid of 4 columns and 2 rows, frame 5 is column 1 of row 1, so it starts at 1/4 and
    // 1/2.
    EXPECT_TRUE(IsNear(grid->GetFrameAt(5).uvMin, {0.25f, 0.5f, 0}));
}

TEST_F(Handlers, AFlipBookThatNamesItselfAsAPageLoadsWithoutIt) {
    // Each spelling is another name to the cache, and every load of the book loads its page first.
    const auto book =
        Load<ITextureAnim>("faces/self.txa", gen::EncodeTxa({.pages = {{"./self.txa"}}, .frames = {{.name = "a"}}}));
    ASSERT_TRUE(book);
    // The page keeps its place in the list, with null in it.
    EXPECT_FALSE(book->GetTextures()->Get(0));
    EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""),
                testing::HasSubstr("txa: './self.txa'!"));
}

TEST_F(Handlers, AVersionOneSplineLoadsAndIsSavedAsVersionTwo) {
    const auto old = Load<ISpline>("old.ysp", test::VersionOneYsp());
    ASSERT_TRUE(old);
    ASSERT_TRUE(m_manager->Save(old, "new.ysp"));
    const std::string saved = test::ReadFile("new.ysp");
    // The header takes 88 bytes, the names "cam" and "b" take 4 + 2 with their zeros, and each of
    // the three points takes 104, against 80 in version one.
    EXPECT_EQ(saved.size(), 88u + 6 + 3 * 104);
    EXPECT_EQ(saved[4], 2);

    // The same checks run on the old file and on the saved one, so a value lost on the way shows
    // up in the second pass.
    for (const auto& spline : {old, m_manager->LoadAs<ISpline>("new.ysp")}) {
        EXPECT_EQ(spline->GetDuration(), 1);
        EXPECT_EQ(spline->GetNamedPointName(1), "b");
        EXPECT_EQ(spline->GetHeader().reserved[4], 5u);
        // Three points make two segments, so 0.75 of the way is 1.5 segments: halfway between x =
        // 10 and x = 20.
        EXPECT_TRUE(IsNear(spline->Evaluate(0.75f)->position, {15, 2, 3}));
    }
}

/// `bytes` with the size field of the chunk header at `at` set to `declared`.
Bytes WithChunkSize(Bytes bytes, size_t at, uint32_t declared) {
    // The size is the second word of a header, after the type. `bytes` is a copy, and its length
    // and contents stay as they were, so just the claim is wrong.
    std::memcpy(&bytes[at + sizeof(uint32_t)], &declared, sizeof declared);
    return bytes;
}

TEST_F(Handlers, AChunkThatClaimsMoreThanItsFileOrItsParentHoldsIsNamedWithTheFileAndTheChunk) {
    constexpr uint32_t kHuge = 0x7FFFFFF0;
    const Bytes model = gen::EncodeDff(Legs());
    const uint32_t clumpBody = static_cast<uint32_t>(model.size() - kChunkHeaderSize);
    // The frame list's header is at 2 * 12 + 12 = 36 and its body at 48. The clump ends at 12 +
    // clumpBody, so clumpBody - 36 bytes are left for that body, and the case below claims one
    // more.
    constexpr size_t kFrameListAt = 2 * kChunkHeaderSize + 12;  // after the clump's header and its struct of counts
    const Bytes textured = Fields(test::BlockAndPaletteTextures(), model);
    constexpr size_t kFirstTextureAt = 2 * kChunkHeaderSize + 4;  // after the dictionary's header and its struct
    const struct {
        std::string name;
        Bytes bytes;
        std::string chunk;
    } kCases[] = {
        {"clump.dff", WithChunkSize(model, 0, clumpBody + 1),
         Format("its clump chunk (0x10) at byte 0 claims %u bytes, and %u are left", clumpBody + 1, clumpBody)},
        {"far.dff", WithChunkSize(model, 0, 0xFFFFFFF0), "its clump chunk (0x10) at byte 0 claims 4294967280 bytes"},
        {"board.dff", WithChunkSize(textured, kFirstTextureAt, kHuge),
         Format("its native texture chunk (0x15) at byte %zu claims %u bytes", kFirstTextureAt, kHuge)},
        // The file holds the bytes, but the clump around the frame list does not.
        {"frames.dff", Fields(WithChunkSize(model, kFrameListAt, clumpBody - 35), test::Chunk(0x999, test::Zeros(64))),
         Format("its frame list chunk (0xE) at byte %zu claims %u bytes, and %u are left", kFrameListAt, clumpBody - 35,
                clumpBody - 36)},
        {"walk.anm", WithChunkSize(gen::EncodeAnm(Walk(false)), 0, kHuge),
         Format("its animation chunk (0x1B) at byte 0 claims %u bytes", kHuge)},
        {"path.spl", WithChunkSize(gen::EncodeSpl(kPath), 0, kHuge),
         Format("its spline chunk (0xC) at byte 0 claims %u bytes", kHuge)},
    };
    for (const auto& [name, bytes, chunk] : kCases) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        // This must not return early: GoogleTest allows one capture of stderr at a time, and the
        // line below ends it.
        EXPECT_FALSE(Load<IResource>(name, bytes));
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::AllOf(testing::StartsWith("The file \"" + name + "\" is damaged: " + chunk),
                                   testing::EndsWith("; it is left out.\n")));
    }
}

/// Where the first extension chunk of `bytes` that holds a plug-in's data begins: one whose first sub-chunk is of a
/// plug-in.
size_t FindFilledExtension(const Bytes& bytes) {
    // Copies the word out, since `at` may be at any byte and a direct read could be misaligned.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, &bytes[at], sizeof value);
        return value;
    };
    // The bound leaves room for two headers, so the three words read for a position lie within
    // `bytes`. The search steps byte by byte and needs no knowledge of how the chunks nest.
    for (size_t at = 0; at + 2 * kChunkHeaderSize <= bytes.size(); ++at) {
        // An empty extension is followed by the header of some other chunk, which must not be
        // taken for its first sub-chunk, hence the check of the size.
        if (word(at) == kChunkExtension && word(at + 4) > 0 && word(at + kChunkHeaderSize) >= kPluginSpline) return at;
    }
    // Stands for "none found", and callers have to compare it with the size before they use it.
    return bytes.size();
}

TEST_F(Handlers, AModelWhoseTexturesCannotBeReadOrWhosePlugInDataIsCutOffFromItsExtensionIsNamedAsDamaged) {
    const Bytes model = gen::EncodeDff(Legs());
    const Bytes textured = Fields(test::BlockAndPaletteTextures(), model);
    const size_t extension = FindFilledExtension(model);
    ASSERT_LT(extension, model.size());
    const struct {
        std::string name;
        Bytes bytes;
        std::string fault;
    } kCases[] = {
        // Its pictures would be left to whatever files of their names the disk holds.
        {"empty_dictionary.dff", WithChunkSize(textured, 0, 0), "is damaged; it is left out"},
        // Its bones would be lost, and the legs would stand stiff.
        {"empty_extension.dff", WithChunkSize(model, extension, 0),
         Format("is damaged: its hierarchy chunk (0x11E) at byte %zu stands outside an extension",
                extension + kChunkHeaderSize)},
    };
    for (const auto& [name, bytes, fault] : kCases) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Load<IDff>(name, bytes));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("The file \"" + name + "\" " + fault));
    }
    // The undamaged file loads, so the failures above come from the changed sizes.
    EXPECT_TRUE(Load<IDff>("whole.dff", textured));
}

TEST_F(Handlers, ABinarySplineWhoseCountsOrVersionItCannotHoldIsNamedAsDamaged) {
    constexpr uint32_t kHuge = 0x7FFFFFF0;
    // Byte offsets into the file's header, in the layout that VersionOneYsp lays out: two words,
    // 32 bytes and one word come before the point count at 44, and three words lie between it and
    // the named point count at 60.
    constexpr size_t kRecordCountAt = 0;
    constexpr size_t kVersionAt = 4;
    constexpr size_t kPointCountAt = 44;
    constexpr size_t kNamedPointCountAt = 60;
    for (const size_t at : {kRecordCountAt, kVersionAt, kPointCountAt, kNamedPointCountAt}) {
        SCOPED_TRACE(at);
        Bytes damaged = gen::EncodeYsp(kPath);
        // Multiplied by the 104 bytes of a point, this count no longer fits in 32 bits, so a size
        // check in 32-bit arithmetic could wrap and pass.
        std::memcpy(&damaged[at], &kHuge, sizeof kHuge);
        const std::string name = "damaged" + std::to_string(at) + ".ysp";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Load<ISpline>(name, damaged));
        // This format has no chunks, so the message names just the file.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "The file \"" + name + "\" is damaged; it is left out.\n");
    }
}

TEST_F(Handlers, APackageKeepsWhatComesBeforeAChunkThatClaimsTooMuchAndSaysWhichItWas) {
    const Bytes splines = gen::CPackage().AddSpline(kPath).GetBytes();
    const Bytes model = gen::EncodeDff(Legs());
    constexpr size_t kFrameListAt = 2 * kChunkHeaderSize + 12;
    // The clump still fits in the file, and the frame list inside it is what overruns, by one
    // byte.
    const uint32_t claimed =
        static_cast<uint32_t>(model.size() - kChunkHeaderSize) - 35;  // one more than the clump has
    testing::internal::CaptureStderr();
    const auto package =
        Load<IRwsFile>("city.rws", Fields(splines, WithChunkSize(model, kFrameListAt, claimed), splines));
    ASSERT_TRUE(package);
    // Reading stops at the bad chunk, so the second set of splines is never reached. A model with
    // right sizes but bad contents would merely be skipped.
    EXPECT_EQ(package->GetSplines()->GetSize(), 1u);
    EXPECT_FALSE(package->GetModels());
    // The position counts from the start of the package and not of the model.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              Format("The file \"city.rws\" is cut short: its frame list chunk (0xE) at byte %zu claims %u bytes, and "
                     "%u are left; it plays as far as it goes.\n",
                     splines.size() + kFrameListAt, claimed, claimed - 1));
}

TEST_F(Handlers, DamagedFilesFailOrLoadCleanly) {
    constexpr int kRounds = 400;
    constexpr uint32_t kNastyWords[] = {0, 1, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    gen::Model model = Legs();
    // These names match the two textures of BlockAndPaletteTextures.
    model.parts[0].mesh.materials[0] = {.texture = "block", .environmentMap = "palette"};
    model.parts.push_back({.emitters = {{.color = kit::Ramp<kit::Vec4>{}}}});
    WriteFile("page.png", Picture());
    const std::string book = gen::EncodeTxa({.pages = {{"page.png"}}, .frames = {{.name = "a", .fragments = {{}}}}});
    const Bytes oldSector = test::TriangleSector(0x350, test::Shorts({0, 0, 1, 2}), test::OldCollision());
    const std::pair<std::string, Bytes> kFiles[] = {
        {"world.bsp", gen::EncodeBsp(Slope(3))},
        {"old.bsp", test::WorldOf(oldSector, 0, 1)},
        {"model.dff", gen::EncodeDff(model)},
        {"native.dff", test::ClumpOf(test::NativeGeometryChunk())},
        {"textures.rws",
         Fields(test::BlockAndPaletteTextures(),
                test::Chunk(0x23, test::Shorts({1, 0}), test::Name("a"), test::Name(""), 1, 2, test::PaletteImage()))},
        {"package.rws", gen::CPackage()
                            .AddUvAnimations({gen::ScrollingUvAnimation("flow", {1, 0}, 1)})
                            .AddSpline(kPath)
                            .AddWorld(Slope(1))
                            .GetBytes()},
        {"standard.anm", gen::EncodeAnm(Walk(false))},
        {"compressed.anm", gen::EncodeAnm(Walk(true))},
        {"path.spl", gen::EncodeSpl(kPath)},
        {"path.ysp", gen::EncodeYsp(kPath)},
        {"old.ysp", test::VersionOneYsp()},
        {"picture.png", Picture()},
        {"picture.bmp", kit::EncodeBmp(*gen::CCanvas(3, 3, kGreen).ToImage())},
        {"book.txa", Bytes(book.begin(), book.end())},
    };

    // A fixed seed makes a failing round come back in the next run.
    std::mt19937 random(1);
    for (const auto& [name, whole] : kFiles) {
        SCOPED_TRACE(name);
        // The whole file must load first, or the failures below would prove nothing.
        ASSERT_TRUE(Load<IResource>(name, whole));
        for (int round = 0; round < kRounds; ++round) {
            // A package keeps what it has read; every other format must notice that half of it is missing.
            const Bytes cut(whole.begin(), whole.begin() + random() % whole.size());
            const bool loaded = Load<IResource>(name, cut) != nullptr;
            // A package loads even when it is cut to nothing. Of a 100-byte file in another
            // format, the first 50 bytes must fail, while 51 or more may load, as the end can be
            // something the reader does without.
            EXPECT_TRUE(name.ends_with(".rws") ? loaded : !loaded || cut.size() > whole.size() / 2) << cut.size();

            Bytes corrupt = whole;
            // Odd rounds write a word at the edge of some range, and even rounds write a random
            // one.
            const uint32_t word = round % 2 ? kNastyWords[random() % std::size(kNastyWords)] : random();
            // For 100 bytes the offset is 0 to 96, rounded down to an even number, so the four
            // bytes always fit. The remainder is taken before the mask.
            std::memcpy(&corrupt[random() % (whole.size() - 3) & ~size_t{1}], &word, sizeof word);
            // A damaged world may load, but then a search through it has to stay within bounds.
            // The slope's farthest corner, (1000, 500, 1000), is 1500 away, so the sphere of 2000
            // takes in the whole undamaged surface.
            if (const auto bsp = Load<IBsp>(name, corrupt)) {
                std::vector<kit::TriangleHit> hits;
                kit::FindTriangles(*bsp->GetWorld(), kit::Sphere{{0, 0, 0}, 2000}, hits);
            }
            // The result has gone out of scope by now. If the cache still held it, the next round
            // would get the old object and never read its own bytes.
            EXPECT_FALSE(m_manager->IsCached(name));
        }
    }
}

}  // namespace
}  // namespace ormo
