// The meshes made by code: closed shapes of the promised size, whose triangles face the way their normals
// point (the renderer culls back faces, so a wrongly wound triangle is a hole).
#include "platform/render/MeshGeometry.h"

#include <functional>
#include <gtest/gtest.h>

using namespace wb;

namespace {

struct Extent {
    Vec3 min{1e9f}, max{-1e9f};
};

Extent extentOf(const MeshGeometry& m) {
    Extent e;
    for (const MeshVertex& v : m.vertices) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

} // namespace

TEST(MeshGeometry, EveryShapeIsClosedTheRightSizeAndFacesOutwards) {
    struct Case {
        const char* name;
        MeshGeometry mesh;
        Vec3 size;
        // A point inside the shape from which every surface point's normal looks away.
        std::function<Vec3(const Vec3&)> core;
    } cases[] = {
        {"box", MeshGeometry::box({2, 1, 0.5f}), {2, 1, 0.5f}, [](const Vec3&) { return Vec3(0); }},
        {"box in metres",
         MeshGeometry::box({0.1f, 0.6f, 28}, true),
         {0.1f, 0.6f, 28},
         [](const Vec3&) { return Vec3(0); }},
        {"sphere", MeshGeometry::sphere(), Vec3(1), [](const Vec3&) { return Vec3(0); }},
        {"capsule",
         MeshGeometry::capsule(3),
         {1, 3, 1},
         [](const Vec3& p) { return Vec3(0, glm::clamp(p.y, -1.0f, 1.0f), 0); }},
        {"short capsule is a sphere", MeshGeometry::capsule(0.4f), Vec3(1),
         [](const Vec3&) { return Vec3(0); }},
        {"cylinder", MeshGeometry::cylinder(), Vec3(1),
         [](const Vec3& p) { return Vec3(0, glm::clamp(p.y, -0.49f, 0.49f), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshGeometry& m = c.mesh;
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        const Extent e = extentOf(m);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(e.max[axis] - e.min[axis], c.size[axis], 1e-4f) << axis;
            EXPECT_NEAR(e.max[axis] + e.min[axis], 0, 1e-4f) << axis; // centred
        }
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            const Vec3 out = v.position - c.core(v.position);
            if (glm::length(out) > 1e-4f) {
                EXPECT_GT(glm::dot(v.normal, out), 0) << v.position.x << "," << v.position.y;
            }
        }
        double enclosed = 0; // the divergence theorem: outward triangles enclose a positive volume
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                       d = m.vertices[m.indices[i + 2]].position;
            const Vec3 faceNormal = glm::cross(b - a, d - a);
            const Vec3 vertexNormals = m.vertices[m.indices[i]].normal + m.vertices[m.indices[i + 1]].normal +
                                       m.vertices[m.indices[i + 2]].normal;
            if (glm::length(faceNormal) > 1e-9f) {
                EXPECT_GT(glm::dot(faceNormal, vertexNormals), 0) << i;
            }
            enclosed += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        EXPECT_GT(enclosed, 0);
    }
}

TEST(MeshGeometry, UvsFollowWhatTheTexturesExpect) {
    // A box in metres repeats its texture once per metre: a 28 m board's long face spans 28 units of u.
    const MeshGeometry board = MeshGeometry::box({0.1f, 0.6f, 28}, true);
    float maxU = 0;
    for (const MeshVertex& v : board.vertices)
        maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 28, 1e-4f);
    // A head's face (u = 0.5) looks along +z, and v runs from the bottom (0) to the top (1).
    for (const MeshVertex& v : MeshGeometry::sphere().vertices) {
        if (std::abs(v.uv.x - 0.5f) < 1e-4f && std::abs(v.position.y) < 1e-4f) {
            EXPECT_GT(v.position.z, 0.49f);
        }
        EXPECT_NEAR(v.uv.y, v.position.y + 0.5f, 1e-4f);
    }
    // The plane lies in x-z facing up, u along x and v along z.
    for (const MeshVertex& v : MeshGeometry::plane().vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
        EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, v.position.z + 0.5f, 1e-6f);
    }
}
