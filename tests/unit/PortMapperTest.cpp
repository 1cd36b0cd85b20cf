// What the host is told about its router: the address to give a friend, or what to forward by hand.
#include <gtest/gtest.h>

#include "portmap/PortMapper.h"

// A mapping's state picks the sentence, and the port and an address are filled into it, compared
// here word for word because the host reads it as it stands.
TEST(PortMapperTest, TheHostIsToldWhatToGiveAFriendOrWhatToForward) {
    PortMapping opened;
    opened.state = MappingState::Opened;
    opened.publicAddress = "198.18.0.2";
    opened.method = "NAT-PMP";
    PortMapping noRouter;
    noRouter.state = MappingState::NoRouter;
    PortMapping noRouterButLocal = noRouter;
    // The address stored in the mapping goes before the list passed in, so the row below names
    // this one and not 10.1.1.5. With neither, the text says "this machine".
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
        {"no address at all", noRouter, "",
         "No router answered: on your router, forward UDP port 30305 to this machine, then give your friend the "
         "router's public address"},
    };
    for (const auto& c : cases) {
        // An opened mapping uses its public address and method; the local list passed with it does
        // not appear.
        EXPECT_EQ(describeMapping(c.mapping, 30305, c.addresses), c.said) << c.what;
    }
}
