#pragma once
// A help line for keyboard play: it stays `MenuDisplayTime` seconds, then slides up by its own
// height over `LerpTime` seconds and goes. Played by touch or gamepad it goes at once.
#include "base/InputManager.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class UIHelpText : public Component {
public:
    float MenuDisplayTime = 7;  ///< seconds shown before it slides away
    float LerpTime = 2;         ///< seconds of the slide
    Ref<InputManager> inputmanager;
    bool DestroyOnFinish = false;

    void onBegin() override;
    void onFrame() override;
    void reflect(Reflector& r) override;

private:
    Sequence hide();
};

}  // namespace bb
