// What the host is told about its router: the address to give a friend, or what to forward by hand.
#include <gtest/gtest.h>

#include "portmap/PortMapper.h"

TEST(PortMapperTest, TheHostIsToldWhatToGiveAFriendOrWhatToForward) {
    PortMapping opened;
    opened.state = MappingState::Opened;
    opened.publicAddress = "198.18.0.2";
    opened.method = "NAT-PMP";
    PortMapping noRouter;
    noRouter.state = MappingState::NoRouter;
    PortMapping shared;
    shared.state = MappingState::Shared;
    shared.publicAddress = "100.64.0.2";
    PortMapping noRouterButLocal = noRouter;
    noRouterButLocal.localAddress = "192.168.1.20";
    const struct {
        const char* what;
        PortMapping mapping;
        const char* addresses;
        const char* said;
    } cases[] = {
        {"asking", PortMapping(), "", "Asking the router to open UDP port 30305..."},
        {"opened", opened, "192.168.1.20",
         "Give your friend 198.18.0.2:30305 (port opened automatically by NAT-PMP)"},
        {"no router", noRouter, "10.1.1.5 10.2.2.5",
         "No router answered: on your router, forward UDP port 30305 to 10.1.1.5 10.2.2.5, then give your "
         "friend the router's public address"},
        {"no router, the address known", noRouterButLocal, "10.1.1.5",
         "No router answered: on your router, forward UDP port 30305 to 192.168.1.20, then give your friend the "
         "router's public address"},
        {"behind carrier-grade NAT", shared, "192.168.1.20",
         "Your router's outside address 100.64.0.2 is private or shared: you are behind carrier-grade NAT, so "
         "forwarding a port cannot help; use an invite code instead"},
        {"no address at all", noRouter, "",
         "No router answered: on your router, forward UDP port 30305 to this machine, then give your friend the "
         "router's public address"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describeMapping(c.mapping, 30305, c.addresses), c.said) << c.what;
    }
}

TEST(PortMapperTest, AForwardOnARouterWhoseOutsideAddressIsPrivateOrSharedIsNoForward) {
    for (const char* outside : {"10.20.30.40", "172.20.0.1", "192.168.0.1", "100.64.0.2", "100.127.1.1"}) {
        PortMapping opened;
        opened.state = MappingState::Opened;
        opened.publicAddress = outside;
        opened.method = "UPnP";
        const PortMapping judged = judgedOutside(opened);
        EXPECT_EQ(judged.state, MappingState::Shared) << outside;
        EXPECT_EQ(judged.publicAddress, outside);
    }
    for (const char* outside : {"203.0.113.7", "100.128.0.1", "172.32.0.1"}) {
        PortMapping opened;
        opened.state = MappingState::Opened;
        opened.publicAddress = outside;
        EXPECT_EQ(judgedOutside(opened).state, MappingState::Opened) << outside;
    }
}
