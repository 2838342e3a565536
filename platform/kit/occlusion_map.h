// A picture of what a camera's big opaque faces cover, so that what lies wholly behind them can be left undrawn.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/types.h"
#include "platform/os/thread_team.h"

namespace kit {

/// Faces are taken as drawn opaque, depth-tested and written, with back faces culled: only those that face the camera
/// count. Each covers the pixel centres inside it, less a pixel along its open sides, which takes in how the
/// rasterizer rounds; sides that it shares with a face that is in the map too cover up to the side, since one of the
/// two draws every pixel there. The view is then summed up in square cells: a cell counts as covered when all its
/// pixels are, at the farthest of their depths. So every answer errs on the side of drawing: what the map hides, the
/// depth test would have hidden. Perspective only. Steady use allocates nothing. Filling the map and summing it up are
/// shared out among the process's thread team; the answers are the same on any number of threads.
class COcclusionMap {
public:
    static constexpr int kCellPixels = 8;

    /// Starts afresh for a view of `size` pixels through `worldToClip` (as `CCamera::GetClipMatrix`), drawing from
    /// `nearClip` to `farClip` along the view.
    void Begin(const Matrix& worldToClip, Vec2 size, float nearClip, float farClip);
    /// Whether the face, given in the order in which it is drawn, faces the camera.
    bool Faces(const Vec3& a, const Vec3& b, const Vec3& c) const;
    /// Faces have at most this many corners.
    static constexpr size_t kMostCorners = 12;

    /// Adds a face. Bit i of `sharedSides` marks the side from corner i to the next as shared with a face that is
    /// added too, with the same two corners.
    void AddOccluder(const Vec3& a, const Vec3& b, const Vec3& c, uint32_t sharedSides = 0);
    /// The same two for corners already taken through `GetWorldToClip`, as `ToClip` gives them. A face of more than
    /// three corners is flat and convex, its corners in the order in which it is drawn; one of more than
    /// `kMostCorners` is left out.
    static bool Faces(const std::array<Vec4, 3>& clip);
    void AddOccluder(std::span<const Vec4> clip, uint32_t sharedSides = 0);
    /// Adds `count` faces at once, as `face(index, sharedSides)` gives their corners in clip space: none for no face.
    /// It is called once for each index, on several threads at a time.
    template <class Face>
    void AddOccluders(size_t count, Face&& face);
    Vec4 ToClip(const Vec3& point) const {
        return m_worldToClip[0] * point.x + m_worldToClip[1] * point.y + m_worldToClip[2] * point.z + m_worldToClip[3];
    }
    /// Fills in the faces added since `Begin` and sums them up, for the queries below.
    void Finish();

    /// True when every pixel that the box could cover is covered by faces nearer than all of it.
    bool Hides(const Box& box) const;
    /// True when every pixel of the rectangle, in pixels from the corner where clip space is (-1, -1), is covered by
    /// faces nearer than `depth` along the view.
    bool Hides(Vec2 low, Vec2 high, float depth) const;
    /// True when every pixel centre in the rectangle, in pixels from the corner where clip space is (-1, -1), is
    /// covered; whatever lies behind the faces there is hidden.
    bool Covers(Vec2 low, Vec2 high) const;
    /// Cuts the view into strips `stripWidth` pixels wide (rounded up to whole cells), from its left, and gives for
    /// each the rectangle from the first to the last row that is not covered whole, in pixels from its top left; strips
    /// side by side with the same rows come as one, and a strip that is covered whole gives none. Past `mostRects`, the
    /// neighbours that take in the fewest more pixels together are joined, as the rectangle round both. Replaces what
    /// `rects` held.
    void FindUncovered(int stripWidth, std::vector<Rect>& rects, size_t mostRects = SIZE_MAX) const;

    const Matrix& GetWorldToClip() const { return m_worldToClip; }
    Vec2 GetSize() const { return m_size; }

private:
    struct Corner {
        Vec2 pixel;  ///< From the corner of the view where clip space is (-1, -1).
        float inverseDepth;
        bool sharedSide;  ///< The side from this corner to the next.
    };

    /// The cells that a rectangle of pixels touches, widened by a margin, within the view; first and last column, then
    /// row.
    struct Cells {
        int firstColumn, lastColumn, firstRow, lastRow;
    };

    /// A face's outline on the screen and its inverse depth there, ready to be filled in row by row.
    struct Shape {
        struct Bound {
            float atZero, perRow;
        };
        /// Each side keeps the points p with dot(normal, p) >= limit, which on a row of pixels is where x is on one
        /// side of a bound that moves evenly with y; a level side limits the rows.
        std::array<Bound, kMostCorners + 1> lefts, rights;
        int leftCount = 0, rightCount = 0;
        int firstRow = 0, lastRow = -1;  ///< None when the last comes before the first.
        Vec2 origin{0.0f};
        float inverseDepth = 0;       ///< At `origin`.
        Vec2 slope{0.0f};             ///< Of the inverse depth, per pixel.
        bool reachesFarClip = false;  ///< Whether a corner lies about as far as the far clip or farther.
    };

    /// A pixel holds the depth of the nearest face that covers it as a level, from 1 for the far clip to this for the
    /// near one, each a few per cent nearer than the one before; 0 is none. A face is filled in blocks of pixels, all
    /// of a block at the level of its farther end, so it is never taken as nearer than it is.
    static constexpr int kNearestLevel = 255;
    static constexpr int kBlockPixels = 16;
    /// Levels from the near clip to a depth, for an inverse depth above 0; at least as many as there are.
    float ToSteps(float inverseDepth) const;
    /// The level that lies those steps from the near clip, or farther.
    static uint8_t ToLevel(float steps);

    /// The shape of a face, as `AddOccluder` takes it; one with no rows where it covers nothing.
    Shape MakeShape(std::span<const Vec4> clip, uint32_t sharedSides) const;
    Shape MakeShape(const Corner* corners, int count) const;
    /// Fills in the rows of the shape from `firstRow` to before `endRow`.
    void Fill(const Shape& shape, int firstRow, int endRow);
    /// Fills in and sums up the rows of the cells in the row `cellRow`.
    void FinishCellRow(int cellRow);
    Cells FindCells(Vec2 low, Vec2 high) const;
    float CellAt(int column, int row) const { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    int OpenCellsBefore(int column, int row) const {
        return m_openCellsBefore[size_t(row) * size_t(m_columns + 1) + size_t(column)];
    }

    Matrix m_worldToClip{1.0f};
    Vec2 m_size{0.0f};
    int m_width = 0;
    int m_height = 0;
    float m_nearClip = 0;
    float m_farClip = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Shape> m_shapes;                  // the first m_shapeCount are those added since Begin
    std::vector<std::array<int, 2>> m_shapeRows;  // the first and last row of each, apart, for the sorting into rows
    size_t m_shapeCount = 0;
    std::vector<uint32_t> m_shapesInRow;  // the shapes that reach into each row of cells, row after row
    std::vector<uint32_t> m_rowShapes;    // per row of cells, where its shapes in m_shapesInRow start; then the end
    std::vector<uint8_t> m_nearest;       // level per pixel, 0 where nothing covers it, in rows of m_stride
    int m_stride = 0;                     // whole blocks
    float m_levelsPerOctave = 1;
    std::array<float, kNearestLevel + 1> m_levelDepths{};  // the farthest depth that each level stands for
    std::vector<uint8_t> m_openInRow;    // per row of pixels and cell, whether a pixel there is not covered
    std::vector<float> m_cells;          // depth per cell, infinity where it is not covered whole
    std::vector<int> m_openCellsBefore;  // of the cells above and left of each corner, those not covered whole
};

template <class Face>
void COcclusionMap::AddOccluders(size_t count, Face&& face) {
    if (m_nearest.empty()) return;
    const size_t first = m_shapeCount;
    m_shapeCount += count;
    if (m_shapes.size() < m_shapeCount) m_shapes.resize(m_shapeCount);
    if (m_shapeRows.size() < m_shapeCount) m_shapeRows.resize(m_shapeCount);
    constexpr size_t kFacesInPart = 256;
    platform::CThreadTeam::Get().Run((count + kFacesInPart - 1) / kFacesInPart, [&](size_t part) {
        const size_t end = std::min(count, (part + 1) * kFacesInPart);
        for (size_t index = part * kFacesInPart; index < end; ++index) {
            uint32_t sharedSides = 0;
            const std::span<const Vec4> clip = face(index, sharedSides);
            Shape& shape = m_shapes[first + index] = MakeShape(clip, sharedSides);
            m_shapeRows[first + index] = {shape.firstRow, shape.lastRow};
        }
    });
}

}  // namespace kit
