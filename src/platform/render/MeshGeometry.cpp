/*
 * Builds the vertex and index lists of the basic shapes from two helpers. quad lays flat faces for
 * the box and the plane, while lathe turns a profile round the y axis for the cylinder's side and
 * the capsule; the sphere is a capsule of length 1. Both helpers append to the mesh they get and
 * offset their indices by the vertices already in it, so one mesh can take several calls.
 */
#include "platform/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// right and up are half-edges from the centre, and the normal is right × up, so their order
// decides which side is the front. They must be non-zero and not parallel, or there is no normal
// to compute. Each quad adds four vertices of its own, which keeps the shading of a box's edges
// hard.
void quad(MeshGeometry& m, const Vec3& center, const Vec3& right, const Vec3& up, const Vec2& uvSize) {
    const Vec3 n = glm::normalize(glm::cross(right, up));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({center - right - up, n, {0, 0}});
    m.vertices.push_back({center + right - up, n, {uvSize.x, 0}});
    m.vertices.push_back({center + right + up, n, {uvSize.x, uvSize.y}});
    m.vertices.push_back({center - right + up, n, {0, uvSize.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A surface of revolution about y: rings of (radius, y, v) from the bottom up, joined into quads.
void lathe(MeshGeometry& m, const std::vector<Vec3>& profile, const std::vector<Vec2>& normals2d,
           int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // One column more than there are segments: the first and last lie at the same place but carry
    // u = 0 and u = 1, so the last strip doesn't run the texture backwards.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < profile.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            // u = 0.5 faces +z: the angle is measured from -z round through +x.
            const float a = u * kTau;
            // u = 0 lies at -z, u = 0.25 at -x and u = 0.5 at +z.
            const float sx = -std::sin(a), sz = -std::cos(a);
            const Vec3& p = profile[r];
            const Vec2& n = normals2d[r];
            Vec3 normal{n.x * sx, n.y, n.x * sz};
            if (glm::length(normal) > 0) normal = glm::normalize(normal);
            m.vertices.push_back({{p.x * sx, p.y, p.x * sz}, normal, {u, p.z}});
        }
    }
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are on the lower ring, c and d above them. With 24 segments a row has 25
            // vertices, so r = 1, s = 0 gives a = base + 25 and c = base + 50.
            const std::uint32_t a = base + r * columns + s, b = a + 1, c = a + columns, d = c + 1;
            // Skip the triangles that collapse at a pole.
            if (profile[r].x > 0) m.indices.insert(m.indices.end(), {a, b, d});
            // This triangle's edge c-d lies on the upper ring, so it has no area when that ring's
            // radius is 0; the one before depends likewise on the lower ring.
            if (profile[r + 1].x > 0) m.indices.insert(m.indices.end(), {a, d, c});
        }
    }
}

} // namespace

MeshGeometry MeshGeometry::box(const Vec3& size, bool uvInMetres) {
    MeshGeometry m;
    const Vec3 h = size * 0.5f;
    auto uv = [&](float w, float hgt) { return uvInMetres ? Vec2(w, hgt) : Vec2(1, 1); };
    // On each face right × up points away from the box, which is why right changes sign between
    // opposite sides.
    quad(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, uv(size.x, size.y));   // +z
    quad(m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, uv(size.x, size.y)); // -z
    quad(m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, uv(size.z, size.y));  // +x
    quad(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, uv(size.z, size.y));  // -x
    quad(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, uv(size.x, size.z));  // +y
    quad(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, uv(size.x, size.z));  // -y
    return m;
}

MeshGeometry MeshGeometry::sphere(int segments, int rings) {
    // The capsule takes rings per cap, so the total is halved: 16 becomes 8. At least 2 are kept
    // to give each half some curve.
    return capsule(1, segments, std::max(2, rings / 2));
}

MeshGeometry MeshGeometry::capsule(float length, int segments, int capRings) {
    length = std::max(1.0f, length);
    const float r = 0.5f;
    // Length 2 gives half = 0.5: the cap centres sit at y = ±0.5 and the poles at ±1. Length 1
    // gives 0, and the two caps meet.
    const float half = length / 2 - r; // half the straight part
    std::vector<Vec3> profile;
    std::vector<Vec2> normals;
    auto add = [&](float angle, float yOffset) { // angle from -90 (bottom pole) to +90 (top pole)
        const float c = std::cos(angle), s = std::sin(angle);
        const float y = yOffset + r * s;
        profile.push_back({r * c, y, (y + length / 2) / length});
        normals.push_back({c, s});
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    // Both loops include the equator, so the profile has two rings of full radius and the strip
    // between them forms the straight side.
    for (int i = 0; i <= capRings; ++i)
        add(-quarter + quarter * static_cast<float>(i) / static_cast<float>(capRings), -half);
    for (int i = 0; i <= capRings; ++i)
        add(quarter * static_cast<float>(i) / static_cast<float>(capRings), half);
    // The cosine of a rounded quarter turn isn't exactly 0, and lathe tests the radius against 0
    // to find the poles.
    profile.front().x = profile.back().x = 0;
    MeshGeometry m;
    lathe(m, profile, normals, segments);
    return m;
}

MeshGeometry MeshGeometry::cylinder(int segments) {
    MeshGeometry m;
    lathe(m, {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
    // The caps: fans round the centre.
    for (float y : {-0.5f, 0.5f}) {
        // The caps get vertices of their own because their normals point along y, while the side's
        // point outward.
        const auto center = static_cast<std::uint32_t>(m.vertices.size());
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
            const float x = -std::sin(a) * 0.5f, z = -std::cos(a) * 0.5f;
            m.vertices.push_back({{x, y, z}, n, {x + 0.5f, z + 0.5f}});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = center + 1 + s, b = a + 1;
            // Seen from above, a to b runs counter-clockwise, so the bottom cap swaps them to face
            // down.
            if (y > 0)
                m.indices.insert(m.indices.end(), {center, a, b});
            else
                m.indices.insert(m.indices.end(), {center, b, a});
        }
    }
    return m;
}

MeshGeometry MeshGeometry::plane() {
    MeshGeometry m;
    quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {1, 1});
    // quad() runs v along its "up" (-z here); flip so that v grows with z.
    for (MeshVertex& v : m.vertices)
        v.uv.y = v.position.z + 0.5f;
    return m;
}

} // namespace wb
