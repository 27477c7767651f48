// exports.h: every library export the program binds by name, in the library's declared order.
#pragma once

// X(name) for each export; the binding takes each one's type from the library's header.
#define ZEPHYN_LIBRARY_EXPORTS(X) \
  X(WEP)                          \
  X(DLLVERSION)                   \
  X(SENDCONTROLMSG)               \
  X(GETCNTRLID)                   \
  X(GETLISTINDEX)                 \
  X(SETLISTINDEX)                 \
  X(GETLISTRANGE)                 \
  X(SETLISTRANGE)
