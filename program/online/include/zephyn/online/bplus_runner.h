// bplus_runner.h: the engine's file transfer: hands the line to the B Plus transfer (zephyn::bplus::Transfer)
// and shows its progress in the transfer panel and status line.
#pragma once

#include "zephyn/online/transfer_runner.h"

namespace zephyn::online {

struct BPlusSettings {
    int baudRateFactor = 0;              // "BaudRate Factor" of the line's rate; <= 0: the built-in factor
    bool rateOverLastInterval = false;   // "ShowRealTimeRate": the rate of the last second, not the average
    bool resume = false;                 // resume partial downloads and keep them when a transfer breaks off
    long drainMs = 5000;                 // the longest wait for the transmit queue at the end
    long timeoutMs = 10000;              // silence that counts as a time-out of the packet layer
    int retries = 10;                    // errors in a row before the transfer gives up
};

// Runs one transfer on the engine's line: reads the line, feeds the transfer, tests the cancel request
// and the carrier, lets window events run. Received bytes go to the transfer untranslated.
class BPlusRunner : public TransferRunner {
public:
    explicit BPlusRunner(BPlusSettings settings = {}) : settings_(settings) {}
    TransferOutcome run(SessionEngine& engine, const TransferRequest& request) override;

private:
    BPlusSettings settings_;
};

}  // namespace zephyn::online
