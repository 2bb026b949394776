/*
 * Stores each generator unrun until its picture is first asked for, then answers from the kept
 * result.
 */
#include "platform/render/TextureLibrary.h"

namespace wb {

void TextureLibrary::add(std::string name, Generator generator) {
    entries_[std::move(name)] = Entry{std::move(generator), {}, false};
    ++revision_;
}

const Image* TextureLibrary::image(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.painted) {
        e.image = e.generator ? e.generator() : Image();
        // An empty result counts as painted too, so its generator does not run on every call.
        e.painted = true;
    }
    return e.image.empty() ? nullptr : &e.image;
}

std::vector<std::string> TextureLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_)
        out.push_back(name);
    return out;
}

} // namespace wb
