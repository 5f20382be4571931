// Label items: native record, stretching of printed text, RTF, HTML and plain text.
#include "model/items/label_items.h"

#include <gtest/gtest.h>

#include <numeric>

#include "model/zt_item_registry.h"
#include "tests/model/inline_items_test_support.h"

namespace zt {
namespace {

using inline_test::TItemDoc;
using inline_test::Written;

// Sets the properties that the native record carries, so a field lost in saving or loading shows
// up in the round trip. The text includes an accent, quotes and a line break to exercise its
// encoding.
std::unique_ptr<TZTLabelItemInfo> MakeLabel(TItemDoc& doc) {
  auto label = TZTLabelItemInfo::CreateEx(&doc, 1, u"Caf\u00E9 \"1\"\r\n");
  label->SetMinWidth(40);
  label->SetAlignment(platform::taCenter);
  label->ProtectTextStyleNo = true;
  label->RemoveInternalLeading = true;
  label->Hint = u"h";
  label->VAlign = ztvaRight;
  label->Tag = u"t";
  return label;
}

TEST(LabelItem, NativeRecordRoundTrip) {
  TItemDoc doc;
  auto label = MakeLabel(doc);
  // The name "nm" is an argument of the save, not a property of the label, and comes back through
  // the `name` parameter of the read. The 8 in the header matches the eight data lines below it;
  // CR LF inside the text becomes bytes 1 and 2, so it adds no line.
  const std::string bytes = Written([&](auto& s) { label->SaveZTF(s, &doc, 0, 0, "nm", nullptr, true); });
  EXPECT_EQ(bytes,
            "-200 8 -1 1 0 \"t\" 6\r\n"
            "Caf\xC3\xA9 \"1\"\x01\x02\r\n1\r\n40\r\n2\r\nprotect\r\nnm\r\nhint=h\r\nremoveinternalleading=1\r\n");

  auto created = CreateItemByStyleNo(ztsnLabel, &doc);
  auto* back = dynamic_cast<TZTLabelItemInfo*>(created.get());
  ASSERT_TRUE(back);
  TZTRawByteString name;
  ASSERT_TRUE(inline_test::ReadRecord(*back, bytes, &doc, name));
  // ReadRecord skips the first six header fields, the tag among them, and gives the item only the
  // tail. The tag is therefore set by hand, or the second save would differ from `bytes`.
  back->Tag = u"t";
  EXPECT_EQ(name, "nm");
  EXPECT_EQ(back->Text(), label->Text());
  EXPECT_EQ(back->TextStyleNo(), 1);
  EXPECT_EQ(back->MinWidth(), 40);
  EXPECT_EQ(back->Alignment(), platform::taCenter);
  EXPECT_TRUE(back->ProtectTextStyleNo);
  EXPECT_TRUE(back->RemoveInternalLeading);
  EXPECT_EQ(back->VAlign, ztvaRight);
  EXPECT_EQ(back->ParentZTData(), &doc);
  EXPECT_EQ(Written([&](auto& s) { back->SaveZTF(s, &doc, 0, 0, name, nullptr, true); }), bytes);
}

TEST(LabelItem, RecordLines) {
  struct Case {
    Integer lineNo;
    std::string line;
    bool ok;
  };
  const Case cases[] = {
      {4, "protect", true}, {4, "Protect", true}, {4, "", true},       {2, "12", true},  {2, "12x", false},
      {2, " 3", false},     {3, "1", true},       {3, "3", false},     {3, "-1", false}, {1, "\"Accent\"", true},
      {6, "removeinternalleading=0", true},       {6, "nothing", true},
  };
  TItemDoc doc;
  for (const Case& c : cases) {
    TZTLabelItemInfo label(&doc);
    TZTRawByteString name;
    TZTFReadMode mode = rmText;
    TZTFReadState state = rstData;
    bool assUsed = false;
    EXPECT_EQ(label.ReadZTFLine(c.line, &doc, 0, c.lineNo, 7, name, mode, state, true, assUsed), c.ok) << c.line;
  }
  TZTLabelItemInfo label(&doc);
  TZTRawByteString name;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  bool assUsed = false;
  label.ProtectTextStyleNo = true;
  // Any word other than "protect" clears the flag set just above, and the item then reports
  // ztbpSwitchToAssStyleNo.
  ASSERT_TRUE(label.ReadZTFLine("yes", &doc, 0, 4, 7, name, mode, state, true, assUsed));
  EXPECT_FALSE(label.ProtectTextStyleNo);
  EXPECT_TRUE(label.GetBoolValue(ztbpSwitchToAssStyleNo));
  ASSERT_TRUE(label.ReadZTFLine("\"Accent\"", &doc, 0, 1, 7, name, mode, state, true, assUsed));
  EXPECT_EQ(label.TextStyleNo(), 1);
  EXPECT_TRUE(assUsed);
}

TEST(LabelItem, StretchedAdvances) {
  struct Case {
    std::vector<Integer> advances;
    Integer d;
    std::vector<Integer> expected;
  };
  // Each advance first gets the whole share and the remainder goes out in single units, away from
  // the first position: 9 over four advances is 2 each with 1 left, giving 7, 8, 7, 7. A negative
  // d mirrors this.
  const Case cases[] = {
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 3, {5, 5, 6, 5, 6, 5, 6, 5, 5, 5}},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, -3, {5, 5, 4, 5, 4, 5, 4, 5, 5, 5}},
      {{5, 5, 5, 5}, 9, {7, 8, 7, 7}},
      {{5, 5}, 0, {5, 5}},
      {{}, 4, {}},
  };
  for (const Case& c : cases) {
    std::vector<Integer> a = c.advances;
    StretchLabelAdvances(a, c.d);
    EXPECT_EQ(a, c.expected) << c.d;
    // The total must change by exactly d, except that an empty list has nowhere to put it.
    EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0),
              std::accumulate(c.advances.begin(), c.advances.end(), 0) + (a.empty() ? 0 : c.d));
  }
}

TEST(LabelItem, RTF) {
  TItemDoc doc;
  auto rtf = [&](TZTLabelItemInfo& label, bool hiddenParent) {
    return Written(
        [&](auto& s) { label.SaveRTF(s, {}, &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, hiddenParent); });
  };
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"a{b}\\c");
  EXPECT_EQ(rtf(*label, false), "a\\{b\\}\\\\c");
  // "{\v" and a text starting with a letter must not melt into one control word.
  EXPECT_EQ(rtf(*label, true), "{\\v a\\{b\\}\\\\c}");
  label->SetText(u"\u0416");
  EXPECT_EQ(rtf(*label, false), "\\u1046 ");
  doc.rtfOptions = ZTRTFDuplicateUnicodeOption;
  EXPECT_EQ(rtf(*label, false), "\\u1046 ?");
}

TEST(LabelItem, HTMLAndText) {
  TItemDoc doc;
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"<\u00E9> ");
  auto html = [&](std::uint32_t options, bool css, bool nextFromSpace) {
    return Written([&](auto& s) { label->SaveToHTMLEx(s, options, css, nextFromSpace); });
  };
  EXPECT_EQ(html(0, false, false), "&lt;&#233;&gt; ");
  // The trailing space becomes &nbsp; when the next item begins with a space, because HTML would
  // otherwise collapse the two into one.
  EXPECT_EQ(html(ztsoUTF8, false, true), "&lt;\xC3\xA9&gt;&nbsp;");
  label->VAlign = ztvaLeft;
  EXPECT_EQ(html(ztsoUTF8, true, false), "<div style=\"float: left;\">&lt;\xC3\xA9&gt; </div>");
  EXPECT_EQ(html(ztsoUTF8, false, false), "&lt;\xC3\xA9&gt; ");
  EXPECT_EQ(label->AsText(0, &doc, {}, {}, false, false, 1252), "<\xE9> ");
  // Unicode output is UTF-16 in little-endian order, so four characters give 8 bytes. The explicit
  // length keeps the zero bytes in the expected string.
  EXPECT_EQ(label->AsText(0, &doc, {}, {}, false, true, 1252), std::string("<\0\xE9\0>\0 \0", 8));
}

TEST(LabelItem, MeasuresLazilyAndRespectsMinWidth) {
  TItemDoc doc;
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"Wide text");
  const Integer w = label->GetWidth(&doc.sheet);
  ASSERT_GT(w, 10);
  EXPECT_TRUE(label->SizeValid());
  EXPECT_GT(label->GetHeight(&doc.sheet), 0);
  label->SetMinWidth(w + 30);
  EXPECT_FALSE(label->SizeValid());
  EXPECT_EQ(label->GetWidth(&doc.sheet), w + 30);
  const Integer h = label->GetHeight(&doc.sheet);
  label->SetExtraCustomProperty("removeinternalleading", u"1");
  EXPECT_LE(label->GetHeight(&doc.sheet), h);
  // YOffs takes up the change in height: if it fell from 20 to 17, the offset would be -3.
  EXPECT_EQ(label->YOffs, label->GetHeight(&doc.sheet) - h);
}

}  // namespace
}  // namespace zt
