#include "menus/SaveReplayButton.h"

#include "log/Log.h"
#include "menus/ReplayShelf.h"

namespace bb {

void SaveReplayButton::describe(TypeBuilder<SaveReplayButton>& t) { t.op("Save", &SaveReplayButton::Save); }

void SaveReplayButton::onActivate() {
    const ReplayShelf* shelf = ReplayShelf::instance;
    const bool offered = shelf && !shelf->playing() && shelf->canSave();
    if (button) button->setActive(offered);
    if (status) status->text.clear();
}

void SaveReplayButton::Save() {
    ReplayShelf* shelf = ReplayShelf::instance;
    if (!shelf || shelf->playing() || !shelf->canSave()) return;
    const std::string said = shelf->save();
    if (status) status->text = said;
    // Once saved the same fight is not offered again; after a failure the player may try again.
    if (button) button->setActive(shelf->canSave());
}

void SaveReplayButton::reflect(Reflector& r) {
    r.field("button", button);
    r.field("status", status);
}

BB_COMPONENT(SaveReplayButton, "SaveReplayButton");

}  // namespace bb
