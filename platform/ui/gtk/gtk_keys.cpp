/*
 * Translates GDK key symbols into Windows virtual keys and into the characters for WM_CHAR. The
 * two functions are independent and keep no state: VirtualKeyOfKeysym computes contiguous ranges
 * by offset and searches a table for the rest, while CharOfUnfilteredKey handles the control
 * characters itself and leaves other keys to GDK's Unicode mapping. Both return 0 when a key has
 * no result.
 */
#include "platform/ui/gtk/gtk_keys.h"

#include <gdk/gdk.h>

#include <utility>

namespace platform {

// The header spells these masks out as numbers to avoid including GDK; this stops the build if
// they ever differ from GDK's own.
static_assert(kGdkShiftMask == GDK_SHIFT_MASK && kGdkControlMask == GDK_CONTROL_MASK && kGdkAltMask == GDK_MOD1_MASK);

namespace {

// Windows virtual keys beyond those of messages.h.
constexpr Word kVkClear = 0x0C, kVkSnapshot = 0x2C, kVkLWin = 0x5B, kVkRWin = 0x5C, kVkNumpad0 = 0x60,
               kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSeparator = 0x6C, kVkSubtract = 0x6D, kVkDecimal = 0x6E,
               kVkDivide = 0x6F, kVkNumLock = 0x90, kVkScroll = 0x91, kVkOem1 = 0xBA, kVkOemPlus = 0xBB,
               kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0,
               kVkOem4 = 0xDB, kVkOem5 = 0xDC, kVkOem6 = 0xDD, kVkOem7 = 0xDE, kVkOem102 = 0xE2;

// Several symbols may share one virtual key: left and right Shift both give VK_SHIFT, and equal
// and plus both give kVkOemPlus. Each symbol should appear once, since the search stops at the
// first match. Letters, digits, keypad digits and function keys do not belong here, as they are
// handled before the table is read.
constexpr std::pair<unsigned, Word> kKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},     {GDK_KEY_Tab, VK_TAB},          {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Return, VK_RETURN},      {GDK_KEY_KP_Enter, VK_RETURN},  {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},        {GDK_KEY_KP_Space, VK_SPACE},   {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},     {GDK_KEY_End, VK_END},          {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},          {GDK_KEY_Up, VK_UP},            {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},          {GDK_KEY_Insert, VK_INSERT},    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Page_Up, VK_PRIOR},   {GDK_KEY_KP_Page_Down, VK_NEXT}, {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_KP_Home, VK_HOME},       {GDK_KEY_KP_Left, VK_LEFT},     {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_KP_Right, VK_RIGHT},     {GDK_KEY_KP_Down, VK_DOWN},     {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_KP_Delete, VK_DELETE},   {GDK_KEY_KP_Begin, kVkClear},   {GDK_KEY_Clear, kVkClear},
    {GDK_KEY_Shift_L, VK_SHIFT},      {GDK_KEY_Shift_R, VK_SHIFT},    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},  {GDK_KEY_Alt_L, VK_MENU},       {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},        {GDK_KEY_Meta_R, VK_MENU},      {GDK_KEY_Super_L, kVkLWin},
    {GDK_KEY_Super_R, kVkRWin},       {GDK_KEY_Menu, VK_APPS},        {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Break, VK_CANCEL},       {GDK_KEY_Caps_Lock, VK_CAPITAL}, {GDK_KEY_Num_Lock, kVkNumLock},
    {GDK_KEY_Scroll_Lock, kVkScroll}, {GDK_KEY_Print, kVkSnapshot},   {GDK_KEY_KP_Multiply, kVkMultiply},
    {GDK_KEY_KP_Add, kVkAdd},         {GDK_KEY_KP_Separator, kVkSeparator}, {GDK_KEY_KP_Subtract, kVkSubtract},
    {GDK_KEY_KP_Decimal, kVkDecimal}, {GDK_KEY_KP_Divide, kVkDivide}, {GDK_KEY_semicolon, kVkOem1},
    {GDK_KEY_equal, kVkOemPlus},      {GDK_KEY_plus, kVkOemPlus},     {GDK_KEY_comma, kVkOemComma},
    {GDK_KEY_minus, kVkOemMinus},     {GDK_KEY_period, kVkOemPeriod}, {GDK_KEY_slash, kVkOem2},
    {GDK_KEY_grave, kVkOem3},         {GDK_KEY_bracketleft, kVkOem4}, {GDK_KEY_backslash, kVkOem5},
    {GDK_KEY_bracketright, kVkOem6},  {GDK_KEY_apostrophe, kVkOem7},  {GDK_KEY_less, kVkOem102},
};

}  // namespace

Word VirtualKeyOfKeysym(unsigned keysym) {
  // Lower-case letters move to the upper-case codes that virtual keys use: 'q' lies 16 after 'a'
  // and gives 'A' + 16, which is 'Q'. Upper-case letters and digits already equal their virtual
  // keys.
  if (keysym >= GDK_KEY_a && keysym <= GDK_KEY_z) return static_cast<Word>('A' + (keysym - GDK_KEY_a));
  if (keysym >= GDK_KEY_A && keysym <= GDK_KEY_Z) return static_cast<Word>(keysym);
  if (keysym >= GDK_KEY_0 && keysym <= GDK_KEY_9) return static_cast<Word>(keysym);
  // Keypad digits count up from 0x60, so keypad 5 gives 0x65. With Num Lock off the keypad sends
  // navigation symbols instead, and those come from the table.
  if (keysym >= GDK_KEY_KP_0 && keysym <= GDK_KEY_KP_9) return static_cast<Word>(kVkNumpad0 + (keysym - GDK_KEY_KP_0));
  if (keysym >= GDK_KEY_F1 && keysym <= GDK_KEY_F24) return static_cast<Word>(VK_F1 + (keysym - GDK_KEY_F1));
  for (const auto& [sym, vk] : kKeys)
    if (sym == keysym) return vk;
  return 0;
}

// The named keys come first because their result depends on Ctrl alone and does not follow the
// letter rule below; Ctrl+Tab, for one, gives no character.
WideChar CharOfUnfilteredKey(unsigned keysym, unsigned state) {
  bool ctrl = (state & kGdkControlMask) != 0, alt = (state & kGdkAltMask) != 0;
  switch (keysym) {
    case GDK_KEY_BackSpace: return ctrl ? 0x7F : 0x08;
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return ctrl ? 0 : 0x09;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: return ctrl ? 0x0A : 0x0D;
    case GDK_KEY_Escape: return 0x1B;
    default: break;
  }
  gunichar u = gdk_keyval_to_unicode(keysym);
  // Ctrl together with Alt skips this block and gives the printable character, as keyboards use
  // that pair to type symbols.
  if (ctrl && !alt) {
    // Letters count from 1 in either case: Ctrl+C gives 'c' - 'a' + 1 = 3, and so does
    // Ctrl+Shift+C.
    if (u >= 'a' && u <= 'z') return static_cast<WideChar>(u - 'a' + 1);
    if (u >= 'A' && u <= 'Z') return static_cast<WideChar>(u - 'A' + 1);
    if (u == '[') return 0x1B;
    if (u == '\\') return 0x1C;
    if (u == ']') return 0x1D;
    return 0;
  }
  // Keys without a character, such as arrows, come out as 0 from GDK. Characters above U+FFFF are
  // dropped because they need two UTF-16 units and only one can be returned.
  if (u == 0 || u > 0xFFFF || g_unichar_iscntrl(u)) return 0;
  return static_cast<WideChar>(u);
}

}  // namespace platform
