/*
 * Builds an ad card out of canvas, image, text and button objects and brings it to a single end.
 * open() assembles the objects and fills in the component; onBegin() then starts the countdown
 * and, if the card asks for it, the simulated player. Both sequences and the close button lead
 * into end(), where ended_ lets the first through and turns the others away. dismiss() sets the
 * same flag but drops the report.
 */
#include "ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/AdNetworkService.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "scene/MainThreadDispatcher.h"
#include "ui/RectTransform.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace bb {

BB_COMPONENT(AdOverlay, "AdOverlay");

AdCard AdCard::fromSettings(std::string network, std::string kind) {
    AdCard card;
    card.network = std::move(network);
    card.kind = std::move(kind);
    card.duration = AdSettings::duration();
    card.closeAfter = AdSettings::closeAfter();
    return card;
}

namespace {
GameObject* box(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchorMin,
                glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    GameObject* o = scene.createObject(name, parent);
    auto* r = o->addComponent<ui::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return o;
}

// Both anchors sit at y = 1, the parent's top, so rows pass a negative y: the card's run from -40
// down to -330 within its height of 430.
ui::Text* label(Scene& scene, const char* name, GameObject* parent, float y, float height,
                std::string text, float size, bool bold, Color color) {
    GameObject* o = box(scene, name, parent, {0, 1}, {1, 1}, {0, y}, {-40, height});
    auto* t = o->addComponent<ui::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    return t;
}
}  // namespace

AdOverlay* AdOverlay::open(const AdCard& card, std::function<void(bool)> ended,
                           std::function<void()> clicked) {
    Engine* engine = Engine::current();
    // Without an engine nothing is built and `ended` is never called, so the caller has to check
    // for null.
    if (!engine) return nullptr;
    Scene& scene = engine->scene();

    GameObject* root = scene.createObject("Ad: " + card.network);
    scene.dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->expand = true;  // the whole card fits a narrow or portrait window

    // The backdrop catches every pointer that misses the card.
    GameObject* backdrop = box(scene, "AdBackdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->addComponent<ui::Image>()->color = Color{0.02f, 0.02f, 0.05f, 0.88f};

    GameObject* body = box(scene, kCardBody, backdrop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 430});
    auto* bodyImage = body->addComponent<ui::Image>();
    bodyImage->sprite = "roundedRect";
    bodyImage->color = Color{0.16f, 0.18f, 0.26f, 1};
    auto* bodyButton = body->addComponent<ui::Button>();
    bodyButton->transition = ui::Transition::None;

    label(scene, "AdNetwork", body, -40, 80, card.network, 64, true, Color{1, 0.86f, 0.3f, 1});
    label(scene, "AdKind", body, -130, 44, card.kind, 32, false, Color{0.85f, 0.88f, 0.95f, 1});
    if (card.test)
        label(scene, "AdTest", body, -185, 40, "Test ad", 28, true, Color{0.45f, 0.9f, 0.55f, 1});
    // Created empty; showRemaining() writes the first number once the component knows its card.
    ui::Text* count = label(scene, "AdCountdown", body, -330, 50, "", 36, false, Color{1, 1, 1, 1});

    GameObject* close = box(scene, kCloseButton, backdrop, {1, 1}, {1, 1}, {-56, -56}, {72, 72});
    auto* closeImage = close->addComponent<ui::Image>();
    closeImage->sprite = "cross";
    closeImage->color = Color{1, 1, 1, 0.95f};
    auto* closeButton = close->addComponent<ui::Button>();

    // onBegin() reads card_ and the countdown reads remaining_, so both must be filled in before
    // the component begins. A negative duration counts as 0 and ends as watched without waiting.
    auto* overlay = root->addComponent<AdOverlay>();
    overlay->card_ = card;
    overlay->ended_cb_ = std::move(ended);
    overlay->clicked_ = std::move(clicked);
    overlay->countdownText_ = count;
    overlay->remaining_ = std::max(0.0f, card.duration);
    overlay->showRemaining();

    // The handlers hold a weak handle because a click may arrive after the card is gone.
    Ref<AdOverlay> self(overlay);
    closeButton->onClick.subscribe([self] {
        if (self) self->closeEarly();
    });
    bodyButton->onClick.subscribe([self] {
        // A click on the body does not end the card; the countdown goes on.
        if (self && !self->ended_ && self->clicked_) self->clicked_();
    });
    return overlay;
}

void AdOverlay::onBegin() {
    startSequence("countdown", countdown());
    if (card_.closeAfter >= 0) startSequence("player", playerCloses(card_.closeAfter));
}

// Waits at most one second at a time so the text can follow: 2.5 seconds wait 1, 1 and 0.5 and
// show 3, 2, 1, 0. The small threshold keeps a rounding remainder from costing another wait.
Sequence AdOverlay::countdown() {
    while (remaining_ > 1e-6f) {
        const float step = std::min(1.0f, remaining_);
        co_await realSeconds(step);
        remaining_ = std::max(0.0f, remaining_ - step);
        showRemaining();
    }
    end(true);
}

Sequence AdOverlay::playerCloses(float after) {
    co_await realSeconds(after);
    end(false);
}

void AdOverlay::showRemaining() {
    // Rounds up, less a small tolerance, so that a remainder of 3.00001 reads 3 and not 4.
    if (countdownText_)
        countdownText_->text = card_.endsText + std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-4f)));
}

void AdOverlay::end(bool watched) {
    if (ended_) return;
    ended_ = true;
    stopAllSequences();
    // The callback moves to a local before the object is destroyed, so the report does not depend
    // on the component. It runs last, when the card's own work is done.
    auto report = std::move(ended_cb_);
    ended_cb_ = nullptr;
    gameObject().scene().destroy(&gameObject());
    if (report) report(watched);
}

void AdOverlay::dismiss() {
    if (ended_) return;
    ended_ = true;
    ended_cb_ = nullptr;
    stopAllSequences();
    removeAdObject(gameObject());
}

void removeAdObject(GameObject& object) {
    if (object.destroyed()) return;
    object.setActive(false);
    Ref<GameObject> ref(&object);
    // The object may be destroyed before the drain, hence the weak handle and the second check. A
    // repeated call only posts again, which does no harm.
    MainThreadDispatcher::post([ref] {
        if (ref && !ref->destroyed()) ref->scene().destroy(ref.get());
    });
}

}  // namespace bb
