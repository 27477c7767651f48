// transfer.cpp: the B Plus session: negotiation, download, upload, recovery, cancel and end.
//
// One sequence counter serves both directions: every packet either side sends carries the
// digit after the last one sent or received. A host packet with that next digit is new (and
// acknowledges every packet of ours, which it could only follow after receiving them); one
// with the digit last accepted is a repeat, answered again; any other digit means packets
// were lost and is answered with one NAK, after which the host asks with ENQ where to resume.
#include "zephyn/bplus/transfer.h"

#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/file_info.h"
#include "zephyn/text/ascii.h"

#include <algorithm>
#include <sys/stat.h>

namespace zephyn::bplus {

namespace {

constexpr size_t kReaderLimit = 2048;  // the largest body before negotiation or below it

bool isMomentary(State state)
{
    return state == State::AwaitingPacket || state == State::Acknowledged || state == State::VerifyingPacket
           || state == State::VerifyingCrc || state == State::VerifyingChecksum;
}

// Whether the host's upload request names the file of the program's upload command: the same
// name, in any case, with or without a directory in front.
bool namesUpload(std::string_view requested, std::string_view uploadName)
{
    std::string title = fileTitle(uploadName);
    return !title.empty() && (text::equalsNoCase(requested, uploadName) || text::equalsNoCase(fileTitle(requested), title));
}

bool fileExists(const std::string& path, uint64_t& size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

} // namespace

Transfer::Transfer(Options options, Io io)
    : options_(std::move(options)), io_(std::move(io)), reader_(*this),
      meter_(nominalRate(options_.baudRate, options_.baudRateFactor), options_.rateOverLastInterval)
{
    reader_.setDataLimit(kReaderLimit);
}

bool Transfer::begin(Clock::time_point now)
{
    now_ = lastByte_ = lastSend_ = lastNotice_ = now;
    if (io_.bufferSizes) {
        auto [receive, transmit] = io_.bufferSizes();
        if (receive + transmit < 4096) {
            finish(false, kBuffersTooSmall);
            return false;
        }
    }
    if (io_.setBufferSizes) {
        size_t total = options_.transferReceiveBuffer + options_.transferTransmitBuffer;
        size_t receive = (total * 3 + 2) / 4;
        io_.setBufferSizes(receive, total - receive);
    }
    rules_ = LineRules{};
    reader_.setQuotes(rules_.quotes);
    reader_.setMethod(rules_.method);
    meter_.start(now, 0);
    phase_ = Phase::Starting;
    state_ = State::Starting;
    notify();
    sendRaw(std::string{char(DLE), '+', '+', char(DLE), '0'});
    return true;
}

size_t Transfer::receive(const uint8_t* data, size_t n)
{
    if (finished_ || n == 0)
        return 0;
    size_t used = reader_.feed(data, n);
    // A packet under way keeps the host alive; noise between packets does not, or a line that
    // babbles would never time out.
    if (reader_.inPacket())
        lastByte_ = now_;
    return used;
}

void Transfer::tick(Clock::time_point now)
{
    if (finished_ || phase_ == Phase::Idle)
        return;
    now_ = now;
    if (!outstanding_.empty() ? now - lastSend_ >= options_.limits.timeout
                              : now - lastByte_ >= options_.limits.timeout)
        timeOut();
    if (!finished_ && meter_.sample(now, bytesDone_))
        notify();
}

void Transfer::cancel()
{
    if (finished_)
        return;
    setState(State::Aborting);
    sendFailure("AFile transfer aborted");
    setState(State::Cancelled);
    finish(false, kCancelled);
}

void Transfer::lineLost()
{
    if (!finished_)
        finish(false, kLostConnection);
}

Progress Transfer::progress() const
{
    Progress p;
    p.direction = direction_;
    p.fileName = fileName_;
    p.fileTitle = fileTitle_;
    p.title = std::string(direction_ == Direction::Upload ? "Uploading" : "Downloading") + ": " + fileTitle_;
    p.fileDate = fileDate_;
    p.fileTime = fileTime_;
    p.state = isMomentary(state_) && reader_.inPacket() ? reader_.state() : state_;
    p.stateText = stateText(p.state, unknownType_);
    p.fileSize = fileSize_;
    p.bytesDone = bytesDone_;
    p.errors = errors_;
    p.priority = options_.priority;
    p.elapsedSeconds = meter_.elapsedSeconds(now_);
    p.rate = meter_.rate();
    p.efficiency = meter_.efficiency();
    composeTexts(p, meter_.nominal());
    return p;
}

// ---- what the reader finds ----

void Transfer::onPacket(const ReceivedPacket& packet)
{
    if (finished_)
        return;
    setState(rules_.method == CheckMethod::Crc && packet.type != '+' ? State::VerifyingCrc
                                                                     : State::VerifyingChecksum);
    if (!packet.good) {
        lastByte_ = now_;
        badPacket(State::VerifyingPacket);
        return;
    }
    setState(State::VerifyingPacket);
    if (packet.type == 'F') {
        // Its sequence digit is not checked: the host is leaving whatever we expected.
        sendAck(packet.sequence);
        result_.failure = packet.data;
        // A failed resume check: the held part is not the host's file, so a later try starts anew.
        if (!packet.data.empty() && packet.data[0] == 'r' && download_.isOpen())
            download_.abandon(false);
        setState(State::FailurePacket);
        finish(false, 0);
        return;
    }
    // A repeat is answered but, like noise, does not hold off the time-out: a host that only
    // repeats itself is not getting on.
    if (packet.sequence == nextSequence(lastSequence_)) {
        lastByte_ = now_;
        accept(packet);
    } else if (packet.sequence == lastAccepted_) {
        duplicate();
    } else {
        lastByte_ = now_;
        badPacket(State::BadSequence);
    }
}

void Transfer::onAck(int digit)
{
    if (finished_)
        return;
    auto match = std::find_if(outstanding_.begin(), outstanding_.end(),
                              [digit](const Outstanding& o) { return o.sequence == digit; });
    if (match != outstanding_.end()) {
        // Only an acknowledgement of a packet of ours holds off the time-out.
        lastSend_ = lastByte_ = now_;
        errorsInARow_ = 0;
        setState(State::Acknowledged);
        release(static_cast<size_t>(match - outstanding_.begin()) + 1);
        if (awaitingResync_) {
            awaitingResync_ = false;
            resendOutstanding();
        }
    } else if (awaitingResync_ && !outstanding_.empty()) {
        // The answer to our ENQ names a packet before all that are outstanding.
        awaitingResync_ = false;
        resendOutstanding();
    }
    if (!finished_ && phase_ == Phase::Uploading)
        pumpUpload();
}

void Transfer::onNak()
{
    if (finished_ || outstanding_.empty())
        return;
    countError();
    if (!finished_)
        enquire();
}

void Transfer::onEnquiry()
{
    if (finished_)
        return;
    if (phase_ == Phase::Starting && lastSequence_ == 0) {
        // The host repeats its start probe: our answer was lost.
        sendRaw(std::string{char(DLE), '+', '+', char(DLE), '0'});
        return;
    }
    setState(State::ReceivedEnquiry);
    nakSent_ = false;
    sendAck(lastAccepted_);
}

void Transfer::onWait()
{
    lastSend_ = lastByte_ = now_;
}

void Transfer::onFallback()
{
    // DLE '+' while packets of ours wait for acknowledgement: the host answered an ENQ in
    // terminal mode, so it has left the transfer.
    if (!finished_ && !outstanding_.empty())
        finish(false, 0);
}

// ---- packets from the host ----

void Transfer::accept(const ReceivedPacket& packet)
{
    lastSequence_ = lastAccepted_ = packet.sequence;
    errorsInARow_ = 0;
    nakSent_ = false;
    awaitingResync_ = false;
    release(outstanding_.size());  // the host has seen every packet we sent
    if (finished_)
        return;  // that ended an upload: what the host sends now is not for this transfer
    switch (packet.type) {
    case '+': negotiate(packet.data); break;
    case 'T': transferPacket(packet); break;
    case 'N': dataPacket(packet); break;
    default:
        // Unknown packets are acknowledged, so the host goes on, and otherwise ignored.
        setState(State::UnknownType, packet.type);
        sendAck(packet.sequence);
        break;
    }
}

void Transfer::badPacket(State state)
{
    setState(state);
    countError();
    if (finished_)
        return;
    if (!nakSent_) {
        nakSent_ = true;
        sendRaw(std::string(1, char(NAK)));
    }
}

void Transfer::duplicate()
{
    // Our answer to it was lost: answer again.
    if (!outstanding_.empty())
        resendOutstanding();
    else
        sendAck(lastAccepted_);
}

void Transfer::negotiate(const std::string& body)
{
    setState(State::Negotiating);
    Parameters host = parseParameters(body);
    Parameters mine = answerFor(host, options_.resume);
    LineRules everythingQuoted{CheckMethod::Checksum, QuoteSet::everything()};
    rules_ = everythingQuoted;
    sendPacket('+', encodeParameters(mine));
    // The agreed values hold from the next packet on, in both directions.
    agreement_ = agree(mine, host);
    rules_ = LineRules{agreement_.method, agreement_.quotes};
    reader_.setMethod(rules_.method);
    reader_.setQuotes(rules_.quotes);
    reader_.setDataLimit(std::max(kReaderLimit, agreement_.blockBytes));
    phase_ = Phase::AwaitingTransfer;
}

void Transfer::transferPacket(const ReceivedPacket& packet)
{
    const std::string& data = packet.data;
    char kind = data.empty() ? 0 : data[0];
    if (kind == 'D' || kind == 'U') {
        setState(State::Initiating);
        auto request = parseTransferRequest(data, kind == 'D' ? options_.answeredName : options_.uploadName);
        if (!request) {
            sendFailure("NBad transfer request");
            finish(false, 0);
        } else if (kind == 'D')
            startDownload(packet, *request);
        else
            startUpload(*request);
    } else if (kind == 'I') {
        fileInformation(data, packet.sequence);
    } else if (kind == 'C') {
        endOfFile(packet.sequence);
    } else if (kind == 'f' && direction_ == Direction::Download) {
        // The resume check failed on the host's side: the whole file follows.
        setState(State::Processing);
        if (download_.restart() != 0) {
            sendFailure("CCannot write the file");
            finish(false, kBadPath);
            return;
        }
        bytesDone_ = 0;
        meter_.start(now_, 0);
        sendAck(packet.sequence);
    } else {
        setState(State::UnknownType, packet.type);
        sendAck(packet.sequence);
    }
}

void Transfer::startDownload(const ReceivedPacket& packet, const TransferRequest& request)
{
    direction_ = Direction::Download;
    phase_ = Phase::Downloading;
    fileName_ = localPathFor(request.name, options_.downloadDirectory, options_.answeredName,
                             options_.answeredPath);
    fileTitle_ = fileTitle(fileName_);
    fileSize_ = request.facts.size.value_or(0);
    fileDate_ = dateText(request.facts.date);
    fileTime_ = request.facts.seconds ? timeText(*request.facts.seconds) : std::string();

    facts_ = request.facts;

    // What is held already: a partial file from a transfer that broke off, else a whole file that
    // arrived before (the host's answer to its check decides whether anything is missing, so a file
    // complete here is not fetched again). Held bytes beyond the size announced (0 is taken as "not
    // said") cannot be the start of the file: it is started anew rather than checked.
    uint64_t announced = request.facts.size.value_or(0);
    uint64_t partialHeld = 0, wholeHeld = 0;
    bool partial = fileExists(DownloadFile::partialPath(fileName_), partialHeld) && partialHeld > 0;
    bool whole = !partial && fileExists(fileName_, wholeHeld) && wholeHeld > 0;
    uint64_t held = partial ? partialHeld : wholeHeld;
    bool resume = options_.resume && agreement_.downloadResume >= 1 && (partial || whole)
                  && (announced == 0 || held <= announced);
    if (resume && whole && download_.openFromTarget(fileName_) != 0)
        resume = false;  // no room for the copy: the file comes whole, as without resume
    if ((!resume || !whole) && download_.open(fileName_, resume) != 0) {
        sendFailure("CCannot create the file");
        finish(false, kBadPath);
        return;
    }
    if (resume) {
        auto check = download_.heldCheck();
        if (check) {
            setState(State::Resuming);
            bytesDone_ = download_.size();
            meter_.start(now_, bytesDone_);
            sendPacket('T', "r" + std::to_string(bytesDone_) + " " + std::to_string(*check) + " ");
            return;
        }
        download_.restart();
    }
    sendAck(packet.sequence);
}

void Transfer::startUpload(const TransferRequest& request)
{
    direction_ = Direction::Upload;
    phase_ = Phase::Uploading;
    // Only the file the program itself named goes out: a host that asks for any other name
    // could otherwise read the user's files from the download directory.
    bool named = namesUpload(request.name, options_.uploadName);
    fileName_ = !named ? std::string()
                       : (options_.uploadPath.empty() ? options_.uploadName : options_.uploadPath);
    fileTitle_ = fileTitle(named ? fileName_ : request.name);
    if (!named || upload_.open(fileName_) != 0) {
        sendFailure("MFile not found");
        finish(false, kBadFile);
        return;
    }
    fileSize_ = upload_.size();
    fileDate_ = dateText(upload_.date());
    fileTime_ = timeText(upload_.seconds());
    // No acknowledgement: our first packet answers the request.
    pumpUpload();
}

void Transfer::fileInformation(const std::string& data, int sequence)
{
    setState(State::Processing);
    if (auto info = parseFileInformation(data); info && direction_ == Direction::Download) {
        if (info->facts.size)
            fileSize_ = *info->facts.size;
        if (!info->facts.date.empty())
            fileDate_ = dateText(info->facts.date);
        if (info->facts.seconds)
            fileTime_ = timeText(*info->facts.seconds);
        if (info->facts.size)
            facts_.size = info->facts.size;
        if (!info->facts.date.empty()) {
            facts_.date = info->facts.date;
            facts_.seconds = info->facts.seconds;
        }
    }
    sendAck(sequence);
}

void Transfer::dataPacket(const ReceivedPacket& packet)
{
    if (phase_ == Phase::Downloading && download_.isOpen()) {
        if (download_.write(packet.data.data(), packet.data.size()) != 0) {
            sendFailure("CCannot write the file");
            download_.abandon(false);
            finish(false, kBadPath);
            return;
        }
        bytesDone_ += packet.data.size();
    }
    setState(State::Acknowledged);
    sendAck(packet.sequence);
}

void Transfer::endOfFile(int sequence)
{
    if (phase_ != Phase::Downloading || !download_.isOpen()) {
        sendAck(sequence);
        finish(false, 0);
        return;
    }
    if (download_.commit(localTimeOf(facts_)) != 0) {
        sendFailure("CCannot save the file");
        finish(false, kBadPath);
        return;
    }
    sendAck(sequence);
    fileSize_ = std::max(fileSize_, bytesDone_);
    setState(State::EndOfTransfer);
    finish(true, 0);
}

// ---- sending ----

void Transfer::pumpUpload()
{
    size_t window = static_cast<size_t>(agreement_.sendWindow) + 1;
    while (!finished_ && !endSent_ && outstanding_.size() < window) {
        if (agreement_.fileInfo && !fileInfoSent_) {
            fileInfoSent_ = true;
            sendPacket('T', encodeFileInformation('B', upload_.size(), upload_.date(), upload_.seconds(), fileTitle_));
            continue;
        }
        auto block = upload_.read(agreement_.blockBytes);
        if (!block) {
            sendFailure("IFile read error");
            finish(false, kBadFile);
            return;
        }
        if (block->empty()) {
            endSent_ = true;
            sendPacket('T', "C", 0, true);
        } else {
            uint64_t n = block->size();
            sendPacket('N', *block, n);
        }
    }
}

void Transfer::release(size_t count)
{
    bool closed = false;
    for (size_t i = 0; i < count && !outstanding_.empty(); ++i) {
        bytesDone_ += outstanding_.front().bytes;
        closed = closed || outstanding_.front().closes;
        outstanding_.pop_front();
    }
    if (closed) {
        setState(State::EndOfTransfer);
        finish(true, 0);
    }
}

void Transfer::resendOutstanding()
{
    if (outstanding_.empty())
        return;
    setState(State::Resending);
    for (const auto& packet : outstanding_)
        sendRaw(packet.wire);
    lastSend_ = now_;
}

void Transfer::enquire()
{
    setState(State::Enquiry);
    awaitingResync_ = true;
    sendRaw(std::string{char(ENQ), char(ENQ)});
    lastSend_ = now_;
}

void Transfer::timeOut()
{
    setState(State::TimeOut);
    countError();
    if (finished_)
        return;
    reader_.reset();
    lastByte_ = now_;
    if (!outstanding_.empty()) {
        // No answer to packets of ours: ask where the host is; if it did not answer the last
        // question either, send them again outright.
        if (awaitingResync_) {
            awaitingResync_ = false;
            resendOutstanding();
        } else {
            enquire();
        }
    } else if (phase_ == Phase::Starting && lastSequence_ == 0) {
        sendRaw(std::string{char(DLE), '+', '+', char(DLE), '0'});
    } else {
        nakSent_ = false;
        sendAck(lastAccepted_);  // tells the host the last packet we hold
    }
}

void Transfer::countError()
{
    ++errors_;
    if (++errorsInARow_ >= options_.limits.retries) {
        sendFailure("ETransfer aborted after too many errors");
        finish(false, kTooManyErrors);
    }
}

void Transfer::sendRaw(const std::string& bytes)
{
    if (io_.send && !bytes.empty())
        io_.send(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void Transfer::sendAck(int digit)
{
    sendRaw(std::string{char(DLE), char('0' + (digit < 0 ? 0 : digit % 10))});
}

void Transfer::sendPacket(uint8_t type, const std::string& data, uint64_t bytes, bool closes)
{
    int sequence = nextSequence(lastSequence_);
    lastSequence_ = sequence;
    outstanding_.push_back(Outstanding{sequence, encodePacket(sequence, type, data, rules_), bytes, closes});
    sendRaw(outstanding_.back().wire);
    lastSend_ = now_;
}

void Transfer::sendFailure(const std::string& data)
{
    lastSequence_ = nextSequence(lastSequence_);
    sendRaw(encodePacket(lastSequence_, 'F', data, rules_));
}

void Transfer::finish(bool completed, int returnCode)
{
    if (finished_)
        return;
    finished_ = true;
    phase_ = Phase::Done;
    reader_.stop();
    if (download_.isOpen())
        download_.abandon(options_.resume);
    if (io_.setBufferSizes)
        io_.setBufferSizes(options_.terminalReceiveBuffer, options_.terminalTransmitBuffer);
    result_.completed = completed;
    result_.returnCode = returnCode;
    result_.direction = direction_;
    result_.fileName = fileName_;
    result_.fileTitle = fileTitle_;
    result_.bytes = bytesDone_;
    result_.errors = errors_;
    notify();
}

void Transfer::setState(State state, int code)
{
    bool changed = state != state_ || code != unknownType_;
    state_ = state;
    unknownType_ = code;
    if (changed && !isMomentary(state))
        notify();
}

void Transfer::notify()
{
    lastNotice_ = now_;
    if (io_.progress)
        io_.progress(progress());
}

} // namespace zephyn::bplus
