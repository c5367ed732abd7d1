#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

/// A UI text line. Shown while the component is enabled on an active object.
class Text : public Behaviour<Text> {
public:
    static constexpr int kDefaultFontSize = 14;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Font size in canvas units; kept at 1 or more.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }

private:
    std::string text_;
    Color color_ = Color::black();
    int fontSize_ = kDefaultFontSize;
};

}  // namespace engine
