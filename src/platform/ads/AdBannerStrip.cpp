#include "ads/AdBannerStrip.h"

#include "ads/AdOverlay.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ReservedStrip.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace bb {

BB_COMPONENT(AdBannerStrip, "AdBannerStrip");

AdBannerStrip* AdBannerStrip::open(const std::string& network, bool test, glm::vec2 anchor,
                                   glm::vec2 size, std::function<void()> clicked) {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    Scene& scene = engine->scene();

    GameObject* root = scene.createObject("Banner: " + network);
    scene.dontDestroyOnLoad(root);
    root->addComponent<ui::Canvas>()->sortOrder = kSortOrder;

    GameObject* strip = scene.createObject(kStrip, root);
    auto* rect = strip->addComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    strip->addComponent<ui::Image>()->color = Color{0.1f, 0.12f, 0.2f, 0.95f};
    strip->addComponent<ui::ReservedStrip>();  // the game's UI keeps out of the banner's band
    auto* button = strip->addComponent<ui::Button>();
    button->transition = ui::Transition::None;
    // Only a finger or the mouse opens an ad: the keys and the pad never land on the banner,
    // so Enter on a panel cannot open an advertiser's page by accident.
    button->navigation = ui::Navigation::None;

    GameObject* textObject = scene.createObject("AdBannerText", strip);
    auto* textRect = textObject->addComponent<ui::RectTransform>();
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    textRect->sizeDelta = {-16, 0};
    auto* text = textObject->addComponent<ui::Text>();
    text->text = network + (test ? "  |  Test ad" : "  |  Ad");
    text->fontSize = size.y * 0.45f;
    text->bold = true;
    text->color = Color{1, 0.86f, 0.3f, 1};

    auto* banner = root->addComponent<AdBannerStrip>();
    banner->clicked_ = std::move(clicked);
    Ref<AdBannerStrip> self(banner);
    button->onClick.subscribe([self] {
        if (self && self->clicked_) self->clicked_();
    });
    return banner;
}

void AdBannerStrip::remove() { removeAdObject(gameObject()); }

}  // namespace bb
