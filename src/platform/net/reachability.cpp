/*
 * Reduces the system's address list to one yes or no, which online() keeps in mutable members
 * until m_refresh has passed. Inside a browser page the browser answers instead and the cached
 * state is left alone. The list has one entry per address, so any single fitting entry is enough.
 */
#include "platform/net/reachability.hpp"

#include <algorithm>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/compat/browser.hpp"

namespace engine {

std::vector<Reachability::Interface> Reachability::list_interfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    // On failure there is no list to free, and the empty result makes online() report false until
    // the next refresh.
    if (getifaddrs(&list) != 0) return out;
    for (const ifaddrs* a = list; a; a = a->ifa_next)
        out.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags, a->ifa_addr ? a->ifa_addr->sa_family : 0});
    freeifaddrs(list);
    return out;
}

bool Reachability::usable(const Interface& interface) {
    const unsigned needed = IFF_UP | IFF_RUNNING;
    if ((interface.flags & needed) != needed || (interface.flags & IFF_LOOPBACK) != 0) return false;
    return interface.family == AF_INET || interface.family == AF_INET6;
}

bool Reachability::any_usable(std::span<const Interface> interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), [](const Interface& i) { return usable(i); });
}

bool Reachability::online() const {
    // A page cannot list the machine's interfaces; its browser knows whether it is online.
    if (browser::in_page()) return browser::online();
    const auto now = std::chrono::steady_clock::now();
    // m_known forces the first query whatever the clock reads.
    if (!m_known || now - m_checked >= m_refresh) {
        const auto interfaces = list_interfaces();
        m_online = any_usable(interfaces);
        m_known = true;
        m_checked = now;
    }
    return m_online;
}

}  // namespace engine
