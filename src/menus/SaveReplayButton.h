#pragma once
// "Save replay" on the win and fail panels: shown when the panel opens if the fight has a
// recording to save (never while a replay plays); pressing it saves once and says how it went.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace bb {

class SaveReplayButton : public Component {
public:
    Ref<GameObject> button;  ///< the button itself, hidden when there is nothing to save
    Ref<ui::Text> status;    ///< "Saved", or why it could not be

    void onActivate() override;
    /// The button's click.
    void Save();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<SaveReplayButton>& t);
};

}  // namespace bb
