// Fuzz target discovery_datagram: any datagram as a discovery question and as an answer.
#include "FuzzTarget.h"
#include "discovery/Discovery.h"

// An answer that reads is one a host could have sent: a short name, a port, and it reads again the same.
KICKABOUT_FUZZ_TARGET(discovery_datagram) {
    if (isDiscoveryQuestion(data, size)) {
        FUZZ_CHECK(size == kQuestionSize);
    }
    FoundGame game;
    if (!readDiscoveryAnswer(data, size, &game)) {
        return;
    }
    FUZZ_CHECK(size <= kQuestionSize && game.name.size() <= kLongestHostName);
    const Datagram again = discoveryAnswer(game.name, game.port, game.busy);
    FUZZ_CHECK(again.size() <= kQuestionSize);
    FoundGame back;
    FUZZ_CHECK(readDiscoveryAnswer(again.data(), again.size(), &back));
    FUZZ_CHECK(back.name == game.name && back.port == game.port && back.busy == game.busy);
}
