// bplus_transfer.cpp: hands the line to the B Plus transfer: feeds it what the line brings and the clock,
// sends what it sends, shows its progress, passes on the cancel and a lost line.
#include "zephyn/online/session_engine.h"
#include "zephyn/online/transfer_runner.h"

#if ZEPHYN_HAVE_BPLUS
#include "zephyn/bplus/transfer.h"
#include "zephyn/online/comm_error_text.h"
#endif

namespace zephyn::online {

#if ZEPHYN_HAVE_BPLUS
namespace {

constexpr long kDrainMs = 5000;   // how long our last packets get to leave

// Copies the protocol's progress into the view's own type, so a view needs no knowledge of the
// bplus types.
TransferView viewOf(const bplus::Progress& p) {
  TransferView v;
  v.title = p.title;
  v.state = p.stateText;
  v.percent = p.percent;
  v.bytes = p.bytesDone;
  v.fileSize = p.fileSize;
  v.errors = p.errors;
  v.elapsedSeconds = p.elapsedSeconds;
  v.remainingSeconds = p.remainingSeconds;
  v.efficiency = p.efficiency;
  v.priority = p.priority;
  return v;
}

// Keeps no state between runs. run() holds the calling thread until the transfer finishes and
// reads the serial line directly instead of through commReadPort, so packet bytes do not reach the
// terminal screen.
class BPlusTransfer : public TransferRunner {
 public:
  TransferOutcome run(SessionEngine& e, const TransferRequest& request) override {
    const EngineOptions& o = e.config().options;
    bplus::Options options;
    options.downloadDirectory = request.downloadDirectory;
    options.answeredName = request.answeredName;
    options.answeredPath = request.answeredPath;
    options.uploadName = request.uploadName;
    options.uploadPath = request.uploadPath;
    options.baudRate = e.baudRate;
    options.priority = e.transferPriority;
    options.transferReceiveBuffer = o.transferReceiveBufferSize;
    options.transferTransmitBuffer = o.transferTransmitBufferSize;
    options.terminalReceiveBuffer = o.receiveBufferSize;
    options.terminalTransmitBuffer = o.transmitBufferSize;

    bplus::Io io;
    // Cuts what the transfer sends into pieces no larger than the transmit buffer: with a 512-byte
    // buffer, 1200 bytes go out as 512, 512 and 176. The size is asked for on each call because
    // setBufferSizes may change it during the transfer.
    io.send = [&e](const uint8_t* data, size_t n) {
      size_t piece = e.line().transmitBufferSize();
      for (size_t at = 0; at < n; at += piece)
        e.line().send(std::string_view(reinterpret_cast<const char*>(data) + at, std::min(piece, n - at)));
    };
    io.progress = [&e](const bplus::Progress& p) {
      e.view().transferProgress(viewOf(p));
      // An empty status line leaves the last text standing.
      if (!p.statusLine.empty()) e.view().status(p.statusLine);
    };
    io.bufferSizes = [&e] { return std::make_pair(e.line().receiveBufferSize(), e.line().transmitBufferSize()); };
    io.setBufferSizes = [&e](size_t receive, size_t transmit) { e.line().setBufferSizes(receive, transmit); };

    e.view().transferShown(true);
    bplus::Transfer transfer(options, io);
    events::EventLoop& loop = e.loop();
    // When begin() returns false the loop is skipped, but the result is still collected and the
    // panel hidden again.
    if (transfer.begin(loop.clock.now())) {
      // The ENQ itself has been seen; what came after it belongs to the transfer.
      if (request.initialBytes.size() > 1)
        transfer.receive(reinterpret_cast<const uint8_t*>(request.initialBytes.data()) + 1,
                         request.initialBytes.size() - 1);
      // The loop runs on after a cancel until the transfer itself reports finished; this flag
      // keeps later rounds from cancelling again.
      bool cancelSent = false;
      while (!transfer.finished()) {
        std::string raw;
        e.line().read(raw, e.line().receiveBufferSize());
        if (!raw.empty()) transfer.receive(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
        // Runs with or without new bytes, so the transfer's sense of time advances on a silent
        // line too.
        transfer.tick(loop.clock.now());
        if (e.cancelled() && !cancelSent) {
          transfer.cancel();
          cancelSent = true;
        }
        // Checked after the bytes just read were handed over, so the last data before the loss
        // still counts.
        if (e.lineLost()) transfer.lineLost();
        if (raw.empty() && !transfer.finished()) loop.pump.pump();
      }
    }
    bplus::Result r = transfer.result();
    drain(e);
    e.view().transferShown(false);
    TransferOutcome out;
    out.ran = true;
    out.completed = r.completed;
    out.returnCode = r.returnCode;
    // Taken from the transfer's result, not from e.cancelled(): a cancel that came too late to
    // stop the transfer does not mark it cancelled.
    out.cancelled = r.returnCode == bplus::kCancelled;
    out.fileName = r.fileName;
    return out;
  }

 private:
  // Waits for the transmit queue to empty, ending early when the line reports an error and after
  // kDrainMs at the latest. A pending cancel does not shorten it.
  static void drain(SessionEngine& e) {
    events::EventLoop& loop = e.loop();
    events::TimePoint start = loop.clock.now();
    serial::BufferStatus st;
    while (loop.elapsedMs(start) < kDrainMs && e.line().bufferStatus(st) == 0 && st.transmit > 0) loop.pump.pump();
    e.showStatus("Returning to terminal mode...");
    // Only the transmit side is cleared: the host's next prompt may already be on its way in.
    e.line().clearTransmit();
  }
};

}  // namespace

std::unique_ptr<TransferRunner> makeBPlusTransfer() { return std::make_unique<BPlusTransfer>(); }
#else
// Without B Plus support the null runner matches EngineSetup's "none" case.
std::unique_ptr<TransferRunner> makeBPlusTransfer() { return nullptr; }
#endif

}  // namespace zephyn::online
