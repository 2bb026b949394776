/*
 * Draws the UI over the current framebuffer with one shader, one vertex buffer and one texture per
 * atlas page. Each draw builds the quad list on the CPU, uploads changed atlas rows, turns the
 * quads into vertices and submits them in list order, split where the page changes. The upload has
 * to follow the build, which may add glyphs and sprites, and precede the submit, which looks up
 * the page textures. GL state is captured before the first change and put back when draw returns.
 */
#include "platform/render/UiRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace wb {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPixel / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures and colours are premultiplied by alpha.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Eight tightly packed floats, 32 bytes. The attribute offsets set in Gl() are taken from these
// fields, so a changed type or count must be matched there and in the vertex shader's inputs.
struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
};

// The GL state the UI pass changes, put back afterwards so the 3D pass of the next frame finds its own.
struct SavedState {
    GLboolean blend, depthTest, cullFace, scissorTest, srgb;
    GLint unpackAlignment, unpackRowLength;
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
    GLint viewport[4];
    GLint program, vertexArray, arrayBuffer, texture, activeTexture;

    // The active unit is read before switching to unit 0, because the 2D texture binding belongs
    // to a unit and the UI binds its pages on unit 0.
    SavedState() {
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRowLength);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    }
    // The element buffer needs no entry of its own: it is part of the vertex array's state and
    // comes back with it.
    ~SavedState() {
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depthTest);
        set(GL_CULL_FACE, cullFace);
        set(GL_SCISSOR_TEST, scissorTest);
        set(GL_FRAMEBUFFER_SRGB, srgb);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active here, so its texture goes back first; switching the active unit
        // earlier would put the texture on the wrong one.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

} // namespace

struct UiRenderer::Gl {
    GLuint program = 0;
    GLint viewportUniform = -1;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t indexedQuads = 0; // quads the index buffer covers
    std::vector<GLuint> pages;    // one texture per atlas page
    std::vector<Vertex> vertices;

    // Needs a current GL context, as does the destructor. A failed link leaves program at 0, which
    // draw checks before using any of this.
    Gl() {
        program = linkGlProgram(kVertexShader, kFragmentShader, "UI renderer");
        if (program) {
            viewportUniform = glGetUniformLocation(program, "uViewport");
            glUseProgram(program);
            // The sampler's unit is stored in the program, so setting it once to unit 0 is enough.
            glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
            glUseProgram(0);
        }
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer); // kept by the vertex array
        auto attribute = [](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, offsetof(Vertex, x));
        attribute(1, 2, offsetof(Vertex, u));
        attribute(2, 4, offsetof(Vertex, r));
        // Unbound so that a later element buffer binding elsewhere does not replace the one
        // recorded in this vertex array.
        glBindVertexArray(0);
    }

    ~Gl() {
        if (!pages.empty()) glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        if (program) glDeleteProgram(program);
    }

    // New pages get a texture; changed rows of every page go up.
    void upload(UiAtlas& atlas) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Row length 0 means that rows are as wide as the uploaded area, with no gap between them.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        for (std::size_t i = 0; i < atlas.pages().size(); ++i) {
            // Textures are created in page order and never dropped before the destructor, so
            // pages[i] exists below for every i.
            if (i == pages.size()) {
                GLuint t = 0;
                glGenTextures(1, &t);
                glBindTexture(GL_TEXTURE_2D, t);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                // A null pointer only allocates the storage; its contents are undefined until rows
                // are uploaded.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kPageSize, UiAtlas::kPageSize, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
                pages.push_back(t);
            }
            // The range is half open: begin 10 and end 14 upload four full-width rows, starting at
            // row 10.
            const auto [begin, end] = atlas.takeDirtyRows(static_cast<int>(i));
            if (begin >= end) continue;
            glBindTexture(GL_TEXTURE_2D, pages[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, UiAtlas::kPageSize, end - begin, GL_RGBA,
                            GL_UNSIGNED_BYTE, atlas.pages()[i].image.at(0, begin));
        }
    }

    // The vertex array must be bound, since binding the index buffer below changes that array's
    // state. The vertices vector keeps its capacity from one frame to the next.
    void fill(const UiDrawList& list) {
        vertices.clear();
        vertices.reserve(list.quads.size() * 4);
        for (const UiQuad& q : list.quads) {
            Vec2 lo = list.fit.toPixels({q.rect.x, q.rect.y});
            Vec2 hi = list.fit.toPixels({q.rect.right(), q.rect.top()});
            if (q.pixelSnap) {
                // The top-left corner on a whole pixel: a glyph rasterised at its drawn size maps texel
                // to pixel.
                const Vec2 shift{std::round(lo.x) - lo.x, std::round(hi.y) - hi.y};
                lo += shift;
                hi += shift;
            }
            const Color& c = q.color;
            // Quad colours are straight, but blending expects premultiplied ones: red 1 at alpha
            // 0.5 goes in as 0.5.
            const float r = c.r * c.a, g = c.g * c.a, b = c.b * c.a;
            // Corners run bottom left, bottom right, top right, top left, the order the indices
            // assume. Pixel y points up while image rows run top first, so the lower edge takes v1
            // and the upper v0.
            vertices.push_back({lo.x, lo.y, q.uv.u0, q.uv.v1, r, g, b, c.a});
            vertices.push_back({hi.x, lo.y, q.uv.u1, q.uv.v1, r, g, b, c.a});
            vertices.push_back({hi.x, hi.y, q.uv.u1, q.uv.v0, r, g, b, c.a});
            vertices.push_back({lo.x, hi.y, q.uv.u0, q.uv.v0, r, g, b, c.a});
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        // The indices depend only on a quad's position in the list, so the buffer is rebuilt only
        // to grow, at least doubling: from 100 quads, a need for 120 makes 200 and a need for 300
        // makes 300. Quad 2 gets 8, 9, 10, 8, 10, 11.
        if (list.quads.size() > indexedQuads) {
            indexedQuads = std::max(list.quads.size(), indexedQuads * 2);
            std::vector<GLuint> indices;
            indices.reserve(indexedQuads * 6);
            for (GLuint i = 0; i < indexedQuads; ++i)
                for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u})
                    indices.push_back(i * 4 + k);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                         indices.data(), GL_STATIC_DRAW);
        }
    }

    // Only neighbouring quads on the same page are joined, because blending depends on the paint
    // order. Pages 0, 0, 1, 0 make three draw calls; sorting by page would save one but could put
    // a widget's background over its text.
    void submit(const UiDrawList& list) {
        std::size_t first = 0;
        while (first < list.quads.size()) {
            const int page = list.quads[first].page;
            std::size_t last = first + 1;
            while (last < list.quads.size() && list.quads[last].page == page)
                ++last;
            glBindTexture(GL_TEXTURE_2D, pages.at(static_cast<std::size_t>(page)));
            // The last argument is a byte offset into the index buffer: a run starting at quad 2
            // begins at 2 * 6 * 4 = 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((last - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));
            first = last;
        }
    }
};

// Creating Gl issues GL calls at once, so the context must be current when the renderer is
// constructed.
UiRenderer::UiRenderer(const UiFont& font) : builder_(font, sprites_), gl_(std::make_unique<Gl>()) {}

// Defined here because destroying gl_ needs the complete Gl type.
UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(const Scene& scene, int viewportWidth, int viewportHeight) {
    const UiDrawList& list = builder_.build(scene, viewportWidth, viewportHeight);
    // Points at the builder's own list, which the next build overwrites. It is set before the
    // early return, so it is also current when nothing is drawn.
    last_ = &list;
    if (!gl_->program || list.quads.empty()) return;

    // Must come before the first GL change; its destructor restores the state at the end of this
    // function.
    const SavedState saved;
    glBindVertexArray(gl_->vertexArray);
    gl_->upload(builder_.atlas());
    gl_->fill(list);

    glViewport(0, 0, list.fit.viewportWidth, list.fit.viewportHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB); // colours are authored as they should show
    glEnable(GL_BLEND);
    // The source is added unscaled because its alpha is already multiplied in: 0.5 at alpha 0.5
    // over 0.8 gives 0.5 + 0.8 * 0.5 = 0.9.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl_->program);
    // glUniform2f writes to the program in use, so it has to follow glUseProgram.
    glUniform2f(gl_->viewportUniform, static_cast<float>(list.fit.viewportWidth),
                static_cast<float>(list.fit.viewportHeight));
    gl_->submit(list);
}

} // namespace wb
