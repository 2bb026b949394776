#pragma once
// Shader programs for the GL renderers: compiled and linked from source, with what went wrong in the log.
// Platform-internal: only the GL renderers include it (it brings in the GL headers).

#include <epoxy/gl.h>
#include <string_view>

namespace wb {

/// The linked program of the two shaders, or 0 (logged with `what`, the renderer's name for it) when one
/// does not compile or the pair does not link; drawing with program 0 draws nothing.
GLuint linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

} // namespace wb
