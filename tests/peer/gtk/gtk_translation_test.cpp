// The GTK back end's parts that need no display: X keysyms to virtual keys and characters,
// filter masks to GTK patterns, clipboard formats to MIME types and pictures to PNG, and the
// choice of the headless back end without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/dib_codec.h"
#include "platform/rtl/streams.h"
#include "platform/ui/dialogs_requests.h"
#include "platform/ui/gtk/backend_choice.h"
#include "platform/ui/gtk/gtk_clipboard.h"
#include "platform/ui/gtk/gtk_dialogs.h"
#include "platform/ui/gtk/gtk_keys.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/messages.h"

namespace platform {
namespace {

// X keysym numbers (X11/keysymdef.h).
constexpr unsigned kSymA = 0x61, kSymUpperA = 0x41, kSymExclam = 0x21, kSymSemicolon = 0x3b, kSymBracketLeft = 0x5b,
                   kSymBackSpace = 0xff08, kSymTab = 0xff09, kSymIsoLeftTab = 0xfe20, kSymReturn = 0xff0d,
                   kSymKpEnter = 0xff8d, kSymEscape = 0xff1b, kSymF1 = 0xffbe, kSymF12 = 0xffc9, kSymKp0 = 0xffb0,
                   kSymKp7 = 0xffb7, kSymKpHome = 0xff95, kSymLeft = 0xff51, kSymNext = 0xff56, kSymDelete = 0xffff,
                   kSymShiftL = 0xffe1, kSymControlR = 0xffe4, kSymAltL = 0xffe9, kSymMenu = 0xff67,
                   kSymEacute = 0xe9, kSymEuro = 0x20ac, kSymCyrillicA = 0x6c1, kSymDeadAcute = 0xfe51;

// One table row per keysym. Letters fold to the upper-case key, so 0x61 and 0x41 both give 'A',
// and keypad digits count up from 0x60, so keypad 7 gives 0x67. A 0 marks a keysym that yields no
// virtual key, as with '!', the accented letter and the dead accent.
TEST(GtkKeys, KeysymsGiveWindowsVirtualKeys) {
  const struct {
    unsigned sym;
    Word vk;
  } cases[] = {
      {kSymA, 'A'},          {kSymUpperA, 'A'},       {'7', '7'},           {kSymBackSpace, VK_BACK},
      {kSymTab, VK_TAB},     {kSymIsoLeftTab, VK_TAB}, {kSymReturn, VK_RETURN}, {kSymKpEnter, VK_RETURN},
      {kSymEscape, VK_ESCAPE}, {kSymF1, VK_F1},        {kSymF12, VK_F12},     {kSymKp0, 0x60},
      {kSymKp7, 0x67},       {kSymKpHome, VK_HOME},   {kSymLeft, VK_LEFT},   {kSymNext, VK_NEXT},
      {kSymDelete, VK_DELETE}, {kSymShiftL, VK_SHIFT}, {kSymControlR, VK_CONTROL}, {kSymAltL, VK_MENU},
      {kSymMenu, VK_APPS},   {kSymSemicolon, 0xBA},   {kSymBracketLeft, 0xDB}, {kSymExclam, 0},
      {kSymEacute, 0},       {kSymDeadAcute, 0},
  };
  // The keysym goes into the failure message in hex, so a failing row can be matched with the
  // constants above.
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOfKeysym(c.sym), c.vk) << std::hex << c.sym;
}

// With Control held, a letter or '[' gives the low five bits of its code: 'z' is 0x7A and gives
// 26, '[' is 0x5B and gives 27, and Shift changes nothing. Backspace and Return have Control
// results of their own, 127 and 10, while Tab and '1' give none. The Cyrillic row needs a real
// lookup, because keysym 0x6C1 is not its code point U+0430, unlike the euro and e-acute rows.
TEST(GtkKeys, KeysTheInputMethodPassedOnGiveControlCharacters) {
  const struct {
    unsigned sym, state;
    WideChar ch;
  } cases[] = {
      {kSymBackSpace, 0, 8},          {kSymBackSpace, kGdkControlMask, 127}, {kSymTab, 0, 9},
      {kSymIsoLeftTab, kGdkShiftMask, 9}, {kSymTab, kGdkControlMask, 0},   {kSymReturn, 0, 13},
      {kSymKpEnter, 0, 13},           {kSymReturn, kGdkControlMask, 10},     {kSymEscape, 0, 27},
      {kSymA, kGdkControlMask, 1},    {kSymUpperA, kGdkControlMask | kGdkShiftMask, 1},
      {'z', kGdkControlMask, 26},     {kSymBracketLeft, kGdkControlMask, 27}, {'1', kGdkControlMask, 0},
      {kSymA, kGdkAltMask, u'a'},     {kSymEacute, 0, u'\u00e9'},            {kSymEuro, 0, u'\u20ac'},
      {kSymCyrillicA, 0, u'\u0430'},  {kSymLeft, 0, 0},                      {kSymShiftL, kGdkShiftMask, 0},
      {kSymF1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharOfUnfilteredKey(c.sym, c.state), c.ch) << std::hex << c.sym << " state " << c.state;
}

// Glob matching is case-sensitive, so each letter of a mask becomes a set holding both its cases.
TEST(GtkFileDialog, MasksBecomeCaseFreeGlobPatterns) {
  EXPECT_EQ(GlobPatternsOfMasks("*.txt"), std::vector<std::string>{"*.[tT][xX][tT]"});
  // Masks are split at semicolons, the blanks around them are trimmed and empty pieces yield no
  // pattern.
  EXPECT_EQ(GlobPatternsOfMasks("*.bmp; *.DIB ;;"), (std::vector<std::string>{"*.[bB][mM][pP]", "*.[dD][iI][bB]"}));
  // Taken literally as a glob, "*.*" would miss names without a dot, hence the plain "*".
  EXPECT_EQ(GlobPatternsOfMasks("*.*"), std::vector<std::string>{"*"});
  // Brackets in a mask are literal characters and must be escaped, or "[1]" would match just "1".
  // The '?' stays a wildcard and digits have no case to fold.
  EXPECT_EQ(GlobPatternsOfMasks("a?[1].z2"), std::vector<std::string>{"[aA]?\\[1\\].[zZ]2"});
  EXPECT_TRUE(GlobPatternsOfMasks(" ").empty());
  // The filter string the dialogs model gives the masks these come from.
  std::vector<TFileFilter> filters = ParseFileFilter("Rich text|*.rtf|All files|*.*");
  // Stops the test here on a wrong count, since the next line indexes the first filter.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(GlobPatternsOfMasks(filters[0].masks), std::vector<std::string>{"*.[rR][tT][fF]"});
}

TEST(GtkClipboard, FormatsCrossAsMimeTypes) {
  // Registered formats get their numbers at run time, so the expectations compare against these
  // variables and not against constants.
  TClipboardFormat rtf = RegisterClipboardFormat("Rich Text Format");
  TClipboardFormat html = RegisterClipboardFormat("HTML Format");
  TClipboardFormat ztf = RegisterClipboardFormat("Zentrova Format");
  TClipboardFormat own = RegisterClipboardFormat("Some Private Format");
  EXPECT_EQ(MimeTypeOfFormat(rtf), "text/rtf");
  EXPECT_EQ(MimeTypeOfFormat(html), "text/html");
  EXPECT_EQ(MimeTypeOfFormat(ztf), "application/x-zentrova");
  EXPECT_EQ(MimeTypeOfFormat(CF_DIB), "image/png");
  EXPECT_EQ(MimeTypeOfFormat(CF_UNICODETEXT), "");  // GTK's text targets carry text
  EXPECT_EQ(MimeTypeOfFormat(own), "");
  EXPECT_EQ(MimeTypeOfFormat(CF_ENHMETAFILE), "");

  EXPECT_EQ(FormatOfMimeType("text/rtf"), rtf);
  // Two MIME types lead to the same format, so the mapping is not one to one: RTF is named
  // text/rtf on the way out, but either name is accepted on the way in.
  EXPECT_EQ(FormatOfMimeType("application/rtf"), rtf);
  EXPECT_EQ(FormatOfMimeType("text/html"), html);
  EXPECT_EQ(FormatOfMimeType("application/x-zentrova"), ztf);
  EXPECT_EQ(FormatOfMimeType("image/png"), CF_DIB);
  EXPECT_EQ(FormatOfMimeType("text/plain;charset=utf-8"), CF_UNICODETEXT);
  EXPECT_EQ(FormatOfMimeType("UTF8_STRING"), CF_UNICODETEXT);
  // 0 is the answer for a MIME type that maps to no format.
  EXPECT_EQ(FormatOfMimeType("image/jpeg"), 0);
}

TEST(GtkClipboard, LinksComeInFromTheBrowsersTargets) {
  const TClipboardFormat url = RegisterClipboardFormat("UniformResourceLocator");
  const TClipboardFormat descriptor = RegisterClipboardFormat("FileGroupDescriptorW");
  EXPECT_EQ(FormatOfMimeType("text/x-moz-url"), url);
  EXPECT_EQ(FormatOfMimeType("_NETSCAPE_URL"), url);
  // One link target yields two formats, the URL and a file descriptor that carries its title. The
  // two text targets together add each text format once, and the order of the result is checked
  // too.
  EXPECT_EQ(FormatsOfMimeTypes({"text/x-moz-url", "UTF8_STRING", "text/plain"}),
            (std::vector<TClipboardFormat>{url, descriptor, CF_UNICODETEXT, CF_TEXT}));
  // Builds the UTF-16 little-endian bytes of this target by hand: low byte first, then a zero high
  // byte, which holds because every character here is ASCII.
  std::string wide;
  for (char16_t c : std::u16string(u"http://example.org/\nExample")) {
    wide.push_back(static_cast<char>(c));
    wide.push_back('\0');
  }
  // The link ends at the newline and gains a terminating NUL: 19 characters plus one make 20. The
  // explicit length keeps that NUL, which a string built from the bare literal would lose.
  EXPECT_EQ(ModelBytesOf(url, "text/x-moz-url", wide), std::string("http://example.org/\0", 20));
  EXPECT_EQ(ModelBytesOf(url, "_NETSCAPE_URL", "http://a.org\nA"), std::string("http://a.org\0", 13));
  // The same bytes asked for as a descriptor give the second line, the title, as a file name with
  // ".url" added.
  std::optional<std::string> name = ModelBytesOf(descriptor, "text/x-moz-url", wide);
  ASSERT_TRUE(name);
  EXPECT_EQ(ReadFileDescriptorName(*name), u"Example.url");
  // No title, no name; bytes that hold no link give nothing.
  EXPECT_FALSE(ModelBytesOf(descriptor, "_NETSCAPE_URL", "http://a.org"));
  // In UTF-16 these four bytes are a newline and a 't', so there is a title but the link line is
  // empty.
  EXPECT_FALSE(ModelBytesOf(url, "text/x-moz-url", std::string("\n\0t\0", 4)));
  // Offered the other way, the URL keeps its bytes.
  EXPECT_EQ(DesktopBytesOf(url, "_NETSCAPE_URL", std::string("http://a.org\0", 13)), "http://a.org");
}

TEST(GtkClipboard, PicturesCrossAsPng) {
  // The two coloured pixels sit in opposite corners and have unequal red and blue parts, so
  // flipped rows, mirrored columns or swapped channels would fail the checks after the round trip.
  TPixelSurface surface(3, 2, 24);
  surface.SetPixel(0, 0, 0x0000FF);
  surface.SetPixel(2, 1, 0xFF8000);
  std::string dib = EncodePackedDib(surface);
  std::optional<std::string> png = PackedDibToPng(dib);
  ASSERT_TRUE(png);
  // The eight-byte signature that every PNG stream starts with.
  EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::optional<std::string> back = PngToPackedDib(*png);
  ASSERT_TRUE(back);
  TDecodedDib decoded = DecodePackedDib(reinterpret_cast<const Byte*>(back->data()), back->size());
  EXPECT_EQ(decoded.surface.Width(), 3);
  EXPECT_EQ(decoded.surface.Height(), 2);
  EXPECT_EQ(decoded.surface.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(decoded.surface.GetPixel(2, 1), 0xFF8000u);
  // Input that cannot be decoded comes back as an empty optional, in both directions.
  EXPECT_FALSE(PackedDibToPng("not a bitmap"));
  EXPECT_FALSE(PngToPackedDib("not a png"));
}

TEST(GtkBackendChoice, NoDisplayGivesTheHeadlessBackEnd) {
  // The values are copied into strings because the pointers from getenv may not survive the
  // changes to the environment below.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", "", 1);  // set but empty names no display either
  EXPECT_EQ(InstallUiBackend(), TUiBackendKind::Headless);
  // Checks the object really installed, not just the kind that was reported.
  EXPECT_NE(dynamic_cast<THeadlessBackend*>(&UiBackend()), nullptr);
  // The checks above are EXPECTs, so a failure still reaches this restore. The environment belongs
  // to the whole process, and later tests may need the display.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty())
    setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  else
    unsetenv("WAYLAND_DISPLAY");
  // The installed back end is process-wide as well, so this one is not left in place for the tests
  // that follow.
  SetUiBackend(nullptr);
}

}  // namespace
}  // namespace platform
