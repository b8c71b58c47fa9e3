/*
 * Maps type names to factories, filled through add() and read by create(); adding a name again
 * replaces its factory.
 */
#include "animation/StateBehaviour.h"

#include <map>

namespace bb {
namespace {
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& factories() {
    // Built on first use, so add() works during static initialisation, whichever source file runs
    // first.
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> m;
    return m;
}
}  // namespace

bool StateBehaviourRegistry::add(const std::string& type, Factory factory) {
    factories()[type] = std::move(factory);
    return true;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::create(std::string_view type) {
    auto it = factories().find(type);
    return it == factories().end() ? nullptr : it->second();
}

}  // namespace bb
