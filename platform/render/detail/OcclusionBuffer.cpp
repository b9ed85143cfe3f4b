#include "platform/render/detail/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kNothing = 2.0;  // farther than the far plane
// Pixels that coverage and rectangles are widened by, against rounding in both rasterisers.
constexpr double kPixelMargin = 0.75;
// Depth slack, well under the gap between a wall's surface and its solid box.
constexpr double kDepthMargin = 1e-6;

// The four corners of each face in order round it: -x, +x, -y, +y, -z, +z.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

void OcclusionBuffer::Begin(const glm::mat4& viewProj, const glm::vec3& eye, int width, int height) {
    viewProj_ = viewProj;
    eye_ = eye;
    width_ = width;
    height_ = height;
    columns_ = std::max(0, (width + kCellPixels - 1) / kCellPixels);
    rows_ = std::max(0, (height + kCellPixels - 1) / kCellPixels);
    depth_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kNothing);
}

bool OcclusionBuffer::Project(const glm::vec3& world, ScreenPoint& out) const {
    const glm::vec4 c = viewProj_ * glm::vec4(world, 1.0f);
    if (!(c.w > 0.0f) || c.z < -c.w || c.z > c.w) return false;
    const double w = c.w;
    out.X = (c.x / w + 1.0) * 0.5 * width_;
    out.Y = (c.y / w + 1.0) * 0.5 * height_;
    out.Depth = c.z / w;
    return true;
}

void OcclusionBuffer::AddSolid(const glm::mat4& world, const scene::Bounds& box) {
    if (depth_.empty()) return;
    const glm::vec3 eye = glm::vec3(glm::inverse(world) * glm::vec4(eye_, 1.0f));
    if (eye.z < box.Min.z) return;  // from below, through the open underside
    const bool front[6] = {eye.x < box.Min.x, eye.x > box.Max.x, eye.y < box.Min.y,
                           eye.y > box.Max.y, false,             eye.z > box.Max.z};
    for (int f = 0; f < 6; ++f) {
        if (!front[f]) continue;
        glm::vec3 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = glm::vec3(world * glm::vec4(box.Corner(kFaces[f][k]), 1.0f));
        AddFace(corners);
    }
}

void OcclusionBuffer::AddJoinedSolid(const scene::Bounds& box) {
    if (depth_.empty() || !(eye_.y > box.Min.y && eye_.y < box.Max.y)) return;
    // Box coordinates (x, z, y) so that its own Z is up: the sides face the eye, never top or bottom.
    const glm::mat4 zUp(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 0, 1));
    AddSolid(zUp, {{box.Min.x, box.Min.z, box.Min.y}, {box.Max.x, box.Max.z, box.Max.y}});
}

void OcclusionBuffer::AddFace(const glm::vec3 (&corners)[4]) {
    ScreenPoint p[4];
    for (int k = 0; k < 4; ++k) {
        if (!Project(corners[k], p[k])) return;  // crossing the near or far plane: left out
    }
    // Depth over the face is affine in screen position: depth = a x + b y + c.
    const double ux = p[1].X - p[0].X, uy = p[1].Y - p[0].Y, ud = p[1].Depth - p[0].Depth;
    const double vx = p[3].X - p[0].X, vy = p[3].Y - p[0].Y, vd = p[3].Depth - p[0].Depth;
    const double det = Cross(ux, uy, vx, vy);
    if (std::abs(det) < 1.0) return;  // edge-on: covers no whole cell
    const double a = (ud * vy - vd * uy) / det;
    const double b = (ux * vd - vx * ud) / det;
    const double c = p[0].Depth - a * p[0].X - b * p[0].Y;
    const double sign = det > 0.0 ? 1.0 : -1.0;
    double minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (const ScreenPoint& q : p) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    const int c0 = std::max(0, static_cast<int>(std::floor(minX / kCellPixels)));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(maxX / kCellPixels)));
    const int r0 = std::max(0, static_cast<int>(std::floor(minY / kCellPixels)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(maxY / kCellPixels)));
    const auto inside = [&](double x, double y) {
        for (int k = 0; k < 4; ++k) {
            const ScreenPoint& s = p[k];
            const ScreenPoint& e = p[(k + 1) % 4];
            if (sign * Cross(e.X - s.X, e.Y - s.Y, x - s.X, y - s.Y) < 0.0) return false;
        }
        return true;
    };
    for (int row = r0; row <= r1; ++row) {
        const double y0 = row * kCellPixels - kPixelMargin;
        const double y1 = (row + 1) * kCellPixels + kPixelMargin;
        for (int col = c0; col <= c1; ++col) {
            const double x0 = col * kCellPixels - kPixelMargin;
            const double x1 = (col + 1) * kCellPixels + kPixelMargin;
            // The face is convex, so holding the cell's four corners it holds the whole cell.
            if (!inside(x0, y0) || !inside(x1, y0) || !inside(x0, y1) || !inside(x1, y1)) continue;
            const double farthest = c + std::max(a * x0, a * x1) + std::max(b * y0, b * y1) + kDepthMargin;
            double& cell = depth_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                  static_cast<std::size_t>(col)];
            cell = std::min(cell, farthest);
        }
    }
}

bool OcclusionBuffer::MayShow(const glm::mat4& world, const scene::Bounds& box) const {
    if (depth_.empty()) return true;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0, nearest = 0.0;
    for (int k = 0; k < 8; ++k) {
        ScreenPoint p;
        const glm::vec4 c = viewProj_ * (world * glm::vec4(box.Corner(k), 1.0f));
        if (!(c.w > 0.0f) || c.z < -c.w) return true;  // reaches the near plane
        p.X = (c.x / c.w + 1.0) * 0.5 * width_;
        p.Y = (c.y / c.w + 1.0) * 0.5 * height_;
        p.Depth = static_cast<double>(c.z) / c.w;
        if (k == 0 || p.X < minX) minX = p.X;
        if (k == 0 || p.X > maxX) maxX = p.X;
        if (k == 0 || p.Y < minY) minY = p.Y;
        if (k == 0 || p.Y > maxY) maxY = p.Y;
        if (k == 0 || p.Depth < nearest) nearest = p.Depth;
    }
    const int c0 = std::max(0, static_cast<int>(std::floor((minX - kPixelMargin) / kCellPixels)));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((maxX + kPixelMargin) / kCellPixels)));
    const int r0 = std::max(0, static_cast<int>(std::floor((minY - kPixelMargin) / kCellPixels)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((maxY + kPixelMargin) / kCellPixels)));
    if (c0 > c1 || r0 > r1) return true;  // off the screen: the view volume decides
    for (int row = r0; row <= r1; ++row) {
        const double* cells = &depth_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)];
        for (int col = c0; col <= c1; ++col) {
            if (!(cells[col] + kDepthMargin < nearest)) return true;
        }
    }
    return false;
}

}  // namespace render
