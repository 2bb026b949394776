#pragma once
// Every texture the game draws is painted by code: the library maps a texture name ("pitch", "net",
// "Blue_forma3") to the generator that paints it. A picture is painted the first time it is asked for and
// kept. Adding a texture is one call: `textures.add("Blue_forma7", [] { return paintUniform(...); })`.
// Depends on platform/render/Image only; no GL here (the renderer uploads what it reads).

#include "platform/render/Image.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wb {

class TextureLibrary {
public:
    using Generator = std::function<Image()>;

    /// Defines (or redefines) a named texture. A redefined texture is painted again when next asked for.
    void add(std::string name, Generator generator);
    bool has(const std::string& name) const { return entries_.contains(name); }
    /// The picture of a name, painted on first use; nullptr for a name nobody defined or an empty picture.
    const Image* image(const std::string& name);
    /// Bumped by every add(): a renderer that cached uploads compares it to know when to look again.
    unsigned revision() const { return revision_; }
    std::vector<std::string> names() const;

private:
    struct Entry {
        Generator generator;
        Image image;
        bool painted = false;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    unsigned revision_ = 0;
};

} // namespace wb
