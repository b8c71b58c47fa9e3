#pragma once
// Fades an image out: after `Delay` seconds its alpha runs from 1 to 0 over `fadeTime` seconds
// on white; at the end the object goes, when asked.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Image.h"

namespace bb {

class UISpriteFade : public Component {
public:
    float Delay = 0.5f;     ///< seconds before the fade
    float fadeTime = 2;     ///< seconds of the fade
    bool destroyAtFadeEnd = false;
    Ref<ui::Image> image;   ///< its own image when unset

    void onBegin() override;
    void reflect(Reflector& r) override;

private:
    Sequence fade();
};

}  // namespace bb
