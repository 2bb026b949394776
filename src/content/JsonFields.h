#pragma once
// Reading authored values: a JSON value into the field it sets. Only the content parsers include this
// (it brings in the JSON library); a value of the wrong kind throws, and the parser names the file.

#include "platform/scene/Math.h"

#include <array>
#include <nlohmann/json.hpp>

namespace wb::content {

template <class T> void assign(const nlohmann::json& v, T& out) {
    out = v.get<T>();
}
inline void assign(const nlohmann::json& v, Vec2& out) {
    const auto a = v.get<std::array<float, 2>>();
    out = {a[0], a[1]};
}
inline void assign(const nlohmann::json& v, Vec3& out) {
    const auto a = v.get<std::array<float, 3>>();
    out = {a[0], a[1], a[2]};
}

/// Sets `out` from the member `key` when the object has it; otherwise `out` keeps its default.
template <class T> void read(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key)) assign(j.at(key), out);
}

} // namespace wb::content
