// exports.h: every library export the program binds by name, family by family.
#pragma once

// X(name) for each export; the binding takes each one's type from the library's header.
// Each family has its own list so that the families grow independently.

#define ZEPHYN_FRAME_EXPORTS(X) \
  X(WEP)                        \
  X(DLLVERSION)

#define ZEPHYN_CONTROL_EXPORTS(X) \
  X(SENDCONTROLMSG)               \
  X(GETCNTRLID)                   \
  X(GETLISTINDEX)                 \
  X(SETLISTINDEX)                 \
  X(GETLISTRANGE)                 \
  X(SETLISTRANGE)

// Forum list, keyed list and catalog loaders.
#define ZEPHYN_LOADER_EXPORTS(X) \
  X(W07LOADLIST)                 \
  X(W20LOADCATALOG)              \
  X(W30LOADLIST)


// Capture readers.
#define ZEPHYN_MESSAGE_EXPORTS(X) \
  X(W42LOADCTLS)                  \
  X(W42LOADHDRS)                  \
  X(W43LOADIDX)                   \
  X(W43LOADTXT)                   \
  X(W43ANALYZESNDHDR)             \
  X(W43PARSEID)                   \
  X(W43SUBJECT)                   \
  X(FASTFINDOPEN)                 \
  X(FASTFINDSTRING)               \
  X(FASTFINDMSG)                  \
  X(FASTFINDCLOSE)                \
  X(W43SCANMSGS)                  \
  X(ISFILEMARK)


// Wildcards, patterns and sorts.
#define ZEPHYN_SORTING_EXPORTS(X) \
  X(WCARDLISTI)                   \
  X(WCARDLIST)                    \
  X(WCARDI)                       \
  X(WCARD)                        \
  X(SORTTABLE)                    \
  X(SORTMSGIDX)                   \
  X(SORTVIEW)                     \
  X(SORTFORUMS)                   \
  X(PATTERNMATCH)                 \
  X(LBSORT)


// Dates and times.
#define ZEPHYN_DATE_EXPORTS(X) \
  X(SECSINDAY)                 \
  X(HUNDSECSINDAY)             \
  X(SCKDTRANGE)                \
  X(LCKDTRANGE)                \
  X(CONVERTTIME)               \
  X(CMPMDYY)                   \
  X(CMPMDY)                    \
  X(CMPDT)                     \
  X(CONVERTMDYY)               \
  X(CONVERTMDY)                \
  X(CONVERTDATE)               \
  X(TIMESTAMP)                 \
  X(DISPLAYTIME)               \
  X(DISPLAYMDY)                \
  X(DISPLAYDATE)


// Files and paths.
#define ZEPHYN_FILE_EXPORTS(X) \
  X(FILESTATS)                 \
  X(GETFILEDATE)               \
  X(SETFILEDATE)               \
  X(FULLPATH)                  \
  X(MAKEPATH)                  \
  X(SPLITPATH)


#define ZEPHYN_LIBRARY_EXPORTS(X) \
  ZEPHYN_FRAME_EXPORTS(X)         \
  ZEPHYN_CONTROL_EXPORTS(X)       \
  ZEPHYN_LOADER_EXPORTS(X)        \
  ZEPHYN_MESSAGE_EXPORTS(X)       \
  ZEPHYN_SORTING_EXPORTS(X)       \
  ZEPHYN_DATE_EXPORTS(X)          \
  ZEPHYN_FILE_EXPORTS(X)
