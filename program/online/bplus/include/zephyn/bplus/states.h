// states.h: the transfer states and the texts the transfer panel shows for them.
#pragma once

#include <string>

namespace zephyn::bplus {

enum class State {
    AwaitingPacket,
    PacketStarted,
    ReceivingPacket,
    ReceivingData,
    AwaitingChecksum,
    AwaitingCrc,
    VerifyingCrc,
    VerifyingChecksum,
    VerifyingPacket,
    BadSequence,
    Acknowledged,
    Enquiry,
    Resending,
    ReceivedEnquiry,
    TimeOut,
    Cancelled,
    Negotiating,
    Initiating,
    Processing,
    FailurePacket,
    Resuming,
    EndOfTransfer,
    Starting,
    Aborting,
    UnknownType,
};

// The text of a state; `code` is the packet type shown for UnknownType ("Unknown Type <code>").
std::string stateText(State state, int code = 0);

} // namespace zephyn::bplus
