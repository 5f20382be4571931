// Shared by the writer tests: a formatted root document (the tables' fixed-advance style sheet)
// that answers the RTF options, hyperlink targets and extra code a viewer would, the document's
// RTF split into header and body, and a one-line-per-item dump of a document.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/styles/text_styles.h"
#include "interchange/document_interchange.h"
#include "model/items/picture_writers.h"
#include "platform/rtl/streams.h"
#include "tests/model/list_marker_test_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::writer_test {

// The writers are installed for every test of the program.
inline const bool kInterchangeInstalled = (InstallDocumentInterchange(), true);

// The header's last piece, the extra code of the document area: what follows is the body.
inline constexpr const char* kBodyMark = "{\\*\\ztbody}";

class TWriterDoc : public table_test::THostDoc {
 public:
  TWriterDoc() { sheet.SetDefCodePage(1252); }
  TZTRTFOptions GetRTFOptions() override { return rtfOptions; }
  void WriteHyperlink(Integer id, TCustomZTData*, Integer, TZTSaveFormat, std::u16string& target,
                      std::u16string& extras) override {
    target = targets[id];
    extras = linkExtras[id];
  }
  std::u16string GetExtraRTFCode(TZTRTFSaveArea area, platform::TObject*, Integer, Integer, bool) override {
    return area == zt_rtfs_Doc ? u"{\\*\\ztbody}" : u"";
  }

  TZTRTFOptions rtfOptions = ZTRTFOptionBit(ztrtfDuplicateUnicode);
  std::map<Integer, std::u16string> targets, linkExtras;
};

// The whole RTF of a top call.
inline std::string RTF(TCustomZTData& doc, const TZTRTFHeaderFooters& hf = {}) {
  platform::TStringStream s;
  EXPECT_TRUE(doc.SaveRTFToStream(s, "", false, 0, platform::clNone, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  true, false, hf));
  return s.DataString();
}

// The document's plain text as SaveTextToStream writes it: no byte-order mark, no line width.
inline std::string SavedPlainText(TCustomZTData& doc, bool unicode, platform::Cardinal codePage,
                                  bool selectionOnly = false) {
  platform::TStringStream s;
  EXPECT_TRUE(doc.SaveTextToStream("", s, 0, selectionOnly, false, unicode, false, codePage));
  return s.DataString();
}

// What follows the header of an RTF that TWriterDoc wrote.
inline std::string Body(const std::string& rtf) {
  const std::size_t at = rtf.find(kBodyMark);
  EXPECT_NE(at, std::string::npos) << rtf;
  return at == std::string::npos ? rtf : rtf.substr(at + std::string(kBodyMark).size() + 2);
}

inline bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

inline int CountOf(const std::string& s, const std::string& part) {
  int n = 0;
  for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

// Braces balance and never close more than opened; escaped braces do not count.
inline bool BracesBalance(const std::string& rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

// A paragraph of paraNo that starts with a list marker and holds text; the marker.
inline TZTMarkerItemInfo* AddMarkerPara(TCustomZTData& doc, Integer listNo, Integer level, std::u16string_view text,
                                        Integer startFrom = 0, bool reset = false, Integer paraNo = 0) {
  auto marker = std::make_unique<TZTMarkerItemInfo>(&doc, listNo, level, startFrom, reset);
  TZTMarkerItemInfo* raw = marker.get();
  raw->ParaNo = paraNo;
  doc.AddItemR({}, std::move(marker));
  const Integer index = doc.ItemCount() - 1;
  doc.AddNL(text, 0, -1);
  doc.AddMarkerInList(index);
  return raw;
}

// One line per item: "style/para" (a "+" for an item continuing its paragraph, "br" for a line
// break, "pb" for a page break before it), then the text of text items in UTF-8.
inline std::vector<std::string> DumpItems(TCustomZTData& doc) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    std::string line = std::to_string(item->StyleNo) + "/" + std::to_string(item->ParaNo);
    if (item->SameAsPrev()) line += "+";
    if (item->BR()) line += " br";
    if (item->PageBreakBefore()) line += " pb";
    if (item->StyleNo >= 0) line += " " + edit_test::Utf8(doc.GetItemTextW(i));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace zt::writer_test
