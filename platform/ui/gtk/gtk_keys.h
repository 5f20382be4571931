// Keyboard translation for the GTK back end: X keysyms to Windows virtual-key codes, and the
// character a key gives when the input method did not take it (control characters, Alt and
// Ctrl combinations). Takes plain keysym and modifier numbers so it needs no GTK header.
#pragma once

#include "platform/ui/messages.h"

namespace platform {

// Modifier bits as GDK reports them in an event's state.
constexpr unsigned kGdkShiftMask = 1u << 0, kGdkControlMask = 1u << 2, kGdkAltMask = 1u << 3;

// The virtual key of a keysym: letters give 'A'..'Z' whatever their case, digits '0'..'9',
// keypad keys VK_NUMPAD0.. or the navigation keys (as the keypad sends them); 0 for keys
// without one.
Word VirtualKeyOfKeysym(unsigned keysym);

// The WM_CHAR character of a key the input method passed on, or 0 for none: Backspace 8
// (Ctrl: 127), Tab 9, Enter 13 (Ctrl: 10), Escape 27, Ctrl+letter 1..26 and Ctrl+[ \ ] 27..29;
// other printable keys their character (with Alt they become WM_SYSCHAR in the model).
WideChar CharOfUnfilteredKey(unsigned keysym, unsigned state);

}  // namespace platform
