// The ENet link on 127.0.0.1: a guest connects and messages pass both ways; a second guest is refused
// and told why, and the host hears nothing from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "net/EnetLink.h"

namespace {

// Services the links until `done` holds, at most about two seconds.
template <class Done>
bool serviceUntil(std::initializer_list<EnetLink*> links, Done done) {
    for (int round = 0; round < 200; ++round) {
        for (EnetLink* link : links) {
            link->service(5);
        }
        if (done()) {
            return true;
        }
    }
    return false;
}

TEST(EnetLinkTest, OneGuestIsAcceptedAndAnyOtherRefused) {
    std::string error;
    std::unique_ptr<EnetLink> host = EnetLink::listen(0, &error);
    ASSERT_TRUE(host) << error;
    ASSERT_NE(host->port(), 0);
    std::unique_ptr<EnetLink> guest = EnetLink::connect("127.0.0.1", host->port(), &error);
    ASSERT_TRUE(guest) << error;
    ASSERT_TRUE(serviceUntil({host.get(), guest.get()}, [&] { return host->open() && guest->open(); }));

    // The stranger counts itself connected as soon as the host answers its knock, so its greeting goes
    // out before the host has finished letting it in, and must then be refused and unheard.
    std::unique_ptr<EnetLink> stranger = EnetLink::connect("127.0.0.1", host->port(), &error);
    ASSERT_TRUE(stranger) << error;
    ASSERT_TRUE(serviceUntil({host.get(), guest.get(), stranger.get()}, [&] { return stranger->open(); }));
    const uint64_t sentBeforeGreeting = stranger->sentBytes();
    stranger->send(helloMessage(kProtocolVersion, 1, true), Delivery::Reliable);
    stranger->flush();
    ASSERT_GT(stranger->sentBytes(), sentBeforeGreeting) << "the greeting never left the stranger";
    Bytes heard;
    bool strangerHeard = false;
    serviceUntil({host.get(), guest.get(), stranger.get()}, [&] {
        strangerHeard = strangerHeard || host->receive(&heard);
        return strangerHeard || stranger->state() == LinkState::Closed;
    });
    EXPECT_FALSE(strangerHeard) << "the stranger's greeting reached the host";
    ASSERT_EQ(stranger->state(), LinkState::Closed);
    EXPECT_EQ(stranger->closeReason(), "the host is already playing with someone");

    guest->send(checksumMessage(33, 7), Delivery::Reliable);
    guest->send(inputsMessage(1, 0, 0, 1, {SideInput()}), Delivery::Unreliable);
    host->send(leaveMessage(LeaveReason::Quit, 2), Delivery::Reliable);
    guest->flush();
    host->flush();
    Bytes atHost[2];
    Bytes atGuest;
    int heardByHost = 0;
    ASSERT_TRUE(serviceUntil({host.get(), guest.get()}, [&] {
        while (heardByHost < 2 && host->receive(&atHost[heardByHost])) {
            ++heardByHost;
        }
        return heardByHost == 2 && (atGuest.empty() ? guest->receive(&atGuest) : true);
    }));
    EXPECT_EQ(atHost[0], checksumMessage(33, 7));
    EXPECT_EQ(atHost[1], inputsMessage(1, 0, 0, 1, {SideInput()}));
    EXPECT_EQ(atGuest, leaveMessage(LeaveReason::Quit, 2));
    Bytes more;
    EXPECT_FALSE(host->receive(&more)) << "the host heard more than its guest sent";
    EXPECT_GT(host->sentBytes(), 0u);
    EXPECT_GT(host->receivedBytes(), 0u);

    guest->close();
    EXPECT_TRUE(serviceUntil({host.get()}, [&] { return host->state() == LinkState::Closed; }));
}

TEST(EnetLinkTest, AnIPv6AddressIsRefusedAtOnce) {
    std::string error;
    EXPECT_FALSE(EnetLink::connect("::1", 1, &error));
    EXPECT_NE(error.find("IPv4"), std::string::npos) << error;
}

}  // namespace

// A side that goes silent for several seconds (a stalled machine) is not cut off by the network
// library: judging silence is the session's, with its grace; once back, messages pass again.
TEST(EnetLinkTest, ASilenceOfSecondsDoesNotCutTheLink) {
    constexpr int kSilentMs = 6000;  // longer than a library's usual few seconds of patience
    std::string error;
    std::unique_ptr<EnetLink> host = EnetLink::listen(0, &error);
    ASSERT_TRUE(host) << error;
    std::unique_ptr<EnetLink> guest = EnetLink::connect("127.0.0.1", host->port(), &error);
    ASSERT_TRUE(guest) << error;
    ASSERT_TRUE(serviceUntil({host.get(), guest.get()}, [&] { return host->open() && guest->open(); }));
    host->send(checksumMessage(1, 1), Delivery::Reliable);  // unacknowledged all through the silence
    for (int waited = 0; waited < kSilentMs && host->open(); waited += 10) {
        host->service(10);  // the guest hears nothing and says nothing meanwhile
    }
    EXPECT_TRUE(host->open()) << host->closeReason();
    guest->send(checksumMessage(2, 2), Delivery::Reliable);
    Bytes atHost;
    Bytes atGuest;
    EXPECT_TRUE(serviceUntil({host.get(), guest.get()}, [&] {
        return (!atHost.empty() || host->receive(&atHost)) && (!atGuest.empty() || guest->receive(&atGuest));
    }));
    EXPECT_EQ(atHost, checksumMessage(2, 2));
    EXPECT_EQ(atGuest, checksumMessage(1, 1));
    EXPECT_TRUE(guest->open());
}
