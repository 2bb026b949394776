#pragma once
// The pictures of the flat practice pitch, painted by code: the shooter pad's face (white, so that its tint
// shows as it is) and the puncher's three mouths.

namespace wb {
class TextureLibrary;
}

namespace wb::content {

struct PracticeTextures {
    static constexpr const char* kPad = "shooterPad";
    static constexpr const char* kMouths[] = {"mouthShout", "mouthRest", "mouthGrin"}; // 1 is at rest

    static void addTo(TextureLibrary& textures);
};

} // namespace wb::content
