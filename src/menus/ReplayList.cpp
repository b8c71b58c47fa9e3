/*
 * Shows the saved replays in a fixed set of rows, one page at a time. Activation takes a snapshot
 * of the shelf's list into entries_, and paging and clicks work on that snapshot until the next
 * activation. first_ links them: show() fills the rows from it, Older and Newer move it by a page,
 * and Play adds the row number to it.
 */
#include "menus/ReplayList.h"

#include <algorithm>

#include "log/Log.h"
#include "ui/Button.h"

namespace bb {

void ReplayList::describe(TypeBuilder<ReplayList>& t) {
    t.op("Play", &ReplayList::Play);
    t.op("Older", &ReplayList::Older);
    t.op("Newer", &ReplayList::Newer);
}

void ReplayList::onActivate() {
    entries_ = ReplayShelf::instance ? ReplayShelf::instance->list() : std::vector<ReplayShelf::Entry>{};
    for (const ReplayShelf::Entry& e : entries_)
        log::info("Replay list: ", e.file, ": ", e.playable ? "" : "refused: ", e.detail);
    first_ = 0;
    show();
}

void ReplayList::show() {
    const int count = static_cast<int>(entries_.size()), page = static_cast<int>(rows.size());
    for (int i = 0; i < page; ++i) {
        GameObject* row = rows[i].get();
        // An unset row is skipped but keeps its place, so the entry that falls on it is not shown.
        if (!row) continue;
        const int at = first_ + i;
        row->setActive(at < count);
        if (at >= count) continue;
        const ReplayShelf::Entry& e = entries_[at];
        if (Transform* t = row->transform().find("Title"))
            if (auto* text = t->gameObject().getComponent<ui::Text>()) text->text = e.title;
        if (Transform* t = row->transform().find("Detail"))
            if (auto* text = t->gameObject().getComponent<ui::Text>())
                text->text = e.playable ? e.detail : "REFUSED: " + e.detail;
        if (auto* button = row->getComponent<ui::Button>()) button->interactable = e.playable;
    }
    if (caption) {
        if (count == 0) caption->text = "No saved replays yet: save one from a win or fail panel";
        else
            caption->text = "Replays " + std::to_string(first_ + 1) + " to " +
                            std::to_string(std::min(count, first_ + page)) + " of " + std::to_string(count) +
                            ", newest first";
    }
    // With 5 rows and 12 entries, first_ = 10 gives 15 < 12, so the older button is hidden and the
    // caption reads "Replays 11 to 12 of 12".
    if (older) older->setActive(first_ + page < count);
    if (newer) newer->setActive(first_ > 0);
}

void ReplayList::Play(int row) {
    // Rows count from 1: with first_ = 5, row 2 gives index 6, the seventh entry.
    const int at = first_ + row - 1;
    // Row 0 on a later page would give a valid index on the page before, hence the test on the row
    // itself.
    if (row < 1 || at >= static_cast<int>(entries_.size()) || !ReplayShelf::instance) return;
    const ReplayShelf::Entry& e = entries_[at];
    if (!e.playable) {
        log::info("Replay list: ", e.file, " is refused and not played: ", e.detail);
        return;
    }
    ReplayShelf::instance->play(e.file);
}

void ReplayList::Older() {
    if (first_ + static_cast<int>(rows.size()) >= static_cast<int>(entries_.size())) return;
    first_ += static_cast<int>(rows.size());
    show();
}

void ReplayList::Newer() {
    first_ = std::max(0, first_ - static_cast<int>(rows.size()));
    show();
}

void ReplayList::reflect(Reflector& r) {
    r.field("rows", rows);
    r.field("caption", caption);
    r.field("older", older);
    r.field("newer", newer);
}

BB_COMPONENT(ReplayList, "ReplayList");

}  // namespace bb
