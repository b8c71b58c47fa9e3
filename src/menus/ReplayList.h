#pragma once
// The replay panel of the level list: the saved replays, newest first, a row each with what
// was fought and how it ended; a refused file (another version of the game, or damaged) is
// listed with the reason and cannot be pressed. Pressing a row plays that replay.
#include <vector>

#include "menus/ReplayShelf.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "ui/Text.h"

namespace bb {

class ReplayList : public Component {
public:
    /// The rows, top to bottom; each has a Button and the texts "Title" and "Detail".
    std::vector<Ref<GameObject>> rows;
    Ref<ui::Text> caption;  ///< "No saved replays yet", or which of them are shown
    Ref<GameObject> older, newer;  ///< page buttons, shown when there is a page that way

    void onActivate() override;
    /// A row's click: the row's number from 1.
    void Play(int row);
    void Older();
    void Newer();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<ReplayList>& t);

private:
    void show();

    std::vector<ReplayShelf::Entry> entries_;
    int first_ = 0;  ///< the entry in the top row
};

}  // namespace bb
