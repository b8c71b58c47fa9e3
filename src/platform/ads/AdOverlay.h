#pragma once
// How a simulated network's full-screen ad looks in the window: a card over everything (its
// own canvas, sorted above every game canvas and kept across scene loads) with the network's
// name, what kind of ad it is, a countdown and a close button. Pointers stop at it, so the
// game below cannot be pressed while an ad runs. The countdown runs in real (unscaled) time,
// so a paused game (time scale 0) still sees its ad end; headless runs count on the virtual
// clock.
//
// It ends once: when the countdown runs out (watched), or when the player (or the
// simulated player of "ads.closeAfter") closes it first (not watched).
#include <functional>
#include <string>

#include "scene/Component.h"

namespace bb {

namespace ui {
class Text;
}  // namespace ui

/// Hides an ad's object now and destroys it at the next main-thread drain, never inside the
/// destruction of other objects (an owner's onDestroy) where a destroy would come too late
/// for the scene's pass.
void removeAdObject(GameObject& object);

/// What a card shows and how long it runs.
struct AdCard {
    std::string network;       ///< the network's name, large on the card
    std::string kind;          ///< "Interstitial", "Rewarded video", "Video"…
    bool test = false;         ///< a test ad: the card says so
    float duration = 5;        ///< seconds of the countdown
    float closeAfter = -1;     ///< seconds until the simulated player closes it; < 0 never
    std::string endsText = "Ad ends in ";  ///< the countdown's words before the seconds left

    /// A card of the network whose countdown and simulated close are the "ads.*" settings'
    /// (read on the main thread when the ad is shown).
    static AdCard fromSettings(std::string network, std::string kind);
};

class AdOverlay : public Component {
public:
    /// Name of the close button (a script or test taps it by this name).
    static constexpr const char* kCloseButton = "AdClose";
    /// Name of the card's body (a click on it "leaves the application").
    static constexpr const char* kCardBody = "AdCardBody";
    /// Canvas sort order of every ad: above any game UI.
    static constexpr int kSortOrder = 32000;

    /// Opens a card in the running scene. `ended(watched)` runs once, on the main thread,
    /// when the card ends; `clicked` when the card's body is clicked. Null without a scene.
    static AdOverlay* open(const AdCard& card, std::function<void(bool watched)> ended,
                           std::function<void()> clicked = {});

    const AdCard& card() const { return card_; }
    /// Seconds of countdown left.
    float remaining() const { return remaining_; }
    bool ended() const { return ended_; }
    /// Ends the card now, not watched (the close button).
    void closeEarly() { end(false); }
    /// Removes the card without reporting anything (its ad was destroyed). Safe inside
    /// another object's onDestroy: the card is hidden at once and destroyed at the next
    /// main-thread drain.
    void dismiss();

    void onBegin() override;

private:
    Sequence countdown();
    Sequence playerCloses(float after);
    void showRemaining();
    void end(bool watched);

    AdCard card_;
    std::function<void(bool)> ended_cb_;
    std::function<void()> clicked_;
    Ref<ui::Text> countdownText_;
    float remaining_ = 0;
    bool ended_ = false;
};

}  // namespace bb
