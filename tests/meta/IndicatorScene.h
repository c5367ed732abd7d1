#pragma once
// A portrait screen over open water for the off-screen indicator: a main camera at the origin
// looking along +z (a plain camera, or one driven by the camera rig from a virtual camera), the
// player's raft, marked enemy rafts (each a raft object with its `Enemy` and a child "Marker"
// with the `Target`), and the UI root of 540 by 960 canvas units with the indicator's holder,
// pools and templates as the scenes lay them out. Tests place rafts by screen point and depth
// and read the widgets as the front end would: their canvas position, turn, sprites, colours
// and texts.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "../fixtures/SceneFixture.h"  // relative, so benchmarks can use the scene too
#include "core/Stats.h"
#include "enemy/Enemy.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/VirtualCamera.h"
#include "meta/ArrowObjectPool.h"
#include "meta/BoxObjectPool.h"
#include "meta/Indicator.h"
#include "meta/IndicatorLayout.h"
#include "meta/OffScreenIndicator.h"
#include "meta/StatsCanvas.h"
#include "meta/Target.h"
#include "player/Player.h"

namespace indicator_test {

inline constexpr float kWidth = 540.0f;
inline constexpr float kHeight = 960.0f;

struct RaftLayout {
    ::Stats stats{40, 0, 12, 1.0f};
    bool boss = false;
    /// Where it starts: far out to the right, off screen.
    glm::vec3 at{500.0f, 0.0f, 10.0f};
};

struct SceneSetup {
    std::vector<RaftLayout> rafts{RaftLayout{}};
    int boxes = 4;
    int arrows = 4;
    bool willGrow = true;
    /// The rafts are built before the UI, so their markers wake before the indicator does.
    bool raftsFirst = false;
    /// The camera follows a virtual camera at `rigAt`, looking at `rigLooksAt`.
    bool rig = false;
    glm::vec3 rigAt{0.0f, 20.0f, -20.0f};
    glm::vec3 rigLooksAt{0.0f, 0.0f, 0.0f};
    ::Stats playerStats{100, 0, 10, 1.0f};
};

struct MarkedRaft {
    engine::GameObject* raft = nullptr;
    Enemy* enemy = nullptr;
    engine::GameObject* marker = nullptr;
    Target* target = nullptr;
};

class IndicatorScene {
public:
    explicit IndicatorScene(SceneSetup setup = {})
        : setup_(std::move(setup)), f_([this](engine::Scene& s) { Build(s); }) {
        f_.Frames(1);  // pools made, health and damage settled
        SetPlayerStats(setup_.playerStats);
    }

    fixtures::SceneFixture& fixture() { return f_; }
    engine::Runtime& runtime() { return f_.runtime(); }
    engine::Scene& scene() { return f_.scene(); }
    void Frames(int n) { f_.Frames(n); }

    engine::Camera* camera = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
    Player* player = nullptr;
    engine::GameObject* canvas = nullptr;
    IndicatorLayout::Parts ui;
    std::vector<MarkedRaft> rafts;

    MarkedRaft& raft(int i) { return rafts.at(static_cast<std::size_t>(i)); }

    void SetPlayerStats(const ::Stats& s) { player->stats = s; }

    /// The world point the camera shows at screen pixel (x, y), `depth` in front of it
    /// (behind it for a negative depth).
    glm::vec3 WorldAt(float x, float y, float depth) const {
        return camera->ScreenToWorldPoint({x, y, depth});
    }
    void PutAtScreen(MarkedRaft& r, float x, float y, float depth = 30.0f) {
        r.raft->transform().SetPosition(WorldAt(x, y, depth));
    }
    void PutAt(MarkedRaft& r, const glm::vec3& world) { r.raft->transform().SetPosition(world); }

    /// The widget showing the raft, or null.
    Indicator* Widget(const MarkedRaft& r) const { return r.target->indicator; }
    /// Where a widget's pivot sits, in canvas units (here the same as screen pixels).
    static glm::vec2 CanvasPosition(const Indicator& w) { return w.rectTransform->canvasPosition(); }
    /// The widget's turn about the screen's normal, degrees.
    static float Turn(const Indicator& w) { return w.transform().eulerAngles().z; }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

    /// Widgets of a pool in use now.
    static int InUse(const IndicatorObjectPool& pool) {
        int n = 0;
        for (const Indicator* w : pool.pooledObjects) n += w->Active() ? 1 : 0;
        return n;
    }

private:
    void Build(engine::Scene& s) {
        engine::GameObject& cameraObject = s.CreateObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<engine::Camera>();
        if (setup_.rig) {
            cameraObject.AddComponent<engine::CameraBrain>();
            engine::GameObject& view = s.CreateObject("Raft View");
            view.transform().SetPosition(setup_.rigAt);
            view.transform().LookAt(setup_.rigLooksAt);
            virtualCamera = &view.AddComponent<engine::VirtualCamera>();
        }
        engine::GameObject& playerRaft = s.CreateObject(std::string(Indicator::kPlayerRaftName));
        playerRaft.transform().SetPosition({0.0f, 0.0f, -200.0f});
        player = &playerRaft.AddComponent<Player>();
        if (setup_.raftsFirst) BuildRafts(s);
        BuildUi(s);
        if (!setup_.raftsFirst) BuildRafts(s);
    }

    void BuildUi(engine::Scene& s) {
        canvas = &s.CreateObject("Canvas");
        auto& root = canvas->AddComponent<engine::RectTransform>();
        root.SetSizeDelta({kWidth, kHeight});
        root.SetPivot({0.0f, 0.0f});
        ui = IndicatorLayout::Build(s, *canvas, setup_.boxes, setup_.arrows);
        ui.boxPool->willGrow = setup_.willGrow;
        ui.arrowPool->willGrow = setup_.willGrow;
    }

    void BuildRafts(engine::Scene& s) {
        for (std::size_t i = 0; i < setup_.rafts.size(); ++i) {
            const RaftLayout& r = setup_.rafts[i];
            MarkedRaft m;
            m.raft = &s.CreateObject("Enemy Raft " + std::to_string(i));
            m.raft->transform().SetPosition(r.at);
            m.enemy = &m.raft->AddComponent<Enemy>();
            m.enemy->stats = r.stats;
            m.enemy->isBoss = r.boss;
            m.marker = &s.CreateObject("Marker", m.raft);
            m.target = &m.marker->AddComponent<Target>();
            m.target->player = m.raft;
            rafts.push_back(m);
        }
    }

    SceneSetup setup_;
    fixtures::SceneFixture f_;
};

}  // namespace indicator_test
