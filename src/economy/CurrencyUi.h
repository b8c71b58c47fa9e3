#pragma once
// A label that shows a coin balance and refreshes itself whenever the wallet changes. A hidden
// label does not follow changes; it shows the balance once when it first begins.
#include <string>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Event.h"
#include "scene/Reflect.h"
#include "ui/Text.h"

namespace bb {

class CurrencyUi : public Component {
public:
    /// The label; its own text when unset.
    Ref<ui::Text> _currencyText;
    bool _updatedOnce = false;  ///< the label has been written at least once

    void onActivate() override;
    void onDeactivate() override;
    void onBegin() override;

    /// Shows the integer stored under that key (0 when absent).
    void UpdateCurrnecyUi(const std::string& _currencyName);

    void reflect(Reflector& r) override;

private:
    Event<const std::string&>::Id coinsSub_ = 0;
};

}  // namespace bb
