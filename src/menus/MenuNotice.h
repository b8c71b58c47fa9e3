#pragma once
// A short notice over the menu ("Coming soon"): shown with a text, hidden again after a few
// seconds or when its button is pressed.
#include <string>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Text.h"

namespace bb {

class MenuNotice : public Component {
public:
    Ref<ui::Text> message;
    float showSeconds = 2.5f;  ///< seconds the notice stays up

    /// Shows the notice with that text (its own object becomes active).
    void Show(const std::string& text);
    void Hide();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MenuNotice>& t);

private:
    Sequence hideLater();
};

}  // namespace bb
