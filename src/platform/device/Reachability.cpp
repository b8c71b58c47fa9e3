/*
 * Answers whether a network route out exists: an override wins, otherwise the kernel's route table
 * is read as text and searched for a usable default route.
 */
#include "device/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bb::device {

namespace {
std::optional<bool>& override() {
    static std::optional<bool> o;
    return o;
}

constexpr unsigned kRouteUp = 0x1;

// One line of /proc/net/route: "Iface Destination Gateway Flags …", addresses in hex.
bool isDefaultRouteUp(const std::string& line) {
    std::istringstream in(line);
    std::string iface, destination, gateway, flags;
    if (!(in >> iface >> destination >> gateway >> flags)) return false;
    // A destination of all zeros matches any address, which is what makes a route the default one.
    if (iface == "lo" || destination != "00000000") return false;
    try {
        // Flags are hexadecimal: "0003" has the lowest bit set, so the route is up. Text that is
        // no number makes stoul throw.
        return (std::stoul(flags, nullptr, 16) & kRouteUp) != 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool hasDefaultRoute(std::string_view routeTable) {
    std::istringstream table{std::string(routeTable)};
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line))
        if (isDefaultRouteUp(line)) return true;
    return false;
}

bool isNetworkReachable() {
    if (override()) return *override();
    std::ifstream routes("/proc/net/route");
    std::ostringstream text;
    text << routes.rdbuf();
    // If the file cannot be opened the text is empty, and the answer is false.
    return hasDefaultRoute(text.str());
}

void setReachabilityOverride(std::optional<bool> reachable) { override() = reachable; }

}  // namespace bb::device
