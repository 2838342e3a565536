#include "platform/kit/occlusion_map.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

namespace kit {
namespace {

constexpr float kNothing = std::numeric_limits<float>::infinity();
/// An open side covers only pixel centres this far inside it, which takes in the rasterizer's snapping of corners to
/// a fraction of a pixel and the rounding of these sums.
constexpr float kOpenSideMargin = 0.5f;
/// Widens a box's outline on the screen, for the same reason.
constexpr float kBoxMargin = 1.0f;
/// A box counts as hidden only this far behind what covers it: a share of the depth, then centimetres.
constexpr float kDepthShare = 1e-3f;
constexpr float kDepthMargin = 1.0f;
/// A share of a level by which a depth is rounded farther, for the rounding of the logarithm.
constexpr float kLevelRounding = 0.01f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec3 ToXyw(const Vec4& clip) {
    return {clip.x, clip.y, clip.w};
}

}  // namespace

void COcclusionMap::Begin(const Matrix& worldToClip, Vec2 size, float nearClip, float farClip) {
    m_worldToClip = worldToClip;
    m_size = size;
    m_width = std::max(0, int(size.x));
    m_height = std::max(0, int(size.y));
    m_nearClip = nearClip;
    m_farClip = farClip;
    m_columns = (m_width + kCellPixels - 1) / kCellPixels;
    m_rows = (m_height + kCellPixels - 1) / kCellPixels;
    // Each row of cells clears its pixels when it is filled in.
    m_stride = (m_width + kBlockPixels - 1) / kBlockPixels * kBlockPixels;
    m_nearest.resize(size_t(m_stride) * size_t(m_height));
    // Levels run from the near clip, the nearest, to the far clip in even steps of the logarithm of the depth.
    m_levelsPerOctave = float(kNearestLevel - 2) / std::max(1.0f, std::log2(farClip / nearClip));
    m_levelDepths[0] = kNothing;
    for (int level = 1; level <= kNearestLevel; ++level) {
        m_levelDepths[size_t(level)] = nearClip * std::exp2(float(kNearestLevel - level) / m_levelsPerOctave);
    }
    m_openInRow.resize(size_t(m_height) * size_t(m_columns));
    m_cells.assign(size_t(m_columns) * size_t(m_rows), kNothing);
    m_shapeCount = 0;
    m_openCellsBefore.clear();
}

bool COcclusionMap::Faces(const Vec3& a, const Vec3& b, const Vec3& c) const {
    return Faces({ToClip(a), ToClip(b), ToClip(c)});
}

bool COcclusionMap::Faces(const std::array<Vec4, 3>& clip) {
    // Which way round the face runs on the screen, also where it reaches behind the eye: a front face runs clockwise
    // in clip space's x and y.
    return glm::dot(ToXyw(clip[0]), glm::cross(ToXyw(clip[1]), ToXyw(clip[2]))) < 0;
}

void COcclusionMap::AddOccluder(const Vec3& a, const Vec3& b, const Vec3& c, uint32_t sharedSides) {
    const std::array<Vec4, 3> clip{ToClip(a), ToClip(b), ToClip(c)};
    AddOccluder(clip, sharedSides);
}

void COcclusionMap::AddOccluder(std::span<const Vec4> clip, uint32_t sharedSides) {
    if (m_nearest.empty()) return;
    if (m_shapes.size() <= m_shapeCount) m_shapes.resize(m_shapeCount + 1);
    if (m_shapeRows.size() <= m_shapeCount) m_shapeRows.resize(m_shapeCount + 1);
    const Shape& shape = m_shapes[m_shapeCount] = MakeShape(clip, sharedSides);
    m_shapeRows[m_shapeCount++] = {shape.firstRow, shape.lastRow};
}

COcclusionMap::Shape COcclusionMap::MakeShape(std::span<const Vec4> clip, uint32_t sharedSides) const {
    if (clip.size() < 3 || clip.size() > kMostCorners) return {};
    // A face wholly beyond one side of the view, or wholly nearer than the near clip, covers nothing in it.
    const auto allOutside = [&](auto&& outside) { return std::ranges::all_of(clip, outside); };
    if (allOutside([](const Vec4& point) { return point.x > point.w; }) ||
        allOutside([](const Vec4& point) { return point.x < -point.w; }) ||
        allOutside([](const Vec4& point) { return point.y > point.w; }) ||
        allOutside([](const Vec4& point) { return point.y < -point.w; }) ||
        allOutside([&](const Vec4& point) { return point.w < m_nearClip; })) {
        return {};
    }
    // What lies nearer than the near clip is not drawn; the side along it is open.
    std::array<Corner, kMostCorners + 1> kept;
    int count = 0;
    const auto keep = [&](const Vec4& point, bool sharedSide) {
        const Vec2 ndc = Vec2(point) / point.w;
        kept[size_t(count++)] = {(ndc + 1.0f) * 0.5f * m_size, 1 / point.w, sharedSide};
    };
    for (size_t index = 0; index < clip.size(); ++index) {
        const Vec4& from = clip[index];
        const Vec4& to = clip[(index + 1) % clip.size()];
        const bool shared = sharedSides & (1u << index);
        const bool fromKept = from.w >= m_nearClip;
        if (fromKept) keep(from, shared);
        if (fromKept != (to.w >= m_nearClip)) {
            keep(glm::mix(from, to, (m_nearClip - from.w) / (to.w - from.w)), fromKept ? false : shared);
        }
    }
    return count >= 3 ? MakeShape(kept.data(), count) : Shape();
}

COcclusionMap::Shape COcclusionMap::MakeShape(const Corner* corners, int count) const {
    float area = 0;
    for (int index = 2; index < count; ++index) {
        area += Cross(corners[index - 1].pixel - corners[0].pixel, corners[index].pixel - corners[0].pixel);
    }
    if (!(std::abs(area) > 0)) return {};
    const float turn = area > 0 ? 1.0f : -1.0f;

    Shape shape;
    float lowestY = -kNothing, highestY = kNothing;
    Vec2 low(kNothing), high(-kNothing);
    for (int index = 0; index < count; ++index) {
        const Corner& from = corners[index];
        const Vec2 along = corners[(index + 1) % count].pixel - from.pixel;
        const float length = glm::length(along);
        if (!(length > 0)) return {};
        const Vec2 normal = Vec2(-along.y, along.x) * (turn / length);
        const float limit = glm::dot(normal, from.pixel) + (from.sharedSide ? 0.0f : kOpenSideMargin);
        if (normal.x > 0) {
            shape.lefts[size_t(shape.leftCount++)] = {limit / normal.x, -normal.y / normal.x};
        } else if (normal.x < 0) {
            shape.rights[size_t(shape.rightCount++)] = {limit / normal.x, -normal.y / normal.x};
        } else if (normal.y > 0) {
            lowestY = std::max(lowestY, limit / normal.y);
        } else {
            highestY = std::min(highestY, limit / normal.y);
        }
        low = glm::min(low, from.pixel);
        high = glm::max(high, from.pixel);
    }
    // The inverse depth's plane through the corner and the side that make the largest triangle.
    int widest = 1;
    for (int index = 2; index + 1 < count; ++index) {
        const auto twiceAt = [&](int at) {
            return std::abs(Cross(corners[at].pixel - corners[0].pixel, corners[at + 1].pixel - corners[0].pixel));
        };
        if (twiceAt(index) > twiceAt(widest)) widest = index;
    }
    const Corner& a = corners[0];
    const Corner& b = corners[widest];
    const Corner& c = corners[widest + 1];
    const Vec2 ab = b.pixel - a.pixel;
    const Vec2 ac = c.pixel - a.pixel;
    const float twice = Cross(ab, ac);
    if (!(std::abs(twice) > 0)) return {};
    const float dqb = b.inverseDepth - a.inverseDepth;
    const float dqc = c.inverseDepth - a.inverseDepth;
    shape.origin = a.pixel;
    shape.inverseDepth = a.inverseDepth;
    shape.slope = Vec2(dqb * ac.y - dqc * ab.y, dqc * ab.x - dqb * ac.x) / twice;
    // The inverse depth inside lies between the corners' ones; a thousandth takes in the rounding of the sums.
    const float leastDrawn = 1 / m_farClip;
    shape.reachesFarClip = std::any_of(corners, corners + count, [&](const Corner& corner) {
        return !(corner.inverseDepth >= leastDrawn * (1 + 1e-3f));
    });
    shape.firstRow = std::max(0, int(std::ceil(std::max(low.y, lowestY) - 0.5f)));
    shape.lastRow = std::min(m_height - 1, int(std::floor(std::min(high.y, highestY) - 0.5f)));
    return shape;
}

namespace {

/// The logarithm of each mantissa's lower end as its top eight bits give it, rounded down.
const std::array<float, 256> kMantissaLogs = [] {
    std::array<float, 256> logarithms{};
    for (size_t index = 0; index < logarithms.size(); ++index) {
        logarithms[index] = std::nextafter(float(std::log2(1.0 + double(index) / 256.0)), -1.0f);
    }
    return logarithms;
}();

/// log2(x) or a little less, within 0.006, for x > 0.
float Log2AtMost(float x) {
    const auto bits = std::bit_cast<uint32_t>(x);
    return float(int(bits >> 23) - 127) + kMantissaLogs[(bits >> 15) & 0xff];
}

/// Bytes that are all ones from the sixteenth on, and ones that are all ones up to the sixteenth, from which a run of
/// bytes picks the lanes of a block that lie at or after a place, or at or before one.
constexpr std::array<uint8_t, 32> kOnesFrom = [] {
    std::array<uint8_t, 32> bytes{};
    for (size_t index = 16; index < bytes.size(); ++index) bytes[index] = 0xff;
    return bytes;
}();
constexpr std::array<uint8_t, 32> kOnesUpTo = [] {
    std::array<uint8_t, 32> bytes{};
    for (size_t index = 0; index < 16; ++index) bytes[index] = 0xff;
    return bytes;
}();

}  // namespace

float COcclusionMap::ToSteps(float inverseDepth) const {
    // Rounded up, so that a pixel is never taken as nearer than its face there.
    if (!(inverseDepth > 0)) return float(kNearestLevel);
    return -Log2AtMost(m_nearClip * inverseDepth) * m_levelsPerOctave + kLevelRounding;
}

uint8_t COcclusionMap::ToLevel(float steps) {
    const float clamped = std::clamp(steps, 0.0f, float(kNearestLevel - 1));
    const int whole = int(clamped);
    return uint8_t(kNearestLevel - (float(whole) < clamped ? whole + 1 : whole));
}

void COcclusionMap::Fill(const Shape& shape, int firstRow, int endRow) {
    const float leastDrawn = 1 / m_farClip;
    const Vec2 slope = shape.slope;
    const int lastRow = std::min(shape.lastRow, endRow - 1);
    for (int row = std::max(shape.firstRow, firstRow); row <= lastRow; ++row) {
        const float y = float(row) + 0.5f;
        float left = -1.0f, right = float(m_width) + 1;
        for (int index = 0; index < shape.leftCount; ++index) {
            left = std::max(left, shape.lefts[size_t(index)].atZero + shape.lefts[size_t(index)].perRow * y);
        }
        for (int index = 0; index < shape.rightCount; ++index) {
            right = std::min(right, shape.rights[size_t(index)].atZero + shape.rights[size_t(index)].perRow * y);
        }
        // The inverse depth at each pixel centre of the row is rowStart + slope.x * column.
        const float rowStart = shape.inverseDepth + slope.y * (y - shape.origin.y) + slope.x * (0.5f - shape.origin.x);
        if (shape.reachesFarClip) {
            // Past the far clip nothing is drawn: the inverse depth, which moves evenly along the row, must stay above
            // it.
            if (slope.x > 0) {
                left = std::max(left, (leastDrawn - rowStart) / slope.x + 0.5f + kOpenSideMargin);
            } else if (slope.x < 0) {
                right = std::min(right, (leastDrawn - rowStart) / slope.x + 0.5f - kOpenSideMargin);
            } else if (rowStart < leastDrawn) {
                continue;
            }
        }
        const int first = std::max(0, int(std::ceil(left - 0.5f)));
        const int last = std::min(m_width - 1, int(std::floor(right - 0.5f)));
        if (first > last) continue;
        uint8_t* pixels = &m_nearest[size_t(row) * size_t(m_stride)];
        // A block of pixels at a time, each at the level of its farther end within the row's span, and all of it at
        // once, which compiles to vector instructions; pixels of a block outside the span take level 0, which changes
        // nothing.
        for (int start = first / kBlockPixels * kBlockPixels; start <= last; start += kBlockPixels) {
            const int from = std::max(first, start);
            const int to = std::min(last, start + kBlockPixels - 1);
            const uint8_t level = ToLevel(ToSteps(rowStart + slope.x * float(slope.x > 0 ? from : to)));
            uint8_t* block = pixels + start;
            const uint8_t* onesFrom = kOnesFrom.data() + kBlockPixels - (from - start);
            const uint8_t* onesUpTo = kOnesUpTo.data() + kBlockPixels - 1 - (to - start);
            for (int index = 0; index < kBlockPixels; ++index) {
                block[index] = std::max(block[index], uint8_t(level & onesFrom[index] & onesUpTo[index]));
            }
        }
    }
}

void COcclusionMap::FinishCellRow(int cellRow) {
    const int firstRow = cellRow * kCellPixels;
    const int endRow = std::min(m_height, firstRow + kCellPixels);
    std::fill(m_nearest.begin() + ptrdiff_t(firstRow) * m_stride, m_nearest.begin() + ptrdiff_t(endRow) * m_stride,
              uint8_t(0));
    for (size_t index = m_rowShapes[size_t(cellRow)]; index < m_rowShapes[size_t(cellRow) + 1]; ++index) {
        Fill(m_shapes[m_shapesInRow[index]], firstRow, endRow);
    }
    // Each cell's farthest level, as the farthest depth that it stands for, and for each row whether the cell has a
    // pixel there that nothing covers.
    float* cells = &m_cells[size_t(cellRow) * size_t(m_columns)];
    for (int column = 0; column < m_columns; ++column) {
        const int first = column * kCellPixels;
        const int end = std::min(m_width, first + kCellPixels);
        uint8_t farthest = kNearestLevel;
        for (int y = firstRow; y < endRow; ++y) {
            const uint8_t* pixels = &m_nearest[size_t(y) * size_t(m_stride)];
            uint8_t inRow = kNearestLevel;
            if (end - first == kCellPixels) {
                for (int x = 0; x < kCellPixels; ++x) inRow = std::min(inRow, pixels[first + x]);
            } else {
                for (int x = first; x < end; ++x) inRow = std::min(inRow, pixels[x]);
            }
            m_openInRow[size_t(y) * size_t(m_columns) + size_t(column)] = inRow == 0 ? 1 : 0;
            farthest = std::min(farthest, inRow);
        }
        cells[column] = farthest == 0 ? kNothing : m_levelDepths[farthest];
    }
}

void COcclusionMap::Finish() {
    // Each row of cells takes the shapes that reach into it: counted, then placed from the end of each row's share
    // back to its start, which leaves them in their order and each row's start where its count was.
    m_rowShapes.assign(size_t(m_rows) + 1, 0);
    const auto eachCellRow = [&](auto&& visit) {
        for (size_t index = m_shapeCount; index-- > 0;) {
            const auto [firstRow, lastRow] = m_shapeRows[index];
            if (firstRow > lastRow) continue;
            for (int row = firstRow / kCellPixels; row <= lastRow / kCellPixels; ++row) visit(index, row);
        }
    };
    eachCellRow([&](size_t, int row) { ++m_rowShapes[size_t(row)]; });
    uint32_t total = 0;
    for (uint32_t& count : m_rowShapes) count = total += count;
    m_shapesInRow.resize(total);
    eachCellRow([&](size_t index, int row) { m_shapesInRow[--m_rowShapes[size_t(row)]] = uint32_t(index); });
    platform::CThreadTeam::Get().Run(size_t(m_rows), [&](size_t cellRow) { FinishCellRow(int(cellRow)); });
    m_openCellsBefore.assign(size_t(m_columns + 1) * size_t(m_rows + 1), 0);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            m_openCellsBefore[size_t(row + 1) * size_t(m_columns + 1) + size_t(column + 1)] =
                OpenCellsBefore(column + 1, row) + OpenCellsBefore(column, row + 1) - OpenCellsBefore(column, row) +
                (CellAt(column, row) == kNothing ? 1 : 0);
        }
    }
}

COcclusionMap::Cells COcclusionMap::FindCells(Vec2 low, Vec2 high) const {
    return {std::max(0, int(std::floor((low.x - kBoxMargin) / kCellPixels))),
            std::min(m_columns - 1, int(std::floor((high.x + kBoxMargin) / kCellPixels))),
            std::max(0, int(std::floor((low.y - kBoxMargin) / kCellPixels))),
            std::min(m_rows - 1, int(std::floor((high.y + kBoxMargin) / kCellPixels)))};
}

bool COcclusionMap::Covers(Vec2 low, Vec2 high) const {
    if (m_openCellsBefore.empty() || !(low.x <= high.x && low.y <= high.y)) return false;
    const auto [firstColumn, lastColumn, firstRow, lastRow] = FindCells(low, high);
    if (firstColumn > lastColumn || firstRow > lastRow) return true;
    return OpenCellsBefore(lastColumn + 1, lastRow + 1) - OpenCellsBefore(firstColumn, lastRow + 1) -
               OpenCellsBefore(lastColumn + 1, firstRow) + OpenCellsBefore(firstColumn, firstRow) ==
           0;
}

bool COcclusionMap::Hides(const Box& box) const {
    if (m_cells.empty()) return false;
    Vec2 low(kNothing), high(-kNothing);
    float nearest = kNothing;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        const Vec4 clip = ToClip(point);
        if (!(clip.w >= m_nearClip)) return false;
        const Vec2 pixel = (Vec2(clip) / clip.w + 1.0f) * 0.5f * m_size;
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
        nearest = std::min(nearest, clip.w);
    }
    return Hides(low, high, nearest);
}

bool COcclusionMap::Hides(Vec2 low, Vec2 high, float depth) const {
    if (m_cells.empty() || !(low.x <= high.x && low.y <= high.y)) return false;
    const auto [firstColumn, lastColumn, firstRow, lastRow] = FindCells(low, high);
    if (firstColumn > lastColumn || firstRow > lastRow) return false;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!(CellAt(column, row) * (1 + kDepthShare) + kDepthMargin < depth)) return false;
        }
    }
    return true;
}

void COcclusionMap::FindUncovered(int stripWidth, std::vector<Rect>& rects, size_t mostRects) const {
    rects.clear();
    if (m_openCellsBefore.empty()) {
        // Nothing is known to be covered before the map is summed up.
        if (m_width > 0 && m_height > 0) rects.push_back({0, 0, m_width, m_height});
        return;
    }
    // Strips are whole cells wide.
    stripWidth = std::max(1, (stripWidth + kCellPixels - 1) / kCellPixels) * kCellPixels;
    // The view's rows run from the top down, as clip space's y.
    for (int left = 0; left < m_width; left += stripWidth) {
        const int width = std::min(stripWidth, m_width - left);
        const int firstColumn = left / kCellPixels;
        const int endColumn = std::min(m_columns, (left + width + kCellPixels - 1) / kCellPixels);
        const auto isUncovered = [&](int row) {
            const uint8_t* open = &m_openInRow[size_t(row) * size_t(m_columns)];
            return std::any_of(open + firstColumn, open + endColumn, [](uint8_t flag) { return flag != 0; });
        };
        int top = 0;
        while (top < m_height && !isUncovered(top)) ++top;
        if (top == m_height) continue;
        int bottom = m_height;
        while (!isUncovered(bottom - 1)) --bottom;
        Rect& last = rects.emplace_back(Rect{left, top, width, bottom - top});
        if (rects.size() > 1) {
            Rect& before = rects[rects.size() - 2];
            if (before.x + before.width == left && before.y == top && before.height == last.height) {
                before.width += width;
                rects.pop_back();
            }
        }
    }
    // The rectangles run from left to right.
    const auto joined = [](const Rect& a, const Rect& b) {
        const int top = std::min(a.y, b.y);
        return Rect{a.x, top, b.x + b.width - a.x, std::max(a.y + a.height, b.y + b.height) - top};
    };
    const auto area = [](const Rect& rect) { return int64_t(rect.width) * rect.height; };
    while (rects.size() > std::max<size_t>(mostRects, 1)) {
        size_t best = 0;
        int64_t leastAdded = std::numeric_limits<int64_t>::max();
        for (size_t index = 0; index + 1 < rects.size(); ++index) {
            const int64_t added =
                area(joined(rects[index], rects[index + 1])) - area(rects[index]) - area(rects[index + 1]);
            if (added < leastAdded) {
                leastAdded = added;
                best = index;
            }
        }
        rects[best] = joined(rects[best], rects[best + 1]);
        rects.erase(rects.begin() + std::ptrdiff_t(best) + 1);
    }
}

}  // namespace kit
