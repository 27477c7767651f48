// transfer.h: the B Plus file transfer, a state machine that the online engine feeds with the
// bytes it reads from the line and with the clock; it sends through a callback and never
// reads the port itself.
//
// How the engine drives it, once the host's ENQ has been seen:
//
//     Transfer t(options, io);
//     if (t.begin(now)) {
//         t.receive(bytesAfterTheEnq, n);               // whatever followed the ENQ
//         while (!t.finished()) {
//             n = readLine(buffer);                       // non-blocking
//             used = t.receive(buffer, n);                // < n when the transfer ended inside:
//                                                         // the rest is terminal text again
//             t.tick(clock::now());                       // time-outs, rate, progress
//             if (cancelRequested) t.cancel();            // sends the failure packet
//             if (carrierLost) t.lineLost();
//             pumpEvents();
//         }
//     }
//     Result r = t.result();   // completed, returnCode, fileName ...
//
// Afterwards the engine waits for its transmit queue to empty, clears the queues and goes
// back to terminal mode ("Returning to terminal mode...").
//
// Packet layer limits: a time-out is `Limits::timeout` (10 s) without a byte while waiting
// for a packet, or without an acknowledgement while packets of ours are outstanding; the
// transfer gives up (code -15, "Transfer ABORTED after 10 attempts") after `Limits::retries`
// (10) errors in a row with no progress between them.
#pragma once

#include "zephyn/bplus/file_info.h"
#include "zephyn/bplus/files.h"
#include "zephyn/bplus/packet.h"
#include "zephyn/bplus/parameters.h"
#include "zephyn/bplus/progress.h"
#include "zephyn/bplus/states.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace zephyn::bplus {

using Clock = std::chrono::steady_clock;

// Result codes, as the engine's error table numbers them.
inline constexpr int kLostConnection = 1;      // the line went away
inline constexpr int kCancelled = 5;           // the user cancelled
inline constexpr int kTooManyErrors = -15;     // "Transfer ABORTED after 10 attempts"
inline constexpr int kBuffersTooSmall = -20;   // "SEND/RECV BUFFER too small for File Transfer"
inline constexpr int kBadFile = -22;           // the file to upload cannot be opened
inline constexpr int kBadPath = -24;           // the download cannot be created or written

struct Limits {
    std::chrono::milliseconds timeout{10000};
    int retries = 10;
};

struct Options {
    std::string downloadDirectory;   // where received files go (a native directory)
    std::string answeredName;        // the exact text the program answered at "COMPUTER:", if any
    std::string answeredPath;        // the local path that answer stands for
    std::string uploadName;          // the file name the program gave in its upload command
    std::string uploadPath;          // the local path of that file
    bool resume = false;             // resume partial downloads (and keep them when interrupted)
    long baudRate = 0;               // line speed, for the nominal rate
    int baudRateFactor = 0;          // from "BaudRate Factor"; <= 0 takes the built-in default
    bool rateOverLastInterval = false;  // "Show Packet Transfer Rate"
    int priority = 0;                // shown in the panel
    // The configured buffer sizes: during the transfer the receive buffer gets 75 % of the
    // transfer sizes' sum; afterwards the terminal sizes are set back.
    size_t transferReceiveBuffer = 16384, transferTransmitBuffer = 4096;
    size_t terminalReceiveBuffer = 4096, terminalTransmitBuffer = 4096;
    Limits limits;
};

struct Io {
    std::function<void(const uint8_t* data, size_t n)> send;             // required
    // Optional: called on every change of the transfer's state and at most once a second
    // for the figures (rate, elapsed time) in between.
    std::function<void(const Progress&)> progress;
    // Optional: the port's current receive and transmit buffer sizes (the start check) and
    // the setting of new ones.
    std::function<std::pair<size_t, size_t>()> bufferSizes;
    std::function<void(size_t receive, size_t transmit)> setBufferSizes;
};

struct Result {
    bool completed = false;
    int returnCode = 0;          // 0, or one of the codes above
    Direction direction = Direction::None;
    std::string fileName;        // full local path; empty when no file was named
    std::string fileTitle;
    uint64_t bytes = 0;          // bytes of the file held or delivered
    int errors = 0;
    std::string failure;         // the text of the host's failure packet, if one came
};

class Transfer : private ReaderListener {
public:
    Transfer(Options options, Io io);

    // The start checks and the answer to the host's ENQ. False when the transfer cannot run
    // (result() tells why); the transfer is then finished.
    bool begin(Clock::time_point now);
    // Takes received bytes; returns how many belong to the transfer. When it ends inside them,
    // the bytes after its last packet are the host's text again and go back to terminal mode.
    size_t receive(const uint8_t* data, size_t n);
    void tick(Clock::time_point now);
    void cancel();       // the user's cancel: failure packet "AFile transfer aborted"
    void lineLost();     // carrier gone: ends at once, nothing more is sent
    void setPriority(int priority) { options_.priority = priority; }  // the panel's priority bar moved

    bool finished() const { return finished_; }
    bool inPacket() const { return reader_.inPacket(); }  // a host packet has begun and not ended
    Result result() const { return result_; }
    Progress progress() const;
    const Agreement& agreement() const { return agreement_; }

private:
    enum class Phase { Idle, Starting, AwaitingTransfer, Downloading, Uploading, Done };
    struct Outstanding {
        int sequence;
        std::string wire;
        uint64_t bytes;          // file bytes it carries
        bool closes;             // the "TC" that ends an upload
    };

    // What the reader finds.
    void onPacket(const ReceivedPacket& packet) override;
    void onAck(int digit) override;
    void onNak() override;
    void onEnquiry() override;
    void onWait() override;
    void onFallback() override;

    void accept(const ReceivedPacket& packet);
    void badPacket(State state);
    void duplicate();
    void negotiate(const std::string& body);
    void transferPacket(const ReceivedPacket& packet);
    void startDownload(const ReceivedPacket& packet, const TransferRequest& request);
    void startUpload(const TransferRequest& request);
    void fileInformation(const std::string& data, int sequence);
    void dataPacket(const ReceivedPacket& packet);
    void endOfFile(int sequence);

    void pumpUpload();
    void release(size_t count);
    void resendOutstanding();
    void enquire();
    void timeOut();
    void countError();

    void sendRaw(const std::string& bytes);
    void sendAck(int digit);
    void sendPacket(uint8_t type, const std::string& data, uint64_t bytes = 0, bool closes = false);
    void sendFailure(const std::string& data);
    void finish(bool completed, int returnCode);
    void setState(State state, int code = 0);
    void notify();

    Options options_;
    Io io_;
    PacketReader reader_;
    Phase phase_ = Phase::Idle;
    LineRules rules_;
    Agreement agreement_;
    int lastSequence_ = 0;       // the last sequence digit used by either side
    int lastAccepted_ = 0;       // the last host packet accepted (the ENQ answer counts as '0')
    std::deque<Outstanding> outstanding_;
    bool awaitingResync_ = false;
    bool nakSent_ = false;
    int errors_ = 0;
    int errorsInARow_ = 0;
    Clock::time_point now_{}, lastByte_{}, lastSend_{}, lastNotice_{};

    DownloadFile download_;
    UploadFile upload_;
    bool fileInfoSent_ = false;
    bool endSent_ = false;
    uint64_t fileSize_ = 0;
    uint64_t bytesDone_ = 0;
    std::string fileName_, fileTitle_, fileDate_, fileTime_;
    FileFacts facts_;            // the host's size, date and time of a download
    Direction direction_ = Direction::None;

    RateMeter meter_;
    State state_ = State::Starting;
    int unknownType_ = 0;
    bool finished_ = false;
    Result result_;
};

} // namespace zephyn::bplus
