#pragma once
// Reachability: does the machine have a network it could reach the internet through?
//
// The answer is "a network interface other than loopback is up, running and has an IPv4 or IPv6
// address". It says nothing of whether a server answers, which is what the game needs to know
// before it asks for ads (their own requests report the rest). The system is asked at most once
// per refresh period, because the game may ask every frame.

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Reachability {
public:
    // One address of one interface, as getifaddrs lists it.
    struct Interface {
        std::string name;
        unsigned flags = 0;  // IFF_* of <net/if.h>
        int family = 0;      // AF_INET, AF_INET6, AF_PACKET, ... (0: no address)
    };

    explicit Reachability(std::chrono::milliseconds refresh = std::chrono::seconds(2)) : m_refresh(refresh) {}

    // Cached for the refresh period.
    bool online() const;

    // The interfaces of this machine now; empty when the system cannot say.
    static std::vector<Interface> list_interfaces();
    static bool usable(const Interface& interface);
    static bool any_usable(std::span<const Interface> interfaces);

private:
    std::chrono::milliseconds m_refresh;
    mutable bool m_known = false;
    mutable bool m_online = false;
    mutable std::chrono::steady_clock::time_point m_checked{};
};

}  // namespace engine
