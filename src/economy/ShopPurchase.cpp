#include "economy/ShopPurchase.h"

#include "economy/CurrencyManager.h"
#include "log/Log.h"
#include "store/Prefs.h"

namespace bb {

bool canAfford(int price) {
    if (!CurrencyManager::instance) {
        log::error("No wallet in the scene: nothing can be bought");
        return false;
    }
    return price >= 0 && CurrencyManager::instance->GetCoins() >= price;
}

bool payForItem(int price, const std::function<void()>& give) {
    if (!canAfford(price)) return false;
    // note: no commit can happen between these writes (the store commits from the frame loop
    // or on flush only), so the flush below stores the item and the new balance together.
    give();
    CurrencyManager::instance->SubtractCoins(price);
    Prefs::flush();
    return true;
}

}  // namespace bb

#include "base/GlobalAudioPlayer.h"

namespace bb {

Sequence refusalSequence(Ref<GameObject> buyWarning) {
    GlobalAudioPlayer::PlaySFX("Sorrysound");
    if (buyWarning) buyWarning->setActive(true);
    co_await realSeconds(1);
    if (buyWarning) buyWarning->setActive(false);
}

bool buyOnPage(Component& page, int price, const Ref<GameObject>& buyWarning, const std::function<void()>& give) {
    if (!canAfford(price)) {
        page.startSequence("Refusal", refusalSequence(buyWarning));
        return false;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    payForItem(price, give);
    return true;
}

}  // namespace bb
