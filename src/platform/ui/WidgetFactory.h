#pragma once
// Building UI objects in code: one object per widget, under a parent, at a canvas position. Returns the
// widget; its object is widget.gameObject().

#include "platform/scene/Math.h"

#include <string>

namespace wb {
class Scene;
class GameObject;
} // namespace wb

namespace wb::ui {

class Panel;
class Label;
class Sprite;
class Button;

Panel& makePanel(Scene& scene, std::string name, GameObject* parent, const Vec3& position = Vec3(0));
Label& makeLabel(Scene& scene, std::string name, GameObject* parent, const Vec3& position, std::string text);
Sprite& makeSprite(Scene& scene, std::string name, GameObject* parent, const Vec3& position,
                   std::string spriteName, const Vec2& size);
Button& makeButton(Scene& scene, std::string name, GameObject* parent, const Vec3& position,
                   const Vec2& size);

} // namespace wb::ui
