// column_spec.h: list column specifications ("code,width,alignment,title|" per column) and the
// program's specifications for its lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

namespace column_specs {
inline constexpr std::string_view kForumList = "1,23,0,Title|0,15,0,Forum|2,8,0,GateWay|";
inline constexpr std::string_view kLibraryFiles = "0,9,0,Name|1,4,1,Size|2,9,2,Date|6,40,0,Tit&le|";
inline constexpr std::string_view kAddressBook = "1,20,0,Name|0,8,0,User ID|2,40,0,Comments|";
inline constexpr std::string_view kMessageHeaders = "1,20,0,Subject|4,6,2,#Replies|0,8,2,Thread#|";
inline constexpr std::string_view kSearchPatterns = "0,25,0,Name|0,5,0,Scan|0,9,0,Files|0,6,0,#Days|0,10,0,Lib(s)|";
}  // namespace column_specs

enum class ColumnAlignment { Left = 0, Right = 1, Centre = 2 };

struct Column {
  int code = 0;          // kept per column for the owning window
  int widthChars = 0;    // width in characters (times the font's average character width)
  ColumnAlignment alignment = ColumnAlignment::Left;
  std::string title;     // without its "&"
  char accelerator = 0;  // the letter after "&" in the title, 0 when none
};

// Entries ended by "|"; an entry without its three numbers and title is skipped.
std::vector<Column> parseColumns(std::string_view specification);
// The headings row: the titles joined by TAB characters.
std::string headingsRow(const std::vector<Column>& columns);

}  // namespace zephyn::shell
