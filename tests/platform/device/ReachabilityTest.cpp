// The device's reachability read from the route table: only a default route that is up, on a
// real interface, counts as a way out.
#include <gtest/gtest.h>

#include "device/Reachability.h"

using namespace bb;

namespace {

// Feeds hasDefaultRoute tables laid out like Linux's /proc/net/route and checks the override of
// isNetworkReachable. This line of column names opens each table except the empty one and must not
// itself be taken for a route.
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, OnlyAnUpDefaultRouteOnARealInterfaceCounts) {
    struct Case {
        const char* what;
        std::string table;
        bool reachable;
    };
    // A default route has 00000000 as destination and mask. In the flags, bit 1 means up and bit 2
    // means through a gateway: 0003 is both and counts, 0002 has a gateway but is down. The first
    // table also holds a local route, so the search must go past the first entry.
    const Case cases[] = {
        {"a default route through a gateway", std::string(kHeader) +
                                                  "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                                                  "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
         true},
        {"only the local network", std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         false},
        {"a default route that is down", std::string(kHeader) + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         false},
        {"a default route on the loopback", std::string(kHeader) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         false},
        {"the column names alone", kHeader, false},
        {"nothing", "", false},
        {"a line cut short and flags that are no number",
         std::string(kHeader) + "eth0\t00000000\n" + "eth0\t00000000\t010200C0\tup\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(device::hasDefaultRoute(c.table), c.reachable) << c.what;
}

TEST(Reachability, AnOverrideStandsUntilItIsCleared) {
    device::setReachabilityOverride(false);
    EXPECT_FALSE(device::isNetworkReachable());
    device::setReachabilityOverride(true);
    EXPECT_TRUE(device::isNetworkReachable());
    // The override outlives the test that sets it, so it is cleared for whatever runs next in this
    // process.
    device::setReachabilityOverride(std::nullopt);
}

}  // namespace
