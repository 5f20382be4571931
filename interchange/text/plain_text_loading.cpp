// Plain text appended to a document, line by line, and text files and streams loaded.
#include <memory>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "interchange/text/plain_text.h"
#include "platform/rtl/codepage.h"
#include "model/items/tab_items.h"

namespace zt {

namespace {

constexpr char16_t kTab = 9, kLF = 10, kVT = 11, kFF = 12, kCR = 13;
constexpr char16_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;

// Restores the document's add-paragraph mode when the adding ends, however it ends.
class TAddParagraphModeScope {
 public:
  explicit TAddParagraphModeScope(TCustomZTData& data) : data_(data), saved_(data.AllowNewPara()) {}
  ~TAddParagraphModeScope() { data_.SetAddParagraphMode(saved_); }
  TAddParagraphModeScope(const TAddParagraphModeScope&) = delete;
  TAddParagraphModeScope& operator=(const TAddParagraphModeScope&) = delete;

 private:
  TCustomZTData& data_;
  bool saved_;
};

// The paragraph and page-break state of one text being added: which paragraph style the next
// piece gets, and whether it starts a paragraph or carries a page break.
class TLineAdder {
 public:
  TLineAdder(TCustomZTData& data, Integer styleNo, Integer firstParaNo, Integer otherParaNo)
      : data_(data), styleNo_(styleNo), otherParaNo_(otherParaNo), curParaNo_(firstParaNo),
        newPara_(firstParaNo >= 0), pageBreaksAllowed_(data.CanUsePageBreaks()) {
    TZTStyle* style = data.GetZTStyle();
    tabsAsItems_ = style && style->SpacesInTab() <= 0;
  }

  bool TabsAsItems() const { return tabsAsItems_; }
  bool NewParaPending() const { return newPara_; }

  // Adds a piece of text through add(paraNo) when it is not empty or a paragraph is pending.
  template <class Fn>
  bool AddPiece(bool empty, Fn add) {
    if (empty && !newPara_) return false;
    add(newPara_ || pageBreak_ ? curParaNo_ : -1);
    Added();
    return true;
  }
  // A tab item in the text style, continuing the paragraph unless one is pending.
  void AddTab() {
    auto tab = std::make_unique<TZTTabItemInfo>(&data_);
    tab->TextStyleNo = styleNo_;
    tab->ParaNo = newPara_ || pageBreak_ ? curParaNo_ : -1;
    data_.AddItemR({}, std::move(tab));
    Added();
  }
  // A line end: the next piece starts a paragraph of the other style (with a page break after
  // a form feed where the document can carry one).
  void LineEnd(bool formFeed) {
    newPara_ = true;
    curParaNo_ = otherParaNo_;
    if (formFeed && pageBreaksAllowed_) pageBreak_ = true;
  }

 private:
  void Added() {
    newPara_ = false;
    if (pageBreak_) data_.SetItemPageBreakBefore(data_.ItemCount() - 1, true);
    pageBreak_ = false;
  }

  TCustomZTData& data_;
  Integer styleNo_, otherParaNo_, curParaNo_;
  bool newPara_;
  bool pageBreak_ = false;
  bool pageBreaksAllowed_;
  bool tabsAsItems_;
};

bool IsUnicodeStyleNo(TCustomZTData& data, Integer styleNo) {
  TZTStyle* style = data.GetZTStyle();
  return style && styleNo != ZTParaDefaultStyleNo && style->TextStyles()->Items(styleNo)->Unicode();
}

// Reads the rest of a stream.
std::string ReadRest(platform::TStream& stream) {
  const platform::Int64 count = stream.Size() - stream.Position();
  std::string bytes(static_cast<std::size_t>(count > 0 ? count : 0), '\0');
  if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  return bytes;
}

// A signature names the encoding of text, whatever code page was asked for: UTF-8 text (NUL
// characters as "?", as in 8-bit text) and UTF-16 text of an even number of bytes come back as
// raw UTF-16 without a UTF-8 signature. False for text without one.
bool SignedTextAsUtf16(std::string& text, std::string& utf16) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.erase(0, 3);
    TCustomZTData::ReplaceNulCharsA(text);
    utf16 = AnsiToRawUnicode(platform::CP_UTF8, text);
    return true;
  }
  if (text.size() % 2 != 0 || !(text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))) return false;
  utf16 = std::move(text);
  return true;
}

}  // namespace

bool AddTextNLEx(TCustomZTData& Data, const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo,
                 Integer OtherParaNo, bool AsSingleParagraph, bool IsANSI, platform::Cardinal CodePage,
                 const TZTTag& Tag) {
  TAddParagraphModeScope mode(Data);
  try {
    TLineAdder adder(Data, StyleNo, FirstParaNo, OtherParaNo);
    const bool unicodeStyle = IsUnicodeStyleNo(Data, StyleNo);
    const bool keepTabs = adder.TabsAsItems();
    // Item-form text of a Unicode style is UTF-16: its line ends are code units, not bytes.
    const std::size_t width = !IsANSI && unicodeStyle ? 2 : 1;
    const std::size_t count = s.size() / width;
    auto unit = [&](std::size_t k) -> char16_t {
      if (width == 1) return static_cast<unsigned char>(s[k]);
      return static_cast<char16_t>(static_cast<unsigned char>(s[2 * k]) |
                                   static_cast<unsigned>(static_cast<unsigned char>(s[2 * k + 1])) << 8);
    };
    auto add = [&](std::size_t from, std::size_t to) {
      const TZTRawByteString piece = s.substr(from * width, (to - from) * width);
      const bool added = adder.AddPiece(piece.empty(), [&](Integer paraNo) {
        if (IsANSI && CodePage != 0 && unicodeStyle) {
          const TZTRawByteString raw = AnsiToRawUnicode(CodePage, piece);
          keepTabs ? Data.AddNLRTagKeepTabs(raw, StyleNo, paraNo, Tag) : Data.AddNLRTag(raw, StyleNo, paraNo, Tag);
        } else if (IsANSI) {
          keepTabs ? Data.AddNLATagKeepTabs(piece, StyleNo, paraNo, Tag) : Data.AddNLATag(piece, StyleNo, paraNo, Tag);
        } else {
          keepTabs ? Data.AddNLRTagKeepTabs(piece, StyleNo, paraNo, Tag) : Data.AddNLRTag(piece, StyleNo, paraNo, Tag);
        }
      });
      if (added && AsSingleParagraph) Data.SetAddParagraphMode(false);
    };
    std::size_t cut = 0;
    char16_t prev = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const char16_t c = unit(k);
      if ((c == kLF && prev == kCR) || (c == kCR && prev == kLF)) {
        cut = k + 1;
        prev = 0;  // the line end is complete: a third character starts a new one
        continue;
      }
      prev = c;
      if (c != kLF && c != kCR && c != kFF && !(c == kTab && adder.TabsAsItems())) continue;
      add(cut, k);
      cut = k + 1;
      if (c == kTab) {
        adder.AddTab();
        if (AsSingleParagraph) Data.SetAddParagraphMode(false);
      } else {
        adder.LineEnd(c == kFF);
      }
    }
    add(cut, count);
    return true;
  } catch (...) {
    return false;
  }
}

void AddTextNLWRaw(TCustomZTData& Data, const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo,
                   Integer OtherParaNo, bool DefAsSingleParagraph) {
  CheckUnicodeByteLength(s.size());
  std::u16string text(s.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(s[2 * i]) |
                                    static_cast<unsigned>(static_cast<unsigned char>(s[2 * i + 1])) << 8);
  SkipByteOrderMark(text);
  if (text.empty()) {
    if (FirstParaNo != -1) Data.AddNLR({}, StyleNo, FirstParaNo);
    return;
  }
  TAddParagraphModeScope mode(Data);
  TLineAdder adder(Data, StyleNo, FirstParaNo, OtherParaNo);
  const TZTTag tag;
  auto add = [&](std::size_t from, std::size_t to) {
    const TZTRawByteString piece = UnicodeToRaw(std::u16string_view(text).substr(from, to - from));
    adder.AddPiece(piece.empty(), [&](Integer paraNo) { Data.AddNLWTagRaw(piece, StyleNo, paraNo, tag); });
  };
  std::size_t cut = 0;
  char16_t prev = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if ((c == kLF && prev == kCR) || (c == kCR && prev == kLF)) {
      cut = k + 1;
      prev = 0;
      continue;
    }
    prev = c;
    if (c == kTab && adder.TabsAsItems()) {
      if (k > cut) adder.AddPiece(false, [&](Integer paraNo) {
        Data.AddNLWTagRaw(UnicodeToRaw(std::u16string_view(text).substr(cut, k - cut)), StyleNo, paraNo, tag);
      });
      adder.AddTab();
      Data.SetAddParagraphMode(!DefAsSingleParagraph);
      cut = k + 1;
      continue;
    }
    if (c != kLF && c != kCR && c != kVT && c != kFF && c != kLineSeparator && c != kParagraphSeparator) continue;
    add(cut, k);
    cut = k + 1;
    if (c == kLF || c == kCR) Data.SetAddParagraphMode(!DefAsSingleParagraph);
    if (c == kVT || c == kLineSeparator) Data.SetAddParagraphMode(false);
    if (c == kParagraphSeparator) Data.SetAddParagraphMode(true);
    adder.LineEnd(c == kFF);
  }
  add(cut, text.size());
}

bool LoadTextFromStream(TCustomZTData& Data, platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                        bool AsSingleParagraph, platform::Cardinal CodePage) {
  try {
    std::string text = ReadRest(Stream);
    if (text.empty()) return true;
    std::string utf16;
    if (SignedTextAsUtf16(text, utf16)) {
      if (!utf16.empty()) AddTextNLWRaw(Data, utf16, StyleNo, ParaNo, ParaNo, AsSingleParagraph);
      return true;
    }
    TCustomZTData::ReplaceNulCharsA(text);
    return AddTextNLEx(Data, text, StyleNo, ParaNo, ParaNo, AsSingleParagraph, true, CodePage, {});
  } catch (...) {
    return false;
  }
}

bool LoadText(TCustomZTData& Data, const std::string& FileName, Integer StyleNo, Integer ParaNo,
              bool AsSingleParagraph, platform::Cardinal CodePage) {
  try {
    platform::TFileStream stream(FileName, platform::fmOpenRead | platform::fmShareDenyWrite);
    return LoadTextFromStream(Data, stream, StyleNo, ParaNo, AsSingleParagraph, CodePage);
  } catch (...) {
    return false;
  }
}

bool LoadTextFromStreamW(TCustomZTData& Data, platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                         bool DefAsSingleParagraph) {
  try {
    CheckUnicodeByteLength(static_cast<std::size_t>(Stream.Size() - Stream.Position()));
    AddTextNLWRaw(Data, ReadRest(Stream), StyleNo, ParaNo, ParaNo, DefAsSingleParagraph);
    return true;
  } catch (...) {
    return false;
  }
}

bool LoadTextW(TCustomZTData& Data, const std::string& FileName, Integer StyleNo, Integer ParaNo,
               bool DefAsSingleParagraph) {
  try {
    platform::TFileStream stream(FileName, platform::fmOpenRead | platform::fmShareDenyWrite);
    return LoadTextFromStreamW(Data, stream, StyleNo, ParaNo, DefAsSingleParagraph);
  } catch (...) {
    return false;
  }
}

}  // namespace zt
