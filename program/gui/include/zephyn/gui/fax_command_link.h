// fax_command_link.h: the fax exchanges carried out by a command of the fax software's own.
#pragma once

#include "zephyn/shell/fax_coordination.h"

#include <string>

namespace zephyn::gui {

// The exchange's application names a program (a stored path, found in any letter case, mapped
// like every stored path); it runs, without a shell, as
//   <program> <operation> <topic> <item> <command>
// and has the time-out to end. Exit status 0 is success; a REQUEST's answer is the first line
// it prints. A program that cannot start, fails or outlasts the time-out is a failed exchange.
class CommandFaxLink : public shell::FaxLink {
 public:
  explicit CommandFaxLink(std::string programDirectory) : programDirectory_(std::move(programDirectory)) {}
  std::optional<std::string> exchange(const shell::FaxExchange& exchange, int timeoutTenths) override;

 private:
  std::string programDirectory_;
};

}  // namespace zephyn::gui
