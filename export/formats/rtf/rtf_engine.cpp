// The RTF engine's document skeleton (information group, sections, header and footer groups,
// font and colour tables), its text encoding and the words its writers share.
#include "export/formats/rtf/rtf_engine.h"

#include <algorithm>
#include <optional>

#include "export/core/dialogs/base_dlg.h"
#include "export/core/dialogs/document_dlg.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/hyperlinks.h"
#include "export/core/support/screen_values.h"
#include "export/formats/rtf/rtf_engine_dlg.h"
#include "foundation/text/rtf_text.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace ox {
namespace {

// Cuts each unit to one char, so the text must be ASCII.
std::string Narrow(const UnicodeString& ascii) { return std::string(ascii.begin(), ascii.end()); }

// Bytes as UTF-16 units of the same values (what the link finder reads: links are ASCII).
UnicodeString Widen(const std::string& bytes) {
  UnicodeString wide(bytes.size(), u'\0');
  // The step through Byte prevents sign extension: byte 0xE9 becomes 0x00E9 and not 0xFFE9.
  std::transform(bytes.begin(), bytes.end(), wide.begin(), [](char c) { return static_cast<char16_t>(static_cast<Byte>(c)); });
  return wide;
}

// Changes A to Z only, so the result does not depend on the locale.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The search goes on behind each replacement, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or a match would be found at every step.
std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement) {
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
    text.replace(at, pattern.size(), replacement);
  return text;
}

// The RTF character set of the system's code page (the first match; 0 when none).
Integer CharsetOfCodePage(platform::Cardinal codePage) {
  static constexpr std::pair<platform::Cardinal, Integer> kTable[] = {
      {1252, 0},   {932, 128},  {949, 129},  {1361, 130}, {936, 134}, {950, 136},  {1253, 161}, {1254, 162},
      {1258, 163}, {1255, 177}, {1256, 178}, {1257, 186}, {1251, 204}, {874, 222}, {1250, 238}, {1200, 0}};
  for (const auto& [page, charset] : kTable)
    if (page == codePage) return charset;
  return 0;
}

}  // namespace

const char* const ToxRTFEngine::UnsupportedImageFormatMessage = "The RTF Engine does not support this format";

// The default tab stop is half an inch in screen pixels, 48 at 96 pixels per inch; it becomes
// twips only when the file's head is written.
ToxRTFEngine::ToxRTFEngine(platform::TComponent* AOwner)
    : ToxCustomPlainSheetEngine(AOwner, std::make_unique<ToxRTFPreferences>()),
      defaultTabStop_(ScreenPixelsPerInch * 0.5) {
  SetFileExtension("rtf");
  SetFileDescription("Rich Text Format");
  capabilities_ = ToxCapabilities{ckText, ckImage, ckShape, ckHeader, ckFooter, ckWatermark};
  ImageSettings().SetOutputImageFormat(ifJPEG);
}

ToxRTFEngine::~ToxRTFEngine() = default;

platform::TModalResult ToxRTFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxRTFEngineDlg>(*this); }

void ToxRTFEngine::SetBackgroundImageDisplayType(ToxBackgroundDisplayType value) {
  // WriteBackgroundImage places a single bitmap and cannot tile it, so this type is refused before
  // the base class stores it.
  if (value == dtTile) throw ExUnsupportedBackgroundDisplayType();
  ToxCustomPlainSheetEngine::SetBackgroundImageDisplayType(value);
}

// ErrorMessage is set only on refusal; a supported format leaves it as it was.
bool ToxRTFEngine::IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) {
  if (ImageFormat == ifBMP || ImageFormat == ifJPEG || ImageFormat == ifPNG || ImageFormat == ifMetafile) return true;
  ErrorMessage = UnsupportedImageFormatMessage;
  return false;
}

void ToxRTFEngine::SetDefaultTabStop(double Value) { defaultTabStop_ = UnitToPixelsX(Value); }

// The factor is set in StartDocument, so no measure can be converted before that. With a factor of
// 15, 10 pixels are 150 twips.
long long ToxRTFEngine::Twips(double pixels) const { return platform::Round(pixels * rtfFactor_); }

// ---- text ----

const std::string& ToxRTFEngine::CodePageBytes(char16_t Unit) {
  // Looks up a unit's bytes in a table with one slot per 16-bit value, filled on demand. An empty
  // string means the code page cannot hold the unit. The reference points into the table and lasts
  // until the code page changes, when all slots are reset.
  const platform::Cardinal codePage = platform::GetACP();
  if (codePage != codePage_ || codePageBytes_.empty()) {
    codePage_ = codePage;
    codePageBytes_.assign(0x10000, std::string());
    codePageKnown_.assign(0x10000, false);
  }
  if (!codePageKnown_[Unit]) {
    // Marked before the attempt, so a unit that fails is remembered as empty and not converted
    // again.
    codePageKnown_[Unit] = true;
    const std::u16string_view unit(&Unit, 1);
    std::string bytes;
    bool usedDefault = false;
    UnicodeString back;
    // Only an exact round trip counts: best-fit look-alikes would change the text.
    if (!(Unit >= 0xD800 && Unit <= 0xDFFF) && platform::WideToMultiByte(codePage, unit, bytes, &usedDefault) &&
        !usedDefault && !bytes.empty() && platform::MultiByteToWide(codePage, bytes, back) && back == unit)
      codePageBytes_[Unit] = bytes;
  }
  return codePageBytes_[Unit];
}

// Chooses between three forms: ASCII as it is, with a backslash before RTF's special characters;
// code page bytes as hex; a Unicode code for the rest. Under code page 1252 "é" is written as
// \'e9.
std::string ToxRTFEngine::EncodeText(const UnicodeString& Text) {
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // A pair's two halves are two \u codes, as RTF holds such a character.
    const char16_t u = platform::IsUnpairedSurrogateAt(Text, i) ? platform::kReplacementCharacter : Text[i];
    if (u < 0x80) {
      if (u == u'\\' || u == u'{' || u == u'}') out += '\\';
      out += static_cast<char>(u);
      continue;
    }
    const std::string& bytes = CodePageBytes(u);
    if (!bytes.empty()) {
      // Every byte above 127 as \'hh, which every reader takes (some drop raw 8-bit bytes); a
      // trail byte that is "\" or a brace so too.
      for (const char b : bytes) out += "\\'" + LowerAscii(BinToHexStr(std::string_view(&b, 1)));
    } else {
      out += "\\u" + zt::RTFNum(static_cast<std::int16_t>(u)) + "?";
    }
  }
  return out;
}

// Works on text that EncodeText has already escaped; plain text would go into the file unescaped.
// With the preference off the text comes back unchanged.
std::string ToxRTFEngine::MarkHyperlinks(const std::string& Text, const ToxWordCut* Cut) {
  if (!Preferences().ActiveHyperLinks) return Text;
  // The rest of a cut word is escaped as the text is.
  std::optional<ToxWordCut> escapedCut;
  if (Cut)
    escapedCut = ToxWordCut{Widen(EncodeText(Cut->Before)), Cut->BeforeWhole, Widen(EncodeText(Cut->After)),
                            Cut->AfterWhole};
  // Each link found becomes a field where it stands; the text between links stays as it is,
  // so no field is ever looked into again (a link inside a field's words would nest fields).
  std::string result;
  std::size_t from = 0;
  // Widen makes one unit of each byte, so the start and length found there are also valid in the
  // byte string.
  for (const ToxTextLink& found : FindTextLinks(Widen(Text), escapedCut ? &*escapedCut : nullptr)) {
    const std::string link = Text.substr(found.Start, found.Length);
    // A file path's backslashes arrive doubled by the escaping; the instruction doubles them
    // once more.
    const std::string address = Narrow(found.Address);
    // The path C:\a is C:\\a in the escaped text and C:\\\\a in the instruction.
    const std::string target = found.IsFilePath ? ReplaceAll(address, "\\\\", "\\\\\\\\") : address;
    result.append(Text, from, found.Start - from);
    // 0xFF0000 is blue, as colours are stored blue, green, red. Asking for its index also puts it
    // into the colour table, so it is there only when a link is written.
    result += "{\\field{\\*\\fldinst {HYPERLINK \"" + target + "\"}}{\\fldrslt {\\ul\\cf" + zt::RTFNum(GetColorIndex(0xFF0000)) +
              " " + link + "}}}";
    from = found.Start + found.Length;
  }
  // Appends what follows the last link; without links this is the whole text.
  return result.append(Text, from, std::string::npos);
}

bool ToxRTFEngine::InPageFieldBand() const {
  const ToxBandType band = BandType();
  return band == btHeader || band == btFooter || band == btWatermark;
}

UnicodeString ToxRTFEngine::ReplacePageVariables(const UnicodeString& Text) {
  // In the bands the variables stay for EncodeWithPageFields, which alone writes fields.
  return InPageFieldBand() ? Text : ToxCustomPlainSheetEngine::ReplacePageVariables(Text);
}

// Encodes the text between the variables piece by piece and puts the fields in unescaped, as their
// braces must reach the file as RTF. Outside the bands, or when variables are not calculated, the
// whole text is simply encoded.
std::string ToxRTFEngine::EncodeWithPageFields(const UnicodeString& Text) {
  if (!InPageFieldBand() || !Preferences().CalculateVariables()) return EncodeText(Text);
  static const std::pair<std::u16string_view, const char*> kFields[] = {
      {u"<%PG#%>", "{\\field{\\*\\fldinst { PAGE }}}"}, {u"<%PGCNT%>", "{\\field{\\*\\fldinst { NUMPAGES }}}"}};
  // Only the search uses the upper-case copy, so <%pg#%> is found too. The positions are then
  // applied to Text, which needs both strings to have the same length.
  const UnicodeString upper = platform::UpperCaseW(Text);
  std::string text;
  std::size_t from = 0;
  while (from < Text.size()) {
    std::size_t next = UnicodeString::npos, length = 0;
    const char* field = nullptr;
    for (const auto& [name, words] : kFields) {
      const std::size_t at = upper.find(name, from);
      // The variable that comes first wins; one that is not found has the largest position and
      // cannot win.
      if (at < next) next = at, length = name.size(), field = words;
    }
    // "Page <%PG#%> of <%PGCNT%>" gives "Page ", the PAGE field, " of " and the NUMPAGES field;
    // the rest after the last variable is encoded before the loop ends.
    text += EncodeText(Text.substr(from, next == UnicodeString::npos ? UnicodeString::npos : next - from));
    if (next == UnicodeString::npos) break;
    text += field;
    from = next + length;
  }
  return text;
}

// Sorts output by band into three buffers. Watermarks share the header's, since RTF repeats header
// content on the section's pages; FinishPage moves both band buffers into the body.
void ToxRTFEngine::WriteText(const std::string& Text) {
  switch (BandType()) {
    case btHeader:
    case btWatermark: header_ += Text; break;
    case btFooter: footer_ += Text; break;
    default: body_ += Text;
  }
}

// ---- words ----

Integer ToxRTFEngine::GetColorIndex(TColor Color) {
  // Indexes start at 1, because entry 0 of the RTF colour table is the automatic colour, written
  // as the lone ";" in FinishDocument. The table may only grow while a document is written, as the
  // body already holds these numbers.
  const auto at = std::find(colorTable_.begin(), colorTable_.end(), Color);
  if (at != colorTable_.end()) return static_cast<Integer>(at - colorTable_.begin()) + 1;
  colorTable_.push_back(Color);
  return static_cast<Integer>(colorTable_.size());
}

Integer ToxRTFEngine::GetFontIndex(const platform::TFont& Font) {
  // Name, written charset and family class together make an entry, so one font name can appear
  // more than once. Indexes start at 0 and equal the numbers FinishDocument gives when it lists
  // the table in order.
  const std::tuple<std::string, Byte, Byte> key{Font.Name(), WrittenCharset(Font), Font.FamilyClass()};
  const auto at = std::find(fontTable_.begin(), fontTable_.end(), key);
  if (at != fontTable_.end()) return static_cast<Integer>(at - fontTable_.begin());
  fontTable_.push_back(key);
  return static_cast<Integer>(fontTable_.size()) - 1;
}

std::string ToxRTFEngine::GetFontFormatting(const platform::TFont& Font) {
  // RTF counts font sizes in half points, so size 10 is \fs20. The absolute value also covers
  // negative sizes.
  std::string words = "\\f" + zt::RTFNum(GetFontIndex(Font)) + "\\cf" + zt::RTFNum(GetColorIndex(Font.Color())) + "\\fs" +
                      zt::RTFNum(2LL * std::abs(Font.Size()));
  const platform::TFontStyles style = Font.Style();
  if (style.Contains(platform::fsBold)) words += " \\b";
  if (style.Contains(platform::fsItalic)) words += " \\i";
  if (style.Contains(platform::fsStrikeOut)) words += " \\strike";
  if (style.Contains(platform::fsUnderline)) words += " \\ul";
  return words;
}

std::string GetAlignment(ToxHAlignment HAlign) {
  switch (HAlign) {
    case haRight: return "\\qr";
    case haCenter: return "\\qc";
    case haJustify: return "\\qj";
    // General and left alignment both end here.
    default: return "\\ql";
  }
}

std::string ToxRTFEngine::GetCharacterShading(const platform::TBrush& Brush) {
  // White counts as no shading whatever the brush style, and returning early keeps it out of the
  // colour table.
  if (Brush.Color() == 0xFFFFFF) return {};
  const char* word = nullptr;
  switch (Brush.Style()) {
    case platform::bsSolid: word = "\\chshdng10000"; break;
    case platform::bsHorizontal: word = "\\chbgdkhoriz"; break;
    case platform::bsVertical: word = "\\chbgdkvert"; break;
    case platform::bsFDiagonal: word = "\\chbgdkfdiag"; break;
    case platform::bsBDiagonal: word = "\\chbgdkbdiag"; break;
    case platform::bsCross: word = "\\chbgdkcross"; break;
    case platform::bsDiagCross: word = "\\chbgdkdcross"; break;
    default: return {};
  }
  // The pattern colour before the shading: readers take the colour in force at the shading.
  return "\\chcfpat" + zt::RTFNum(GetColorIndex(Brush.Color())) + word;
}

// Unlike GetCharacterShading this does not skip white, so a solid white brush writes shading and
// takes a place in the colour table.
std::string ToxRTFEngine::GetParagraphShading(const platform::TBrush& Brush) {
  const char* word = nullptr;
  switch (Brush.Style()) {
    case platform::bsSolid: word = "\\shading10000"; break;
    case platform::bsHorizontal: word = "\\bghoriz"; break;
    case platform::bsVertical: word = "\\bgvert"; break;
    case platform::bsFDiagonal: word = "\\bgfdiag"; break;
    case platform::bsBDiagonal: word = "\\bgbdiag"; break;
    case platform::bsCross: word = "\\bgcross"; break;
    case platform::bsDiagCross: word = "\\bgdcross"; break;
    default: return {};
  }
  return "\\cfpat" + zt::RTFNum(GetColorIndex(Brush.Color())) + word;
}

namespace {

const char* BorderStyleWord(platform::TPenStyle Style) {
  switch (Style) {
    case platform::psSolid:
    case platform::psInsideFrame: return "\\brdrs";
    case platform::psDash: return "\\brdrdash";
    case platform::psDot: return "\\brdrdot";
    case platform::psDashDot: return "\\brdrdashd";
    case platform::psDashDotDot: return "\\brdrdashdd";
    default: return "";
  }
}

}  // namespace

// Width is in pixels and is written in twips. A style without a word of its own still gets width
// and colour.
std::string ToxRTFEngine::GetBorderProperties(Integer Width, TColor Color, platform::TPenStyle Style) {
  return BorderStyleWord(Style) + std::string("\\brdrw") + zt::RTFNum(Twips(Width)) + "\\brdrcf" + zt::RTFNum(GetColorIndex(Color));
}

std::string ToxRTFEngine::GetPenBorder(const platform::TPen& Pen) {
  // A clear pen gives no border at all, and its colour is not added to the table.
  if (Pen.Style() == platform::psClear) return {};
  // The dashed and dotted styles are tested as a range, which relies on their order in the
  // enumeration; the others that remain are drawn solid.
  const platform::TPenStyle style = Pen.Style() >= platform::psDash && Pen.Style() <= platform::psDashDotDot
                                        ? Pen.Style()
                                        : platform::psSolid;
  return GetBorderProperties(Pen.Width(), Pen.Color(), style);
}

// ---- document and pages ----

void ToxRTFEngine::StartDocument() {
  ToxCustomPlainSheetEngine::StartDocument();
  {
    platform::TSize size;
    platform::TFont& font = DefaultFont();
    TextExtent(UnicodeString(u"W"), font, size);
    // Keeps the height of a "W" in the default font as the vertical measure.
    yFactor_ = size.cy;
  }
  ownedOutput_.reset();
  // The user's stream is used only when the preference is set and a stream is given; otherwise a
  // file is created. Only the file is held in ownedOutput_, so the user's stream is not freed
  // here.
  if (Preferences().OutputToUserStream() && UserStream()) {
    output_ = UserStream();
  } else {
    ownedOutput_ = CreateOutputFile(FileName() + "." + OutputExtension());
    output_ = ownedOutput_.get();
  }
  // The body is collected in memory, because the font and colour tables must precede it in the
  // file and are complete only when the last text has been encoded.
  body_.clear();
  header_.clear();
  footer_.clear();
  fontTable_.clear();
  colorTable_.clear();
  // Must be set before the first call of Twips, which the page measures and the background image
  // below depend on.
  rtfFactor_ = 1.0 / GetConversionFactor(muTwips);
  tabItem_.reset();
  isTabStarted_ = false;

  const ToxDocInfo& info = DocInfo();
  body_ += "{\\info";
  // Title and subject are left out when empty, while author and keywords are written even then.
  if (!info.Title().empty()) body_ += "{\\title " + EncodeText(info.Title()) + "}";
  if (!info.Subject().empty()) body_ += "{\\subject " + EncodeText(info.Subject()) + "}";
  body_ += "{\\author " + EncodeText(info.Author()) + "}{\\keywords " + EncodeText(info.Keywords()) + "}";
  const platform::TSystemTimeParts now = platform::NowParts();
  body_ += "{\\doccomm " + EncodeText(u"Pelloric Ombrexa V3.0.4.286 (" + platform::UTF8ToUTF16(ProductWebAddress) + u")") +
           "}{\\creatim\\yr" + zt::RTFNum(now.year) + "\\mo" + zt::RTFNum(now.month) + "\\dy" + zt::RTFNum(now.day) + "\\hr" +
           zt::RTFNum(now.hour) + "\\min" + zt::RTFNum(now.minute) + "}}";
  body_ += "\\viewkind1";
  // These are the measures for the whole document, taken from the page settings in force at the
  // start; StartPage writes each section's own.
  if (const ToxPageSettings* s = CurrentPageSettings()) {
    body_ += "\\paperw" + zt::RTFNum(Twips(s->PixelWidth())) + "\\paperh" + zt::RTFNum(Twips(s->PixelHeight())) + "\\margl" +
             zt::RTFNum(Twips(s->PixelLeftMargin())) + "\\margr" + zt::RTFNum(Twips(s->PixelRightMargin())) + "\\margt" +
             zt::RTFNum(Twips(s->PixelTopMargin())) + "\\margb" + zt::RTFNum(Twips(s->PixelBottomMargin())) + "\\headery" +
             zt::RTFNum(Twips(s->PixelHeaderHeight())) + "\\footery" + zt::RTFNum(Twips(s->PixelFooterHeight()));
  }
  // Comes after the buffers are cleared, as it puts the picture into header_, where it waits for
  // the first FinishPage.
  WriteBackgroundImage();
  sortTextItems_ = DocumentEncodingType == etEaseOfEditing;
}

void ToxRTFEngine::StartPage() {
  // Clears what is remembered about repeated texts before the base class starts the page.
  repeatedText_.clear();
  countTextItem_ = 1;
  // A text repeated at the same place on another page is that page's own text.
  checkRepeatText_.clear();
  repeatTextX_ = repeatTextY_ = 0;
  ToxCustomPlainSheetEngine::StartPage();
  const ToxPageSettings* s = CurrentPageSettings();
  if (!s) return;
  std::string words = " \\sectd";
  if (s->Orientation() == poLandscape) words += "\\lndscpsxn";
  words += "\\pgwsxn" + zt::RTFNum(Twips(s->PixelWidth())) + "\\pghsxn" + zt::RTFNum(Twips(s->PixelHeight())) + "\\marglsxn" +
           zt::RTFNum(Twips(s->PixelLeftMargin())) + "\\margrsxn" + zt::RTFNum(Twips(s->PixelRightMargin())) + "\\margtsxn" +
           zt::RTFNum(Twips(s->PixelTopMargin())) + "\\margbsxn" + zt::RTFNum(Twips(s->PixelBottomMargin()));
  // The first page of a section and its other pages have separate words for the paper bin, so both
  // get the number; 0 writes neither.
  if (Page().BinNumber() != 0) words += "\\binfsxn" + zt::RTFNum(Page().BinNumber()) + "\\binsxn" + zt::RTFNum(Page().BinNumber());
  words += "\\headery" + zt::RTFNum(Twips(s->PixelHeaderHeight())) + "\\footery" + zt::RTFNum(Twips(s->PixelFooterHeight())) +
           "\\sectdefaultcl\\pgbrdrhead\\pgbrdrfoot";
  const ToxBorder& border = PageBorder();
  // Only a border drawn puts its colour into the table.
  const std::string b = border.DrawLeft || border.DrawRight || border.DrawTop || border.DrawBottom
                            ? GetBorderProperties(border.Width, border.Color, border.Style)
                            : std::string();
  if (border.DrawLeft) words += "\\pgbrdrl" + b;
  if (border.DrawRight) words += "\\pgbrdrr" + b;
  if (border.DrawTop) words += "\\pgbrdrt" + b;
  if (border.DrawBottom) words += "\\pgbrdrb" + b;
  // The brace opens a group around the page's content, which FinishPage closes before it ends the
  // section.
  body_ += words + "\r\n{";
}

void ToxRTFEngine::FinishPage() {
  repeatedText_.clear();
  // The header is written only now, behind the page's text but inside its section, because its
  // content is known only at the end of the page. Without a header no group is written, and RTF
  // then carries on the previous section's header.
  if (!header_.empty()) {
    body_ += "{\\header " + header_ + "}";
    header_.clear();
  }
  if (!footer_.empty()) {
    body_ += "{\\footer " + footer_ + "}";
    footer_.clear();
  }
  // Closes the group opened in StartPage; \sect then ends the section, so each page is a section
  // with its own size and margins.
  body_ += "}\\sect";
  ToxCustomPlainSheetEngine::FinishPage();
}

// Builds the head last, from the tables filled while the body was written, then writes head, body
// and closing brace in that order. The base class finishes first, so what it still adds is
// included.
void ToxRTFEngine::FinishDocument() {
  ToxCustomPlainSheetEngine::FinishDocument();
  const platform::Cardinal codePage = platform::GetACP();
  std::string head = "{\\rtf1\\ansi\\ansicpg" + zt::RTFNum(codePage) + "\\deff0\\deftab" + zt::RTFNum(Twips(defaultTabStop_)) +
                     "{\\fonttbl";
  for (std::size_t n = 0; n < fontTable_.size(); ++n) {
    const auto& [name, charset, familyClass] = fontTable_[n];
    head += "{\\f" + zt::RTFNum(static_cast<long long>(n));
    if (familyClass != platform::FF_DONTCARE) head += zt::RTFFontFamilyWord(familyClass);
    // Bytes above 127 are written in the system's code page, so under a page other than 1252 each
    // font gets that page's charset, for example 204 for 1251. Under 1252 a font keeps its own
    // charset unless it is the default one.
    if (codePage != 1252)
      head += "\\fcharset" + zt::RTFNum(CharsetOfCodePage(codePage));
    else if (charset != platform::DEFAULT_CHARSET)
      head += "\\fcharset" + zt::RTFNum(charset);
    std::u16string shown = platform::UTF8ToUTF16(name);
    std::erase(shown, u';');  // ";" ends an entry whatever escapes it
    head += " " + EncodeText(shown) + ";}";
  }
  head += "}{\\colortbl;";
  // The order must stay that of colorTable_, since GetColorIndex has handed out positions in it.
  for (TColor color : colorTable_) {
    const std::uint32_t rgb = platform::ColorToRGB(color);
    head += "\\red" + zt::RTFNum(platform::GetRValue(rgb)) + "\\green" + zt::RTFNum(platform::GetGValue(rgb)) + "\\blue" +
            zt::RTFNum(platform::GetBValue(rgb)) + ";";
  }
  head += "}";
  output_->WriteBuffer(head.data(), static_cast<Integer>(head.size()));
  output_->WriteBuffer(body_.data(), static_cast<Integer>(body_.size()));
  // Closes the group that the head opened with \rtf1.
  output_->WriteBuffer("}", 1);
  // The user's stream is only let go here, while resetting ownedOutput_ releases a file the engine
  // created.
  output_ = nullptr;
  ownedOutput_.reset();
  body_.clear();
  header_.clear();
  footer_.clear();
  fontTable_.clear();
  colorTable_.clear();
}

void ToxRTFEngine::WriteBackgroundImage() {
  platform::TPicture& picture = BackgroundImage();
  // No picture, or an empty one, leaves the header without a background.
  if (!picture.Graphic() || picture.Graphic()->Empty()) return;
  // Pixels per unit, so that page size and picture size are both in pixels when the origin is
  // worked out.
  const double p = UnitToPixelsX(1);
  const double pw = p * Page().Width(), ph = p * Page().Height();
  const double w = picture.Width(), h = picture.Height();
  const ToxPoint origin = BackgroundImageOrigin(BackgroundImageDisplayType(), pw, ph, w, h);
  const double x = origin.X, y = origin.Y;
  // Drawing the graphic onto a bitmap gives RenderBitmap one kind of picture, whatever kind was
  // loaded.
  platform::TBitmap bitmap;
  bitmap.SetSize(picture.Width(), picture.Height());
  bitmap.Canvas()->Draw(0, 0, picture.Graphic());
  // Into the first header group, so that it shows on every page.
  header_ += [&] {
    // The body is set aside while RenderBitmap writes into an empty body_. The second swap puts
    // the old text back and leaves only the picture's words in saved, which go to the header.
    std::string saved;
    std::swap(saved, body_);
    RenderBitmap(bitmap, x, y);
    std::swap(saved, body_);
    return saved;
  }();
}

}  // namespace ox
