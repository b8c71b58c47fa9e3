#pragma once
// The boot scene's loader: a second after launch it loads the main menu (build index 1),
// showing how far the load is on its own label and slider.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class LoadingScreen : public Component {
public:
    Ref<ui::Text> LoadingScreenPercentText;
    Ref<ui::Slider> slider;

    void onBegin() override;
    void reflect(Reflector& r) override;

private:
    Sequence boot();
};

}  // namespace bb
