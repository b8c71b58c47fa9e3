#pragma once
// The coin wallet: adds, subtracts and reports the balance kept in the preference store, and
// announces every change. The balance is never cached: every operation reads the store.
#include "base/Carried.h"
#include <cstdint>
#include <string>

#include "scene/Component.h"
#include "scene/Event.h"

namespace bb {

class CurrencyManager : public Component {
public:
    /// Raised with the wallet key after each successful change.
    using OnCoinsChangeEvent = Event<const std::string& /*_currencyName*/>;

    static inline SceneInstance<CurrencyManager> instance{"CurrencyManager.instance"};
    static inline CarriedEvent<OnCoinsChangeEvent> coinsChangedEvent{"CurrencyManager.coinsChangedEvent"};

    /// The wallet key. The game's scene sets "coins", the shops' balance, so that prizes and
    /// purchases share one balance.
    std::string _coinsPref = "Coins";

    /// The balance grows by the amount, up to the largest 32-bit balance (never wrapping).
    void AddCoins(int _coins);
    /// Refuses (log line, no change, no event) when the balance would go below 0.
    void SubtractCoins(int _coins);
    /// A coin sum held to the 32-bit range: near the limit a prize fills the balance up to
    /// it instead of wrapping to a negative balance. Every sum of coins kept in the store
    /// goes through it.
    static int32_t saturatingSum(int64_t balance, int64_t change);
    int GetCoins() const;

    void onCreate() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

private:
    int DefaultCoins = 0;  ///< balance of a new player
};

}  // namespace bb
