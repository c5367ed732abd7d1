/*
 * Draws the UI of a frame in one draw call. Sprites and glyphs become quads in a vertex list on
 * the CPU, and a single shader shapes them, sprites from distance formulas and glyphs from the
 * font atlas. Init must succeed first, with a GL context current; each frame then runs Begin, the
 * Add calls and Flush. Quads added later paint over earlier ones, so the order of the Add calls is
 * the stacking order. AddElement also gives an element the pressed or dimmed look of the button
 * that owns it.
 */
#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/desktop/InputRouter.h"
#include "app/desktop/UiLayout.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Text.h"

namespace app {
namespace {

// A held button is drawn this much smaller and this many canvas units lower.
constexpr float kPressedScale = 0.93f;
constexpr float kPressedDrop = 6.0f;

// Positions are pixels from the bottom-left corner of the viewport: at a width of 800, x = 400
// becomes 400 / 800 * 2 - 1 = 0, the middle. Size, colour, shape code and fill are equal at all
// corners of a quad, so interpolation hands them to the fragment shader as they were given.
const char* kVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec2 aSize;
in vec4 aColor;
in float aShape;
in float aFill;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vSize;
out vec4 vColor;
out float vShape;
out float vFill;
void main() {
    vUv = aUv;
    vSize = aSize;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every sprite shape as a signed distance in pixels (negative inside), from the centre of
// the element's rectangle; `shade` darkens details (a coin's rim, a gem's lower facets).
const char* kFragment = R"(
in vec2 vUv;
in vec2 vSize;
in vec4 vColor;
in float vShape;
in float vFill;
uniform sampler2D uAtlas;
uniform float uDistanceScale;
out vec4 fragColor;

float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b, float w) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - w;
}
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p, float r) {
    p /= r * 1.05;
    p.y += 0.55;
    p.x = abs(p.x);
    float d;
    if (p.y + p.x > 1.0)
        d = sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    else
        d = sqrt(min(dot(p - vec2(0.0, 1.0), p - vec2(0.0, 1.0)),
                     dot(p - 0.5 * max(p.x + p.y, 0.0), p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
    return d * r * 1.05;
}

void main() {
    int shape = int(vShape + 0.5);
    if (vUv.x > vFill && shape != 0) discard;
    vec4 color = vColor;
    if (shape == 0) {
        // A glyph: the atlas holds the distance to its outline; vFill is pixels per bake pixel.
        float d = (texture(uAtlas, vUv).r - 0.5) * 255.0 / uDistanceScale * vSize.x;
        fragColor = vec4(color.rgb, color.a * clamp(d + 0.5, 0.0, 1.0));
        return;
    }
    vec2 p = (vUv - 0.5) * vSize;
    float r = 0.5 * min(vSize.x, vSize.y);
    float d = 0.0;
    float shade = 1.0;
    if (shape == 1) {
        d = box(p, vSize * 0.5, min(r * 0.45, 18.0));
    } else if (shape == 2) {
        d = box(p, vSize * 0.5, 0.0);
    } else if (shape == 3) {
        d = length(p) - r;
    } else if (shape == 4) {
        d = abs(length(p) - r * 0.86) - r * 0.12;
    } else if (shape == 5) {
        // Points along +x, the direction of the widget's rotation angle.
        float head = triangle(p, vec2(r, 0.0), vec2(0.0, 0.8 * r), vec2(0.0, -0.8 * r));
        float shaft = box(p - vec2(-0.5 * r, 0.0), vec2(0.5 * r, 0.3 * r), 0.0);
        d = min(head, shaft);
    } else if (shape == 6) {
        // Points along +x, like the arrow it trails.
        float outer = triangle(p, vec2(0.75 * r, 0.0), vec2(-0.5 * r, 0.9 * r), vec2(-0.5 * r, -0.9 * r));
        float inner = triangle(p, vec2(0.15 * r, 0.0), vec2(-1.1 * r, 0.9 * r), vec2(-1.1 * r, -0.9 * r));
        d = max(outer, -inner);
    } else if (shape == 7) {
        float head = length(p - vec2(0.0, 0.15 * r)) - 0.72 * r;
        float jaw = box(p - vec2(0.0, -0.55 * r), vec2(0.42 * r, 0.3 * r), 0.1 * r);
        float eyes = min(length(p - vec2(-0.3 * r, 0.1 * r)), length(p - vec2(0.3 * r, 0.1 * r))) - 0.19 * r;
        float nose = triangle(p, vec2(0.0, -0.12 * r), vec2(-0.1 * r, -0.3 * r), vec2(0.1 * r, -0.3 * r));
        float teeth = min(box(p - vec2(-0.14 * r, -0.7 * r), vec2(0.035 * r, 0.16 * r), 0.0),
                          box(p - vec2(0.14 * r, -0.7 * r), vec2(0.035 * r, 0.16 * r), 0.0));
        d = max(min(head, jaw), -min(min(eyes, nose), teeth));
    } else if (shape == 8) {
        d = length(p) - r;
        float rim = abs(length(p) - 0.72 * r) - 0.06 * r;
        if (rim < 0.0) shade = 0.72;
    } else if (shape == 9) {
        d = triangle(p, vec2(0.0, -r), vec2(-0.9 * r, 0.3 * r), vec2(0.9 * r, 0.3 * r));
        d = min(d, box(p - vec2(0.0, 0.5 * r), vec2(0.6 * r, 0.2 * r), 0.0));
        d = min(d, triangle(p, vec2(-0.9 * r, 0.3 * r), vec2(-0.6 * r, 0.7 * r), vec2(-0.6 * r, 0.3 * r)));
        d = min(d, triangle(p, vec2(0.9 * r, 0.3 * r), vec2(0.6 * r, 0.3 * r), vec2(0.6 * r, 0.7 * r)));
        if (p.y < 0.3 * r) shade = 0.8;
        if (abs(p.x) < 0.2 * r && p.y > 0.3 * r) shade = 1.15;
    } else if (shape == 10) {
        d = star(p - vec2(0.0, -0.08 * r), r, 0.45);
    } else if (shape == 11) {
        d = heart(p, r);
    } else if (shape == 12) {
        d = min(min(segment(p, vec2(0.3 * r, r * 0.9), vec2(-0.35 * r, -0.05 * r), 0.13 * r),
                    segment(p, vec2(-0.35 * r, -0.05 * r), vec2(0.35 * r, 0.05 * r), 0.13 * r)),
                segment(p, vec2(0.35 * r, 0.05 * r), vec2(-0.3 * r, -r * 0.9), 0.13 * r));
    } else if (shape == 13) {
        float top = box(p - vec2(0.0, 0.35 * r), vec2(0.78 * r, 0.55 * r), 0.12 * r);
        float point = triangle(p, vec2(-0.78 * r, 0.0), vec2(0.0, -r), vec2(0.78 * r, 0.0));
        d = min(top, point);
        if (p.x > 0.0) shade = 0.82;
    } else if (shape == 14) {
        float body = box(p - vec2(0.0, -0.3 * r), vec2(0.72 * r, 0.55 * r), 0.12 * r);
        float arch = abs(length(p - vec2(0.0, 0.25 * r)) - 0.45 * r) - 0.12 * r;
        arch = max(arch, -(p.y - 0.25 * r));
        d = min(body, arch);
        float hole = length(p - vec2(0.0, -0.3 * r)) - 0.12 * r;
        d = max(d, -hole);
    } else if (shape == 15) {
        d = min(segment(p, vec2(-0.7 * r, -0.7 * r), vec2(0.7 * r, 0.7 * r), 0.16 * r),
                segment(p, vec2(-0.7 * r, 0.7 * r), vec2(0.7 * r, -0.7 * r), 0.16 * r));
    } else if (shape == 16) {
        d = min(segment(p, vec2(-0.7 * r, 0.0), vec2(-0.2 * r, -0.55 * r), 0.16 * r),
                segment(p, vec2(-0.2 * r, -0.55 * r), vec2(0.75 * r, 0.6 * r), 0.16 * r));
    } else if (shape == 17) {
        d = box(p - vec2(0.0, -0.1 * r), vec2(0.9 * r, 0.65 * r), 0.12 * r);
        if (abs(p.y - 0.15 * r) < 0.06 * r) shade = 0.6;
        if (length(p - vec2(0.0, 0.02 * r)) < 0.14 * r) shade = 1.3;
    } else if (shape == 19) {
        // Corner brackets round the rectangle: the sides' middles are left open so what is
        // framed shows through.
        float w = max(2.0, 0.04 * min(vSize.x, vSize.y));
        float outline = abs(box(p, vSize * 0.5 - w, min(r * 0.2, 10.0))) - w;
        float corners = min(abs(p.x) - 0.22 * vSize.x, abs(p.y) - 0.22 * vSize.y);
        d = max(outline, -corners);
    } else if (shape == 18) {
        // A glow along the edges of the rectangle, fading inward.
        vec2 e = vSize * 0.5 - abs(p);
        float edge = min(e.x, e.y);
        float w = 0.09 * min(vSize.x, vSize.y);
        fragColor = vec4(color.rgb, color.a * pow(clamp(1.0 - edge / w, 0.0, 1.0), 2.0));
        return;
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColor = vec4(min(color.rgb * shade, vec3(1.0)), color.a * coverage);
}
)";

// Multiplies colour and opacity by separate factors without clamping; the callers here pass
// factors of at most 1.
engine::Color Scaled(engine::Color c, float rgb, float alpha) {
    return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

}  // namespace

UiRenderer::~UiRenderer() {
    // Without Init there is no GL table to call and nothing to free. The handles are tested one by
    // one because Init returns before making them when the shader fails to build. The GL context
    // must still be current here.
    if (!gl_) return;
    if (vbo_) gl_->glDeleteBuffers(1, &vbo_);
    if (vao_) gl_->glDeleteVertexArrays(1, &vao_);
    if (atlas_) gl_->glDeleteTextures(1, &atlas_);
}

bool UiRenderer::Init(const GlFunctions& gl, const FontAtlas& font, std::string& error) {
    // Only the addresses are kept, so the function table and the font must outlive this renderer:
    // AddText reads the font, and Flush and the destructor call through the table.
    gl_ = &gl;
    font_ = &font;
    // The order of these names must match the indexes in the attribute calls below: aShape is
    // fifth here and has index 4 there.
    if (!program_.Build(gl, kVertex, kFragment, {"aPosition", "aUv", "aSize", "aColor", "aShape", "aFill"},
                        error))
        return false;
    gl.glGenVertexArrays(1, &vao_);
    gl.glGenBuffers(1, &vbo_);
    gl.glBindVertexArray(vao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Each call records its layout, together with the buffer bound at that moment, in the bound
    // vertex array. Flush therefore only has to bind the array again. The offset travels as a
    // pointer because that is how GL takes a byte offset into a bound buffer.
    auto attribute = [&](GLuint index, GLint n, std::size_t offset) {
        gl.glEnableVertexAttribArray(index);
        gl.glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 2, offsetof(Vertex, size));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 1, offsetof(Vertex, shape));
    attribute(5, 1, offsetof(Vertex, fill));
    gl.glBindVertexArray(0);

    gl.glGenTextures(1, &atlas_);
    gl.glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are tightly packed, one byte per pixel. With GL's default alignment of 4, a width
    // that is not a multiple of 4 would be read with padding and come out slanted.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    // Without a font a single blank pixel keeps the sampler valid; sprites still draw, and AddText
    // adds nothing.
    if (font.loaded())
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                        font.pixels().data());
    else
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    // GL's default minifying filter expects mipmaps, and none are made, so the texture would be
    // incomplete without this. Linear filtering also blends the stored distances smoothly, which
    // keeps glyph outlines even at other sizes.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Room for 512 quads of six vertices; a fuller frame just grows the vector.
    vertices_.reserve(6 * 512);
    glyphs_.reserve(512);
    return true;
}

// Must come before the Add calls of each frame. Flush does not empty the list, so without this the
// last frame's quads would be drawn again. Clearing keeps the memory.
void UiRenderer::Begin(const Letterbox& box) {
    box_ = box;
    vertices_.clear();
}

void UiRenderer::AddShape(SpriteShape shape, const glm::vec2& min, const glm::vec2& size,
                          const engine::Color& color, float fill, float rotation, const glm::vec2* pivot) {
    // Things that would not show cost no vertices. For other fills the quad keeps its full size
    // and the shader drops what lies right of the fill: 0.25 on a bar 200 pixels wide leaves the
    // left 50, and the rounded end stays that of the full bar.
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f || fill <= 0.0f) return;
    const glm::vec2 corners[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glm::vec2 at[4];
    const glm::vec2 centre = pivot ? *pivot : min + size * 0.5f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 d = corners[i] - centre;
        // A counter-clockwise turn, as y points up: at 90 degrees the offset (10, 0) becomes (0,
        // 10). Without a turn the corner is taken as it is, free of rounding from subtracting and
        // adding the centre.
        at[i] = rotation == 0.0f ? corners[i] : centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    const glm::vec4 rgba = color.rgba();
    // The code travels as a float attribute; the shader adds 0.5 and truncates to get the whole
    // number back.
    const auto code = static_cast<float>(shape);
    // Two triangles share the diagonal from corner 0 to corner 2. Only the positions are turned:
    // uv and size stay upright, so the shader measures distances in the shape's own frame and
    // needs no angle.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({at[i], uvs[i], size, rgba, code, fill});
}

void UiRenderer::AddText(std::string_view text, float pixelSize, const glm::vec2& min, const glm::vec2& size,
                         const engine::Color& color) {
    if (!font_->loaded() || text.empty() || color.a <= 0.0f || pixelSize < 1.0f) return;
    // A scratch list kept between calls, so its memory is reused from text to text.
    glyphs_.clear();
    font_->Layout(text, pixelSize, min, size, glyphs_);
    const glm::vec4 rgba = color.rgba();
    // Screen pixels per baked pixel: 0.5 for text at half the baked size. The shader multiplies
    // the atlas distance by it, so the soft edge stays about one screen pixel wide at any size.
    const float scale = pixelSize / FontAtlas::kBakePixels;
    for (const FontAtlas::Quad& q : glyphs_) {
        const glm::vec2 p[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        // Shape 0 selects the glyph branch, which reads the scale from the size attribute, not the
        // quad's size. The fill is not applied to glyphs, since their uv.x is a place in the atlas
        // and not a share of the width.
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({p[i], uv[i], {scale, scale}, rgba, 0.0f, 1.0f});
    }
}

// Within one element the picture is added first, then the stick, then the text, so a label lies on
// its own background. The changes for a held button go into a copy; the layout itself stays as
// collected.
void UiRenderer::AddElement(const UiElement& drawn, const UiLayout& layout, const InputRouter& input) {
    // The look of the button the element belongs to.
    const bool dimmed = drawn.ownerButton && !drawn.ownerButton->interactable();
    // A button that is not interactable never looks pressed, so at most one of the two looks
    // applies.
    const bool pressed = drawn.ownerButton && !dimmed && input.IsPressed(drawn.ownerButton);
    // A held button sinks: it and everything on it shrink a little about its middle and drop.
    UiElement e = drawn;
    if (pressed)
        if (const UiElement* owner = layout.Find(drawn.ownerButton)) {
            // The owner's middle is used, not the element's, so icon and label keep their places
            // on the shrinking button. With the middle at x = 100, an icon from 80 to 100 moves to
            // 81.4 and becomes 18.6 wide.
            const glm::vec2 centre = owner->center();
            // The drop is in canvas units: at a unitScale of 0.5 it is 3 pixels. It has to be
            // worked out before unitScale shrinks two lines below.
            e.min = centre + (drawn.min - centre) * kPressedScale - glm::vec2(0.0f, kPressedDrop * e.unitScale);
            e.size = drawn.size * kPressedScale;
            // The font size is multiplied by this later, so the label shrinks along with its box.
            e.unitScale = drawn.unitScale * kPressedScale;
        }
    const float dimAlpha = dimmed ? 0.5f : 1.0f;
    const bool ownLook = e.button != nullptr;  // the button's own picture takes the tint

    if (e.image) {
        engine::Color c = e.image->color();
        if (ownLook && pressed) c = Scaled(c, 0.75f, 1.0f);
        // The button's own picture goes 60% of the way to grey and keeps 75% of its opacity: a red
        // of 1.0 becomes 1 - 0.45 * 0.6 = 0.73. The grey borrows c.a so that the blend leaves the
        // opacity alone. Other pictures on the button keep their hue and lose half their opacity.
        if (dimmed)
            c = ownLook ? Scaled(engine::Color::Lerp(c, {0.55f, 0.55f, 0.55f, c.a}, 0.6f), 1.0f, 0.75f)
                        : Scaled(c, 1.0f, dimAlpha);
        AddShape(SpriteShapeFor(e.image->sprite()), e.min, e.size, c, e.image->fillAmount(), e.rotation,
                 &e.pivot);
    } else if (e.button) {
        // A button with no picture of its own still shows where it is.
        engine::Color c{0.93f, 0.95f, 0.97f, 0.95f};
        if (pressed) c = Scaled(c, 0.75f, 1.0f);
        if (dimmed) c = {0.6f, 0.6f, 0.6f, 0.6f};
        AddShape(SpriteShape::RoundedRect, e.min, e.size, c, 1.0f, e.rotation, &e.pivot);
    }

    if (e.joystick) {
        // Radius and centre come from InputRouter, not from the element's rectangle, so the
        // picture and the input code work with the same stick.
        const float radius = InputRouter::StickRadius(e, layout.viewportSize());
        const glm::vec2 centre = input.StickCentre(e);
        const bool held = e.joystick->isPressed();
        // A direction of (1, 0) with a radius of 100 puts the knob's middle 100 pixels to the
        // right, on the edge of the base.
        const glm::vec2 knob = centre + e.joystick->Direction() * radius;
        const glm::vec2 base{radius, radius};
        // Dark disc, ring and knob are added in this order so that the knob ends on top. All three
        // are more opaque while the stick is held.
        AddShape(SpriteShape::Circle, centre - base, base * 2.0f, {0.05f, 0.1f, 0.15f, held ? 0.22f : 0.12f});
        AddShape(SpriteShape::Ring, centre - base, base * 2.0f, {1.0f, 1.0f, 1.0f, held ? 0.7f : 0.4f});
        // Half the knob's size: a radius of 100 gives a knob 92 pixels wide.
        const glm::vec2 k{radius * 0.46f, radius * 0.46f};
        AddShape(SpriteShape::Circle, knob - k, k * 2.0f, {1.0f, 1.0f, 1.0f, held ? 0.92f : 0.55f});
    }

    if (e.text) {
        engine::Color c = e.text->color();
        // A press does not tint the text, which only shrinks and drops with the button; a disabled
        // button fades it to 60% opacity.
        if (dimmed) c = Scaled(c, 1.0f, 0.6f);
        // Font sizes are canvas units: size 40 at a unitScale of 0.5 gives 20 pixels, or 18.6 on a
        // held button.
        AddText(e.text->text(), static_cast<float>(e.text->fontSize()) * e.unitScale, e.min, e.size, c);
    }
}

void UiRenderer::AddLayout(const UiLayout& layout, const InputRouter& input) {
    for (const UiElement& e : layout.elements()) AddElement(e, layout, input);
}

void UiRenderer::Flush() {
    // A frame without UI leaves the GL state untouched.
    if (vertices_.empty()) return;
    const GlFunctions& gl = *gl_;
    // The viewport carries the offset of the box within the window, so vertex positions stay
    // relative to the box's own corner and the uniform below needs only its size.
    gl.glViewport(box_.x, box_.y, box_.width, box_.height);
    // Every quad has depth 0, so only the drawing order can tell which is on top. Depth testing
    // stays off after this call; whatever draws next and needs it must turn it on.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: a source of 0.5 over 1.0
    // gives 0.5 + 1.0 * 0.5 = 1.0. With the colour factors it would fall to 0.75.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    gl.glUniform2f(program_.Uniform("uViewport"), static_cast<float>(box_.width),
                   static_cast<float>(box_.height));
    gl.glUniform1f(program_.Uniform("uDistanceScale"), FontAtlas::kDistanceScale);
    // The sampler holds the number of a texture unit: 0 here goes with GL_TEXTURE0 below.
    gl.glUniform1i(program_.Uniform("uAtlas"), 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, atlas_);
    gl.glBindVertexArray(vao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        // Growing at least twofold keeps reallocations rare: with room for 3000 vertices, a need
        // of 3006 makes room for 6000. The null data only reserves the memory; the upload below
        // fills it.
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                        GL_DYNAMIC_DRAW);
    }
    // Only this frame's vertices are uploaded. Anything behind them in the buffer is left from
    // earlier frames and is not drawn, because the draw call takes its count from the same list.
    gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                       vertices_.data());
    gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl.glBindVertexArray(0);
    gl.glDisable(GL_BLEND);
}

}  // namespace app
