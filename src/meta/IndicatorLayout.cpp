/*
 * Builds the off-screen indicator's objects under a canvas: a switched-off holder with one box and
 * one arrow template, and a second holder with the indicator component and its two pools. Build
 * makes the templates first, then gives each pool its template and the number of copies wanted.
 * The order in which the template builders add children matters, because Indicator::Awake finds
 * the box's texts by child position.
 */
#include "meta/IndicatorLayout.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/ArrowObjectPool.h"
#include "meta/BoxObjectPool.h"
#include "meta/Indicator.h"
#include "meta/OffScreenIndicator.h"
#include "meta/StatsCanvas.h"

namespace {

constexpr engine::Color kLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kIndicatorGreen{0.2f, 0.85f, 0.35f, 1.0f};

engine::RectTransform& Element(engine::GameObject& o, glm::vec2 at, glm::vec2 size) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

/// Fills its parent.
void Stretch(engine::GameObject& o) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no size added make the rect follow its parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

engine::Image& Picture(engine::Scene& s, const char* name, engine::GameObject& parent,
                       std::string_view sprite, glm::vec2 at, glm::vec2 size) {
    engine::GameObject& o = s.CreateObject(name, &parent);
    Element(o, at, size);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(std::string(sprite));
    // The picture is display only, so it must not catch touches meant for what lies beneath.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(engine::Scene& s, const char* name, engine::GameObject& parent, glm::vec2 at,
                    glm::vec2 size, int fontSize) {
    engine::GameObject& o = s.CreateObject(name, &parent);
    Element(o, at, size);
    auto& text = o.AddComponent<engine::Text>();
    text.SetColor(kLabel);
    text.SetFontSize(fontSize);
    return text;
}

/// An icon and its value; the value is the row's child 1.
engine::Text& Row(engine::Scene& s, const char* name, engine::GameObject& box, std::string_view icon,
                  glm::vec2 at) {
    engine::GameObject& row = s.CreateObject(name, &box);
    // With centred pivots the icon spans -62 to -22 and the value -21 to 65, which is exactly the
    // row's half width.
    Element(row, at, {130.0f, 46.0f});
    Picture(s, "Icon", row, icon, {-42.0f, 0.0f}, {40.0f, 40.0f});
    return Label(s, "Value", row, {22.0f, 0.0f}, {86.0f, 46.0f}, 32);
}

/// The widget's own picture.
void OwnPicture(engine::GameObject& o, std::string_view sprite) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(std::string(sprite));
    image.SetRaycastTarget(false);
}

engine::Image& Chevron(engine::Scene& s, const char* name, engine::GameObject& arrow, float behind) {
    // A pivot above 1 lies to the right of the picture. With a width of 40 and an offset of 60,
    // say, it is 0.5 + 1.5 = 2, which puts the picture's centre 60 to the left of the pivot.
    engine::Image& chevron =
        Picture(s, name, arrow, IndicatorLayout::kChevronSprite, {0.0f, 0.0f}, IndicatorLayout::kChevronSize);
    // The pivot on the arrow's centre and the picture `behind` it along -x: turning the arrow
    // swings the chevron round with it.
    chevron.gameObject().GetComponent<engine::RectTransform>()->SetPivot(
        {0.5f + behind / IndicatorLayout::kChevronSize.x, 0.5f});
    // Hidden until SetArrowTexts finds the distance large enough.
    chevron.gameObject().SetActive(false);
    return chevron;
}

}  // namespace

engine::GameObject& IndicatorLayout::BuildBoxTemplate(engine::Scene& s, engine::GameObject& parent) {
    engine::GameObject& box = s.CreateObject("Box Indicator", &parent);
    Element(box, {0.0f, 0.0f}, kBoxSize);
    OwnPicture(box, kBoxSprite);
    auto& stats = box.AddComponent<StatsCanvas>();
    const float top = kBoxSize.y / 2.0f;
    // Name, Health and Damage must stay children 0, 1 and 2, because Awake reads the two values
    // from children 1 and 2; a new child belongs after them.
    stats.nameText = &Label(s, "Name", box, {0.0f, top + 30.0f}, {320.0f, 48.0f}, 30);
    // Rows 130 wide, centred at -68 and 68, leave a gap of 6 between them.
    stats.healthText = &Row(s, "Health", box, kHealthSprite, {-68.0f, -top - 30.0f});
    stats.damageText = &Row(s, "Damage", box, kDamageSprite, {68.0f, -top - 30.0f});
    auto& indicator = box.AddComponent<Indicator>();
    // Awake chooses its lookups by this type, so it has to be in place before a copy wakes.
    indicator.indicatorType = IndicatorType::BOX;
    // The skull's lower edge is at top + 60, just clear of the name, whose upper edge is at top +
    // 54.
    indicator.skullImage = &Picture(s, "Skull", box, kSkullSprite, {0.0f, top + 92.0f}, {64.0f, 64.0f});
    indicator.skullImage->gameObject().SetActive(false);
    return box;
}

engine::GameObject& IndicatorLayout::BuildArrowTemplate(engine::Scene& s, engine::GameObject& parent) {
    engine::GameObject& arrow = s.CreateObject("Arrow Indicator", &parent);
    Element(arrow, {0.0f, 0.0f}, kArrowSize);
    OwnPicture(arrow, kArrowSprite);
    auto& indicator = arrow.AddComponent<Indicator>();
    indicator.indicatorType = IndicatorType::ARROW;
    indicator.greenColor = kIndicatorGreen;
    indicator.secondArrow = &Chevron(s, "Second Arrow", arrow, kSecondChevronOffset);
    indicator.thirdArrow = &Chevron(s, "Third Arrow", arrow, kThirdChevronOffset);
    // This is the only text under the arrow, which is how Awake finds it; a text on an earlier
    // child would be taken for the distance instead.
    Label(s, "Distance", arrow, {0.0f, -kArrowSize.y / 2.0f - 26.0f}, {140.0f, 44.0f}, 28);
    indicator.skullImage =
        &Picture(s, "Skull", arrow, kSkullSprite, {0.0f, kArrowSize.y / 2.0f + 28.0f}, {48.0f, 48.0f});
    indicator.skullImage->gameObject().SetActive(false);
    return arrow;
}

IndicatorLayout::Parts IndicatorLayout::Build(engine::Scene& s, engine::GameObject& canvas, int boxes,
                                              int arrows) {
    Parts parts;
    // The templates' own flags stay on: the pools' copies wake as they are made, not mid-level.
    engine::GameObject& templates = s.CreateObject("Indicator Templates", &canvas);
    Stretch(templates);
    // Switched off before anything is built in it, so the templates themselves do not show.
    templates.SetActive(false);
    parts.boxTemplate = &BuildBoxTemplate(s, templates);
    parts.arrowTemplate = &BuildArrowTemplate(s, templates);

    parts.holder = &s.CreateObject("EnemyArrowHolder", &canvas);
    Stretch(*parts.holder);
    parts.indicator = &parts.holder->AddComponent<OffScreenIndicator>();
    parts.boxPool = &parts.holder->AddComponent<BoxObjectPool>();
    parts.boxPool->pooledObject = parts.boxTemplate;
    parts.boxPool->pooledAmount = boxes;
    parts.arrowPool = &parts.holder->AddComponent<ArrowObjectPool>();
    parts.arrowPool->pooledObject = parts.arrowTemplate;
    parts.arrowPool->pooledAmount = arrows;
    return parts;
}
