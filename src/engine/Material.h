#pragma once
#include <string>

#include "engine/Color.h"

namespace engine {

/// A surface look shared by every renderer that lists it (held by std::shared_ptr): changing
/// its colour changes all of them.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    std::string name_;
    Color color_ = Color::white();
};

}  // namespace engine
