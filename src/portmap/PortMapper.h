// PortMapper: asks the home router to forward a UDP port to this machine, by UPnP and NAT-PMP at once,
// on threads of its own, and takes the forward away again when it is destroyed.
#ifndef KICKABOUT_PORTMAP_PORTMAPPER_H
#define KICKABOUT_PORTMAP_PORTMAPPER_H

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Each way of asking gives up after this long without an answer.
constexpr int kPortMappingWaitMs = 2000;
// The router keeps the forward this long unless it is taken away first (a match lasts minutes).
constexpr int kPortMappingLeaseSeconds = 3600;

// Shared: the router answered, but its own outside address is private or shared (carrier-grade NAT):
// another router stands between it and the internet, and no forward on this one can help.
enum class MappingState { Asking, Opened, NoRouter, Shared };

struct PortMapping {
    MappingState state = MappingState::Asking;
    std::string publicAddress;  // Opened: the router's address on the internet; Shared: its private one
    std::string method;         // Opened: "UPnP" or "NAT-PMP"
    std::string localAddress;   // this machine's address on the home network, when a router told it
};

class PortMapper {
public:
    explicit PortMapper(uint16_t port);
    ~PortMapper();
    PortMapper(const PortMapper&) = delete;
    PortMapper& operator=(const PortMapper&) = delete;

    // What is known so far; never waits.
    PortMapping mapping() const;
    uint16_t port() const { return port_; }

private:
    void askByUpnp();
    void askByNatPmp();
    // A way of asking is over: the first to open the port wins; the last to fail says no router answered.
    void finish(const PortMapping& found);
    void removeByUpnp();
    void removeByNatPmp();

    const uint16_t port_;
    mutable std::mutex mutex_;
    PortMapping mapping_;
    int waysLeft_ = 2;
    // What removing needs: the router's control address and service when UPnP opened the port.
    std::string upnpControlUrl_;
    std::string upnpServiceType_;
    bool natPmpOpened_ = false;
    std::thread upnp_;
    std::thread natPmp_;
};

// What a router's answer means: Shared when the outside address it gave is private or shared.
PortMapping judgedOutside(PortMapping found);

// What the router said, for the player: the address to give a friend, what to forward by hand, or why
// forwarding cannot help. `mapping` is null when the router is not asked.
std::string describeMapping(const PortMapping* mapping, uint16_t port);

#endif
