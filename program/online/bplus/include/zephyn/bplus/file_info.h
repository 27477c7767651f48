// file_info.h: the contents of "T" packets: the host's transfer request and the file information.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::bplus {

// The file's size, date and time as the host describes them (in "TD" or in "TI").
struct FileFacts {
    std::optional<uint64_t> size;
    std::string date;                // eight digits, yyyymmdd, or empty
    std::optional<long> seconds;     // seconds after midnight
};

// "T" with direction 'D' or 'U', the file type, the name, and for a download optionally the
// size, a second number, the date and the time, separated by blanks.
struct TransferRequest {
    char direction = 0;              // 'D' download, 'U' upload
    char fileType = 0;               // 'A' text, 'B' binary, 'I' image
    std::string name;
    FileFacts facts;
};

// Reads the data of a "TD"/"TU" packet. The name ends at the first blank, except that a name
// equal to `answeredName` (the text the program gave the host, which may hold blanks) is taken
// whole when it starts the packet.
std::optional<TransferRequest> parseTransferRequest(std::string_view data, std::string_view answeredName = {});

// "TI": 'I', file type, a compression byte, then in decimal separated by blanks the length, a
// time-zone number, the creation date and time, the modification date and time, then the
// length of the true name as one byte and the name.
struct FileInformation {
    char fileType = 'B';
    FileFacts facts;
    std::string name;
};

std::optional<FileInformation> parseFileInformation(std::string_view data);  // data starts with 'I'
std::string encodeFileInformation(char fileType, uint64_t size, std::string_view date, long seconds,
                                  std::string_view title);

// The moment the facts give, read as local time (a date without a time is its midnight); none when
// there is no date or it names no real day.
std::optional<std::time_t> localTimeOf(const FileFacts& facts);

// The date as shown: "yyyymmdd" -> "mm-dd-yy"; the time: seconds after midnight -> "hh:mm:ss".
std::string dateText(std::string_view yyyymmdd);
std::string timeText(long seconds);

// The part of a name after its last "\", "/" or ":".
std::string fileTitle(std::string_view name);

} // namespace zephyn::bplus
