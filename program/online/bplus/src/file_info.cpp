// file_info.cpp: parsing and building the data of "TD", "TU" and "TI" packets.
#include "zephyn/bplus/file_info.h"

#include "zephyn/bplus/progress.h"

#include <vector>

namespace zephyn::bplus {

namespace {

// Reads file names, sizes, dates and times out of packet data, builds the information record, and
// turns those facts into display text or a local time. Both parsers copy the leading bytes, let
// takeNumbers consume the numbers from the front of a shared view, and then have factsFrom pick
// the facts by position. What the view still holds after that is where the information record's
// name is looked for. Fields that are absent or unusable are left unset rather than failing the
// whole parse, except where a record would have no number at all.
bool allDigits(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Checks nothing itself: callers pass digits only, and no more than 18 of them, so the value stays
// below 10^18 and cannot overflow 64 bits.
uint64_t number(std::string_view digits)
{
    uint64_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

// Takes up to `most` blank-separated decimal numbers from the front of text; `text` is left
// after the last number taken.
std::vector<std::string_view> takeNumbers(std::string_view& text, size_t most)
{
    std::vector<std::string_view> numbers;
    while (numbers.size() < most) {
        size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        size_t end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // A number ends at a blank; only the last one may run straight into what follows.
        bool last = numbers.size() + 1 == most;
        // A rejected token stays in text together with the blanks before it, because the prefix is
        // removed only once a number is accepted. For example, "120 0 X" yields 120 and 0 and
        // leaves " X".
        if (end == start || end - start > 18 || (end < text.size() && text[end] != ' ' && !last))
            break;
        std::string_view digits = text.substr(start, end - start);
        numbers.push_back(digits);
        text.remove_prefix(end);
    }
    return numbers;
}

void factsFrom(const std::vector<std::string_view>& numbers, size_t dateAt, size_t timeAt, FileFacts& facts)
{
    if (!numbers.empty())
        facts.size = number(numbers[0]);
    // A date counts only with exactly eight digits, so a placeholder such as "0" leaves it unset.
    if (numbers.size() > dateAt && numbers[dateAt].size() == 8)
        facts.date = std::string(numbers[dateAt]);
    // Seconds since midnight, so 86399 is the last value accepted.
    if (numbers.size() > timeAt && number(numbers[timeAt]) < 86400)
        facts.seconds = static_cast<long>(number(numbers[timeAt]));
}

} // namespace

std::optional<TransferRequest> parseTransferRequest(std::string_view data, std::string_view answeredName)
{
    if (data.size() < 2)
        return std::nullopt;
    TransferRequest request;
    request.direction = data[0];
    request.fileType = data[1];
    std::string_view rest = data.substr(2);
    size_t nameEnd;
    // A name already answered may contain blanks, which the plain search for a blank would cut.
    // With "MY FILE.DAT" answered, "MY FILE.DAT 120" gives all 11 characters as the name; the test
    // for a blank or the end keeps "MY FILE.DATA" from matching.
    if (!answeredName.empty() && rest.substr(0, answeredName.size()) == answeredName
        && (rest.size() == answeredName.size() || rest[answeredName.size()] == ' '))
        nameEnd = answeredName.size();
    else
        nameEnd = std::min(rest.find(' '), rest.size());
    request.name = std::string(rest.substr(0, nameEnd));
    rest.remove_prefix(nameEnd);
    auto numbers = takeNumbers(rest, 4);
    factsFrom(numbers, 2, 3, request.facts);
    return request;
}

std::optional<FileInformation> parseFileInformation(std::string_view data)
{
    if (data.size() < 3 || data[0] != 'I')
        return std::nullopt;
    FileInformation info;
    info.fileType = data[1];
    std::string_view rest = data.substr(3);  // after the compression byte
    auto numbers = takeNumbers(rest, 6);
    if (numbers.empty())
        return std::nullopt;
    factsFrom(numbers, 2, 3, info.facts);
    // The name's length byte may or may not follow a blank; the length itself tells which.
    for (std::string_view candidate : {rest, rest.substr(rest.empty() || rest[0] != ' ' ? rest.size() : 1)}) {
        // A blank has the value 32 and could itself be a length, so the view is tried as it stands
        // first, then without its blank. With " " + 0x05 + "HELLO", 32 does not equal the 6 bytes
        // that follow, but 5 equals the 5 after it. If neither fits, the name is not set.
        if (!candidate.empty() && static_cast<uint8_t>(candidate[0]) == candidate.size() - 1) {
            info.name = std::string(candidate.substr(1));
            break;
        }
    }
    return info;
}

std::string encodeFileInformation(char fileType, uint64_t size, std::string_view date, long seconds,
                                  std::string_view title)
{
    std::string out = "I";
    out.push_back(fileType);
    out.push_back('\0');  // no compression
    // Six numbers, with the date third and the seconds fourth, the positions parseFileInformation
    // reads. The closing blank separates the last number from the length byte.
    out += std::to_string(size) + " 0 " + std::string(date) + " " + std::to_string(seconds) + " 0 0 ";
    // The length travels in one byte, so a longer title is cut to 255 bytes.
    std::string_view name = title.substr(0, 255);
    out.push_back(static_cast<char>(name.size()));
    out += name;
    return out;
}

std::string dateText(std::string_view d)
{
    if (d.size() != 8 || !allDigits(d))
        return {};
    // Month, day, then two digits of the year: "19950704" becomes "07-04-95".
    return std::string(d.substr(4, 2)) + "-" + std::string(d.substr(6, 2)) + "-" + std::string(d.substr(2, 2));
}

std::optional<std::time_t> localTimeOf(const FileFacts& facts)
{
    const std::string& d = facts.date;
    if (d.size() != 8 || !allDigits(d))
        return std::nullopt;
    std::tm when{};
    when.tm_year = static_cast<int>(number(std::string_view(d).substr(0, 4))) - 1900;
    when.tm_mon = static_cast<int>(number(std::string_view(d).substr(4, 2))) - 1;
    when.tm_mday = static_cast<int>(number(std::string_view(d).substr(6, 2)));
    long seconds = facts.seconds.value_or(0);
    when.tm_hour = static_cast<int>(seconds / 3600);
    when.tm_min = static_cast<int>(seconds / 60 % 60);
    when.tm_sec = static_cast<int>(seconds % 60);
    // Lets mktime work out whether daylight saving time applies on that date.
    when.tm_isdst = -1;
    // mktime rewrites the structure in place, so the requested day is kept here to compare with
    // afterwards.
    const int year = when.tm_year, month = when.tm_mon, day = when.tm_mday;
    if (year < 0 || month < 0 || month > 11 || day < 1)
        return std::nullopt;
    std::time_t t = std::mktime(&when);
    // mktime moves 31 February on into March: such a date names no day.
    if (t == static_cast<std::time_t>(-1) || when.tm_year != year || when.tm_mon != month || when.tm_mday != day)
        return std::nullopt;
    return t;
}

std::string timeText(long seconds) { return clockText(seconds); }

std::string fileTitle(std::string_view name)
{
    size_t cut = name.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

} // namespace zephyn::bplus
