/* zphnprj.h: the one public header of the ZPHNPRJ library: exports, records and host services. */
#ifndef ZPHNPRJ_H
#define ZPHNPRJ_H

#include <stddef.h>
#include <stdint.h>

/*
 * Platform notes of this library.
 *
 * - Exports use C linkage and the platform's ordinary calling convention; the
 *   ordinals of the original table are kept only as the order of declaration.
 * - HostString and HostControl are 32-bit handles owned by the host.
 * - A 32-bit lParam or far pointer that must carry an address (a text, a record)
 *   is widened to pointer width: `ZphnParam` is intptr_t.
 * - A message's wParam is widened to 32 bits: list indexes past 65535 must reach
 *   a list of any size (a catalog of 100,000 files sorts in place).
 * - A 16-bit field that held a Windows handle (a file, a memory block) keeps its
 *   width and holds an index into a table of the library's own.
 * - Records that cross the boundary are packed and keep their byte layouts; each
 *   size is checked by a static assertion below.
 * - The host hands its service table over once, through ZPHNSETHOST, before any
 *   other export is called. Exports called before that fail as if memory could
 *   not be had.
 */

#ifdef __cplusplus
#define ZPHN_EXTERN_C extern "C"
#define ZPHN_STATIC_ASSERT static_assert
#else
#define ZPHN_EXTERN_C
#define ZPHN_STATIC_ASSERT _Static_assert
#endif

#if defined(ZPHNPRJ_BUILDING)
#define ZPHN_API ZPHN_EXTERN_C __attribute__((visibility("default")))
#else
#define ZPHN_API ZPHN_EXTERN_C
#endif

/* ---------------------------------------------------------------- types -- */

typedef uint32_t HostString;   /* counted text in the host's string space; 0 holds no string */
typedef uint32_t HostControl;  /* one of the host's controls */
typedef uint16_t HostWindow;   /* the window of a control, as the host numbers them */
typedef intptr_t ZphnParam;    /* a message's lParam: a number or an address */
typedef int32_t ZphnResult;    /* a control's answer to a message */

/* Standard control messages that the library sends. */
enum {
  ZPHN_WM_SETREDRAW = 0x000B,
  ZPHN_LB_ADDSTRING = 0x0401,
  ZPHN_LB_RESETCONTENT = 0x0405,
  ZPHN_LB_SETSEL = 0x0406,
  ZPHN_LB_GETSEL = 0x0408,
  ZPHN_LB_GETTEXT = 0x040A,
  ZPHN_LB_GETTEXTLEN = 0x040B,
  ZPHN_LB_GETCOUNT = 0x040C,
  ZPHN_LB_GETITEMDATA = 0x041A,
  ZPHN_LB_SETITEMDATA = 0x041B,
  ZPHN_CB_ADDSTRING = 0x0403,
  ZPHN_CB_SETITEMDATA = 0x0411,
  ZPHN_LB_ERR = -1
};

/*
 * The host's own list box messages, beyond the window manager's. A list box of the host
 * that answers them is sorted in place: LBSORT reads its texts where they lie and moves
 * its items (values and selections with them) in one step. A control that answers
 * anything else is sorted through the standard messages.
 * ZPHN_LB_VISITTEXTS: lParam a ZphnTextVisit, called once per item in order with the
 *   item's text (valid during the call only); answers the item count.
 * ZPHN_LB_REORDER: wParam the item count, lParam the new order (uint32_t old indexes,
 *   each once); answers the item count when the items were moved.
 * ZPHN_LB_VISITRUNS: as ZPHN_LB_VISITTEXTS, a run of items at a time: lParam a
 *   ZphnTextRunVisit, called with the index of the run's first item, the run's length and
 *   its texts (valid during the call only), runs in item order; answers the item count.
 *   A list box that does not answer it may still answer ZPHN_LB_VISITTEXTS.
 */
enum { ZPHN_LB_VISITTEXTS = 0x04A0, ZPHN_LB_REORDER = 0x04A1, ZPHN_LB_VISITRUNS = 0x04A2 };

typedef struct ZphnTextVisit {
  void (*visit)(void* context, uint32_t index, const char* text, size_t length);
  void* context;
} ZphnTextVisit;

typedef struct ZphnText {
  const char* text;
  size_t length;
} ZphnText;

/* texts points at count ZphnText. It is untyped because the list box declares the same layout
 * under its own name: a typed pointer would make the two sides call different function types. */
typedef struct ZphnTextRunVisit {
  void (*visit)(void* context, uint32_t first, uint32_t count, const void* texts);
  void* context;
} ZphnTextRunVisit;

/* Scroll bar selectors. */
enum { ZPHN_SB_HORZ = 0, ZPHN_SB_VERT = 1, ZPHN_SB_CTL = 2 };

/*
 * The host's services. The first six are the ones every export relies on; the
 * window services stand in for the window manager's calls that the control
 * helpers make on the window of a control.
 *
 * AssignString with length 0 makes the variable hold the empty string and
 * releases the text it held (the library calls it so only when the variable
 * holds a non-empty string).
 */
typedef struct HostServices {
  HostWindow (*ControlWindow)(HostControl control);
  ZphnResult (*SendMessage)(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam);
  HostString (*NewString)(const char* text, uint16_t length);
  void (*AssignString)(HostString* variable, const char* text, uint16_t length);
  const char* (*StringText)(HostString string);
  uint16_t (*StringLength)(HostString string);
  /* window services */
  int16_t (*WindowControlId)(HostWindow window);
  int16_t (*GetScrollPos)(HostWindow window, int16_t bar);
  int16_t (*SetScrollPos)(HostWindow window, int16_t bar, int16_t position, int16_t redraw);
  void (*GetScrollRange)(HostWindow window, int16_t bar, int16_t* minimum, int16_t* maximum);
  void (*SetScrollRange)(HostWindow window, int16_t bar, int16_t minimum, int16_t maximum, int16_t redraw);
} HostServices;

/* --------------------------------------------------------------- frame -- */

/* The one export beyond the table: the host hands over its services. */
ZPHN_API void ZPHNSETHOST(const HostServices* services);

ZPHN_API int16_t WEP(int16_t exitType);
ZPHN_API HostString DLLVERSION(void);

/* ------------------------------------------------------------ controls -- */

ZPHN_API ZphnResult SENDCONTROLMSG(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam);
ZPHN_API int16_t GETCNTRLID(HostControl control);
ZPHN_API int16_t GETLISTINDEX(HostControl control, int16_t bar);
ZPHN_API int16_t SETLISTINDEX(HostControl control, int16_t bar, int16_t position, int16_t redraw);
ZPHN_API void GETLISTRANGE(HostControl control, int16_t bar, int16_t* minimum, int16_t* maximum);
ZPHN_API void SETLISTRANGE(HostControl control, int16_t bar, int16_t minimum, int16_t maximum, int16_t redraw);

/* ------------------------------------------------------------- loaders -- */
/* Forum list, keyed list and library catalog loaders. */
/*
 * Each adds list lines of TAB-terminated columns through LB_ADDSTRING. Counts are
 * returned in 32 bits: a catalog may hold more than 65535 entries. Item values are
 * 1-based 32-bit file positions (the byte offset of an entry's first line plus 1).
 * A line longer than a read (511 bytes for the lists, 127 for the catalog, line end
 * included) is examined in pieces, each as a line of its own.
 *
 * W20LOADCATALOG: controls[0..n-1] are the list boxes of libraries 0..n-1, controls[n+1]
 * the combo box of libraries; libraryFlags holds n values (0: the library has no combo
 * box line yet; set to -1 when it gets one); marks are markCount file positions in
 * ascending unsigned order, whose entries are added selected.
 */
ZPHN_API int32_t W07LOADLIST(const char* fileName, HostControl list);
ZPHN_API int32_t W20LOADCATALOG(const char* fileName, uint16_t libraryCount, const HostControl* controls,
                                int16_t* libraryFlags, uint16_t markCount, const uint32_t* marks);
ZPHN_API int32_t W30LOADLIST(const char* fileName, HostControl list);


/* ------------------------------------------------------------ messages -- */
/* Capture readers: header scans, message index and text, outgoing items, search, file marks. */
/*
 * Notes of the message base.
 *
 * - File positions are 1-based 32-bit byte offsets. A file longer than 4 GiB - 1
 *   is read and searched only up to there.
 * - No record of this section carries an address, so all keep their byte layouts.
 *   DateTimeValue fields are declared uint32_t here (the type is named below).
 * - FastFindContext keeps its 16-bit handle and memory fields: each is a number in
 *   the library's own table of open search files and of block buffers. Number 0 is
 *   never handed out, so a zeroed context is not open; -1 is the closed handle.
 * - W43LOADIDX keeps its 16-bit count: an index of more messages is loaded in
 *   several calls, each going on with the positions after the previous one (the
 *   end position written after the last entry tells where).
 * - The selection file of W42LOADHDRS is named from the capture's whole path; only
 *   the second character of the extension changes (no 8.3 limits on the parts).
 */
#pragma pack(push, 1)

/* One thread chosen in a header scan; the selection file is a flat array of them. */
typedef struct ThreadSelection {
  int16_t section;
  uint32_t thread;
} ThreadSelection;

/* One message of a message file, as W43LOADIDX fills it. */
typedef struct MessageIndexEntry {
  uint32_t position; /* 1-based position of the message's first line */
  uint32_t when;     /* DateTimeValue */
  int16_t section;
  HostString subject; /* without its thread reference */
} MessageIndexEntry;

/* One message split into its header fields and body, as W43LOADTXT fills it. */
typedef struct MessageText {
  int32_t threadNumber;
  int32_t messageNumber;
  int16_t section;
  int16_t flags; /* ZPHN_MAIL_INTERNET for an internet mail */
  HostString sectionName;
  HostString date;
  HostString time;
  HostString note;
  HostString subject;
  HostString sender;
  HostString recipient;
  HostString body;
} MessageText;

/* The fields of an outgoing item line, as W43ANALYZESNDHDR fills them. */
typedef struct OutgoingItem {
  int32_t messageNumber;
  int32_t threadNumber;
  int16_t section;
  int16_t sendOption;
  HostString kind;
  HostString date;
  HostString time;
  HostString subject;
  HostString sender;
  HostString recipient;
  HostString sectionName;
  HostString fileName;
} OutgoingItem;

/* The fields of a begin marker line, as ISFILEMARK fills them. */
typedef struct FileMark {
  uint32_t when; /* DateTimeValue of the marker's date and time */
  HostString tag;
  HostString second;
  HostString date;
  HostString time;
  HostString fifth;
} FileMark;

/* A buffered search over the raw bytes of one file, kept by the caller between calls. */
typedef struct FastFindContext {
  int16_t handle;       /* the open file; -1 after close */
  uint16_t blockSize;   /* bytes read per block */
  uint32_t fileSize;    /* the file's length when it was opened */
  uint32_t blockStart;  /* position of the first byte of the block in memory */
  uint16_t blockLength; /* bytes in the block in memory; 0 when none */
  uint16_t memory;      /* the block buffer */
} FastFindContext;

#pragma pack(pop)

ZPHN_STATIC_ASSERT(sizeof(ThreadSelection) == 6, "ThreadSelection is 6 bytes");
ZPHN_STATIC_ASSERT(sizeof(MessageIndexEntry) == 14, "MessageIndexEntry is 14 bytes");
ZPHN_STATIC_ASSERT(sizeof(MessageText) == 44, "MessageText is 44 bytes");
ZPHN_STATIC_ASSERT(sizeof(OutgoingItem) == 44, "OutgoingItem is 44 bytes");
ZPHN_STATIC_ASSERT(sizeof(FileMark) == 24, "FileMark is 24 bytes");
ZPHN_STATIC_ASSERT(sizeof(FastFindContext) == 16, "FastFindContext is 16 bytes");

/* Message kinds of W43LOADIDX and W43LOADTXT. */
enum { ZPHN_KIND_FORUM = 0, ZPHN_KIND_MAIL = 1, ZPHN_KIND_OUTGOING = 2 };
/* Tags that FASTFINDMSG reports. */
enum { ZPHN_TAG_FORUM = 1, ZPHN_TAG_MAIL = 2, ZPHN_TAG_OUTGOING = 3, ZPHN_TAG_DELETED = 4 };
/* MessageText.flags of an internet mail (bit 15). */
#define ZPHN_MAIL_INTERNET ((int16_t)0x8000)
/* The block size of W43SCANMSGS and of the review window's searches. */
enum { ZPHN_FAST_FIND_BLOCK_SIZE = 32000 };

ZPHN_API int16_t W42LOADCTLS(HostControl control, uint16_t index, HostControl* table);
ZPHN_API HostString W42LOADHDRS(const char* fileName, uint16_t sectionCount, const HostControl* table);
ZPHN_API int32_t W43LOADIDX(const char* fileName, const uint32_t* positions, uint16_t count, int16_t kind,
                            MessageIndexEntry* entries, const char* filter);
ZPHN_API int32_t W43LOADTXT(const char* fileName, uint32_t position, int16_t limit, int16_t kind,
                            MessageText* text);
ZPHN_API int16_t W43ANALYZESNDHDR(const char* line, OutgoingItem* item);
ZPHN_API int16_t W43PARSEID(const char* text, HostString* name, HostString* id);
ZPHN_API HostString W43SUBJECT(const char* subject);
ZPHN_API int16_t FASTFINDOPEN(const char* fileName, FastFindContext* context, uint16_t blockSize);
ZPHN_API uint32_t FASTFINDSTRING(FastFindContext* context, uint32_t start, const char* text,
                                 int16_t caseSensitive);
ZPHN_API uint32_t FASTFINDMSG(FastFindContext* context, uint32_t start, int16_t* kind);
ZPHN_API int16_t FASTFINDCLOSE(FastFindContext* context);
ZPHN_API int32_t W43SCANMSGS(const char* fileName, const char* text, uint32_t* positions, int32_t maxCount,
                             uint32_t start, uint32_t end);
ZPHN_API int16_t ISFILEMARK(const char* line, FileMark* mark);



/* ------------------------------------------------------------- sorting -- */
/* Wildcards, pattern fields, table and list-box sorts. */

#pragma pack(push, 1)
/* A forum record as the forum sorts see it: two keys; every other byte moves with the record. */
typedef struct ForumRecord {
  uint8_t leading[8];
  HostString firstKey;  /* the forum's title in the program's forum table */
  HostString secondKey; /* the forum's name */
  uint8_t trailing[44];
} ForumRecord;
#pragma pack(pop)
ZPHN_STATIC_ASSERT(sizeof(ForumRecord) == 60, "ForumRecord is 60 bytes");

/* Element types of SORTTABLE. */
enum {
  ZPHN_SORT_INT16 = 0,        /* 16-bit, signed (1 is the same) */
  ZPHN_SORT_INT32 = 2,        /* 32-bit, signed */
  ZPHN_SORT_UINT32 = 3,       /* 32-bit, unsigned */
  ZPHN_SORT_STRING = 4,       /* HostString, with regard to case */
  ZPHN_SORT_STRING_NOCASE = 5,
  ZPHN_SORT_INLINE = 6,       /* the text that begins at the 4-byte element itself */
  ZPHN_SORT_INLINE_NOCASE = 7
};

/* Key kinds of LBSORT (the absolute value of its type; a negative type sorts descending). */
enum {
  ZPHN_LBSORT_TEXT = 0,       /* 1 is the same */
  ZPHN_LBSORT_INT16 = 2,
  ZPHN_LBSORT_UINT16 = 3,
  ZPHN_LBSORT_INT32 = 4,
  ZPHN_LBSORT_UINT32 = 5,
  ZPHN_LBSORT_DATE = 6,       /* dd-Mon-yy */
  ZPHN_LBSORT_MDY = 7,        /* mm-dd-yy */
  ZPHN_LBSORT_NONE = 8,       /* refill in the old order (9 and unknown kinds too) */
  ZPHN_LBSORT_FILE_TYPE = 10  /* extension, then name */
};

ZPHN_API int16_t WCARDLISTI(const char* patterns, const char* subject, const char* separators);
ZPHN_API int16_t WCARDLIST(const char* patterns, const char* subject, const char* separators);
ZPHN_API int16_t WCARDI(const char* pattern, const char* subject);
ZPHN_API int16_t WCARD(const char* pattern, const char* subject);
/* Trims both texts in place; fields needs one entry per conversion of the pattern. */
ZPHN_API int16_t PATTERNMATCH(char* pattern, char* line, HostString* fields);
ZPHN_API int16_t SORTTABLE(void* table, uint16_t count, int16_t type);
ZPHN_API int16_t SORTMSGIDX(MessageIndexEntry* entries, uint16_t count);
/* Sorts the view's record numbers; the records stay where they are. */
ZPHN_API int16_t SORTVIEW(uint16_t* view, uint16_t count, int16_t firstKeyFirst, const ForumRecord* records);
ZPHN_API int16_t SORTFORUMS(ForumRecord* records, uint16_t count, int16_t firstKeyFirst);
/* Sorts a list box by one TAB-terminated column; values and selections are kept. Width
   limits text keys (width - 1 characters; width - 4 for the file type key). */
ZPHN_API int16_t LBSORT(HostControl list, int16_t column, int16_t type, int16_t width);


/* --------------------------------------------------------------- dates -- */
/* The packed date and time value and its text forms. */
/*
 * DateTimeValue: bits 31-25 the two-digit year itself (no century), 24-21 month,
 * 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2. The high half is the DateWord,
 * the low half the TimeWord; both compare chronologically as unsigned numbers.
 * Text forms: dd-Mon-yy, mm-dd-yy, mm-dd-yyyy and hh:mm:ss, read at fixed positions
 * without range checks (an out-of-range part spills into its neighbour).
 */
typedef uint32_t DateTimeValue;
typedef uint16_t DateWord;

ZPHN_API uint32_t SECSINDAY(void);      /* seconds since local midnight */
ZPHN_API uint32_t HUNDSECSINDAY(void);  /* hundredths of a second since local midnight */
ZPHN_API int16_t SCKDTRANGE(uint16_t value, uint16_t low, uint16_t high);
ZPHN_API int16_t LCKDTRANGE(uint32_t value, uint32_t low, uint32_t high);
ZPHN_API uint32_t CONVERTTIME(const char* text);
ZPHN_API uint16_t CMPMDYY(const char* text);
ZPHN_API uint16_t CMPMDY(const char* text);
ZPHN_API uint16_t CMPDT(const char* text);
ZPHN_API uint32_t CONVERTMDYY(const char* text);
ZPHN_API uint32_t CONVERTMDY(const char* text);
ZPHN_API uint32_t CONVERTDATE(const char* text);
ZPHN_API uint32_t TIMESTAMP(const char* date, const char* time);
ZPHN_API HostString DISPLAYTIME(uint32_t value);
ZPHN_API HostString DISPLAYMDY(uint32_t value);
ZPHN_API HostString DISPLAYDATE(uint32_t value);


/* --------------------------------------------------------------- files -- */
/* File statistics, file dates and paths. */
/*
 * Paths are this platform's native paths; the path rules take "\" and "/" alike as
 * separators and a letter and ":" at the start as a drive. The parts are cut to the
 * platform's limits (a name of 255 bytes, a path of 4095), not to the 8.3 limits.
 * File dates are the file system's packed words (years since 1980, local time).
 * Results of the date calls are the file error codes: 2 file not found, 3 path not
 * found, 4 too many open files, 5 access denied, 6 invalid handle.
 */
#pragma pack(push, 1)
typedef struct FileStatistics {
  int16_t device;      /* drive number, 0 = A: (2 for a path without a drive); -1 for a device */
  uint16_t inode;      /* 0 */
  uint16_t mode;       /* 0x8180 writable file, 0x8100 read-only file, 0x4140 directory, 0x2180 device */
  int16_t links;       /* 1 */
  int16_t user;        /* 0 */
  int16_t group;       /* 0 */
  int16_t rdev;        /* same as device */
  uint32_t size;       /* bytes; 0 for a directory or device */
  uint32_t accessTime; /* last write, seconds since 1970-01-01 UTC; 0 for a device */
  uint32_t modifyTime; /* same */
  uint32_t changeTime; /* same */
} FileStatistics;
#pragma pack(pop)
ZPHN_STATIC_ASSERT(sizeof(FileStatistics) == 30, "file statistics record is 30 bytes");

ZPHN_API int16_t FILESTATS(const char* path, FileStatistics* record);
ZPHN_API int16_t GETFILEDATE(const char* path, uint16_t* date, uint16_t* time);
ZPHN_API int16_t SETFILEDATE(const char* path, uint16_t date, uint16_t time);
ZPHN_API HostString FULLPATH(const char* path);
ZPHN_API HostString MAKEPATH(const char* drive, const char* directory, const char* name, const char* extension);
ZPHN_API int16_t SPLITPATH(const char* path, HostString* drive, HostString* directory, HostString* name,
                           HostString* extension);



#endif /* ZPHNPRJ_H */
