// What the host is told about its router: the address to give a friend, or what to forward by hand.
#include <gtest/gtest.h>

#include "portmap/PortMapper.h"

// describeMapping takes a pointer, so null is a case of its own, a router that was never asked,
// and differs from a mapping that is still waiting for an answer.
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
    // Left as constructed: a new PortMapping already counts as asking.
    const PortMapping asking;
    const struct {
        const char* what;
        const PortMapping* mapping;
        const char* said;
    } cases[] = {
        {"not asked", nullptr, "forward UDP port 30305 on your router to this machine"},
        {"asking", &asking, "asking the router to open UDP port 30305..."},
        {"opened", &opened, "198.18.0.2:30305 (port opened by NAT-PMP)"},
        {"no router", &noRouter, "no router answered; forward UDP port 30305 to this machine by hand"},
        {"behind carrier-grade NAT", &shared,
         "your router's own outside address (100.64.0.2) is shared: you are behind carrier-grade NAT, where "
         "forwarding cannot help; host with an invite code"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describeMapping(c.mapping, 30305), c.said) << c.what;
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
        // The address must survive the change of state, since the text for a shared mapping quotes
        // it to the host.
        EXPECT_EQ(judged.publicAddress, outside);
    }
    for (const char* outside : {"203.0.113.7", "100.128.0.1", "172.32.0.1"}) {
        PortMapping opened;
        opened.state = MappingState::Opened;
        opened.publicAddress = outside;
        EXPECT_EQ(judgedOutside(opened).state, MappingState::Opened) << outside;
    }
}
