#pragma once
// The keys and gamepad buttons of the touch controls, shown and rebound on the control
// editor's screen. A row per control shows what presses it; a click on a row waits for the next
// key or pad button, which then replaces the row's keys (a key) or pad buttons (a pad button).
// An input already pressing another control or steering the joystick is refused. The player's
// bindings are stored per control; content/input.json stays the default, and Reset goes back to
// it.
#include <optional>
#include <string>
#include <vector>

#include "input/InputBindings.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "ui/Text.h"

namespace bb {

class ControlEditorBindings : public Component {
public:
    static constexpr int kRecordVersion = 1;

    std::vector<std::string> controls;     ///< the row's control, in row order
    std::vector<Ref<ui::Text>> rowTexts;   ///< each row's label
    Ref<ui::Text> messageText;             ///< what the screen waits for, or why it refused

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<ControlEditorBindings>& t);
    void onActivate() override;
    void onDeactivate() override;

    /// Waits for the next key or pad button for the control.
    void Rebind(const std::string& control);
    /// Every control back to content/input.json's inputs, the stored ones forgotten.
    void ResetBindings();

    /// Gives `input` to `control` in `bindings` (replacing its inputs of the same kind) and
    /// stores it; the refusal, or "".
    static std::string bind(ui::InputBindings& bindings, const std::string& control, const std::string& input);
    /// The player's stored inputs put on the bindings (at launch, after content/input.json is
    /// read); remembers the content's as the default. Broken records are skipped (logged).
    static void applyStored(ui::InputBindings& bindings);
    /// The inputs that press the control now ("J, Pad X").
    static std::string describeInputs(const ui::InputBindings& bindings, const std::string& control);

private:
    void showRows();
    void say(const std::string& text);
};

}  // namespace bb
