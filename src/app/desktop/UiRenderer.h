#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/FontAtlas.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/SpriteShape.h"
#include "engine/Color.h"

namespace app {

class InputRouter;
class UiLayout;
struct UiElement;

/// Draws the UI model over the 3D picture in one batch, in the layout's order: images as the
/// shape their sprite names (SpriteShape) in their colour, filled from the left by their fill
/// amount and turned with their Transform; texts in the TrueType font, centred in their
/// rectangle; buttons darker while pressed and faded while not interactable (a button without
/// an image gets a plain one); sticks as a base ring and a knob that follows the input.
class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    /// `font` may be unloaded (no font file): texts are then left out.
    bool Init(const GlFunctions& gl, const FontAtlas& font, std::string& error);

    /// Starts a batch for the viewport `box`.
    void Begin(const Letterbox& box);
    void AddLayout(const UiLayout& layout, const InputRouter& input);
    /// A shape in viewport pixels, turned by `rotation` radians about `pivot`.
    void AddShape(SpriteShape shape, const glm::vec2& min, const glm::vec2& size, const engine::Color& color,
                  float fill = 1.0f, float rotation = 0.0f, const glm::vec2* pivot = nullptr);
    void AddText(std::string_view text, float pixelSize, const glm::vec2& min, const glm::vec2& size,
                 const engine::Color& color);
    /// Draws the batch.
    void Flush();

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 size;
        glm::vec4 color;
        float shape;
        float fill;
    };
    void AddElement(const UiElement& e, const UiLayout& layout, const InputRouter& input);

    const GlFunctions* gl_ = nullptr;
    const FontAtlas* font_ = nullptr;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
    std::size_t capacity_ = 0;
    Letterbox box_;
    std::vector<Vertex> vertices_;
    std::vector<FontAtlas::Quad> glyphs_;
};

}  // namespace app
