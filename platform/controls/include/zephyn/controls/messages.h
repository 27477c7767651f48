// messages.h: the numbers and answers of the standard list box, combo box and scroll bar messages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zephyn::controls {

using Param = intptr_t;   // lParam: a number or an address
using Answer = int32_t;   // the control's answer

constexpr Answer kErr = -1;       // LB_ERR / CB_ERR
constexpr Answer kErrSpace = -2;  // LB_ERRSPACE / CB_ERRSPACE

enum Message : uint16_t {
  WM_SETREDRAW = 0x000B,
  // list box
  LB_ADDSTRING = 0x0401, LB_INSERTSTRING = 0x0402, LB_DELETESTRING = 0x0403,
  LB_RESETCONTENT = 0x0405, LB_SETSEL = 0x0406, LB_SETCURSEL = 0x0407, LB_GETSEL = 0x0408,
  LB_GETCURSEL = 0x0409, LB_GETTEXT = 0x040A, LB_GETTEXTLEN = 0x040B, LB_GETCOUNT = 0x040C,
  LB_SELECTSTRING = 0x040D, LB_GETTOPINDEX = 0x040F, LB_FINDSTRING = 0x0410,
  LB_GETSELCOUNT = 0x0411, LB_GETSELITEMS = 0x0412, LB_SETTOPINDEX = 0x0418,
  LB_GETITEMDATA = 0x041A, LB_SETITEMDATA = 0x041B, LB_SELITEMRANGE = 0x041C,
  LB_SETCARETINDEX = 0x041F, LB_GETCARETINDEX = 0x0420,
  // combo box
  CB_ADDSTRING = 0x0403, CB_DELETESTRING = 0x0404, CB_GETCOUNT = 0x0406, CB_GETCURSEL = 0x0407,
  CB_GETLBTEXT = 0x0408, CB_GETLBTEXTLEN = 0x0409, CB_INSERTSTRING = 0x040A,
  CB_RESETCONTENT = 0x040B, CB_FINDSTRING = 0x040C, CB_SELECTSTRING = 0x040D,
  CB_SETCURSEL = 0x040E, CB_GETITEMDATA = 0x0410, CB_SETITEMDATA = 0x0411,
  // The program's own list box messages, beyond the window manager's: a list that answers
  // them is sorted in place, its texts read where they lie and its items moved in one step.
  // LB_VISITTEXTS: lParam a TextVisit, called once per item in order; answers the count.
  // LB_REORDER: wParam the count, lParam the new order (old indexes); answers the count.
  // LB_VISITRUNS: lParam a TextRunVisit, called once per run of items in order; answers the count.
  // Other controls answer 0 or kErr, and the caller falls back to the standard messages.
  LB_VISITTEXTS = 0x04A0, LB_REORDER = 0x04A1, LB_VISITRUNS = 0x04A2,
};

// LB_VISITTEXTS's lParam: the text is the item's own, valid during the call only.
struct TextVisit {
  void (*visit)(void* context, uint32_t index, const char* text, size_t length);
  void* context;
};

// LB_VISITRUNS's lParam: texts[k] is item first + k's own text, valid during the call only.
// A run at a time, the visitor sees the texts ahead and can ask for them before it reads them.
struct TextSpan {
  const char* text;
  size_t length;
};
// texts points at count TextSpan; untyped because the library declares the same layout under its
// own name, and a call through a pointer to another function type is undefined.
struct TextRunVisit {
  void (*visit)(void* context, uint32_t first, uint32_t count, const void* texts);
  void* context;
};

enum ScrollBarKind : int16_t { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2 };

}  // namespace zephyn::controls
