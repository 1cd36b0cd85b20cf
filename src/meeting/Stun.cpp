// Stun: binding requests and their answers.
#include "meeting/Stun.h"

std::vector<uint8_t> stunBindingRequest(StunTransaction* transaction) {
    StunWriter request(stun::kBinding);
    *transaction = request.transaction();
    return request.finish();
}

bool readBindingAnswer(const uint8_t* data, size_t length, const StunTransaction& transaction, Endpoint* mapped) {
    StunMessage answer;
    if (!readStunMessage(data, length, &answer) || answer.type != (stun::kBinding | stun::kSuccess) ||
        answer.transaction != transaction) {
        return false;
    }
    // The xored form is the one to trust when both come: routers that rewrite addresses miss it.
    return answer.address(stun::kXorMappedAddress, mapped) || answer.address(stun::kMappedAddress, mapped);
}
