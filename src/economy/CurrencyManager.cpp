/*
 * Keeps the coin balance in the preference store under the key _coinsPref. Adding and subtracting
 * read the balance, write the new one held to 32 bits, and then raise the change event, so
 * listeners that read the store see the new value.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>

#include "scene/GameObject.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "data/SceneLoader.h"

namespace bb {

void CurrencyManager::onCreate() {
    if (instance && instance != this) {
        destroy(&gameObject());
    } else {
        instance = this;
        gameObject().scene().dontDestroyOnLoad(&gameObject());
    }
    // A store that already holds a balance (a player from before the flag, or a balance
    // written by a prize) keeps it: only a new player is given DefaultCoins.
    if (!Prefs::hasKey("FirstTimeUpdate")) {
        if (!Prefs::hasKey(_coinsPref)) Prefs::setInt(_coinsPref, DefaultCoins);
        Prefs::setInt("FirstTimeUpdate", 1);
    }
}

void CurrencyManager::onDestroy() {
    // Only the registered manager clears the pointer; a later copy being destroyed leaves it
    // alone.
    if (instance == this) instance = nullptr;
}

int32_t CurrencyManager::saturatingSum(int64_t balance, int64_t change) {
    // The sum is made in 64 bits before clamping: 2147483000 + 1000 gives 2147484000, which is
    // stored as 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(balance + change, INT32_MIN, INT32_MAX));
}

void CurrencyManager::AddCoins(int _coins) {
    Prefs::setInt(_coinsPref, saturatingSum(GetCoins(), _coins));
    if (coinsChangedEvent.listenerCount() > 0) coinsChangedEvent(_coinsPref);
}

void CurrencyManager::SubtractCoins(int _coins) {
    const int balance = GetCoins();
    // Worked out in 64 bits so that it cannot overflow. A balance of 50 less 80 gives -30 and is
    // refused, while 50 less 50 leaves 0 and goes through.
    const int64_t left = int64_t(balance) - _coins;
    if (left < 0) {
        log::info("'dont have enough coins");
        return;
    }
    Prefs::setInt(_coinsPref, saturatingSum(balance, -int64_t(_coins)));
    if (coinsChangedEvent.listenerCount() > 0) coinsChangedEvent(_coinsPref);
}

int CurrencyManager::GetCoins() const { return Prefs::getInt(_coinsPref, DefaultCoins); }

void CurrencyManager::reflect(Reflector& r) {
    r.field("DefaultCoins", DefaultCoins);
    r.field("_coinsPref", _coinsPref);
}

BB_COMPONENT(CurrencyManager, "CurrencyManager");

}  // namespace bb
