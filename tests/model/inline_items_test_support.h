// A root document with a style sheet for the inline item tests, and stream helpers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "foundation/text/rtf_text.h"
#include "platform/rtl/streams.h"
#include "tests/model/ztf_reader_test_support.h"

namespace zt::inline_test {

// A root document owning its style sheet (two text styles: 0 and 1 named "Accent").
class TItemDoc : public ztf_test::TDoc {
 public:
  TItemDoc() {
    style = &sheet;
    sheet.TextStyles()->Add();
    sheet.TextStyles()->Items(1)->SetStyleName("Accent");
  }
  TZTRTFOptions GetRTFOptions() override { return rtfOptions; }
  TZTStyle sheet;
  TZTRTFOptions rtfOptions = 0;
};

// What an item writes to a stream.
template <class F>
std::string Written(F&& write) {
  platform::TStringStream s;
  write(s);
  return s.DataString();
}

// A record split into lines (CR LF removed).
inline std::vector<std::string> RecordLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Fills `item` from a record written by SaveZTF: the header tail, then every data line.
// False when the item rejects a part.
inline bool ReadRecord(TCustomZTItemInfo& item, const std::string& bytes, platform::TPersistent* doc,
                       TZTRawByteString& name) {
  const std::vector<std::string> lines = RecordLines(bytes);
  if (lines.empty()) return false;
  // Header: style lines para options readType tag tail...
  const std::string& header = lines[0];
  std::size_t pos = 0;
  for (int field = 0; field < 6; ++field) {
    if (pos < header.size() && header[pos] == '"') {  // a quoted name or tag ("" inside)
      for (++pos; pos < header.size(); ++pos)
        if (header[pos] == '"' && (pos + 1 >= header.size() || header[++pos] != '"')) break;
    }
    pos = header.find(' ', pos);
    if (pos == std::string::npos) return false;
    ++pos;
  }
  bool assUsed = false;
  if (!item.ReadZTFHeaderTail(header, pos, doc, true, assUsed)) return false;
  const Integer count = static_cast<Integer>(lines.size()) - 1;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  for (Integer i = 0; i < count; ++i)
    if (!item.ReadZTFLine(lines[i + 1], doc, 0, i, count, name, mode, state, true, assUsed)) return false;
  return true;
}

// Colour table stand-in: colour n has index n + 1 in order of addition.
class TTestRTFTables : public TCustomZTRTFTables {
 public:
  void ClearColors() override { colors.clear(); }
  void ClearFonts() override {}
  void AddColor(platform::TColor c) override {
    if (GetColorIndex(c) == 0) colors.push_back(c);
  }
  int AddFontFromStyle(const TFontInfo&) override { return 0; }
  int AddFont(const platform::TFont&) override { return 0; }
  int GetColorIndex(platform::TColor c) override {
    for (std::size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == c) return static_cast<int>(i) + 1;
    return 0;
  }
  int GetFontStyleIndex(const TFontInfo&) override { return 0; }
  int GetFontIndex(const platform::TFont&) override { return 0; }
  std::vector<platform::TColor> colors;
};

}  // namespace zt::inline_test
