// progress.cpp: rate, efficiency, remaining time and the texts of the transfer panel.
#include "zephyn/bplus/progress.h"

#include <algorithm>
#include <cstdio>

namespace zephyn::bplus {

// Works out transfer speed, completion and remaining time, and writes them as display text. A
// RateMeter must be started before it is sampled, since its rates are measured from the time and
// byte count given there. composeTexts then fills the derived numbers and strings of a Progress
// from the raw counts already in it.
long nominalRate(long baudRate, int factor)
{
    if (factor <= 0)
        factor = kDefaultBaudRateFactor;
    return baudRate > 0 ? baudRate / factor : 0;
}

int percentDone(uint64_t done, uint64_t size)
{
    if (size == 0)
        return 0;
    // Rounds down and stops at 100: 999 of 1000 bytes is 99, and more bytes than the stated size
    // still show 100.
    return static_cast<int>(std::min<uint64_t>(100, done * 100 / size));
}

std::string clockText(long seconds)
{
    // A negative time shows as 00:00:00; 3725 seconds gives 01:02:05.
    seconds = std::max(0L, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string efficiencyText(int efficiency, long rate)
{
    return std::to_string(efficiency) + "%, " + std::to_string(rate) + " cps";
}

std::string statusLineText(int percent, uint64_t remaining)
{
    return std::to_string(percent) + "%  Completed - " + std::to_string(remaining) + " Byte(s) Remaining";
}

void RateMeter::start(Clock::time_point now, uint64_t bytes)
{
    start_ = last_ = now;
    // Bytes held before the start, as in a resumed transfer, are kept out of the rate.
    startBytes_ = lastBytes_ = bytes;
    rate_ = 0;
}

bool RateMeter::sample(Clock::time_point now, uint64_t bytes)
{
    if (now - last_ < std::chrono::seconds(1))
        return false;
    // The rate covers either the time since the last sample or the whole transfer. With 2500 bytes
    // at 9 seconds and 3000 at 10, the first gives 500 and the second 300.
    auto since = interval_ ? last_ : start_;
    uint64_t from = interval_ ? lastBytes_ : startBytes_;
    double seconds = std::chrono::duration<double>(now - since).count();
    // A count that has gone backwards gives 0, where the unsigned subtraction would wrap to a huge
    // number.
    rate_ = seconds > 0 && bytes >= from ? static_cast<long>((bytes - from) / seconds) : 0;
    last_ = now;
    lastBytes_ = bytes;
    return true;
}

int RateMeter::efficiency() const
{
    if (nominal_ <= 0)
        return 0;
    return static_cast<int>(std::min<long>(100, rate_ * 100 / nominal_));
}

long RateMeter::elapsedSeconds(Clock::time_point now) const
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(now - start_).count());
}

void composeTexts(Progress& p, long nominal)
{
    uint64_t remaining = p.fileSize > p.bytesDone ? p.fileSize - p.bytesDone : 0;
    p.percent = percentDone(p.bytesDone, p.fileSize);
    // The estimate rests on the nominal rate, not the measured one: 48000 bytes at 960 per second
    // leave 50 seconds.
    p.remainingSeconds = nominal > 0 ? static_cast<long>(remaining / static_cast<uint64_t>(nominal)) : 0;
    // Text already present wins over the state's own, so it has to be empty for the text to follow
    // p.state.
    p.stateText = p.stateText.empty() ? stateText(p.state) : p.stateText;
    p.fields[kEfficiency] = efficiencyText(p.efficiency, p.rate);
    p.fields[kElapsed] = clockText(p.elapsedSeconds);
    p.fields[kFileSize] = std::to_string(p.fileSize);
    p.fields[kState] = p.stateText;
    p.fields[kPriority] = std::to_string(p.priority);
    p.fields[kRemaining] = clockText(p.remainingSeconds);
    p.fields[kBytesDone] = std::to_string(p.bytesDone);
    p.fields[kErrors] = std::to_string(p.errors);
    // The end state shows 100% even when the size is 0 and p.percent is therefore 0.
    p.statusLine = p.state == State::EndOfTransfer ? "100% Complete" : statusLineText(p.percent, remaining);
    p.caption = p.title + " " + std::to_string(p.state == State::EndOfTransfer ? 100 : p.percent) + "% Complete";
}

} // namespace zephyn::bplus
