#pragma once
// The names under which the shop's pictures are painted and looked up: the uniforms (textures of the
// renderer's library, worn as the main texture of a figure's "Base_mesh"), the hair, shirt and shoe
// sprites of the appearance panels (textures for the sprite holders on the figures, and UI sprites of the
// same name for the panels' figures), and the UI pictures of a preview figure wearing a uniform.
// Painters (GameTextures, the UI sprite registry) and the shop (Customization) both read them here.

#include <string>

namespace wb::content {

inline constexpr int kUniformCount = 40; // uniform 0 is free, 1 to 39 are sold
inline constexpr int kHairStyles = 8;
inline constexpr int kShirts = 8;
inline constexpr int kShoes = 6;

/// Blue's uniform n, and Red's for n ≥ 1: "Blue_forma7".
inline std::string uniformTexture(int n) {
    return "Blue_forma" + std::to_string(n);
}
/// Red's own uniform 0.
inline constexpr const char* kRedOwnUniform = "Red_forma1";

inline std::string hairSprite(int i) {
    return "hair" + std::to_string(i);
}
inline std::string hairOutlineSprite(int i) {
    return "hairOutline" + std::to_string(i);
}
inline std::string shirtSprite(int i) {
    return "shirt" + std::to_string(i);
}
inline std::string shirtOutlineSprite(int i) {
    return "shirtOutline" + std::to_string(i);
}
inline std::string shoesSprite(int i) {
    return "shoes" + std::to_string(i);
}

/// The body of a team's appearance panel figure, which the panel's hair, shirt and shoes are laid over.
inline std::string looksBodySprite(bool red) {
    return red ? "looksBodyRed" : "looksBodyBlue";
}

/// The UI picture of a whole figure wearing the uniform texture of that name: "preview_Blue_forma7".
inline std::string uniformPreviewSprite(const std::string& uniformTexture) {
    return "preview_" + uniformTexture;
}

} // namespace wb::content
