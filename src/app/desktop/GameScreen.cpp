#include "app/desktop/GameScreen.h"

#include <string_view>

#include "app/desktop/GameMeshes.h"
#include "app/desktop/GlFunctions.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/ServiceScreens.h"
#include "app/desktop/SpriteShape.h"
#include "app/desktop/UiRenderer.h"
#include "engine/AnimationSystem.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "scenes/MeshNames.h"

namespace app {
namespace {

constexpr float kBars[3] = {0.03f, 0.05f, 0.08f};

// A log line as the player reads it: without the log's "save: " word, in lines that fit the box.
std::string WrapForScreen(std::string_view line) {
    if (const auto colon = line.find(": "); colon != std::string_view::npos && colon < 12) line.remove_prefix(colon + 2);
    constexpr std::size_t kWidth = 46;
    std::string wrapped, word;
    std::size_t column = 0;
    auto flush = [&] {
        if (word.empty()) return;
        if (column > 0 && column + 1 + word.size() > kWidth) {
            wrapped += '\n';
            column = 0;
        } else if (column > 0) {
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += word.size();
        word.clear();
    };
    for (char c : line) {
        if (c == ' ') flush();
        else word += c;
    }
    flush();
    if (!wrapped.empty() && wrapped[0] >= 'a' && wrapped[0] <= 'z') wrapped[0] = static_cast<char>(wrapped[0] - 'a' + 'A');
    return wrapped;
}

}  // namespace

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() = default;

bool GameScreen::Init(GlFunctions& gl, engine::Runtime& runtime, const char* fontFile, std::string& error) {
    gl_ = &gl;
    std::string missing;
    if (!font.Load(fontFile, missing))
        runtime.services().log().Write("screen: " + missing + "; texts are not drawn (install fonts-dejavu-core)");
    GameMeshes::Register(meshes);
    world_ = std::make_unique<GlRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    if (!world_->Init(gl, meshes, error) || !ui_->Init(gl, font, error)) return false;
    // The engine answers renderer bounds for the front end's own meshes too.
    meshes.ExportBounds(runtime.animation().meshes());
    // The game's meshes are measured by their boxes, the same ones a run without a picture uses.
    scenes::MeshNames::Register(runtime.animation().meshes());
    return true;
}

void GameScreen::Release() {
    world_.reset();
    ui_.reset();
}

void GameScreen::Fit(int width, int height) { box = Letterbox::Fit(width, height); }

void GameScreen::BeforeFrame(engine::Runtime& runtime) {
    input.Update(layout);
    // The game's screen-space maths (indicators, labels) sees the real picture size.
    if (engine::Camera* camera = engine::Camera::main(runtime)) camera->SetPixelSize(box.width, box.height);
}

void GameScreen::Pointer(engine::Runtime& runtime, std::int64_t pointer, int kind, const glm::vec2& p) {
    // The store's sheet and the advert screen lie over the game and take its presses; a finger
    // lifted still lets go of what it held.
    const glm::vec2 picture{static_cast<float>(box.width), static_cast<float>(box.height)};
    if (kind == 0 && ServiceScreens::Tap(runtime.services(), p, picture)) return;
    if (kind != 2 && ServiceScreens::Up(runtime.services())) return;
    if (kind == 0) input.PointerDown(pointer, p, layout);
    if (kind == 1) input.PointerMove(pointer, p, layout);
    if (kind == 2) input.PointerUp(pointer, p, layout);
}

void GameScreen::Collect(engine::Runtime& runtime) {
    layout.Collect(runtime, {static_cast<float>(box.width), static_cast<float>(box.height)});
}

void GameScreen::Toast(std::string text, double now) {
    toast_ = std::move(text);
    toastUntil_ = now + 1.6;
    toastIsAlert_ = false;
}

// An alert stays long enough to be read; the next waits for it.
void GameScreen::ShowNextAlert(double now) {
    if (alerts_.empty() || (toastIsAlert_ && now < toastUntil_)) return;
    toast_ = WrapForScreen(alerts_.front());
    alerts_.pop_front();
    toastUntil_ = now + 8.0;
    toastIsAlert_ = true;
}

void GameScreen::Draw(engine::Runtime& runtime, int width, int height, double now, const char* pausedHint) {
    // Bars, the scene, the UI and what the front end adds over it.
    gl_->glDisable(GL_SCISSOR_TEST);
    gl_->glViewport(0, 0, width, height);
    gl_->glClearColor(kBars[0], kBars[1], kBars[2], 1.0f);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world_->Render(runtime, box, haptics.Shake(now));
    Collect(runtime);
    ui_->Begin(box);
    ui_->AddLayout(layout, input);
    const glm::vec2 size{static_cast<float>(box.width), static_cast<float>(box.height)};
    const float unit = size.x / 540.0f;  // sizes below are for the 540-wide window
    ServiceScreens::Draw(*ui_, runtime.services(), size);
    const engine::Color glow = haptics.Glow(now);
    if (glow.a > 0.0f) ui_->AddShape(SpriteShape::EdgeGlow, {0.0f, 0.0f}, size, glow);
    for (std::string& alert : runtime.services().log().TakeAlerts()) alerts_.push_back(std::move(alert));
    ShowNextAlert(now);
    if (!toast_.empty() && now < toastUntil_) {
        const glm::vec2 toastSize =
            toastIsAlert_ ? glm::vec2{500.0f * unit, 150.0f * unit} : glm::vec2{200.0f * unit, 44.0f * unit};
        const glm::vec2 at{(size.x - toastSize.x) * 0.5f, size.y * 0.68f};
        ui_->AddShape(SpriteShape::RoundedRect, at, toastSize, {0.05f, 0.08f, 0.12f, 0.8f});
        ui_->AddText(toast_, (toastIsAlert_ ? 18.0f : 22.0f) * unit, at, toastSize, engine::Color::white());
    }
    if (pausedHint) {
        ui_->AddShape(SpriteShape::Rect, {0.0f, 0.0f}, size, {0.02f, 0.04f, 0.07f, 0.6f});
        ui_->AddText("Paused", 56.0f * unit, {0.0f, size.y * 0.52f}, {size.x, 80.0f * unit}, engine::Color::white());
        ui_->AddText(pausedHint, 20.0f * unit, {0.0f, size.y * 0.40f}, {size.x, 80.0f * unit},
                     {0.85f, 0.9f, 0.95f, 1.0f});
    }
    ui_->Flush();
}

}  // namespace app
