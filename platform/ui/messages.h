// Window message numbers, message records and the key, mouse and scroll-bar codes of the
// window layer.
#pragma once

#include <cstdint>

#include "platform/rtl/types.h"

namespace platform {

using HWND = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = std::uint32_t;

// The message a window procedure receives; Result is its answer.
struct TMessage {
  // The default 0 is WM_NULL, so a blank record asks for nothing.
  UINT Msg = 0;
  WPARAM WParam = 0;
  // Signed, unlike WParam, so a window handle carried here needs a cast back to HWND before it is
  // compared, as with WM_CAPTURECHANGED.
  LPARAM LParam = 0;
  // Starts at 0, so a handler that leaves it alone answers 0.
  LRESULT Result = 0;
};

// A queued message as the pump sees it: time in milliseconds of the back end's clock, pt the
// cursor position (screen) when it was queued.
struct TMsg {
  // 0 marks a thread message such as WM_QUIT; DispatchMessage hands it to no window.
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The queue fills this by a cast from the back end's Int64 clock, so it keeps only what fits in
  // a Cardinal.
  Cardinal time = 0;
  // Being in screen coordinates, it stays valid when the message is redirected to another window,
  // whose lParam can be worked out from it.
  TPoint pt;
};

// Bits 0 to 15, unsigned: 0x00120034 gives 0x0034. For coordinates use GetXLParam, which restores
// the sign.
constexpr Word LoWord(std::uintptr_t v) { return static_cast<Word>(v & 0xFFFF); }
// Bits 16 to 31: 0x00120034 gives 0x0012. Bits above 31 of a 64-bit value are ignored.
constexpr Word HiWord(std::uintptr_t v) { return static_cast<Word>((v >> 16) & 0xFFFF); }
// Both halves are masked first, since a negative low half would otherwise overwrite the high one:
// lo = -5, hi = 10 gives 0x000AFFFB. The step through uint32_t stops a negative high half from
// being sign-extended into the upper bits of a 64-bit LPARAM. Values outside -32768..32767 do not
// survive the round trip.
constexpr LPARAM MakeLParam(Integer lo, Integer hi) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Signed coordinates packed into a mouse message's lParam.
constexpr Integer GetXLParam(LPARAM l) { return static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(l))); }
// The cast to int16_t brings the sign back: in 0xFFF60003 the high word 0xFFF6 reads as -10, not
// 65526.
constexpr Integer GetYLParam(LPARAM l) { return static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(l))); }

// Window messages.
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
               WM_ENABLE = 0x000A, WM_SETREDRAW = 0x000B, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
               WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012,
               WM_ERASEBKGND = 0x0014, WM_SHOWWINDOW = 0x0018, WM_SETCURSOR = 0x0020,
               WM_CANCELMODE = 0x001F, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_INPUTLANGCHANGE = 0x0051,
               WM_CONTEXTMENU = 0x007B, WM_NCCREATE = 0x0081, WM_NCDESTROY = 0x0082,
               WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085, WM_GETDLGCODE = 0x0087,
               WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
               WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_UNICHAR = 0x0109,
               WM_IME_STARTCOMPOSITION = 0x010D,
               WM_IME_ENDCOMPOSITION = 0x010E, WM_IME_COMPOSITION = 0x010F, WM_COMMAND = 0x0111,
               WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
               WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
               WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
               WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
               WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_CAPTURECHANGED = 0x0215, WM_IME_CHAR = 0x0286,
               WM_MOUSELEAVE = 0x02A3, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
               WM_CLEAR = 0x0303, WM_UNDO = 0x0304, WM_QUERYNEWPALETTE = 0x030F,
               WM_PALETTECHANGED = 0x0311, WM_PRINTCLIENT = 0x0318, WM_THEMECHANGED = 0x031A,
               WM_USER = 0x0400, WM_APP = 0x8000;
// Both ends are inclusive and the wheel is the last one, so a range test takes in the wheel; code
// that treats it differently must name it, as ToCapture does. WM_CAPTURECHANGED and WM_MOUSELEAVE
// lie outside the range.
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE, WM_MOUSELAST = WM_MOUSEWHEEL;
// The upper end 0x0109 equals WM_UNICHAR, so the range takes in the character and system key
// messages but not the WM_IME_ ones, which start at 0x010D.
constexpr UINT WM_KEYFIRST = WM_KEYDOWN, WM_KEYLAST = 0x0109;

// WM_UNICHAR: the probe asking whether the window takes the message.
constexpr WPARAM UNICODE_NOCHAR = 0xFFFF;

// Edit-control messages.
constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7,
               EM_CANPASTE = WM_USER + 50, EM_GETTEXTRANGE = WM_USER + 75, EM_REDO = WM_USER + 84,
               EM_CANREDO = WM_USER + 85;

// The framework's own control messages.
constexpr UINT CM_BASE = 0xB000;
// Each number is an offset from CM_BASE, which lies above WM_USER and WM_APP, so none meets a
// window or edit message listed above: CM_MOUSEWHEEL is 0xB000 + 67 = 0xB043. The offsets have
// gaps and are not in use order, so check the whole list before adding one.
constexpr UINT CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_CANCELMODE = CM_BASE + 4,
               CM_DIALOGKEY = CM_BASE + 5, CM_DIALOGCHAR = CM_BASE + 6,
               CM_FOCUSCHANGED = CM_BASE + 7, CM_PARENTFONTCHANGED = CM_BASE + 8,
               CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_HITTEST = CM_BASE + 10,
               CM_VISIBLECHANGED = CM_BASE + 11, CM_ENABLEDCHANGED = CM_BASE + 12,
               CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
               CM_CURSORCHANGED = CM_BASE + 15, CM_CTL3DCHANGED = CM_BASE + 16,
               CM_PARENTCTL3DCHANGED = CM_BASE + 17, CM_TEXTCHANGED = CM_BASE + 18,
               CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
               CM_SHOWINGCHANGED = CM_BASE + 25, CM_ENTER = CM_BASE + 26, CM_EXIT = CM_BASE + 27,
               CM_WANTSPECIALKEY = CM_BASE + 30, CM_RELEASE = CM_BASE + 33,
               CM_SHOWHINTCHANGED = CM_BASE + 34, CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
               CM_TABSTOPCHANGED = CM_BASE + 40, CM_CONTROLLISTCHANGE = CM_BASE + 44,
               CM_CHILDKEY = CM_BASE + 46, CM_HINTSHOW = CM_BASE + 48, CM_RECREATEWND = CM_BASE + 51,
               CM_INVALIDATE = CM_BASE + 52, CM_CONTROLCHANGE = CM_BASE + 54,
               CM_BORDERCHANGED = CM_BASE + 59, CM_BIDIMODECHANGED = CM_BASE + 60,
               CM_MOUSEWHEEL = CM_BASE + 67;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_HASSETSEL = 0x0008, DLGC_WANTCHARS = 0x0080;

// Mouse message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                 MK_MBUTTON = 0x0010;
// The wheel travel of one notch. Fine-grained wheels can report less at a time, so a handler adds
// up the deltas: three of 40 make one notch.
constexpr Integer WHEEL_DELTA = 120;

// Virtual keys.
constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
               VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B,
               VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
               VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
               VK_SNAPSHOT = 0x2C, VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
               VK_F1 = 0x70, VK_F10 = 0x79, VK_F12 = 0x7B, VK_F24 = 0x87, VK_NUMLOCK = 0x90,
               VK_SCROLL = 0x91, VK_LSHIFT = 0xA0, VK_LAUNCH_APP2 = 0xB7, VK_PROCESSKEY = 0xE5,
               VK_ATTN = 0xF6, VK_OEM_CLEAR = 0xFE;

// Scroll bars.
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// The codes serve both directions of bar: with WM_HSCROLL, SB_LINEUP means one step left and
// SB_LINEDOWN one step right, which is how the panning window sends them.
constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
              SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;
// Single bits to be combined with |. SIF_ALL comes to 0x17: it leaves out SIF_DISABLENOSCROLL,
// which names a behaviour and not a field, so that one must be added by hand.
constexpr UINT SIF_RANGE = 0x01, SIF_PAGE = 0x02, SIF_POS = 0x04, SIF_DISABLENOSCROLL = 0x08,
               SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
// The values work as bits: 1 and 2 each disable one arrow, 3 is both together, and 0 disables
// neither.
constexpr UINT ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3;

// Carries a scroll bar's range, page and position in one record. By the Windows convention, fMask
// says through the SIF_ bits which fields count, so a caller sets it along with the fields it
// fills or wants; the default 0 selects none.
struct SCROLLINFO {
  UINT fMask = 0;
  Integer nMin = 0;
  // Inclusive by the Windows convention, so with a page the highest position is nMax - nPage + 1:
  // a range of 0 to 99 with a page of 10 ends at 90.
  Integer nMax = 0;
  // Unsigned while the other numbers are signed, so cast it before subtracting: 5 - 10 in UINT
  // arithmetic gives 4294967291, not -5.
  UINT nPage = 0;
  Integer nPos = 0;
  // The thumb's place during a drag, kept apart from nPos, which is the position the program has
  // set.
  Integer nTrackPos = 0;
};

// System metrics.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CYVSCROLL = 20,
              SM_CXHSCROLL = 21, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXEDGE = 45,
              SM_CYEDGE = 46, SM_CXDRAG = 68, SM_CYDRAG = 69, SM_MOUSEWHEELPRESENT = 75;

// Window styles.
constexpr std::uint32_t WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u, WS_VISIBLE = 0x10000000u,
                        WS_DISABLED = 0x08000000u, WS_CLIPSIBLINGS = 0x04000000u,
                        WS_CLIPCHILDREN = 0x02000000u, WS_BORDER = 0x00800000u,
                        WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u, WS_TABSTOP = 0x00010000u;
// Extended styles form a set of their own and, by the Windows convention, go in a separate style
// word, not mixed with the WS_ bits.
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200u, WS_EX_LEFTSCROLLBAR = 0x00004000u;

// Beep kinds (MessageBeep).
constexpr UINT MB_OK = 0x00, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
               MB_ICONASTERISK = 0x40;

}  // namespace platform
