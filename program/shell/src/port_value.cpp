// port_value.cpp: the "PORT" value's six fields and the numeric readings of the dialing fields.
#include "zephyn/shell/configuration_records.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"

#include <climits>

namespace zephyn::shell {

namespace {

// Converts between the semicolon-separated port value and its six fields, and reads number fields
// from their text. Numbers beyond the range of int are clamped to its limits, not wrapped.
int asInt(const std::string& text) {
  long n = profile::leadingNumber(text);
  return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
}

}  // namespace

int DialingConfiguration::maxWaitSeconds() const { return asInt(maxWait); }
int DialingConfiguration::redialCount() const { return asInt(noRedials); }
int DialingConfiguration::redialWaitSeconds() const { return asInt(redialWait); }

long CommunicationsConfiguration::baud() const { return profile::leadingNumber(baudRate); }

CommunicationsConfiguration parsePortValue(std::string_view value) {
  CommunicationsConfiguration c;
  std::string* fields[] = {&c.port, &c.baudRate, &c.parity, &c.dataBits, &c.stopBits, &c.carrierDetect};
  size_t from = 0;
  for (std::string* field : fields) {
    if (from > value.size()) break;
    size_t at = value.find(';', from);
    std::string part = text::trim(value.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    // An empty or absent part leaves the record's initial value: "COM2;9600;;8" sets port, baud
    // rate and data bits and leaves the other three. Anything after the sixth part is ignored.
    if (!part.empty()) *field = part;
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return c;
}

// The order must match the fields array in parsePortValue, or a saved value would load into the
// wrong fields.
std::string formatPortValue(const CommunicationsConfiguration& c) {
  return c.port + ";" + c.baudRate + ";" + c.parity + ";" + c.dataBits + ";" + c.stopBits + ";" + c.carrierDetect;
}

}  // namespace zephyn::shell
