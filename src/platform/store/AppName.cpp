/*
 * Keeps one process-wide string in a function-local static, created on first use, without a lock.
 */
#include "store/AppName.h"

namespace bb {

namespace {
std::string& storedName() {
    static std::string name;
    return name;
}
}  // namespace

void setAppName(std::string_view name) { storedName() = std::string(name); }

const std::string& appName() { return storedName(); }

}  // namespace bb
