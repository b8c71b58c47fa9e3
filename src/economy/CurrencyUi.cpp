/*
 * Writes the number stored under a wallet key into a text label, after each coin change while
 * active and once at begin if no update has come before.
 */
#include "economy/CurrencyUi.h"

#include "economy/CurrencyManager.h"
#include "scene/GameObject.h"
#include "store/Prefs.h"

namespace bb {

void CurrencyUi::onActivate() {
    if (!_currencyText) _currencyText = gameObject().getComponent<ui::Text>();
    // The handler captures this component, so onDeactivate has to unsubscribe it.
    coinsSub_ = CurrencyManager::coinsChangedEvent.subscribe(
        [this](const std::string& key) { UpdateCurrnecyUi(key); });
}

void CurrencyUi::onDeactivate() {
    CurrencyManager::coinsChangedEvent.unsubscribe(coinsSub_);
    coinsSub_ = 0;
}

void CurrencyUi::onBegin() {
    // Without a live wallet there is no key to read, so the label keeps its text until a change
    // event arrives.
    if (!_updatedOnce && CurrencyManager::instance) UpdateCurrnecyUi(CurrencyManager::instance->_coinsPref);
}

void CurrencyUi::UpdateCurrnecyUi(const std::string& _currencyName) {
    if (_currencyText) _currencyText->text = std::to_string(Prefs::getInt(_currencyName, 0));
    _updatedOnce = true;
}

void CurrencyUi::reflect(Reflector& r) {
    r.field("_currencyText", _currencyText);
    r.field("_updatedOnce", _updatedOnce);
}

BB_COMPONENT(CurrencyUi, "CurrencyUi");

}  // namespace bb
