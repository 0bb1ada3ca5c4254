// Whether the machine has a network: which interfaces count.

#include <vector>

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/net/reachability.hpp"

namespace {

using engine::Reachability;

// Each row that fails breaks one condition and keeps the rest, so a wrong answer points at the
// rule that is missing.
TEST(Reachability, OnlyARunningNonLoopbackInterfaceWithAnIpAddressCounts) {
    struct Case {
        const char* name;
        Reachability::Interface interface;
        bool usable;
    };
    // Both flags are needed: two rows below carry just one of them and must not count.
    const unsigned up = IFF_UP | IFF_RUNNING;
    const std::vector<Case> cases = {
        {"wired IPv4", {"eth0", up | IFF_BROADCAST, AF_INET}, true},
        {"wireless IPv6 only", {"wlan0", up, AF_INET6}, true},
        {"loopback", {"lo", up | IFF_LOOPBACK, AF_INET}, false},
        {"loopback IPv6", {"lo", up | IFF_LOOPBACK, AF_INET6}, false},
        {"up but no carrier", {"eth0", IFF_UP, AF_INET}, false},
        {"running but down", {"eth0", IFF_RUNNING, AF_INET}, false},
        {"link without an IP address", {"eth0", up, AF_PACKET}, false},
        {"no address at all", {"tun0", up, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Reachability::usable(c.interface), c.usable) << c.name;

    // Three entries that fail for different reasons: loopback, a link without an IP address, and
    // one that is up but not running. Together they still must not count.
    std::vector<Reachability::Interface> machine = {cases[2].interface, cases[6].interface, cases[4].interface};
    EXPECT_FALSE(Reachability::any_usable(machine)) << "loopback and a cable without carrier";
    // One usable entry is enough, here the wireless one that has only an IPv6 address.
    machine.push_back(cases[1].interface);
    EXPECT_TRUE(Reachability::any_usable(machine));
    EXPECT_FALSE(Reachability::any_usable({}));
}

TEST(Reachability, AnswersFromThisMachinesInterfaces) {
    const auto interfaces = Reachability::list_interfaces();
    bool has_loopback = false;
    for (const auto& i : interfaces) has_loopback |= (i.flags & IFF_LOOPBACK) != 0;
    EXPECT_TRUE(has_loopback) << "getifaddrs lists at least the loopback interface";
    Reachability reachability;
    // Compares two ways to the same answer, so the test holds on a machine with a network as well
    // as on one without.
    EXPECT_EQ(reachability.online(), Reachability::any_usable(interfaces));
}

}  // namespace
