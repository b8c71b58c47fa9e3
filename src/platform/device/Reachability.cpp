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
    if (iface == "lo" || destination != "00000000") return false;
    try {
        return (std::stoul(flags, nullptr, 16) & kRouteUp) != 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool isNetworkReachable() {
    if (override()) return *override();
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the column names
    while (std::getline(routes, line))
        if (isDefaultRouteUp(line)) return true;
    return false;
}

void setReachabilityOverride(std::optional<bool> reachable) { override() = reachable; }

}  // namespace bb::device
