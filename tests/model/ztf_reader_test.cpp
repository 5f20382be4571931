// Reading native-format streams: records written by hand, the paragraph and checkpoint rules,
// style mapping, warnings, malformed data, nesting depth.
#include "model/ztf/ztf_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/classes/value_types.h"
#include "platform/classes/writer.h"
#include "platform/rtl/exceptions.h"
#include "tests/model/zt_data_test_support.h"
#include "tests/model/ztf_reader_test_support.h"

namespace zt {
namespace {

using namespace ztf_test;

// Feeds hand-written streams to the reader and checks the items, checkpoints, styles and warnings
// that come out. A stream is a row of records, each a header line followed by the data lines it
// announces. Tables of cases pair such streams with the expected document, and shared helpers
// compare items and verify the checkpoint chain. A version record normally comes first because it
// fixes how later headers are parsed. Test item types are registered before each test and the list
// markers restored after it. Later tests cover documents inside documents: sized blocks, items
// that own a document, and named extras.
struct Want {
  Integer style;
  Integer para;
  bool paraStart;
  std::string text;
};

// The size is asserted before the loop, so want is not indexed past its end. An ASSERT that fails
// in this helper leaves just the helper; the calling test goes on.
void ExpectItemsRead(TCustomZTData& d, const std::vector<Want>& want) {
  ASSERT_EQ(d.ItemCount(), static_cast<Integer>(want.size()));
  for (Integer i = 0; i < d.ItemCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.GetItem(i)->StyleNo, want[i].style);
    EXPECT_EQ(d.GetItemPara(i), want[i].para);
    EXPECT_EQ(d.IsParaStart(i), want[i].paraStart);
    EXPECT_EQ(d.GetItemTextR(i), want[i].text);
  }
}

// Walks the chain from the first checkpoint and requires each link and its item to point at each
// other. An end checkpoint has no item and is kept outside this chain, in NotAddedCP.
void ExpectCheckpointsConsistent(const TCustomZTData& d) {
  EXPECT_EQ(d.CPCount(), CountCheckpoints(d));
  for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) {
    ASSERT_NE(cp->ItemInfo, nullptr);
    EXPECT_EQ(cp->ItemInfo->Checkpoint.get(), cp);
  }
}

// Put before records so that their headers have an options field and a quoted tag. Without it the
// reader uses the 1.0 layout, which is one field shorter.
const std::string kVersion = "-8 1 3 1";

class ZTFReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestItems(); }
  // The test types include a plain list marker that reads a name line, so the usual marker type
  // has to be put back for code that runs afterwards.
  void TearDown() override { RestoreListMarkers(); }
};

struct ReadCase {
  const char* name;
  std::function<void(TDoc&)> before;  // the document before the read
  std::string stream;
  bool ok;
  std::vector<Want> want;
};

// In "1 3 2 0 0 0" the numbers are style 1, three lines, paragraph 2, options, line format and
// tag. Each line becomes an item and starts its own paragraph. With paragraph -1 the first line
// joins the item before it, taking its paragraph 5, and the later ones start paragraph 0.
TEST_F(ZTFReader, RecordsGiveItemsWithTheirParagraphs) {
  const std::vector<ReadCase> cases = {
      {"empty stream inserts nothing", {}, "", true, {}},
      {"no version record reads as 1.0: no options field, unquoted tag",
       {}, Crlf({"0 1 0 0 0", "abc", "2 2 1 0 0", "d", "e"}), true,
       {{0, 0, true, "abc"}, {2, 1, true, "d"}, {2, 1, true, "e"}}},
      {"three lines with paragraph 2 each start a paragraph",
       [](TDoc& d) { d.AddNLR("x", 0, 5); },
       Crlf({kVersion, "1 3 2 0 0 0", "a", "b", "c"}), true,
       {{0, 5, true, "x"}, {1, 2, true, "a"}, {1, 2, true, "b"}, {1, 2, true, "c"}}},
      {"paragraph -1: the first line continues, the others start paragraph 0",
       [](TDoc& d) { d.AddNLR("x", 0, 5); },
       Crlf({kVersion, "1 3 -1 0 0 0", "a", "b", "c"}), true,
       {{0, 5, true, "x"}, {1, 5, false, "a"}, {1, 0, true, "b"}, {1, 0, true, "c"}}},
      {"paragraph -1 after a full-width item starts paragraph 0",
       [](TDoc& d) { d.AddItemR("", data_test::Stub(d, ztsnBreak, 3, true)); },
       Crlf({kVersion, "1 1 -1 0 0 0", "a"}), true,
       {{ztsnBreak, 3, true, ""}, {1, 0, true, "a"}}},
      {"paragraph -1 in an empty document starts paragraph 0", {}, Crlf({kVersion, "0 1 -1 1 0 0", "a"}), true,
       {{0, 0, true, "a"}}},
      {"a line break option keeps the line start inside the paragraph", {},
       Crlf({kVersion, "0 1 4 0 0 0", "a", "0 1 4 4 0 0", "b"}), true,
       {{0, 4, true, "a"}, {0, 4, false, "b"}}},
      {"a record of an unregistered type is skipped whole", {},
       Crlf({kVersion, "-1777 3 0 0 0 0", "l1", "l2", "l3", "0 1 0 0 0 0", "after"}), true,
       {{0, 0, true, "after"}}},
      {"an item record reads its name line", {},
       Crlf({kVersion, "-1500 2 0 0 0 0 ", "name", "hint=tip"}), true, {{kLineItemNo, 0, true, "name"}}},
      {"a zero byte ends a line", {}, kVersion + "\r\n0 2 0 0 0 0\r\na" + std::string(1, '\0') + "b\r\n", true,
       {{0, 0, true, "a"}, {0, 0, true, "b"}}},
      {"a list marker last in its paragraph gets an empty text after it", {},
       Crlf({kVersion, "-11 1 2 0 0 0 ", "m"}), true, {{ztsnListMarker, 2, true, "m"}, {0, 2, false, ""}}},
      {"a list marker followed by its text gets nothing", {},
       Crlf({kVersion, "-11 1 2 0 0 0 ", "m", "0 1 -1 1 0 0", "t"}), true,
       {{ztsnListMarker, 2, true, "m"}, {0, 2, false, "t"}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d;
    if (c.before) c.before(d);
    EXPECT_EQ(InsertBytes(d, c.stream, d.ItemCount(), true), c.ok);
    ExpectItemsRead(d, c.want);
  }
}

// The version record takes effect in the middle of a stream: the first header has five fields and
// keeps the quotes as part of the tag, the one after it has six and reads "q""x" as q"x.
TEST_F(ZTFReader, TagsFollowTheVersion) {
  TDoc d;
  ASSERT_TRUE(LoadBytes(d, Crlf({"0 1 0 0 \"q\"", "a", "-8 1 3 1", "0 1 0 0 0 \"q\"\"x\"", "b"})));
  ASSERT_EQ(d.ItemCount(), 2);
  EXPECT_EQ(d.GetItemTag(0), u"\"q\"");
  EXPECT_EQ(d.GetItemTag(1), u"q\"x");
}

TEST_F(ZTFReader, InsertingInTheMiddleKeepsTheTailAndReturnsTheFirstIndex) {
  TDoc d;
  d.AddNLR("a", 0, 0);
  d.AddNLR("z", 0, 0);
  platform::TStringStream in(Crlf({kVersion, "0 3 1 0 0 0", "b", "c", "d"}));
  Integer index = 1, after = 0;
  bool full = true, raised = true;
  platform::TColor color = 0;
  ASSERT_TRUE(d.InsertZTFFromStreamEx(in, index, false, full, raised, after, nullptr, nullptr, color, false, false,
                                      false, -1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(after, 2);
  EXPECT_FALSE(raised);
  ExpectItemsRead(d, {{0, 0, true, "a"}, {0, 1, true, "b"}, {0, 1, true, "c"}, {0, 1, true, "d"}, {0, 0, true, "z"}});
}

TEST_F(ZTFReader, AppendUsesTheGivenParagraphForTheFirstItem) {
  TDoc d;
  d.AddNLR("a", 0, 0);
  platform::TColor color = 0;
  platform::TStringStream in(Crlf({kVersion, "0 2 3 0 0 0", "b", "c"}));
  // The -1 replaces the record's paragraph 3 for "b", which then continues paragraph 0; "c" keeps
  // 3 and starts a paragraph.
  ASSERT_TRUE(d.AppendZTFFromStream(in, -1, color, nullptr));
  ExpectItemsRead(d, {{0, 0, true, "a"}, {0, 0, false, "b"}, {0, 3, true, "c"}});
}

// ---- Checkpoints.

struct CpCase {
  const char* name;
  bool endCheckpointBefore;  // the document has an end checkpoint "end" before the read
  std::string stream;
  // Its length is also the number of items the read must add; the "x" put in first is left out.
  std::vector<std::u16string> itemCps;  // per read item: its checkpoint name, "-" for none
  std::u16string endCp;                 // "-" for none
};

// The next item takes the pending checkpoint, and a pending one is not replaced. So when the
// document already had an end checkpoint, that one goes to the first item read and the stream's
// "mine" is dropped, which leaves the end free for "late". A record without an item discards a
// pending stream checkpoint, but the document's own one is kept.
TEST_F(ZTFReader, CheckpointRecordsAttachOrEndTheDocument) {
  const std::string text = "0 1 0 0 0 0";
  const std::vector<CpCase> cases = {
      {"a checkpoint belongs to the next item", false, Crlf({kVersion, "-2 1 0 0 0 0 1 0", "cp1", text, "t"}),
       {u"cp1"}, u"-"},
      {"a second checkpoint before the item is dropped", false,
       Crlf({kVersion, "-2 1 0 0 0 0 0 0", "A", "-2 1 0 0 0 0 0 0", "B", text, "t"}), {u"A"}, u"-"},
      {"a checkpoint at the end becomes the end checkpoint", false,
       Crlf({kVersion, text, "t", "-2 1 0 0 0 0 0 1", "last"}), {u"-"}, u"last"},
      {"the document's end checkpoint goes to the first item read", true, Crlf({kVersion, text, "t"}), {u"end"},
       u"-"},
      {"the document's end checkpoint is taken, so a stream one at the end replaces it", true,
       Crlf({kVersion, "-2 1 0 0 0 0 0 0", "mine", text, "t", "-2 1 0 0 0 0 0 0", "late"}), {u"end"}, u"late"},
      {"a record without item frees a stream checkpoint", false,
       Crlf({kVersion, "-2 1 0 0 0 0 0 0", "lost", "-9 0 0 0 0 0 7", text, "t"}), {u"-"}, u"-"},
      {"an unknown record keeps the document's end checkpoint pending", true,
       Crlf({kVersion, "-1777 1 0 0 0 0", "x", "-9 0 0 0 0 0 7", text, "t"}), {u"end"}, u"-"},
      {"only records without items: the end checkpoint stays", true, Crlf({kVersion, "-9 0 0 0 0 0 7"}), {},
       u"end"},
  };
  for (const CpCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d;
    d.AddNLR("x", 0, 0);
    if (c.endCheckpointBefore) d.AddNamedCheckpointExTag(u"end", false, u"");
    EXPECT_TRUE(InsertBytes(d, c.stream, d.ItemCount(), true));
    ASSERT_EQ(d.ItemCount(), 1 + static_cast<Integer>(c.itemCps.size()));
    for (std::size_t i = 0; i < c.itemCps.size(); ++i) {
      TZTCPInfo* cp = d.GetItemCheckpoint(static_cast<Integer>(i) + 1);
      EXPECT_EQ(cp ? cp->Name : u"-", c.itemCps[i]);
    }
    EXPECT_EQ(d.NotAddedCP() ? d.NotAddedCP()->Name : u"-", c.endCp);
    ExpectCheckpointsConsistent(d);
  }
}

// The chain follows item order, so the checkpoint inserted at index 1 has to be linked between the
// two existing ones, not added at the tail. The two numbers after the tag set RaiseEvent and
// Persistent.
TEST_F(ZTFReader, CheckpointFlagsAndChainOrderInTheMiddle) {
  TDoc d;
  d.AddNLR("a", 0, 0);
  d.AddNLR("z", 0, 0);
  d.AddCheckpointToItem(0, u"", false, u"first");
  d.AddCheckpointToItem(1, u"", false, u"last");
  ASSERT_TRUE(InsertBytes(d, Crlf({kVersion, "-2 1 0 0 0 \"tg\" 1 1", "mid", "0 1 0 0 0 0", "m"}), 1, false));
  TZTCPInfo* mid = d.GetItemCheckpoint(1);
  ASSERT_NE(mid, nullptr);
  EXPECT_TRUE(mid->RaiseEvent);
  EXPECT_TRUE(mid->Persistent);
  EXPECT_EQ(mid->Tag, u"tg");
  EXPECT_EQ(d.FirstCP()->Name, u"first");
  EXPECT_EQ(d.FirstCP()->Next, mid);
  EXPECT_EQ(mid->Next->Name, u"last");
  ExpectCheckpointsConsistent(d);
}

// Reading stops at "garbage" while "cp" still waits for an item. A read that succeeded would make
// it the end checkpoint; a failed one drops it, yet keeps the item "t".
TEST_F(ZTFReader, FailedReadsNeverLeakOrKeepPendingCheckpoints) {
  TDoc d;
  d.AddNLR("x", 0, 0);
  EXPECT_FALSE(InsertBytes(d, Crlf({kVersion, "0 1 0 0 0 0", "t", "-2 1 0 0 0 0 0 0", "cp", "garbage"}), 1, true));
  EXPECT_EQ(d.ItemCount(), 2);
  EXPECT_EQ(d.NotAddedCP(), nullptr);
  ExpectCheckpointsConsistent(d);
}

// ---- Styles.

class ZTFReaderStyled : public ZTFReader {
 protected:
  void SetUp() override {
    ZTFReader::SetUp();
    d.style = &sheet;
  }
  // A text-style collection of one style named `name`, as a hex line.
  static std::string TextStylesHex(const std::string& name, Integer size) {
    TFontInfos styles(nullptr);
    TFontInfo* s = styles.Add();
    s->SetStyleName(name);
    s->SetSize(size);
    s->SetUnicode(false);
    platform::TStringStream out;
    {
      // The writer's scope ends before out is read, so that bytes it flushes on destruction are
      // included.
      platform::TWriter w(out);
      w.WriteCollection(styles);
    }
    return ZTFStringToHex(out.DataString());
  }
  // Declared before d so that it is destroyed after d, which points to it.
  TZTStyle sheet;
  TDoc d;
};

TEST_F(ZTFReaderStyled, StyleNamesResolveAndUnknownNamesReadAsZero) {
  d.options = {ztfoUseStyleNames};
  // With ztfoUseStyleNames the quoted names stand where the numbers would be and are looked up in
  // the sheet: "Heading" is text style 1 and "Centered" paragraph style 1. Unknown names give 0
  // although ztfoConvUnknownStylesToZero is not set.
  ASSERT_TRUE(LoadBytes(d, Crlf({kVersion, "\"Heading\" 1 \"Centered\" 0 0 0", "a", "\"Nope\" 1 \"Gone\" 0 0 0", "b"})));
  ASSERT_EQ(d.ItemCount(), 2);
  EXPECT_EQ(d.GetItem(0)->StyleNo, 1);
  EXPECT_EQ(d.GetItemPara(0), 1);
  EXPECT_EQ(d.GetItem(1)->StyleNo, 0);
  EXPECT_EQ(d.GetItemPara(1), 0);
}

TEST_F(ZTFReaderStyled, LoadReplacesTheStylesPasteMergesAndRenumbers) {
  // The trailing 1 marks text styles, where other tests use 2 for paragraph styles and 4 for list
  // styles. The two data lines are the class name and the collection in hex.
  const std::string stream =
      Crlf({kVersion, "-9 2 0 0 0 0 1", "TZTStyle", TextStylesHex("Special", 20), "0 1 0 0 0 0", "t"});
  ASSERT_TRUE(LoadBytes(d, stream));
  ASSERT_EQ(sheet.TextStyles()->Count(), 1);
  EXPECT_EQ(sheet.TextStyles()->Items(0)->StyleName(), "Special");
  EXPECT_EQ(d.GetItem(0)->StyleNo, 0);

  TZTStyle sheet2;
  TDoc paste;
  paste.style = &sheet2;
  const Integer before = sheet2.TextStyles()->Count();
  // Pasting adds "Special" behind the existing styles, so style 0 of the stream must be renumbered
  // to before, the index of the added style.
  ASSERT_TRUE(InsertBytes(paste, stream, 0, false));
  ASSERT_EQ(sheet2.TextStyles()->Count(), before + 1);
  EXPECT_EQ(sheet2.TextStyles()->Items(before)->StyleName(), "Special");
  EXPECT_EQ(paste.GetItem(0)->StyleNo, before);
  EXPECT_FALSE(paste.GetItemOptions(0).IsUnicode());
}

// The pasted collection holds one paragraph style, so the mapping has the single index 0 and a
// header asking for 1 fails the read. The conversion option does not rescue it, unlike an unknown
// index in a stream that brings no styles, though the warning is still set.
TEST_F(ZTFReaderStyled, ParagraphIndexBeyondTheMappingFailsEvenWithConversion) {
  d.options = {ztfoConvUnknownStylesToZero};
  TParaInfos paras(nullptr);
  paras.Add();
  platform::TStringStream out;
  {
    platform::TWriter w(out);
    w.WriteCollection(paras);
  }
  const std::string head = Crlf({kVersion, "-9 2 0 0 0 0 2", "TZTStyle", ZTFStringToHex(out.DataString())});
  EXPECT_TRUE(InsertBytes(d, head + Crlf({"0 1 0 0 0 0", "ok"}), 0, false));
  EXPECT_FALSE(InsertBytes(d, head + Crlf({"0 1 1 0 0 0", "bad"}), 0, false));
  EXPECT_TRUE(d.GetZTFWarnings().Contains(ztfwConvUnknownStyles));
}

TEST_F(ZTFReaderStyled, ListMarkersFollowTheListMapping) {
  // The base set-up registered a test type for markers; the casts below need TZTMarkerItemInfo.
  RestoreListMarkers();
  sheet.ListStyles()->Add()->SetStyleName("First");
  sheet.ListStyles()->Add()->SetStyleName("Second");
  TZTListInfos lists(nullptr);
  lists.Add()->SetStyleName("Pasted");
  platform::TStringStream out;
  {
    platform::TWriter w(out);
    w.WriteCollection(lists);
  }
  // The first two numbers after the tag are list and level. The sheet holds two lists, so the
  // pasted one gets index 2 and list 0 of the stream becomes 2. The second marker asks for list 3,
  // which a mapping of one entry does not have, and is set to 0.
  const std::string stream = Crlf({kVersion, "-9 2 0 0 0 0 4", "TZTStyle", ZTFStringToHex(out.DataString()),
                                   "-11 0 0 0 0 0 0 1 1 0", "0 1 -1 0 0 0", "a", "-11 0 0 0 0 0 3 0 1 0"});
  d.options = {ztfoConvUnknownStylesToZero};
  ASSERT_TRUE(InsertBytes(d, stream, 0, false));
  ASSERT_EQ(d.ItemCount(), 4);  // the last marker gets its empty text
  auto* first = dynamic_cast<TZTMarkerItemInfo*>(d.GetItem(0));
  auto* second = dynamic_cast<TZTMarkerItemInfo*>(d.GetItem(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(sheet.ListStyles()->Count(), 3);
  EXPECT_EQ(first->ListNo, 2);
  EXPECT_EQ(first->Level, 1);
  EXPECT_EQ(second->ListNo, 0);  // beyond the mapping
  EXPECT_TRUE(d.GetZTFWarnings().Contains(ztfwConvUnknownStyles));

  TDoc bare;
  ASSERT_TRUE(LoadBytes(bare, Crlf({kVersion, "-11 0 0 0 0 0 3 0 1 0"})));
  EXPECT_EQ(dynamic_cast<TZTMarkerItemInfo*>(bare.GetItem(0))->ListNo, -1);
}

// ---- Warnings.

struct WarnCase {
  const char* name;
  std::function<void(TDoc&, TZTStyle&)> setup;
  std::string stream;
  TZTFWarning warning;
  std::function<void(TDoc&)> check;
};

// The conversions show in the bytes: "ab" becomes 61 00 62 00 in a Unicode style, and 41004200 is
// hex for UTF-16 "AB", which an 8-bit style keeps as two bytes. In the property case "Bogus" is a
// separate literal because its B would otherwise be taken as part of the hex escape before it.
TEST_F(ZTFReader, EachRepairSetsItsWarning) {
  const std::vector<WarnCase> cases = {
      {"unknown text style becomes 0", [](TDoc& d, TZTStyle&) { d.options = {ztfoConvUnknownStylesToZero}; },
       Crlf({kVersion, "40 1 0 0 0 0", "x"}), ztfwConvUnknownStyles,
       [](TDoc& d) { EXPECT_EQ(d.GetItem(0)->StyleNo, 0); }},
      {"unknown paragraph style becomes 0", [](TDoc& d, TZTStyle&) { d.options = {ztfoConvUnknownStylesToZero}; },
       Crlf({kVersion, "0 1 9 0 0 0", "x"}), ztfwConvUnknownStyles,
       [](TDoc& d) { EXPECT_EQ(d.GetItemPara(0), 0); }},
      {"8-bit text in a Unicode style", [](TDoc&, TZTStyle& s) { s.TextStyles()->Items(0)->SetUnicode(true); },
       Crlf({kVersion, "0 1 0 0 0 0", "ab"}), ztfwConvToUnicode,
       [](TDoc& d) {
         EXPECT_TRUE(d.GetItemOptions(0).IsUnicode());
         EXPECT_EQ(d.GetItemTextR(0), std::string("a\0b\0", 4));
       }},
      {"Unicode text in an 8-bit style", {}, Crlf({kVersion, "0 1 0 8 3 0", "41004200"}), ztfwConvFromUnicode,
       [](TDoc& d) {
         EXPECT_FALSE(d.GetItemOptions(0).IsUnicode());
         EXPECT_EQ(d.GetItemTextR(0), "AB");
       }},
      {"unknown style property is skipped", {},
       Crlf({kVersion, "-9 2 0 0 0 0 1", "TZTStyle",
             ZTFStringToHex(std::string("\x0E\x01\x05") + "Bogus" + "\x02\x01" + std::string("\0\0", 2))}),
       ztfwUnknownStyleProperties, [](TDoc& d) { EXPECT_EQ(d.GetZTStyle()->TextStyles()->Count(), 1); }},
      {"lengths in twips into a pixel sheet", {},
       Crlf({kVersion, "-9 1 0 0 0 0 9", "1", "-1500 1 0 0 0 0 ", "n"}), ztfwConvUnits,
       [](TDoc& d) { EXPECT_EQ(d.ItemCount(), 1); }},
  };
  for (const WarnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZTStyle sheet;
    TDoc d;
    d.style = &sheet;
    // The text styles become 8-bit before the case's own set-up, so that a plain line causes no
    // conversion warning in cases about something else.
    for (Integer i = 0; i < sheet.TextStyles()->Count(); ++i) sheet.TextStyles()->Items(i)->SetUnicode(false);
    if (c.setup) c.setup(d, sheet);
    ASSERT_TRUE(LoadBytes(d, c.stream));
    EXPECT_EQ(d.GetZTFWarnings(), TZTFWarnings{c.warning});
    c.check(d);
  }
}

TEST_F(ZTFReader, WarningsAreClearedAtTheStart) {
  TDoc d;
  d.warnings = {ztfwConvUnits};
  ASSERT_TRUE(LoadBytes(d, Crlf({kVersion, "0 1 0 0 0 0", "a"})));
  EXPECT_TRUE(d.GetZTFWarnings().Empty());
}

// ---- Malformed data.

struct FailCase {
  const char* name;
  std::string stream;
  Integer itemsKept;
};

// What was read before the error stays: with three lines promised and two present, both become
// items. Lengths are checked too, where 0xFFFFFFF0 is -16 as a signed number and 1000 exceeds the
// three bytes that follow. Failure is reported by the return value, not by an exception.
TEST_F(ZTFReader, MalformedStreamsFailAndKeepWhatWasRead) {
  const std::string ok = "0 1 0 0 0 0\r\nok\r\n";
  const std::string v = kVersion + "\r\n";
  const std::vector<FailCase> cases = {
      {"bad header", v + ok + "zz\r\n", 1},
      {"empty header line", v + ok + "\r\n", 1},
      {"negative line count", v + "0 -1 0 0 0 0\r\n", 0},
      {"read type out of range", v + "0 1 0 0 7 0\r\nx\r\n", 0},
      {"missing tag", v + "0 1 0 0 0\r\nx\r\n", 0},
      {"background style out of range", v + "-7 0 -1 0 0 0 99 0\r\n", 0},
      {"no CR LF before binary data", v + ok + "-9 2 0 0 2 0 1\r\nTZTStyle\n" + Le32(1) + "\x0E", 1},
      {"no CR LF before Unicode data", v + ok + "0 1 0 8 0 0\n" + std::string("A\0\x29\x20", 4), 1},
      {"bad hex text", v + ok + "0 1 0 8 3 0\r\n41zz\r\n", 1},
      {"odd hex text", v + ok + "0 1 0 8 3 0\r\n410\r\n", 1},
      {"binary length past the end", v + ok + "-9 2 0 0 2 0 1\r\nTZTStyle\r\n" + Le32(1000) + "abc", 1},
      {"binary length cut short", v + ok + "-9 2 0 0 2 0 1\r\nTZTStyle\r\n" + std::string("\x01\x00", 2), 1},
      {"negative binary length", v + ok + "-9 2 0 0 2 0 1\r\nTZTStyle\r\n" + Le32(0xFFFFFFF0u), 1},
      {"stream ends inside a record", v + "0 3 0 0 0 0\r\na\r\nb\r\n", 2},
      {"odd byte left in Unicode data", v + "0 1 0 8 0 0\r\n" + std::string("A", 1), 0},
      {"version record without numbers", "-8 x\r\n", 0},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d;
    EXPECT_FALSE(LoadBytes(d, c.stream));
    EXPECT_EQ(d.ItemCount(), c.itemsKept);
    ExpectCheckpointsConsistent(d);
  }
}

TEST_F(ZTFReader, UnicodeLinesAreRawUtf16EndedByParagraphSeparator) {
  TZTStyle sheet;
  TDoc d;
  d.style = &sheet;
  // Each line ends with the bytes 29 20, U+2029 in little-endian order, and the next header
  // follows directly without CR LF. The explicit length is needed because a zero byte would end a
  // C string.
  const std::string line1("A\0B\0\x29\x20", 6), line2("\x16\x04\x29\x20", 4);
  ASSERT_TRUE(LoadBytes(d, kVersion + "\r\n0 2 0 8 0 0\r\n" + line1 + line2 + "0 1 0 8 3 0\r\n4300\r\n"));
  ASSERT_EQ(d.ItemCount(), 3);
  EXPECT_EQ(d.GetItemTextW(0), u"AB");
  EXPECT_EQ(d.GetItemTextW(1), u"\u0416");
  EXPECT_EQ(d.GetItemTextW(2), u"C");
  EXPECT_TRUE(d.GetZTFWarnings().Empty());
}

TEST_F(ZTFReader, StyleCollectionMustStartWithCollectionByte) {
  TZTStyle sheet;
  TDoc d;
  d.style = &sheet;
  EXPECT_FALSE(LoadBytes(d, Crlf({kVersion, "-9 2 0 0 0 0 1", "TZTStyle", "0D00"})));
  EXPECT_FALSE(LoadBytes(d, Crlf({kVersion, "-9 2 0 0 0 0 1", "TZTStyle", "0E01"})));
}

TEST_F(ZTFReader, LoadZTFReadsFilesAndReportsFailuresAsFalse) {
  TDoc d;
  platform::TColor color = 0;
  EXPECT_FALSE(d.LoadZTF("/nonexistent/dir/file.ztf", color, nullptr, nullptr));
  const std::string path = ::testing::TempDir() + "ztf_reader_test.ztf";
  {
    platform::TFileStream out(path, platform::fmCreate);
    out.WriteString(Crlf({kVersion, "0 2 0 0 0 0", "one", "two"}));
  }
  ASSERT_TRUE(d.LoadZTF(path, color, nullptr, nullptr));
  ExpectItemsRead(d, {{0, 0, true, "one"}, {0, 0, true, "two"}});
  {
    platform::TFileStream out(path, platform::fmCreate);
    // The header promises two lines and one is there, so one item is left; the two from the load
    // before are gone.
    out.WriteString(Crlf({kVersion, "0 2 0 0 0 0", "one"}));
  }
  EXPECT_FALSE(d.LoadZTF(path, color, nullptr, nullptr));
  EXPECT_EQ(d.ItemCount(), 1);
  std::remove(path.c_str());
}

// ---- Sub-documents.

TEST_F(ZTFReader, SubDocumentsLoadFromASizedBlockAndLeaveLoadingToTheOwner) {
  // The hex is a layout record with page info only: flag 1, size 16, then four integers of which
  // the first is the aborted flag that State must show at the end. The record's name line is
  // empty.
  const std::string inner = Crlf({kVersion, "-1500 1 0 0 0 0 ", "obj", "-9 2 0 0 0 0 3", "",
                                  "0100000010000000010000000000000000000000" "00000000"});
  TDoc child;
  child.options = {ztfoLoadLayout};
  // The size prefix bounds the read: the position must end at 4 + inner.size(), with "after"
  // untouched.
  platform::TStringStream in(Le32(static_cast<std::uint32_t>(inner.size())) + inner + "after");
  child.ReadZTFSubDocument(in);
  EXPECT_EQ(in.Position(), static_cast<platform::Int64>(4 + inner.size()));
  ASSERT_EQ(child.ItemCount(), 1);
  auto* item = dynamic_cast<TLineItem*>(child.GetItem(0));
  ASSERT_NE(item, nullptr);
  // As a sub-document the child runs the before-loading step but not the after-loading one, which
  // is left to the owner; the plain load below runs it itself.
  EXPECT_EQ(item->beforeLoading, 1);
  EXPECT_EQ(item->afterLoading, 0);
  EXPECT_FALSE(child.State.Contains(ztstLoadingAsPartOfItem));
  EXPECT_TRUE(child.State.Contains(ztstFirstParaAborted));

  TDoc plain;
  ASSERT_TRUE(LoadBytes(plain, Crlf({kVersion, "-1500 1 0 0 0 0 ", "obj"})));
  EXPECT_EQ(dynamic_cast<TLineItem*>(plain.GetItem(0))->afterLoading, 1);

  // Here failure raises EReadError and does not come back as false: first for a bad header in a
  // complete block, then for a size of 400 with two bytes behind it.
  platform::TStringStream bad(Le32(4) + "zz\r\n");
  EXPECT_THROW(child.ReadZTFSubDocument(bad), platform::EReadError);
  platform::TStringStream cut(Le32(400) + "zz");
  EXPECT_THROW(child.ReadZTFSubDocument(cut), platform::EReadError);
}

// An item holding a document of its own, read from a hex line into a document that shares
// the reading document's root.
class TBoxItem : public TCustomZTItemInfo {
 public:
  explicit TBoxItem(platform::TPersistent* d) : TCustomZTItemInfo(d) {}
  const TZTItemClass& ItemClass() const override { return ZTItemClassOf<TBoxItem>("TBoxItem"); }
  bool ReadZTFLine(std::string_view s, platform::TPersistent* d, Integer, Integer, Integer, TZTRawByteString&,
                   TZTFReadMode&, TZTFReadState&, bool, bool&) override {
    auto* parent = dynamic_cast<TCustomZTData*>(d);
    // Built with the reading document as parent, which is how the nested read gets at the shared
    // style mapping and warnings.
    box = std::make_unique<data_test::TNestedData>(parent);
    platform::TStringStream in(ZTFHexToString(s));
    Integer index = 0, after = 0;
    bool full = false, raised = false;
    platform::TColor color = 0;
    return box->InsertZTFFromStreamEx(in, index, true, full, raised, after, nullptr, nullptr, color, false, false,
                                      false, -1);
  }
  std::unique_ptr<TCustomZTData> box;
};

// The outer line puts Unicode text into 8-bit style 0 and the inner "x" puts 8-bit text into
// Unicode style 1. Both warnings must be there at the end, so the nested read must not clear what
// the outer one has set.
TEST_F(ZTFReaderStyled, NestedReadsShareTheMappingAndKeepTheWarnings) {
  RegisterItemClass(-1501, ZTItemClassOf<TBoxItem>("TBoxItem"));
  sheet.TextStyles()->Items(0)->SetUnicode(false);
  sheet.TextStyles()->Items(1)->SetUnicode(true);
  const std::string inner = Crlf({kVersion, "1 1 0 0 0 0", "x", "2 1 0 0 0 0", "y"});
  ASSERT_TRUE(LoadBytes(d, Crlf({kVersion, "0 1 0 8 3 0", "4100", "-1501 1 0 0 0 0 ", ZTFStringToHex(inner),
                                 "0 1 0 0 0 0", "after"})));
  EXPECT_EQ(d.GetZTFWarnings(), (TZTFWarnings{ztfwConvFromUnicode, ztfwConvToUnicode}));
  ASSERT_EQ(d.ItemCount(), 3);
  auto* box = dynamic_cast<TBoxItem*>(d.GetItem(1));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->box->ItemCount(), 2);
  EXPECT_EQ(box->box->GetItemTextW(0), u"x");
  EXPECT_TRUE(box->box->GetItemOptions(0).IsUnicode());
}

// ---- Nesting.

// A stream whose named extra document "x" holds the next level, `depth` levels deep.
std::string NestedStream(int depth) {
  // Builds from the inside out: each round wraps the stream so far as a sized binary block, so
  // depth 3 gives four documents.
  std::string inner = Crlf({kVersion, "0 1 0 0 0 0", "leaf"});
  for (int i = 0; i < depth; ++i)
    inner = kVersion + "\r\n-9 2 0 0 2 0 8\r\nx\r\n" + Le32(static_cast<std::uint32_t>(inner.size())) + inner;
  return inner;
}

TEST_F(ZTFReader, NestedDocumentsAreBoundedInDepth) {
  // The depth counts the wraps, so there is one document more. MaxZTFNesting - 1 must still load,
  // and five past the limit must make the outermost load return false.
  for (int depth : {3, TCustomZTData::MaxZTFNesting - 1, TCustomZTData::MaxZTFNesting + 5}) {
    SCOPED_TRACE(depth);
    std::vector<std::unique_ptr<TDoc>> docs(static_cast<std::size_t>(depth) + 1);
    for (auto& doc : docs) {
      doc = std::make_unique<TDoc>();
      doc->options = {ztfoLoadDocProperties};
    }
    for (int i = 0; i < depth; ++i) docs[i]->extra.Add("x", docs[i + 1].get());
    const bool ok = LoadBytes(*docs[0], NestedStream(depth));
    EXPECT_EQ(ok, depth < TCustomZTData::MaxZTFNesting);
    if (ok) {
      EXPECT_EQ(docs.back()->GetItemTextR(0), "leaf");
    }
  }
}

// Loading clears both attached extras, also the one that the stream does not mention, which is why
// "other" ends empty.
TEST_F(ZTFReader, ExtraDocumentsAreClearedOnLoadAndFilledByName) {
  TDoc d, named, other;
  d.options = {ztfoLoadDocProperties};
  named.AddNLR("old", 0, 0);
  other.AddNLR("old", 0, 0);
  d.extra.Add("notes", &named);
  d.extra.Add("other", &other);
  const std::string inner = Crlf({kVersion, "0 1 0 0 0 0", "new"});
  ASSERT_TRUE(LoadBytes(d, Crlf({kVersion, "-9 2 0 0 0 0 8", "notes", ZTFStringToHex(inner)})));
  ASSERT_EQ(named.ItemCount(), 1);
  EXPECT_EQ(named.GetItemTextR(0), "new");
  EXPECT_EQ(other.ItemCount(), 0);
}

// Both loads succeed: without ztfoLoadDocProperties the two records are read past, no properties
// are added and no parameters object is made.
TEST_F(ZTFReader, PropertiesAndParametersNeedTheLoadOption) {
  const std::string stream =
      Crlf({kVersion, "-9 2 0 0 0 0 5", "author=me", "two", "-9 1 0 0 0 0 7", "MirrorMargins=1"});
  TDoc without, with;
  with.options = {ztfoLoadDocProperties};
  ASSERT_TRUE(LoadBytes(without, stream));
  ASSERT_TRUE(LoadBytes(with, stream));
  EXPECT_EQ(without.props.Count(), 0);
  EXPECT_EQ(without.params, nullptr);
  ASSERT_EQ(with.props.Count(), 2);
  EXPECT_EQ(with.props[1], "two");
  ASSERT_NE(with.params, nullptr);
  EXPECT_TRUE(with.params->MirrorMargins());
}

}  // namespace
}  // namespace zt
