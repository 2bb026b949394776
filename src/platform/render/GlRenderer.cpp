/*
 * Draws a scene with OpenGL in ordered passes: solid meshes, see-through ones, looks that show
 * through obstacles, particles, then the UI. Each frame render() first starts DrawPoses, then
 * collect() sorts the visible renderers into draw lists that drawMesh() works through. Static
 * meshes sharing a material and parent are merged and rebuilt when the set of them changes. Meshes
 * and textures are uploaded on first use and kept in Impl, so a GL context must be current
 * whenever it is created, used or destroyed. The passes share GL state, so their order matters.
 */
#include "platform/render/GlRenderer.h"

#include "platform/log/Log.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOverride.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshGeometry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace wb {

namespace {

// ---- shaders ----

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uTiling;
uniform vec2 uOffset;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTiling + uOffset;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Lambert from the sun plus an ambient that blends from the ground's bounce below to the sky's above.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uLit;
uniform float uAlphaCut;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uTint;
    if (c.a < uAlphaCut) discard;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, uToSun), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        rgb *= ambient + uSunColor * sun;
    }
    fragColor = vec4(rgb, c.a);
}
)";

// Particle corners arrive already in world space, as drawParticles() works them out on the CPU, so
// there is no model matrix here.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// u in [-1, 1] across, v in [-1, 1] along; round particles fade out to their rim, streaks to their sides.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uRound;
void main() {
    float a = uRound == 1 ? 1.0 - smoothstep(0.35, 1.0, length(vUv)) : (1.0 - abs(vUv.x)) * (1.0 - abs(vUv.y));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as
// an offset into that buffer, hence the cast.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Plain handles without a destructor: copies name the same GL objects, and whoever holds the last
// one must call release(). count is the number of indices, not vertices.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

// Copies the geometry into GL buffers, so g may go away afterwards. The attribute locations 0, 1
// and 2 must match the layout in kMeshVertex.
GpuMesh upload(const MeshGeometry& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    // This binding is recorded in the vertex array that is bound now, which is why drawMesh() can
    // bind the vertex array alone and still find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(g.indices.size());
    return m;
}

/// Which uploaded mesh a renderer needs: its shape, and for shapes that cannot simply be scaled (a capsule's
/// proportions, a box with UVs in metres) the numbers that make it.
struct MeshKey {
    // The defaulted comparison makes this usable as a std::map key. Whole numbers stand in for
    // floats so that tiny rounding differences do not create another mesh.
    MeshRenderer::Mesh mesh;
    int a = 0, b = 0, c = 0; // millimetres
    auto operator<=>(const MeshKey&) const = default;
};

// Rounds to the nearest thousandth: 1.2336 and 1.2344 both give 1234 and so share one mesh.
int mm(float metres) {
    return static_cast<int>(std::lround(metres * 1000));
}

struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

const std::string kNoTexture; // a plain colour

// Holds pointers to the material, texture name and mesh rather than copies, so an item is good
// just for the frame it was collected in. collect() empties the lists before filling them again.
struct DrawItem {
    const Material* material;
    const std::string* texture;
    const GpuMesh* mesh;
    Mat4 model;
    float distance = 0; // to the camera, m (transparent ones draw far to near)
    int sortingOrder = 0;
};

/// Static meshes of one material under one parent, merged into one mesh in the parent's space: one draw
/// instead of dozens (the stands, the boards, the goal frames). Drawn with the parent's pose.
struct StaticBatch {
    // Null for renderers at the root; the batch is then already in world space and is drawn with
    // an identity matrix.
    const Transform* parent = nullptr;
    Material material;
    std::string texture;
    GpuMesh mesh;
    Vec3 centre{0}; // in the parent's space, for sorting see-through batches
};

// The handles in m keep their old numbers afterwards, so the caller has to drop m and not draw
// with it again.
void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
}

// Spheres, cylinders, planes and plain boxes leave the numbers at zero: one mesh serves every
// size, and meshMatrix() scales it. A capsule 0.5 wide and 2 high has the ratio 4 and gets a =
// 4000; a width of zero or less falls back to the ratio 1.
MeshKey keyOf(const MeshRenderer& r) {
    MeshKey key{r.mesh};
    if (r.mesh == MeshRenderer::Mesh::Capsule) key.a = mm(r.size.x > 0 ? r.size.y / r.size.x : 1);
    if (r.mesh == MeshRenderer::Mesh::Box && r.uvInMetres)
        key = {r.mesh, mm(r.size.x), mm(r.size.y), mm(r.size.z)};
    return key;
}

// Must agree with keyOf(): whatever changes the vertices has to be part of the key, or meshFor()
// would hand one renderer the mesh made for another. None and Figure give empty geometry;
// collect() leaves them out beforehand.
MeshGeometry geometryOf(const MeshRenderer& r) {
    switch (r.mesh) {
    case MeshRenderer::Mesh::Box:
        return r.uvInMetres ? MeshGeometry::box(r.size, true) : MeshGeometry::box();
    case MeshRenderer::Mesh::Sphere:
        return MeshGeometry::sphere();
    case MeshRenderer::Mesh::Capsule:
        // Takes the ratio back out of the key (4000 becomes 4) instead of dividing the sizes
        // again, so the mesh depends on nothing but its key.
        return MeshGeometry::capsule(static_cast<float>(keyOf(r).a) / 1000.0f);
    case MeshRenderer::Mesh::Cylinder:
        return MeshGeometry::cylinder();
    case MeshRenderer::Mesh::Plane:
        return MeshGeometry::plane();
    case MeshRenderer::Mesh::None:
    case MeshRenderer::Mesh::Figure:
        break;
    }
    return {};
}

/// The mesh's place in its object's space: centre, turn and the scale that the made mesh still needs.
Mat4 meshMatrix(const MeshRenderer& r) {
    // Starts from scaling a unit mesh by its size, then corrects the shapes where that is wrong. A
    // box with UVs in metres is built at full size and must not be scaled twice. A plane has no
    // thickness, and a zero in y would leave the matrix without the inverse that the normals need.
    Vec3 scale = r.size;
    if (r.mesh == MeshRenderer::Mesh::Capsule) scale = Vec3(r.size.x); // proportions are in the mesh
    if (r.mesh == MeshRenderer::Mesh::Box && r.uvInMetres) scale = Vec3(1);
    if (r.mesh == MeshRenderer::Mesh::Plane) scale.y = 1;
    return glm::translate(Mat4(1), r.center) * glm::mat4_cast(r.rotation) * glm::scale(Mat4(1), scale);
}

// Two renderers may share a draw when they agree in all that is written here: parent, blend mode,
// lighting, colour, tiling, offset and texture. A new material property that affects drawing must
// be added, or meshes that differ in it would be merged. %g keeps six significant digits, so finer
// differences do not split a batch.
std::string batchKey(const MeshRenderer& r) {
    const Material& m = r.material;
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, "%p|%d|%d|%g %g %g %g|%g %g|%g %g",
                  static_cast<const void*>(r.transform().parent()), static_cast<int>(m.blend), m.lit ? 1 : 0,
                  m.color.r, m.color.g, m.color.b, m.color.a, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    return numbers + r.drawnTexture();
}

// CPU time of the calling thread, so time spent asleep or in other threads does not count. Just
// the difference between two calls on the same thread means anything.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

struct GlRenderer::Impl {
    // Held by reference: the library has to outlive the renderer.
    TextureLibrary& textures;
    GLuint meshProgram = 0, particleProgram = 0;
    struct {
        GLint model, viewProjection, normalMatrix, tiling, offset, texture, tint, lit, alphaCut, toSun,
            sunColor, skyAmbient, groundAmbient;
    } mu{};
    // -1 is the location that glUniform calls silently ignore, and also what GL returns for a
    // uniform the shader does not use.
    GLint particleViewProjection = -1, particleRound = -1;
    // Draw items and meshFor() hand out references into this map; they stay valid because std::map
    // does not move its elements when others are added.
    std::map<MeshKey, GpuMesh> meshes;
    std::unordered_map<std::string, GLuint> textureIds;
    // The library revision that the uploaded textures belong to; textureFor() compares it on each
    // named lookup.
    unsigned texturesRevision = 0;
    std::set<std::string> missingReported;
    GLuint white = 0;
    GLuint particleVao = 0, particleVbo = 0;
    // Bytes currently allocated for particleVbo, which may be more than the last emitter filled.
    std::size_t particleCapacity = 0;
    std::vector<ParticleVertex> particleVertices;
    DrawPoses poses;
    std::vector<DrawItem> solid, transparent;
    // Meshes that show through what hides them, each with its flat see-through look.
    std::vector<DrawItem> showThrough;
    // Runs parallel to showThrough: the look at index i belongs to the item at index i.
    std::vector<Material> showThroughLooks;
    // staticShown is gathered afresh each frame; staticBuilt is the list the present batches were
    // merged from. Comparing the two decides whether to merge again.
    std::vector<const MeshRenderer*> staticShown, staticBuilt;
    std::vector<StaticBatch> batches;

    explicit Impl(TextureLibrary& t) : textures(t) {
        meshProgram = linkGlProgram(kMeshVertex, kMeshFragment, "renderer");
        mu.model = glGetUniformLocation(meshProgram, "uModel");
        mu.viewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
        mu.normalMatrix = glGetUniformLocation(meshProgram, "uNormalMatrix");
        mu.tiling = glGetUniformLocation(meshProgram, "uTiling");
        mu.offset = glGetUniformLocation(meshProgram, "uOffset");
        mu.texture = glGetUniformLocation(meshProgram, "uTexture");
        mu.tint = glGetUniformLocation(meshProgram, "uTint");
        mu.lit = glGetUniformLocation(meshProgram, "uLit");
        mu.alphaCut = glGetUniformLocation(meshProgram, "uAlphaCut");
        mu.toSun = glGetUniformLocation(meshProgram, "uToSun");
        mu.sunColor = glGetUniformLocation(meshProgram, "uSunColor");
        mu.skyAmbient = glGetUniformLocation(meshProgram, "uSkyAmbient");
        mu.groundAmbient = glGetUniformLocation(meshProgram, "uGroundAmbient");
        particleProgram = linkGlProgram(kParticleVertex, kParticleFragment, "renderer");
        particleViewProjection = glGetUniformLocation(particleProgram, "uViewProjection");
        particleRound = glGetUniformLocation(particleProgram, "uRound");

        // One white pixel stands in where a material has no texture: white times the tint is the
        // tint, so plain colours need no shader of their own.
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter expects mipmaps, and without them the texture would count
        // as incomplete and not show its white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenVertexArrays(1, &particleVao);
        glBindVertexArray(particleVao);
        glGenBuffers(1, &particleVbo);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // The vertex array remembers which buffer each attribute reads, not its storage, so
        // drawParticles() can reallocate the buffer later without setting these pointers again.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              byteOffset(offsetof(ParticleVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              byteOffset(offsetof(ParticleVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              byteOffset(offsetof(ParticleVertex, color)));
        glBindVertexArray(0);
    }

    // GpuMesh does not free itself, so the cached meshes and the batches are released by hand. The
    // context they were made in must still be current.
    ~Impl() {
        for (auto& [key, m] : meshes)
            release(m);
        for (StaticBatch& b : batches)
            release(b.mesh);
        for (auto& [name, id] : textureIds)
            glDeleteTextures(1, &id);
        glDeleteTextures(1, &white);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVbo);
        glDeleteProgram(meshProgram);
        glDeleteProgram(particleProgram);
    }

    // ---- resources ----

    const GpuMesh& meshFor(const MeshRenderer& r) {
        // The geometry is built and uploaded the first time a key is asked for, then kept until
        // Impl is destroyed.
        const MeshKey key = keyOf(r);
        auto it = meshes.find(key);
        if (it != meshes.end()) return it->second;
        return meshes.emplace(key, upload(geometryOf(r))).first->second;
    }

    /// Merges the static renderers anew (the set that is shown changed).
    void rebuildBatches() {
        // Clearing the vector would lose the handles without freeing the GL objects, so they are
        // released first.
        for (StaticBatch& b : batches)
            release(b.mesh);
        batches.clear();
        // Vertices are gathered per group on the CPU and uploaded once each group is complete. No
        // draw item may point into batches across this call; collect() adds the batch items
        // afterwards.
        std::map<std::string, std::pair<StaticBatch, MeshGeometry>> groups;
        for (const MeshRenderer* r : staticShown) {
            auto& [batch, geometry] = groups[batchKey(*r)];
            batch.parent = r->transform().parent();
            batch.material = r->material;
            batch.texture = r->drawnTexture();
            // Bakes both the object's own pose and its mesh placement into the vertices, which
            // leaves just the parent's matrix to apply when drawing.
            const Mat4 m = DrawPoses::local(r->transform()) * meshMatrix(*r);
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scale: a stretch of 2 along x halves a normal's x before it is normalised.
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
            const MeshGeometry g = geometryOf(*r);
            // Indices count from the start of their own mesh, so they are shifted by the vertices
            // merged before it: after a mesh of 24 vertices, the next one's index 0 becomes 24.
            const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
            for (MeshVertex v : g.vertices) {
                v.position = Vec3(m * Vec4(v.position, 1));
                v.normal = glm::normalize(n * v.normal);
                geometry.vertices.push_back(v);
            }
            for (std::uint32_t i : g.indices)
                geometry.indices.push_back(base + i);
        }
        for (auto& [key, group] : groups) {
            auto& [batch, geometry] = group;
            Vec3 sum(0);
            for (const MeshVertex& v : geometry.vertices)
                sum += v.position;
            // The average of the vertices. The lower bound of 1 keeps a group without vertices
            // from dividing by zero; its centre is then the origin.
            batch.centre = sum / static_cast<float>(std::max<std::size_t>(1, geometry.vertices.size()));
            batch.mesh = upload(geometry);
            batches.push_back(std::move(batch));
        }
        // Remembered so that the next frame with the same renderers in the same order keeps these
        // batches.
        staticBuilt = staticShown;
    }

    GLuint textureFor(const std::string& name) {
        // An unnamed texture is a plain colour, not a missing one, so it is settled before the
        // lookup and logs nothing.
        if (name.empty()) return white;
        if (textures.revision() != texturesRevision) {
            // A texture was (re)defined: upload afresh what is asked for from now on.
            for (auto& [n, id] : textureIds)
                glDeleteTextures(1, &id);
            textureIds.clear();
            texturesRevision = textures.revision();
        }
        if (auto it = textureIds.find(name); it != textureIds.end()) return it->second;
        const Image* image = textures.image(name);
        if (!image) {
            // insert() reports whether the name is new, so each missing name is logged once rather
            // than every frame.
            if (missingReported.insert(name).second)
                log::warning("renderer: no texture is called \"" + name + "\"; drawn in its tint only");
            textureIds[name] = white;
            return white;
        }
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Generated pictures are top row first; GL's v runs from the bottom: flip so that v = 1 is the top.
        Image flipped = *image;
        // Flips a copy; the picture in the library keeps its top row first.
        flipped.flipVertically();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width(), flipped.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, flipped.pixels().data());
        // Has to follow the upload of the base level, which it shrinks. The mipmap filter set next
        // needs these smaller levels.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Tiling above 1 relies on repeating: with a tiling of 3, u runs from 0 to 3 and shows the
        // picture three times.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textureIds[name] = id;
        return id;
    }

    // ---- poses ----

    const Mat4& world(const Transform& t) { return poses.world(t); }

    // Read from the right: the mesh is first placed in its object's space, then moved by the pose
    // the object is drawn at this frame.
    Mat4 modelOf(const MeshRenderer& r) { return world(r.transform()) * meshMatrix(r); }

    // ---- drawing ----

    void drawMesh(const DrawItem& item, Stats& stats) {
        const Material& mat = *item.material;
        // Empty meshes are skipped before any GL call and are not counted in the stats.
        if (item.mesh->count == 0) return;
        glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(item.model));
        // Worked out from the full model matrix, so uneven sizes still light correctly. The shader
        // normalises the result per pixel, which is why the length does not matter here.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform2f(mu.tiling, mat.tiling.x, mat.tiling.y);
        glUniform2f(mu.offset, mat.offset.x, mat.offset.y);
        glUniform4f(mu.tint, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        glUniform1i(mu.lit, mat.lit ? 1 : 0);
        // Cutout drops pixels whose alpha is below one half. With 0 the shader's test a < 0 does
        // not hold for ordinary alpha, so the other modes keep all their pixels.
        glUniform1f(mu.alphaCut, mat.blend == Material::Blend::Cutout ? 0.5f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, textureFor(*item.texture));
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.meshes;
    }

    // Distance is worked out for blended items alone, as they are the ones sorted. Cutout goes
    // with the solid ones: its pixels are either dropped or drawn in full, so the depth buffer
    // settles their order.
    void add(DrawItem item, const Vec3& eye, const Vec3& centre) {
        if (item.material->blend == Material::Blend::Transparent) {
            item.distance = glm::length(centre - eye);
            transparent.push_back(item);
        } else {
            solid.push_back(item);
        }
    }

    // Fills the draw lists for one frame. poses.begin() must have run before, since the model
    // matrices come from it, and eye must be the position of the camera that is drawn through.
    void collect(Scene& scene, const Vec3& eye) {
        solid.clear();
        transparent.clear();
        showThrough.clear();
        showThroughLooks.clear();
        staticShown.clear();
        for (const auto& o : scene.objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            const auto* r = o->getComponent<MeshRenderer>();
            if (!r || !r->enabled() || r->mesh == MeshRenderer::Mesh::None ||
                r->mesh == MeshRenderer::Mesh::Figure)
                continue;
            // Static renderers get no draw item of their own; they reach the lists through their
            // batch below.
            if (r->isStatic) {
                staticShown.push_back(r);
                continue;
            }
            const Mat4 model = modelOf(*r);
            // The model's fourth column is where the mesh's own centre lands in the world, which
            // is the point its distance is measured from.
            add({&r->material, &r->drawnTexture(), &meshFor(*r), model, 0, r->sortingOrder}, eye,
                Vec3(model[3]));
            if (r->showThrough.a > 0) {
                showThroughLooks.push_back({"", r->showThrough, Material::Blend::Transparent, false, {1, 1}});
                // The material stays null for now: showThroughLooks may still reallocate as it
                // grows, and a pointer taken here could be left dangling.
                showThrough.push_back({nullptr, &kNoTexture, &meshFor(*r), model, 0, 0});
            }
        }
        // Pointed at once the looks have stopped moving.
        for (std::size_t i = 0; i < showThrough.size(); ++i)
            showThrough[i].material = &showThroughLooks[i];
        // Compares pointers and their order, so the merge runs when a static renderer appears,
        // disappears or changes place in the list.
        if (staticShown != staticBuilt) rebuildBatches();
        for (const StaticBatch& b : batches) {
            const Mat4 model = b.parent ? world(*b.parent) : Mat4(1);
            // A batch is measured from the average of its vertices, because its origin is the
            // parent's and may lie far from what is seen.
            add({&b.material, &b.texture, &b.mesh, model, 0, 0}, eye, Vec3(model * Vec4(b.centre, 1)));
        }
        // The sorting order wins over distance, and higher numbers are drawn later, so on top.
        // Items at order 0 and 5 m, order 0 and 20 m, and order 1 and 50 m are drawn as 20, 5, 50.
        std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        });
    }

    void drawParticles(Scene& scene, const Mat4& viewProjection, const Mat4& view, Stats& stats) {
        // The first two columns of the inverted view are the camera's right and up in the world.
        // Corners built along them make each round particle face the camera.
        const Mat4 toWorld = glm::inverse(view);
        const Vec3 right = glm::normalize(Vec3(toWorld[0]));
        const Vec3 up = glm::normalize(Vec3(toWorld[1]));
        glUseProgram(particleProgram);
        glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        for (const auto& o : scene.objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            auto* e = o->getComponent<ParticleEmitter>();
            if (!e || !e->enabled()) continue;
            if (e->particles().empty()) continue;
            const double began = threadCpuSeconds();
            // Cleared for each emitter but keeps its memory, so later emitters and frames seldom
            // allocate.
            particleVertices.clear();
            const bool streak = e->kind == ParticleEmitter::Kind::Rain;
            for (const ParticleEmitter::Particle& p : e->particles()) {
                const Color c = e->colorOf(p);
                const float s = e->sizeOf(p);
                // Half the size to either side of the centre: a size of 0.2 reaches 0.1 each way.
                Vec3 across = right * s * 0.5f, along = up * s * 0.5f;
                if (streak) { // a thin streak along the fall, a tenth as wide as long
                    // A particle at rest has no direction, and normalising a zero vector would
                    // divide by zero, so it is taken to fall straight down.
                    const Vec3 v = glm::length(p.velocity) > 0 ? glm::normalize(p.velocity) : Vec3(0, -1, 0);
                    along = v * s * 0.5f;
                    across = right * s * 0.03f;
                }
                const ParticleVertex q[4] = {{p.position - across - along, {-1, -1}, c},
                                             {p.position + across - along, {1, -1}, c},
                                             {p.position + across + along, {1, 1}, c},
                                             {p.position - across + along, {-1, 1}, c}};
                // Two triangles sharing the diagonal from q[0] to q[2], written out as six
                // vertices because there is no index buffer for particles.
                particleVertices.insert(particleVertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
            }
            stats.ownSeconds += threadCpuSeconds() - began;
            const std::size_t bytes = particleVertices.size() * sizeof(ParticleVertex);
            // Grows to twice the need, so a slowly growing emitter does not reallocate each frame:
            // 3000 bytes reserve 6000, and the next emitter up to that size fits as it is.
            if (bytes > particleCapacity) {
                particleCapacity = bytes * 2;
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity), nullptr,
                             GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices.data());
            // Set per emitter, which is one reason each has its own draw call; the other is that
            // they all reuse the same buffer in turn.
            glUniform1i(particleRound, streak ? 0 : 1);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
            ++stats.drawCalls;
            stats.particles += static_cast<int>(e->particles().size());
        }
    }
};

GlRenderer::GlRenderer(TextureLibrary& textures) : impl_(std::make_unique<Impl>(textures)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::render(Scene& scene) {
    // Returns before the stats are cleared, so they keep the last drawn frame's numbers; neither
    // the UI nor the captures are handled either.
    if (!drawing()) return;
    Impl& d = *impl_;
    const double began = threadCpuSeconds();
    stats_ = {};
    const DrawOverride* shown = scene.system<DrawOverride>();
    // An override that is not showing is treated as absent, so the camera choice below falls back
    // to the scene's as well.
    if (shown && !shown->overriding()) shown = nullptr;
    // Has to come before collect(), which would otherwise read last frame's cached poses.
    d.poses.begin(PhysicsWorld3D::interpolationAlpha(scene.time()), shown);

    // A viewport of zero size would divide by zero in the aspect ratio.
    const int w = std::max(1, viewportWidth()), h = std::max(1, viewportHeight());
    glViewport(0, 0, w, h);
    const Camera* camera = shown && shown->drawnCamera() ? shown->drawnCamera() : Camera::active(scene);
    const Color sky = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear respects the depth mask, so with depth writes off the old depths would remain and
    // hide the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const Mat4 view = camera->view();
        const Mat4 viewProjection = camera->projection(static_cast<float>(w) / static_cast<float>(h)) * view;
        const double collecting = threadCpuSeconds();
        d.collect(scene, camera->transform().position());
        stats_.ownSeconds += threadCpuSeconds() - collecting;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The scene's space is left-handed (x right, y up, z ahead): seen through the camera, a mesh's
        // outward faces wind clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glUseProgram(d.meshProgram);
        glUniformMatrix4fv(d.mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(d.mu.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        // sunDirection is the way the light travels, while the shader's dot product needs the
        // direction towards the sun. It must not be zero, as it is normalised.
        const Vec3 toSun = -glm::normalize(sunDirection);
        glUniform3f(d.mu.toSun, toSun.x, toSun.y, toSun.z);
        glUniform3f(d.mu.sunColor, 0.62f, 0.60f, 0.55f);
        glUniform3f(d.mu.skyAmbient, 0.62f, 0.66f, 0.74f);
        glUniform3f(d.mu.groundAmbient, 0.42f, 0.42f, 0.38f);
        for (const DrawItem& item : d.solid)
            d.drawMesh(item, stats_);

        // Shadows and other see-through things: over the solid picture, without hiding each other.
        glEnable(GL_BLEND);
        // Alpha is blended apart from colour so that coverage adds up: 0.5 drawn over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so solid things hide these, but no longer written; this holds
        // through the particles.
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the depth towards the viewer, so a surface lying in the same plane
        // as the ground passes the test without flickering.
        glPolygonOffset(-1, -4); // flat on the grass, yet drawn over it
        for (const DrawItem& item : d.transparent)
            d.drawMesh(item, stats_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // What shows through: only where something nearer has been drawn over it.
        glDepthFunc(GL_GREATER);
        for (const DrawItem& item : d.showThrough)
            d.drawMesh(item, stats_);
        // Particles need the ordinary test again, or they would show just where something covers
        // them.
        glDepthFunc(GL_LEQUAL);

        // Particle quads are not wound to suit the culling set above, and a streak can turn either
        // side to the camera.
        glDisable(GL_CULL_FACE);
        d.drawParticles(scene, viewProjection, view, stats_);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        glUseProgram(0);
    }
    // The state the UI pass is promised (see Renderer::setUiPass).
    glViewport(0, 0, w, h);
    // Set here again because a frame without a camera skips the block above and would leave
    // whatever state came before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    drawUi(scene);
    deliverCaptures();
    stats_.seconds = threadCpuSeconds() - began;
}

bool GlRenderer::readPixels(Image& out) {
    // The same lower bound as in render(), so the image matches the area that was drawn.
    const int w = std::max(1, viewportWidth()), h = std::max(1, viewportHeight());
    out = Image(w, h);
    // Errors left from drawing are not the read's: only the read's own count below. (Bounded: without a
    // context some drivers report an error forever.)
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    // GL returns the bottom row first, while images here keep the top row first.
    out.flipVertically();
    // The window's alpha is not the picture's: a screenshot is opaque.
    for (std::size_t i = 3; i < out.pixels().size(); i += 4)
        out.pixels()[i] = 255;
    // False when the read itself failed; out then still has the viewport's size, but its pixels
    // are not the picture.
    return glGetError() == GL_NO_ERROR;
}

} // namespace wb
