// What the kit costs over bare OpenGL: one static, textured landscape at 800 x 600, drawn as a world of sectors and
// from a single vertex buffer. Frames of the two alternate; the counter "ratio" is the kit's time over the plain one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "bench/offscreen_device.h"
#include "platform/kit/camera.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/kit/world.h"

namespace kit {
namespace {

constexpr int kWidth = 800, kHeight = 600;  // pixels
constexpr int kSectorsPerSide = 8;
constexpr int kCellsPerSector = 20;  // along each side: 51,200 triangles in all
constexpr int kMaterialCount = 4;
// One unit per cell, so the landscape measures 8 * 20 = 160 units along each side.
constexpr float kWorldSize = kSectorsPerSide * kCellsPerSector;

// Each sector has its own 21 x 21 vertices, so neighbours repeat those on a shared edge. Heights
// and texture coordinates come from the place in the world, not in the sector, so that both copies
// agree and no seam shows.
WorldSector MakeSector(int column, int row) {
    constexpr int kSide = kCellsPerSector + 1;
    const auto geometry = CGeometry::Create(kSide * kSide, 2 * kCellsPerSector * kCellsPerSector, kGeometryTextured);
    const Vec2 corner = Vec2(column, row) * float(kCellsPerSector);
    for (int vertex = 0; vertex < kSide * kSide; ++vertex) {
        const Vec2 place = corner + Vec2(vertex % kSide, vertex / kSide);
        geometry->GetPositions()[vertex] = {place.x, std::sin(place.x / 5) * std::cos(place.y / 7), place.y};
        geometry->GetTexCoords()[vertex] = place / 16.0f;
    }
    for (int cell = 0; cell < kCellsPerSector * kCellsPerSector; ++cell) {
        // The index of a corner of the cell, `x` columns and `z` rows on. Rows hold 21 vertices
        // but only 20 cells: cell 21 is column 1 of row 1, so its at(0, 0) is 1 * 21 + 1 = 22 and
        // its at(0, 1) is 43.
        const auto at = [cell](int x, int z) {
            return uint16_t((cell / kCellsPerSector + z) * kSide + cell % kCellsPerSector + x);
        };
        // Gives each material 100 consecutive cells, a strip of five rows: cells 0 to 99 get
        // material 0, and cell 399 gets 1596 / 400 = 3.
        const auto material = uint16_t(cell * kMaterialCount / (kCellsPerSector * kCellsPerSector));
        // Both triangles wind so that their normals point up, towards the camera.
        geometry->GetTriangles()[2 * cell] = {{at(0, 0), at(0, 1), at(1, 0)}, material};
        geometry->GetTriangles()[2 * cell + 1] = {{at(1, 0), at(0, 1), at(1, 1)}, material};
    }
    // The sine times the cosine stays within -1 and 1, which bounds the box in height.
    return {{{corner.x, -1, corner.y}, {corner.x + kCellsPerSector, 1, corner.y + kCellsPerSector}}, geometry, {}};
}

/// Halves the sectors [first, first + count), which are numbered row by row.
WorldNode Split(uint32_t first, uint32_t count, std::vector<WorldPlane>& planes) {
    if (count == 1) return {true, first};
    // The plane takes its place before the recursion, so that the root is plane 0 and a parent
    // precedes its children. It is kept as an index, since the vector may reallocate while the
    // halves are added.
    const auto index = uint32_t(planes.size());
    const uint32_t middle = first + count / 2;
    const bool byRows = count > kSectorsPerSide;
    // More than one row is cut between rows, a single row between columns. All 64 sectors have
    // their middle at 32, row 4, so z = 80; the row of sectors 8 to 15 has its middle at 12,
    // column 4, so x = 80.
    const auto value = float((byRows ? middle / kSectorsPerSide : middle % kSectorsPerSide) * kCellsPerSector);
    planes.emplace_back();
    const WorldNode left = Split(first, count / 2, planes), right = Split(middle, count / 2, planes);
    // The cut runs along sector edges and no triangle crosses it, so one value serves for all
    // three distances.
    planes[index] = {byRows ? 2 : 0, value, value, value, left, right};
    return {false, index};
}

void BuildWorld(CWorld& world) {
    constexpr int kTextureSize = 256;
    const auto image = CImage::Create(kTextureSize, kTextureSize, 24);
    for (size_t index = 0; index < image->GetPixels().size(); ++index)
        image->GetPixels()[index] = uint8_t(index * index >> 7);
    MaterialList materials;
    // Each material has a texture and raster of its own, but all are made from one image. The
    // plain mesh can therefore draw everything with whichever texture was bound last and still
    // give the same picture.
    for (int index = 0; index < kMaterialCount; ++index) {
        const auto texture = std::make_shared<CTexture>(CRaster::FromImage(*image, kRasterMipmap));
        texture->sampling.filter = Filter::kMipLinear;
        materials.push_back(std::make_shared<CMaterial>(CMaterial{.texture = texture}));
    }
    std::vector<WorldSector> sectors;
    for (int index = 0; index < kSectorsPerSide * kSectorsPerSide; ++index) {
        // Row by row, the numbering that Split relies on.
        sectors.push_back(MakeSector(index % kSectorsPerSide, index / kSectorsPerSide));
    }
    std::vector<WorldPlane> planes;
    Split(0, sectors.size(), planes);
    if (!world.SetSectors(sectors, planes, materials)) throw std::logic_error("the sectors form no tree");
}

/// The same triangles in one buffer with the least of shaders. It draws with the texture and the target that the kit
/// has left bound, and its objects go with the context.
class CPlainMesh {
public:
    CPlainMesh(const CWorld& world, const Matrix& toClip) : m_program(glCreateProgram()) {
        std::vector<Vertex3D> vertices;
        std::vector<uint32_t> indices;
        for (const WorldSector& sector : world.GetSectors()) {
            const CGeometry& geometry = *sector.geometry;
            for (const Triangle& triangle : geometry.GetTriangles()) {
                // Geometry indices count from 0 in each sector. The sector's vertices are appended
                // only after this loop, so the size is still the number before them: 441 for the
                // second sector.
                for (const uint16_t vertex : triangle.vertices) indices.push_back(vertices.size() + vertex);
            }
            for (int vertex = 0; vertex < geometry.GetVertexCount(); ++vertex) {
                vertices.push_back({geometry.GetPositions()[vertex], kWhite, geometry.GetTexCoords()[vertex]});
            }
        }
        m_indexCount = GLsizei(indices.size());
        glGenVertexArrays(1, &m_vertexArray);
        // Bound before the buffers are filled, because the vertex array records the element
        // buffer's binding and the attribute pointers.
        glBindVertexArray(m_vertexArray);
        Fill(GL_ARRAY_BUFFER, std::as_bytes(std::span(vertices)));
        Fill(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(indices)));
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                              reinterpret_cast<void*>(offsetof(Vertex3D, uv)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);

        Attach(GL_VERTEX_SHADER, R"(#version 330 core
            layout(location = 0) in vec4 position; layout(location = 1) in vec2 uv; uniform mat4 toClip; out vec2 at;
            void main() { gl_Position = toClip * position; at = uv; })");
        // `map` is never set and so keeps its initial value of 0: it samples texture unit 0.
        Attach(GL_FRAGMENT_SHADER, R"(#version 330 core
            in vec2 at; uniform sampler2D map; out vec4 pixel;
            void main() { pixel = texture(map, at); })");
        glLinkProgram(m_program);
        glUseProgram(m_program);
        // Sets the program in use, hence after glUseProgram. The matrix is uploaded once, so the
        // camera must not move afterwards.
        glUniformMatrix4fv(glGetUniformLocation(m_program, "toClip"), 1, GL_FALSE, &toClip[0].x);
    }

    // Binds its own program and vertex array each time, since the kit's frames come in between.
    void Draw() const {
        glUseProgram(m_program);
        glBindVertexArray(m_vertexArray);
        glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
    }

private:
    // Leaves the buffer bound, as the attribute pointers set afterwards refer to the bound array
    // buffer.
    static void Fill(GLenum binding, std::span<const std::byte> bytes) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(binding, buffer);
        glBufferData(binding, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    }

    void Attach(GLenum stage, const char* source) const {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(m_program, shader);
    }

    GLuint m_program;
    GLuint m_vertexArray = 0;
    GLsizei m_indexCount = 0;
};

/// In milliseconds, until the last pixel is drawn.
template <class Draw>
double TimeFrame(CCamera& camera, Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    camera.Clear(kBlack, kClearColor | kClearDepth);
    camera.BeginUpdate();
    draw();
    camera.EndUpdate();
    // GL only queues the drawing; without this wait the clock would stop before the work is done.
    GetDevice()->Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void WorldAgainstPlainBuffer(benchmark::State& state) {
    // Declared first and so destroyed last: the world, the rasters and the mesh need its context
    // for as long as they live.
    const bench::COffscreenDevice device(state, kWidth, kHeight);
    if (!device) return;

    CWorld world;
    BuildWorld(world);
    // Straight down at all of it, so that culling saves the kit nothing.
    CCamera camera;
    camera.raster = CRaster::Create({kWidth, kHeight, RasterType::kCamera});
    camera.depthRaster = CRaster::Create({kWidth, kHeight, RasterType::kDepth});
    // The camera hangs 160 above the middle. Half the world, 80, seen over the 159 down to the
    // highest peak takes 80 / 159 = 0.503 of the window, so 0.51 just holds it all.
    camera.lens = {.viewWindow = Vec2(0.51f), .nearClip = 1, .farClip = 2 * kWorldSize};
    camera.SetFrame(std::make_shared<CFrame>());
    camera.GetFrame()->SetMatrix(Concat(Rotation({1, 0, 0}, 90), Translation(Vec3(0.5f, 1, 0.5f) * kWorldSize)));
    const CPlainMesh plain(world, camera.GetClipMatrix());

    const auto drawWorld = [&] { world.Render(); };
    const auto drawPlain = [&] { plain.Draw(); };
    // The world goes first, since it binds the texture that the plain mesh draws with. These two
    // untimed frames also prove that both ways do the same work: a single differing byte ends the
    // benchmark.
    TimeFrame(camera, drawWorld);
    const auto worldPicture = camera.raster->ToImage();
    TimeFrame(camera, drawPlain);
    if (!std::ranges::equal(worldPicture->GetPixels(), camera.raster->ToImage()->GetPixels())) {
        return state.SkipWithError("The two pictures differ.");
    }

    bench::TimeInTurns(state, bench::Way{"world_ms", [&] { return TimeFrame(camera, drawWorld); }},
                       bench::Way{"plain_ms", [&] { return TimeFrame(camera, drawPlain); }},
                       bench::Ratio::kFirstOverSecond);
}

BENCHMARK(WorldAgainstPlainBuffer)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kit
