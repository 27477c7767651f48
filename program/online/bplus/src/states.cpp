// states.cpp: the display text of each transfer state.
#include "zephyn/bplus/states.h"

namespace zephyn::bplus {

// Maps a transfer state to the fixed text shown to the user. Transfer::progress() passes the state
// it reports along with the last code given to setState(). That code affects the result only for
// UnknownType, where it is the type byte of the packet that was not understood.
std::string stateText(State state, int code)
{
    switch (state) {
    case State::AwaitingPacket: return "Awaiting Packet";
    case State::PacketStarted: return "Packet Started";
    case State::ReceivingPacket: return "Receiving Packet";
    case State::ReceivingData: return "Receiving Data";
    case State::AwaitingChecksum: return "AWaiting Checksum";
    case State::AwaitingCrc: return "AWaiting CRC";
    case State::VerifyingCrc: return "Verifying CRC";
    case State::VerifyingChecksum: return "Verifying Checksum";
    case State::VerifyingPacket: return "Verifying Packet";
    case State::BadSequence: return "Bad Packet Sequence";
    case State::Acknowledged: return "Acknowledged";
    case State::Enquiry: return "Enquiry";
    case State::Resending: return "Resending Packets";
    case State::ReceivedEnquiry: return "Received Enquiry";
    case State::TimeOut: return "Time Out Error";
    case State::Cancelled: return "File Transfer Cancelled.";
    case State::Negotiating: return "Negotiating Parameters";
    case State::Initiating: return "Initiating File Transfer";
    case State::Processing: return "Processing Packet";
    case State::FailurePacket: return "Failure Packet";
    case State::Resuming: return "Resuming Transfer";
    case State::EndOfTransfer: return "End of Transfer.";
    case State::Starting: return "Starting Transfer";
    case State::Aborting: return "ABORTING!";
    // Breaks instead of returning, so it shares the exit below with any value that matches no
    // case. Without a default label, compilers can warn when a new enumerator has no text.
    case State::UnknownType: break;
    }
    // The code appears in decimal, not as a character: type 'X' gives "Unknown Type <88>".
    return "Unknown Type <" + std::to_string(code) + ">";
}

} // namespace zephyn::bplus
