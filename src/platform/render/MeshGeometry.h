#pragma once
// Triangle meshes made by code, in the shapes the scene draws: box, sphere, capsule, cylinder and plane.
// Each is centred on its origin with outward normals and counter-clockwise front faces; the renderer
// uploads them once and scales them to what a MeshRenderer asks for. No GL here: tests read the vertices.

#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace wb {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three a triangle

    /// A box of that size. UVs run 0..1 over each face, or, with uvInMetres, one unit per metre of the face
    /// (a net or a crowd that repeats its picture along a long box).
    static MeshGeometry box(const Vec3& size = Vec3(1), bool uvInMetres = false);
    /// A sphere of diameter 1. u runs once around y, 0.5 facing +z (a head's face); v 0 at the bottom.
    static MeshGeometry sphere(int segments = 24, int rings = 16);
    /// A capsule of diameter 1 along y, `length` end to end (at least 1: a shorter one is a sphere).
    /// v runs 0 at the bottom to 1 at the top, u around as on the sphere.
    static MeshGeometry capsule(float length, int segments = 16, int capRings = 6);
    /// A closed cylinder of diameter 1 and height 1 along y.
    static MeshGeometry cylinder(int segments = 24);
    /// A 1 × 1 square in the x-z plane facing +y; u along x, v along z.
    static MeshGeometry plane();
};

} // namespace wb
