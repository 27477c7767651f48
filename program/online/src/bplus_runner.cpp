// bplus_runner.cpp: the B Plus transfer on the engine's line, with its progress in the engine's view.
#include "zephyn/online/bplus_runner.h"

#include "no_carrier_watch.h"

#include "zephyn/bplus/transfer.h"
#include "zephyn/online/session_engine.h"

#include <algorithm>

namespace zephyn::online {

namespace {

constexpr long kPumpEveryMs = 20;   // window events run at least this often while data flows
// The modem's "NO CARRIER" inside a packet could be the file's own text: it ends the transfer only when
// nothing follows it for this long (between packets it ends the transfer at once).
constexpr long kQuietAfterNoCarrierMs = 2000;

bplus::Options optionsFor(SessionEngine& e, const TransferRequest& r, const BPlusSettings& s) {
  bplus::Options o;
  o.downloadDirectory = r.downloadDirectory.empty() ? e.host().navigation().downloadDirectory : r.downloadDirectory;
  if (o.downloadDirectory.empty()) o.downloadDirectory = e.config().programDirectory;
  o.answeredName = r.answeredName;
  o.answeredPath = r.answeredPath;
  o.uploadName = r.uploadName;
  o.uploadPath = r.uploadPath;
  o.resume = s.resume;
  o.baudRate = e.baudRate();
  o.baudRateFactor = s.baudRateFactor;
  o.rateOverLastInterval = s.rateOverLastInterval;
  o.priority = e.transferPriority();
  const EngineOptions& opt = e.config().options;
  o.transferReceiveBuffer = opt.transferReceiveBufferSize;
  o.transferTransmitBuffer = opt.transferTransmitBufferSize;
  o.terminalReceiveBuffer = opt.receiveBufferSize;
  o.terminalTransmitBuffer = opt.transmitBufferSize;
  o.limits.timeout = std::chrono::milliseconds(s.timeoutMs);
  o.limits.retries = s.retries;
  return o;
}

// The line takes at most its transmit buffer in one call.
void sendAll(serial::SerialLine& line, const uint8_t* data, size_t n) {
  size_t chunk = std::max<size_t>(128, line.transmitBufferSize());
  while (n > 0) {
    size_t part = std::min(n, chunk);
    if (line.send(std::string_view(reinterpret_cast<const char*>(data), part)) != 0) return;
    data += part;
    n -= part;
  }
}

void show(SessionEngine& e, const bplus::Progress& p) {
  TransferView v;
  v.title = p.title;
  v.state = p.stateText;
  v.percent = p.state == bplus::State::EndOfTransfer ? 100 : p.percent;
  v.bytes = p.bytesDone;
  v.fileSize = p.fileSize;
  v.errors = p.errors;
  v.elapsedSeconds = p.elapsedSeconds;
  v.remainingSeconds = p.remainingSeconds;
  v.efficiency = p.efficiency;
  v.priority = p.priority;
  for (size_t i = 0; i < v.fields.size(); ++i) v.fields[i] = p.fields[i];
  v.caption = p.caption;
  e.showTransferProgress(v);
  if (p.state != bplus::State::Starting) e.showStatus(p.statusLine);
}

}  // namespace

TransferOutcome BPlusRunner::run(SessionEngine& e, const TransferRequest& request) {
  serial::SerialLine& line = e.line();
  events::EventLoop& loop = e.loop();
  bplus::Io io;
  io.send = [&line](const uint8_t* data, size_t n) { sendAll(line, data, n); };
  io.progress = [&e](const bplus::Progress& p) { show(e, p); };
  io.bufferSizes = [&line] { return std::pair<size_t, size_t>{line.receiveBufferSize(), line.transmitBufferSize()}; };
  io.setBufferSizes = [&line](size_t receive, size_t transmit) { line.setBufferSizes(receive, transmit); };

  bplus::Transfer transfer(optionsFor(e, request, settings_), io);
  e.showTransfer(true);
  e.showStatus("File Transfer Started");
  std::string trailing;
  NoCarrierWatch noCarrier(e.config().modem.noCarrier);
  if (transfer.begin(loop.clock.now())) {
    events::TimePoint lastBytes = loop.clock.now();
    // The ENQ itself has been answered; what followed it belongs to the transfer.
    const std::string& first = request.initialBytes;
    auto feed = [&](const std::string& bytes, size_t from) {
      size_t used = transfer.receive(reinterpret_cast<const uint8_t*>(bytes.data()) + from, bytes.size() - from);
      if (transfer.finished()) trailing = bytes.substr(from + used);
      else noCarrier.feed(std::string_view(bytes).substr(from));
      lastBytes = loop.clock.now();
    };
    if (first.size() > 1) feed(first, 1);
    std::string buffer;
    events::TimePoint lastPump = loop.clock.now();
    while (!transfer.finished()) {
      buffer.clear();
      if (line.read(buffer, line.receiveBufferSize()) != 0 || e.lineLost() ||
          (e.checkCarrier() && !line.status().carrier)) {
        transfer.lineLost();
        break;
      }
      if (!buffer.empty()) feed(buffer, 0);
      if (noCarrier.seen() && !transfer.finished() &&
          (!transfer.inPacket() || loop.elapsedMs(lastBytes) >= kQuietAfterNoCarrierMs)) {
        // The call is over: no time-out and no retry can bring the host back.
        e.writeLog("ERROR: the modem reported " + noCarrier.word() + " during the file transfer");
        transfer.lineLost();
        break;
      }
      transfer.setPriority(e.transferPriority());
      transfer.tick(loop.clock.now());
      if (e.cancelled()) transfer.cancel();
      if (buffer.empty() || loop.elapsedMs(lastPump) >= kPumpEveryMs) {
        loop.pump.pump();
        lastPump = loop.clock.now();
      }
    }
  }
  bplus::Result r = transfer.result();
  TransferOutcome out;
  out.trailingBytes = std::move(trailing);
  if (r.returnCode != bplus::kLostConnection) {
    e.showStatus("Returning to terminal mode...");
    // The last packets (after a cancel: the failure packet the host must read) leave the line before the
    // caller may hang up, which clears the transmit queue of a serial device. This is no wait for the
    // host, so the cancel that led here must not cut it short.
    events::CancelRequest none;
    events::EventLoop{loop.clock, loop.pump, none}.waitUntil(settings_.drainMs, [&line] {
      serial::BufferStatus s;
      return line.bufferStatus(s) != 0 || s.transmit == 0;
    });
  }
  e.showTransfer(false);

  out.ran = true;
  out.completed = r.completed;
  out.cancelled = r.returnCode == bplus::kCancelled;
  out.returnCode = r.returnCode;
  out.fileName = r.fileName;
  return out;
}

}  // namespace zephyn::online

