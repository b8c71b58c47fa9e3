#pragma once
// Makes a button's text blink for a moment (a button that wants attention): for
// `flickerDuration` seconds the text shows only while sine(time × flickerSpeed) > 0.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Text.h"

namespace bb {

class ButtonFlicker : public Component {
public:
    Ref<ui::Text> buttonText;
    float flickerSpeed = 40;     ///< radians a second of the blink
    float flickerDuration = 1;   ///< seconds

    void StartButtonFlicker();
    void onDeactivate() override;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<ButtonFlicker>& t);

private:
    Sequence flicker();
};

}  // namespace bb
