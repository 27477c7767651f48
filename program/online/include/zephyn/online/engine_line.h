// engine_line.h: the engine's line layer: serial line, receive translation, screen and look-back text.
// The line runs with the session's parameters; the prompt driver reads its look-back text.
//
// Bytes in:  SerialLine::read -> an ENQ at a line start while connected ends the translation there: it and
//            everything after it go back to the caller untranslated (a transfer's packets are binary)
//         -> ReceiveFilter (the standard translation or a filter file's pairs)
//         -> the password masked; a tail that could begin an echo of it is held until the next text
//         -> Screen (the emulation) and Listener::shown (capture file, printer echo)
//         -> the look-back text: received(), hasCompleteLine(), takeLine(); a "NO CARRIER" on a line of its
//            own while connected is heard once (Listener::carrierLost, lost()).
// Bytes out: putString (in transmit-buffer pieces), putChar (one byte at a time, paced), and the screen's
//            answers (cursor reports) while open.
// Every operation returns the line's code (0: done) and reports nothing itself: the engine above turns a
// code into its error report, status and log lines. The line shares the engine's event loop: putChar's
// pauses pump and a cancel ends them.
#pragma once

#include "zephyn/events/event_loop.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/serial/receive_filter.h"
#include "zephyn/serial/serial_line.h"
#include "zephyn/terminal/screen.h"

#include <memory>
#include <string>
#include <string_view>

namespace zephyn::online {

class EngineLine {
 public:
  // What the line tells the layer above while it reads.
  class Listener {
   public:
    // Translated, masked text just written to the screen: the capture file and the printer echo get it.
    virtual void shown(const std::string& text) = 0;
    virtual void screenChanged(terminal::RowRange rows) = 0;
    // The modem said NO CARRIER (the configured text) on a line of its own while connected; once per call.
    virtual void carrierLost(const std::string& noCarrier) = 0;

   protected:
    ~Listener() = default;
  };

  // `config` is the engine's own copy, read at each use (a replaced configuration is followed).
  EngineLine(serial::SerialLine* line, const EngineConfig& config, events::EventLoop& loop, Listener& listener);
  EngineLine(const EngineLine&) = delete;
  EngineLine& operator=(const EngineLine&) = delete;

  serial::SerialLine& device() { return *line_; }

  // ---- parameters and state --------------------------------------------------------------------------
  void takeParameters();   // the line parameters from the communications settings
  const LineParameters& parameters() const { return parameters_; }
  bool isOpen() const { return open_; }
  bool connected() const { return connected_; }
  void setConnected(bool on);   // a new call: a NO CARRIER heard before is forgotten
  // The port or its peer is gone: no modem left to talk to.
  bool linkGone();
  // The link itself is gone (a pseudo-terminal or socket peer closed, or NO CARRIER heard).
  bool lost() { return noCarrierHeard_ || linkGone(); }

  // ---- opening and closing ---------------------------------------------------------------------------
  // A device already open (opened by the caller) is taken as it is: true, and nothing else is done.
  bool takeOpenDevice();
  int open();                                   // with the parameters, buffer sizes and DTR
  std::string openFailure() { return line_->openFailure(); }
  int change();                                 // the parameters again, on the open device
  void close();                                 // the device closed; no longer open or connected
  int clearReceive();                           // the look-back text and the receive queue
  int clearTransmit();

  // ---- sending ----------------------------------------------------------------------------------------
  int putString(std::string_view text);         // nothing is sent while closed
  // One byte at a time with "MinimumModemCharDelay" after each; a cancel or a close ends it (code 0).
  int putChar(std::string_view text);

  // ---- receiving --------------------------------------------------------------------------------------
  // Reads what the line has and translates it. When an ENQ starts a transfer, `fromEnq` gets the bytes
  // from it on, untranslated (empty otherwise).
  int read(std::string& fromEnq);
  // Translates bytes that did not come from read() (what followed a transfer in its last read); returns
  // the bytes from a further ENQ on, as read() does.
  std::string receive(std::string_view raw);
  // Local text shown as if received (masked, held like received text); nothing while closed.
  void echo(const std::string& text);
  void flushHeld();   // the held tail is shown: nothing more of an echo is coming

  // The look-back text: what the host sent and nobody has taken yet.
  const std::string& received() const { return received_; }
  bool hasCompleteLine() const;
  // The first line without its end; text without a line end is taken in pieces of the line limit.
  std::string takeLine();
  void forget(size_t count);   // the first `count` characters are dropped
  void clearReceived() { received_.clear(); }

  // ---- translation and emulation ---------------------------------------------------------------------
  int setFilter(bool active);
  // The standard translation, then the pairs of a filter file (native path); false when it cannot be read.
  bool loadFilterFile(const std::string& path);
  int terminalType() const { return terminalType_; }   // 0 TTY, 1 ANSI
  // Switches the emulation (a new screen when it changes) and (re)connects the screen's listeners.
  void setTerminalType(int type);
  terminal::Screen& screen() { return *screen_; }

  // Texts shown, logged or captured have the password masked (too short a password is not substituted).
  std::string masked(const std::string& text) const;

 private:
  void clearQueueUntilEmpty(bool receive, int& code);
  void display(const std::string& shown);
  void noticeNoCarrier(size_t newFrom);
  const std::string& secret() const { return config_.user.password; }

  serial::SerialLine* line_;
  const EngineConfig& config_;
  events::EventLoop& loop_;
  Listener& listener_;
  LineParameters parameters_;
  bool open_ = false;
  bool connected_ = false;
  bool noCarrierHeard_ = false;   // the modem said NO CARRIER while connected: the line is lost
  int terminalType_ = 0;
  std::string received_;          // the look-back text
  std::string heldDisplay_;       // received text that may begin an echo of the password
  serial::ReceiveFilter filter_;
  std::unique_ptr<terminal::Screen> screen_;
};

}  // namespace zephyn::online
