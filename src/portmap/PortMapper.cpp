// PortMapper: UPnP IGD through libminiupnpc and NAT-PMP through libnatpmp, each on its own thread.
#include "portmap/PortMapper.h"

#include <arpa/inet.h>
#include <sys/select.h>

#include "net/Address.h"

#include <natpmp.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <algorithm>
#include <chrono>

// Two threads started by the constructor ask for the same UDP port, one by UPnP and one by
// NAT-PMP. Each reports once to finish, which merges the answers into mapping_ under mutex_;
// callers poll mapping() for a copy and describeMapping turns it into words. A thread whose router
// granted the port also notes this under the lock, whether or not its answer wins. The destructor
// joins both threads, then reads these notes to take the forwards away.
static constexpr char kMappingName[] = "Kickabout";
// Routers that keep only forwards without an end refuse a lease with this code; they get one without.
static constexpr int kOnlyPermanentLeases = 725;
static constexpr int kSsdpHops = 2;
// Routers are searched for by these device types, one after the other, each for a third of the wait.
static const char* const kRouterTypes[] = {"urn:schemas-upnp-org:device:InternetGatewayDevice:1",
                                           "urn:schemas-upnp-org:device:InternetGatewayDevice:2", nullptr};
// Taking a forward away waits at most this long for the router.
static constexpr int kRemoveWaitMs = 1000;

using Clock = std::chrono::steady_clock;

PortMapper::PortMapper(uint16_t port) : port_(port) {
    // The threads start in the body, when mutex_, waysLeft_ and the other members they use are
    // already built. From here on, what both threads touch needs mutex_; port_ is const and does
    // not.
    upnp_ = std::thread(&PortMapper::askByUpnp, this);
    natPmp_ = std::thread(&PortMapper::askByNatPmp, this);
}

PortMapper::~PortMapper() {
    // Both joins come first: after them no thread writes the notes for removal, so they are read
    // without the lock. Both removals then run, since both ways may have opened the port though
    // mapping_ tells of one.
    upnp_.join();
    natPmp_.join();
    removeByUpnp();
    removeByNatPmp();
}

PortMapping PortMapper::mapping() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return mapping_;
}

PortMapping judgedOutside(PortMapping found) {
    // The router agreed, but its address cannot be reached from outside. publicAddress stays for
    // the text in describeMapping, and the forward is still noted for removal.
    if (found.state == MappingState::Opened && isPrivateAddress(found.publicAddress)) {
        found.state = MappingState::Shared;
        found.method.clear();
    }
    return found;
}

void PortMapper::finish(const PortMapping& answer) {
    const PortMapping found = judgedOutside(answer);
    const std::lock_guard<std::mutex> lock(mutex_);
    // Failures are counted too, otherwise mapping_ could stay at Asking for good.
    --waysLeft_;
    // Opened replaces Asking or Shared, Shared replaces only Asking, and an Opened already stored
    // stays. So Shared from one way and Opened from the other end as Opened in either order.
    const bool better = found.state == MappingState::Opened ||
                        (found.state == MappingState::Shared && mapping_.state == MappingState::Asking);
    if (better && mapping_.state != MappingState::Opened) {
        // NAT-PMP gives no local address, so one that UPnP left earlier is carried over the
        // assignment.
        if (found.localAddress.empty()) {
            const std::string local = mapping_.localAddress;
            mapping_ = found;
            mapping_.localAddress = local;
        } else {
            mapping_ = found;
        }
    } else if (found.state != MappingState::Opened && mapping_.state == MappingState::Asking) {
        if (mapping_.localAddress.empty()) {
            mapping_.localAddress = found.localAddress;
        }
        // While the other way is still running the state stays Asking; only the second failure
        // makes it NoRouter.
        if (waysLeft_ == 0) {
            mapping_.state = MappingState::NoRouter;
        }
    }
}

void PortMapper::askByUpnp() {
    PortMapping found;
    found.state = MappingState::NoRouter;
    int error = 0;
    // The wait is per device type, 2000 / 3 = 666 ms, and the last argument, 0, ends the search
    // after the first type that brings an answer.
    UPNPDev* const devices = upnpDiscoverDevices(kRouterTypes, kPortMappingWaitMs / 3, nullptr, nullptr,
                                                 UPNP_LOCAL_PORT_ANY, 0, kSsdpHops, &error, 0);
    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[INET_ADDRSTRLEN] = "";
    const bool haveRouter =
        devices != nullptr && UPNP_GetValidIGD(devices, &urls, &data, lanAddress, sizeof lanAddress) == 1;
    freeUPNPDevlist(devices);
    char outside[40] = "";
    // Asked before the forward. If this query fails the forward is still tried, and judgedOutside
    // catches a private address that turns up later.
    if (haveRouter && UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, outside) == UPNPCOMMAND_SUCCESS &&
        isPrivateAddress(std::string(outside))) {
        // A forward on a router with a private outside address would lead nowhere: none is asked for.
        found.state = MappingState::Shared;
        found.publicAddress = outside;
        found.localAddress = lanAddress;
    } else if (haveRouter) {
        found.localAddress = lanAddress;
        const std::string port = std::to_string(port_);
        const std::string lease = std::to_string(kPortMappingLeaseSeconds);
        int result = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, port.c_str(), port.c_str(),
                                         lanAddress, kMappingName, "UDP", nullptr, lease.c_str());
        if (result == kOnlyPermanentLeases) {
            result = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, port.c_str(), port.c_str(),
                                         lanAddress, kMappingName, "UDP", nullptr, "0");
        }
        char external[40] = "";
        if (result == UPNPCOMMAND_SUCCESS) {
            {
                // Noted as soon as the router agrees and before the address query: should that
                // query fail, finish gets NoRouter, yet the destructor still removes the forward.
                const std::lock_guard<std::mutex> lock(mutex_);
                upnpControlUrl_ = urls.controlURL;
                upnpServiceType_ = data.first.servicetype;
            }
            if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, external) == UPNPCOMMAND_SUCCESS &&
                external[0] != '\0') {
                found.state = MappingState::Opened;
                found.publicAddress = external;
                found.method = "UPnP";
            }
        }
    }
    if (haveRouter) {
        FreeUPNPUrls(&urls);
    }
    finish(found);
}

// Waits for the answer to the request sent last, retrying as the library says, until `deadline`.
static bool natPmpAnswer(natpmp_t* natpmp, natpmpresp_t* response, Clock::time_point deadline) {
    int result = NATPMP_TRYAGAIN;
    while (result == NATPMP_TRYAGAIN && Clock::now() < deadline) {
        timeval wait{};
        getnatpmprequesttimeout(natpmp, &wait);
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        // The shorter of the time left and the time to the next retry. With 1,300,000 us left and
        // a retry due in 2 s, the wait is 1 s and 300,000 us. The time left is held at 0 because
        // the deadline can pass after the loop's test.
        const long long waitUs = std::min<long long>(std::max<long long>(0, left),
                                                     wait.tv_sec * 1000000LL + std::max<long long>(0, wait.tv_usec));
        wait.tv_sec = static_cast<time_t>(waitUs / 1000000);
        wait.tv_usec = static_cast<suseconds_t>(waitUs % 1000000);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(natpmp->s, &readable);
        select(natpmp->s + 1, &readable, nullptr, nullptr, &wait);
        result = readnatpmpresponseorretry(natpmp, response);
    }
    return result >= 0;
}

void PortMapper::askByNatPmp() {
    PortMapping found;
    found.state = MappingState::NoRouter;
    // One deadline covers both requests: an address that arrives after 1500 ms leaves 500 ms for
    // the forward.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kPortMappingWaitMs);
    natpmp_t natpmp;
    if (initnatpmp(&natpmp, 0, 0) < 0) {
        finish(found);
        return;
    }
    natpmpresp_t response{};
    if (sendpublicaddressrequest(&natpmp) >= 0 && natPmpAnswer(&natpmp, &response, deadline) &&
        response.type == NATPMP_RESPTYPE_PUBLICADDRESS) {
        char external[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &response.pnu.publicaddress.addr, external, sizeof external);
        if (isPrivateAddress(std::string(external))) {
            found.state = MappingState::Shared;
            found.publicAddress = external;
        } else if (sendnewportmappingrequest(&natpmp, NATPMP_PROTOCOL_UDP, port_, port_, kPortMappingLeaseSeconds) >= 0 &&
            natPmpAnswer(&natpmp, &response, deadline) && response.type == NATPMP_RESPTYPE_UDPPORTMAPPING &&
            response.pnu.newportmapping.mappedpublicport == port_) {
            // Reached only when the router granted port_ itself, the port that describeMapping
            // tells the player; a different one would not serve.
            found.state = MappingState::Opened;
            found.publicAddress = external;
            found.method = "NAT-PMP";
            // This lock ends with the block, before finish locks the same mutex, which is not
            // recursive.
            const std::lock_guard<std::mutex> lock(mutex_);
            natPmpOpened_ = true;
        }
    }
    closenatpmp(&natpmp);
    finish(found);
}

void PortMapper::removeByUpnp() {
    if (upnpControlUrl_.empty()) {
        return;
    }
    const std::string port = std::to_string(port_);
    UPNP_DeletePortMapping(upnpControlUrl_.c_str(), upnpServiceType_.c_str(), port.c_str(), "UDP", nullptr);
}

void PortMapper::removeByNatPmp() {
    if (!natPmpOpened_) {
        return;
    }
    natpmp_t natpmp;
    if (initnatpmp(&natpmp, 0, 0) < 0) {
        return;
    }
    natpmpresp_t response{};
    // A lease of 0 takes the forward away.
    if (sendnewportmappingrequest(&natpmp, NATPMP_PROTOCOL_UDP, port_, 0, 0) >= 0) {
        // The answer is not used, but waiting for it lets natPmpAnswer resend a request that was
        // lost.
        natPmpAnswer(&natpmp, &response, Clock::now() + std::chrono::milliseconds(kRemoveWaitMs));
    }
    closenatpmp(&natpmp);
}

std::string describeMapping(const PortMapping* mapping, uint16_t port) {
    const std::string portText = std::to_string(port);
    if (mapping == nullptr) {
        return "forward UDP port " + portText + " on your router to this machine";
    }
    switch (mapping->state) {
        case MappingState::Asking:
            return "asking the router to open UDP port " + portText + "...";
        case MappingState::Opened:
            return hostPortText(mapping->publicAddress, port) + " (port opened by " + mapping->method + ")";
        case MappingState::Shared:
            return "your router's own outside address (" + mapping->publicAddress +
                   ") is shared: you are behind carrier-grade NAT, where forwarding cannot help; host with an "
                   "invite code";
        case MappingState::NoRouter:
            break;
    }
    return "no router answered; forward UDP port " + portText + " to this machine by hand";
}
