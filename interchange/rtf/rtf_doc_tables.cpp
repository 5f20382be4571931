/*
 * Stores the fonts, colours and styles an RTF document declares and answers lookups by index or
 * number. Entries are appended first and then filled in through the last one. Fonts and style
 * entries are held by unique_ptr, so pointers to them survive growth of the list, until it is
 * cleared.
 */
#include "interchange/rtf/rtf_doc_tables.h"

#include "foundation/text/item_text.h"
#include "interchange/rtf/rtf_state.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// The suffix must be given in lower case; only A to Z in the name are folded before comparing.
bool EndsWithLowerCase(const std::u16string& name, std::u16string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::size_t start = name.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char16_t c = name[start + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

Byte RTFDocumentCharset(Byte charset) {
  return charset == 254 ? platform::ANSI_CHARSET : platform::WindowsCharsetOfMacCharset(charset);
}

Cardinal TZTRTFFont::TextCodePage() const {
  if (CodePage != 0 && platform::IsValidCodePage(CodePage)) return CodePage;
  if (DocumentCodePage != 0 && platform::IsValidCodePage(DocumentCodePage)) return DocumentCodePage;
  if (Charset == 254) return 437;
  if (const Cardinal mac = platform::MacCharsetToCodePage(Charset); mac != 0 && platform::IsValidCodePage(mac)) return mac;
  return CharsetToCodePage(RTFDocumentCharset(Charset));
}

TZTRTFFont* TZTRTFFontList::Items(Integer index) const {
  return index >= 0 && index < Count() ? FFonts[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFFont* TZTRTFFontList::Add(Integer number) {
  // Runs before the push, while Count() is still the index the new font will get. emplace leaves
  // an existing number alone, so the first font with a number keeps it.
  firstIndexOfNumber_.emplace(number, Count());
  FFonts.push_back(std::make_unique<TZTRTFFont>());
  FFonts.back()->Number = number;
  return FFonts.back().get();
}

void TZTRTFFontList::Clear() {
  FFonts.clear();
  firstIndexOfNumber_.clear();
}

Integer TZTRTFFontList::GetFontIndex(Integer number, Integer defNumber) const {
  auto it = firstIndexOfNumber_.find(number);
  if (it != firstIndexOfNumber_.end()) return it->second;
  if (number != defNumber) {
    it = firstIndexOfNumber_.find(defNumber);
    if (it != firstIndexOfNumber_.end()) return it->second;
  }
  // Also the answer for an empty list, where Items(0) returns nullptr.
  return 0;
}

// The suffix has to fit the font's own character set: "Arial Cyr" becomes "Arial" with 204 but
// stays whole with 238.
void TZTRTFFontList::FinishFontNames() {
  for (auto& font : FFonts) {
    std::u16string_view suffix;
    switch (font->Charset) {
      case 161: suffix = u" greek"; break;
      case 162: suffix = u" tur"; break;
      case 186: suffix = u" baltic"; break;
      case 204: suffix = u" cyr"; break;
      case 238: suffix = u" ce"; break;
      default: continue;
    }
    if (EndsWithLowerCase(font->Name, suffix)) font->Name.resize(font->Name.size() - suffix.size());
  }
}

void TZTRTFColorList::SetLastChannel(int shift, Integer value) {
  if (FColors.empty()) return;
  TColor& color = FColors.back();
  // The automatic marker is no colour value, so it is cleared before a channel is merged in. Shift
  // 8 with value 255 then gives 0x00FF00; of a larger value only the low 8 bits count.
  if (color == kRTFAutoColor) color = 0;
  const auto mask = static_cast<std::uint32_t>(0xFF) << shift;
  const auto bits = (static_cast<std::uint32_t>(value) & 0xFF) << shift;
  color = static_cast<TColor>((static_cast<std::uint32_t>(color) & ~mask) | bits);
}

// Pointing at itself is sound because the sheet keeps each entry at a fixed address.
TZTRTFStyleSheetEntry::TZTRTFStyleSheetEntry() : FCharProps(NewRTFCharProperties()), FNext(this) {}

void TZTRTFStyleSheetEntry::Assign(const TZTRTFReaderState& state) {
  FParaProps.Assign(state.FParaProps);
  // Copies into the entry's own object, so later changes to the state do not reach the style.
  FCharProps->Assign(*state.FCharProps);
}

TZTRTFStyleSheetEntry* TZTRTFStyleSheet::Items(Integer index) const {
  return index >= 0 && index < Count() ? FEntries[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFStyleSheetEntry* TZTRTFStyleSheet::Add() {
  // Callers have to check for nullptr before filling in the entry.
  if (Count() >= kRTFMaxStyleSheetEntries) return nullptr;
  FEntries.push_back(std::make_unique<TZTRTFStyleSheetEntry>());
  return FEntries.back().get();
}

TZTRTFStyleSheetEntry* TZTRTFStyleSheet::GetEntry(Integer number) const {
  for (const auto& entry : FEntries) {
    if (entry->FNumber == number) return entry.get();
  }
  return nullptr;
}

}  // namespace zt
