// The reader's field instructions (INCLUDEPICTURE and IMPORT, SYMBOL, SEQ) and how pictures
// reach OnNewPicture.
#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/zt_helpers.h"
#include "interchange/rtf/rtf_field_code.h"
#include "interchange/rtf/rtf_picture_load.h"
#include "interchange/rtf/rtf_reader.h"
#include "model/items/picture_items.h"  // ResolveDocumentFileName
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// A path inside a field instruction has its backslashes doubled, so `pics\\a.png` has to become
// `pics\a.png` before it can name a file.
void UndoubleBackslashes(std::u16string& s) { ReplaceAllForwardW(s, u"\\\\", u"\\"); }

// Digits at `pos` as a number (0 when there are none; large values saturate).
Integer NumberAt(const std::u16string& s, std::size_t pos, bool& any) {
  Integer value = 0;
  any = false;
  for (; pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9'; ++pos) {
    any = true;
    // Once the value is above 100000000 further digits are passed over. The largest result is
    // 1000000009 (100000000 followed by a 9), which still fits in 32 bits.
    value = value > 100000000 ? value : value * 10 + (s[pos] - u'0');
  }
  return value;
}

}  // namespace

std::u16string TZTRTFReader::GetFieldCommandValueEx(const std::u16string& s, Integer& startIndex, Integer& len,
                                                    bool ignorePrefixes) {
  startIndex = 0;
  len = 0;
  const std::size_t n = s.size();
  if (n < 2) return {};
  std::size_t start = n;
  // The scan starts at 1 because an argument must have a space before it. In `INCLUDEPICTURE "a
  // b.png" \d` it stops at the quote, index 15; the argument ends at the space at 24, which gives
  // startIndex 16, len 9 and the result `a b.png`.
  for (std::size_t i = 1; i < n; ++i) {
    const char16_t c = s[i];
    if (c == u'\\' && !ignorePrefixes) return {};
    // This passes over a switch such as `\d`: the backslash cannot start an argument, and the
    // letter follows a backslash rather than a space.
    if (c != u' ' && c != u'\\' && s[i - 1] == u' ') {
      start = i;
      break;
    }
  }
  if (start == n) return {};
  std::size_t end = n;  // one past the argument
  if (s[start] == u'"') {
    for (std::size_t j = start + 1; j < n; ++j) {
      // Only a space right after a quote ends a quoted argument, so spaces inside a file name stay
      // in it. Without such a space the argument runs to the end of the string.
      if (s[j] == u' ' && s[j - 1] == u'"') {
        end = j;
        break;
      }
    }
  } else {
    const std::size_t space = s.find(u' ', start);
    if (space != std::u16string::npos) end = space;
  }
  startIndex = static_cast<Integer>(start) + 1;
  // The length counts the surrounding quotes although the result drops them, so a caller can cut
  // the whole argument out of the instruction, as SeqField does.
  len = static_cast<Integer>(end - start);
  std::u16string result = s.substr(start, end - start);
  if (result.size() > 1 && result[0] == u'"') result = result.substr(1, result.size() - 2);
  return result;
}

std::u16string TZTRTFReader::GetFieldCommandValue(const std::u16string& s) {
  Integer start = 0, len = 0;
  return GetFieldCommandValueEx(s, start, len, true);
}

TZTRTFErrorCode TZTRTFReader::OfferPicture(TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                                           const std::string& fileName, bool& inserted) {
  inserted = false;
  FRTFState->FParaProps.Finalize();
  if (graphic && ZTImportedGraphicHook) ZTImportedGraphicHook(*graphic);
  try {
    // OnNewPicture must be set here; both callers in this file test it first. An exception from
    // the handler does not pass through the parser but becomes rtf_ec_Aborted.
    OnNewPicture(this, picture, graphic, Position, fileName, inserted);
  } catch (...) {
    return rtf_ec_Aborted;
  }
  // A picture the handler refused leaves Position as it was, so what follows can still be reported
  // as the start of the paragraph.
  if (inserted) {
    Position = rtf_ts_ContinuePara;
    MarkShapesGaveContent();
  }
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::OfferKeptPicture() {
  if (!FInvalidFieldPicture || !OnNewPicture) return rtf_ec_OK;
  // Moving the graphic out empties the member, so the kept picture is offered once, even when
  // EndField runs after an earlier offer.
  std::unique_ptr<platform::TGraphic> graphic = std::move(FInvalidFieldPicture);
  bool inserted = false;
  return OfferPicture(nullptr, graphic, {}, inserted);
}

// Each of the three functions tests the field's keyword itself and returns rtf_ec_OK for a field
// that is not its own, so the order matters little and the first error ends the chain.
TZTRTFErrorCode TZTRTFReader::InterpretFieldInstruction() {
  const std::u16string code = FRTFState->FieldCode();
  TZTRTFErrorCode ec = IncludePictureField(code);
  if (ec == rtf_ec_OK) ec = SymbolField(code);
  if (ec == rtf_ec_OK) ec = SeqField(code);
  return ec;
}

std::unique_ptr<platform::TGraphic> TZTRTFReader::LoadPictureFile(const std::string& name, bool& invalid) {
  invalid = false;
  std::unique_ptr<platform::TGraphic> graphic;
  if (OnImportPicture) OnImportPicture(this, name, graphic, invalid);
  // The file is opened only when the handler supplied no graphic. A file that fails to load gives
  // nullptr rather than an error, and the read goes on.
  if (!graphic) {
    try {
      graphic = platform::LoadGraphicFromFile(name);
    } catch (const std::exception&) {
      graphic.reset();
    }
  }
  return graphic;
}

TZTRTFErrorCode TZTRTFReader::IncludePictureField(const std::u16string& fullCode) {
  // With AllowPictureFiles off not even OnImportPicture is asked; the field's result is all that
  // is read.
  if (!OnNewPicture || !AllowPictureFiles) return rtf_ec_OK;
  const std::u16string code = FieldInstruction(fullCode);
  if (!FieldCodeStartsWith(code, u"INCLUDEPICTURE") && !FieldCodeStartsWith(code, u"IMPORT")) return rtf_ec_OK;
  std::u16string name = GetFieldCommandValue(code);
  UndoubleBackslashes(name);
  // Only names inside the base folder: a colon marks a drive, a URL or a stream of a file.
  auto resolve = [&](const std::u16string& n) -> std::string {
    if (n.find(u':') != std::u16string::npos) return {};
    return ResolveDocumentFileName(BasePath, platform::UTF16ToUTF8(n));
  };
  std::string path = resolve(name);
  bool invalid = false;
  std::unique_ptr<platform::TGraphic> graphic;
  if (!path.empty()) graphic = LoadPictureFile(path, invalid);
  if (!graphic || invalid) {
    // Second try for names written as in a URL: `my%20pic.png` is looked up as `my pic.png`, but
    // only when the literal name gave nothing usable. The decoded name goes through resolve again,
    // so a colon that appears only after decoding is refused too. An unusable first graphic is
    // kept unless this try finds another.
    const std::u16string decoded = DecodePercentEscapes(name, false);
    if (decoded != name) {
      const std::string decodedPath = resolve(decoded);
      bool decodedInvalid = false;
      std::unique_ptr<platform::TGraphic> other;
      if (!decodedPath.empty()) other = LoadPictureFile(decodedPath, decodedInvalid);
      if (other) {
        graphic = std::move(other);
        invalid = decodedInvalid;
        path = decodedPath;
      }
    }
  }
  if (!graphic) return rtf_ec_OK;
  if (invalid) {
    // FFieldPictureIncluded stays False here, so a `pict` in the field's result is still read and
    // can take the place of this graphic.
    FInvalidFieldPicture = std::move(graphic);
    return rtf_ec_OK;
  }
  // A file past the budget is left out: the field's result is read in its place.
  if (!AdmitPicture(*graphic)) return rtf_ec_OK;
  try {
    CheckTables(true);
    // The picture belongs to the field around this one (a HYPERLINK it lies in applies).
    TZTRTFReaderState& state = *FRTFState;
    const std::u16string own = state.FieldCode();
    // The innermost saved state is that of the enclosing group. Its field code stands in only
    // while the handler runs, and the field's own code is put back right after.
    state.SetFieldCode(SaveCount > 0 ? SaveList[SaveCount - 1]->FieldCode() : std::u16string());
    bool inserted = false;
    OfferPicture(nullptr, graphic, path, inserted);
    state.SetFieldCode(own);
    Position = rtf_ts_ContinuePara;
    // Set whether or not the handler took the picture: from here on a `pict` in the field's result
    // is dropped, so the picture is not reported twice.
    FFieldPictureIncluded = true;
  } catch (...) {
    // A picture that cannot be shown is left out.
  }
  return rtf_ec_OK;
}

// Reports the character of a SYMBOL field as body text in the font and size the switches name.
// `SYMBOL 183 \f "Symbol" \s 10` gives character 183, font `Symbol` and size 10. An instruction
// that does not have this form is left alone, and FFieldInserted stays as it was.
TZTRTFErrorCode TZTRTFReader::SymbolField(const std::u16string& fullCode) {
  const std::u16string code = TrimFieldCode(fullCode);
  if (!FieldCodeStartsWith(code, u"SYMBOL") || code.size() < 8) return rtf_ec_OK;
  // The character code: the digits up to the first space after "SYMBOL ".
  const std::u16string rest = code.substr(7);
  const std::u16string number = rest.substr(0, rest.find(u' '));
  bool any = false;
  const Integer charCode = NumberAt(number, 0, any);
  // Only plain decimal codes are accepted; something like `0xB7` ends the attempt here.
  if (!any || number.find_first_not_of(u"0123456789") != std::u16string::npos) return rtf_ec_OK;
  const std::size_t f = code.find(u"\\f \"");
  const std::size_t sz = code.find(u"\\s ");
  if (f == std::u16string::npos || sz == std::u16string::npos) return rtf_ec_OK;
  const std::size_t nameEnd = code.find(u'"', f + 4);
  if (nameEnd == std::u16string::npos) return rtf_ec_OK;
  const std::u16string fontName = code.substr(f + 4, nameEnd - f - 4);
  std::size_t sizeEnd = code.find(u' ', sz + 3);
  if (sizeEnd == std::u16string::npos) sizeEnd = code.size();
  const std::string sizeText = platform::UTF16ToUTF8(code.substr(sz + 3, sizeEnd - sz - 3));
  char* stop = nullptr;
  const double size = std::strtod(sizeText.c_str(), &stop);
  // The whole text must be a number, so `10pt` is refused, and so are NaN, infinity and sizes
  // outside 1 to 1638.
  if (sizeText.empty() || stop != sizeText.c_str() + sizeText.size() || !std::isfinite(size) || size < 1 ||
      size > 1638)
    return rtf_ec_OK;
  TZTRTFReaderState& state = *FRTFState;
  TZTRTFCharProperties& chars = *state.FCharProps;
  const Integer oldSize = chars.FSize;
  chars.FFontName = fontName;
  chars.FSize = static_cast<Integer>(platform::Round(static_cast<long double>(size)));
  // The character goes to the body text, whatever the instruction's own destination is.
  const TRTFrds rds = state.rds;
  state.rds = rdsNorm;
  // Codes below 256 go out as a byte of 8-bit text, larger ones as one UTF-16 unit: 61623 is
  // passed on as 0xF0B7.
  TZTRTFErrorCode ec = charCode < 256 ? OutputChar(static_cast<Byte>(charCode), false, false)
                                      : AddWideChar(static_cast<char16_t>(charCode & 0xFFFF));
  // The character has to be flushed while the borrowed font name, size and destination are in
  // force; restoring them first would report it with the surrounding text's formatting.
  if (ec == rtf_ec_OK) ec = FlushPending(false, false);
  state.rds = rds;
  chars.FSize = oldSize;
  chars.FFontName.clear();
  // The result is the same character, as its writer last showed it.
  if (ec == rtf_ec_OK) state.FFieldInserted = true;
  return ec;
}

TZTRTFErrorCode TZTRTFReader::SeqField(const std::u16string& fullCode) {
  std::u16string code = TrimFieldCode(fullCode);
  if (!FieldCodeStartsWith(code, u"SEQ")) return rtf_ec_OK;
  Integer start = 0, len = 0;
  const std::u16string name = GetFieldCommandValueEx(code, start, len, true);
  // The name is cut out before the switches are searched, so a quoted name that contains `\r ` or
  // `\* roman` is not taken for one. `SEQ Figure \* ROMAN \r 5` gives the name `Figure`,
  // upper-case Roman numbering and a restart at 5.
  if (start > 0) code.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
  code.erase(0, 3);
  TZTRTFSeqType type = rtf_seqDecimal;
  // The search is case-sensitive, since the case of the word chooses the case of the numbering. A
  // word not listed here leaves the type decimal.
  const std::pair<const char16_t*, TZTRTFSeqType> kinds[] = {{u"alphabetic", rtf_seqLowerAlpha},
                                                             {u"ALPHABETIC", rtf_seqUpperAlpha},
                                                             {u"roman", rtf_seqLowerRoman},
                                                             {u"ROMAN", rtf_seqUpperRoman}};
  bool found = false;
  for (const char16_t* prefix : {u"\\* ", u"\\*"}) {
    for (const auto& [word, kind] : kinds) {
      if (code.find(std::u16string(prefix) + word) != std::u16string::npos) {
        type = kind;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  bool reset = false;
  Integer startFrom = 0;
  if (const std::size_t r = code.find(u"\\r "); r != std::u16string::npos) {
    bool any = false;
    const Integer value = NumberAt(code, r + 3, any);
    // `\r 0` restarts at 0, while `\r ` without digits is no restart; the value alone could not
    // tell the two apart.
    if (any) {
      reset = true;
      startFrom = value;
    }
  }
  // Without a handler FFieldInserted is not set, so the number stored in the field's result can
  // still be read as text.
  if (!OnNewSeq) return rtf_ec_OK;
  FRTFState->FParaProps.Finalize();
  try {
    OnNewSeq(this, Position, name, type, reset, startFrom);
  } catch (...) {
    return rtf_ec_Aborted;
  }
  Position = rtf_ts_ContinuePara;
  FRTFState->FFieldInserted = true;
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::EndField() {
  TZTRTFErrorCode ec = rtf_ec_OK;
  if (FInvalidFieldPicture && OnNewPicture) {
    FRTFState->FParaProps.Finalize();
    CheckTables(true);
    ec = OfferKeptPicture();
  }
  // The field's state is reset even when the offer above failed, because these members are shared
  // by the whole reader and would otherwise carry over into the next field.
  FRTFState->SetFieldCode({});
  FFieldPictureIncluded = false;
  FInvalidFieldPicture.reset();
  return ec;
}

}  // namespace zt
