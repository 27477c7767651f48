// file_marks.cpp: reads a begin marker line into its five fields and its date and time.
#include "frame.h"
#include "messages/capture_shapes.h"
#include "text.h"

#include <string>

using namespace zphn;

// "<1BOF;" tag ";" activity ";" dd-Mon-yy ";" hh:mm:ss ";" forum ">": the first four
// fields end at runs of ";", the fifth at ">" (it may hold ";" itself).
ZPHN_API int16_t ISFILEMARK(const char* line, FileMark* mark) {
  if (!line || !*line || !mark) return 0;
  const char* start = SkipBlanks(line);
  if (!capture::hasTag(start, "<1BOF;ZPHN")) return 0;
  std::string copy(start + 6);
  char* cursor = copy.data();
  void* texts[] = {&mark->tag, &mark->second, &mark->date, &mark->time};
  for (int field = 0; field < 4; ++field) {
    char* token = capture::nextToken(cursor, ";");
    if (!token) return 0;
    const char* text = Trim(token);
    capture::assignField(texts[field], text);
    if (field == 2) mark->when = CONVERTDATE(text);
    if (field == 3) mark->when |= CONVERTTIME(text);
  }
  char* fifth = capture::nextToken(cursor, ">");
  if (!fifth) return 0;
  capture::assignField(&mark->fifth, Trim(fifth));
  return 1;
}
