// progress.h: what the transfer panel shows: the eight fields, the status line, rate and efficiency.
#pragma once

#include "zephyn/bplus/states.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace zephyn::bplus {

enum class Direction { None, Download, Upload };

// Characters per second = baud rate / factor; 10 bits a character (start, eight data, stop)
// when "BaudRate Factor" gives no usable factor.
inline constexpr int kDefaultBaudRateFactor = 10;

// The titles of the transfer fields, in the panel's order.
inline constexpr std::array<const char*, 8> kFieldTitles = {
    "%Efficency", "Elapsed", "Filesize", "State", "Priority", "Remaining", "Bytes Transfered", "#Errors"};

enum Field { kEfficiency, kElapsed, kFileSize, kState, kPriority, kRemaining, kBytesDone, kErrors };

struct Progress {
    Direction direction = Direction::None;
    std::string fileName;        // full path of the file
    std::string fileTitle;       // the name without its directory
    std::string title;           // "Downloading: NAME" / "Uploading: NAME"
    std::string fileDate;        // "mm-dd-yy" when the host gave one
    std::string fileTime;        // "hh:mm:ss"
    State state = State::Starting;
    std::string stateText;
    uint64_t fileSize = 0;
    uint64_t bytesDone = 0;
    int errors = 0;
    int priority = 0;
    long elapsedSeconds = 0;
    long rate = 0;               // characters per second
    int efficiency = 0;          // percent of the nominal rate, at most 100
    long remainingSeconds = 0;
    int percent = 0;             // of the file done, whole percent
    std::array<std::string, 8> fields;
    std::string statusLine;      // "37%  Completed - 1234 Byte(s) Remaining"
    std::string caption;         // for the minimized window: title, percentage, "% Complete"
};

long nominalRate(long baudRate, int factor);
int percentDone(uint64_t done, uint64_t size);
std::string clockText(long seconds);                       // hh:mm:ss
std::string efficiencyText(int efficiency, long rate);     // "90%, 216 cps"
std::string statusLineText(int percent, uint64_t remaining);

// Keeps the rate: over the whole transfer, or over the last interval when asked to.
class RateMeter {
public:
    using Clock = std::chrono::steady_clock;
    RateMeter(long nominal, bool overLastInterval) : nominal_(nominal), interval_(overLastInterval) {}

    void start(Clock::time_point now, uint64_t bytes);
    // Once a second: takes the bytes moved so far and recomputes the rate. Returns true when
    // it recomputed.
    bool sample(Clock::time_point now, uint64_t bytes);
    long rate() const { return rate_; }
    int efficiency() const;
    long nominal() const { return nominal_; }
    long elapsedSeconds(Clock::time_point now) const;

private:
    long nominal_;
    bool interval_;
    Clock::time_point start_{}, last_{};
    uint64_t startBytes_ = 0, lastBytes_ = 0;
    long rate_ = 0;
};

// Fills the fields, status line and caption from the figures already in `p`.
void composeTexts(Progress& p, long nominal);

} // namespace zephyn::bplus
