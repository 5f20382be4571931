// The table's record in the native format and its component stream: what is written, that a
// table of tables comes back unchanged in both forms, and that damaged streams are refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/standalone_document.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tables/table_print_part.h"
#include "tests/tables/table_samples.h"
#include "tests/tables/table_stream_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// Builds tables in memory, writes them as a document record or as the bare component stream, and
// checks the bytes and what a second table or document reads back. The round trip runs whole
// documents through SaveDoc and LoadDoc; narrower tests save one table, or a rectangle, page part
// or run of rows of it, and compare the reloaded grid through Dump. The damage tests feed a table
// hand-written or cut-off streams and expect an error that leaves its grid sound. The last tests
// disturb a table's own fields first, to check the repair and the refusal of nested operations.
std::string Bytes(platform::TMemoryStream& s) {
  return std::string(static_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.Size()));
}

// A standalone document with a second text style; binary or text form.
std::unique_ptr<TZTStandaloneDocument> NewDoc(bool binary) {
  auto doc = std::make_unique<TZTStandaloneDocument>();
  doc->Style().TextStyles()->Add()->SetFontName("Courier New");
  TZTFOptions options = doc->GetZTFOptions();
  options.Set(ztfoSaveBinary, binary);
  options.Include(ztfoSaveTextStyles);
  options.Include(ztfoSaveParaStyles);
  doc->SetZTFOptions(options);
  return doc;
}

// A failed save is recorded as a test failure, yet the bytes written so far are still returned, so
// a caller's later comparisons run as well.
std::string SaveDoc(TCustomZTData& doc) {
  platform::TMemoryStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  return Bytes(out);
}

bool LoadDoc(TCustomZTData& doc, const std::string& bytes) {
  platform::TPointerStream in(bytes);
  platform::TColor color = platform::clNone;
  return doc.LoadZTFFromStream(in, color, nullptr, nullptr);
}

// A new table of rows x cols appended to doc.
TZTTableItemInfo& Append(TCustomZTData& doc, Integer rows, Integer cols) {
  auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &doc);
  // The reference is taken before the pointer moves into the document. It stays usable because the
  // document keeps this same object, and it must not outlive the document.
  TZTTableItemInfo& t = *table;
  t.ParaNo = 0;
  doc.AddItem(u"", std::move(table));
  return t;
}

// Gives null when the item is not a table, so callers test the pointer before they use it.
TZTTableItemInfo* TableAt(TCustomZTData& doc, Integer itemNo) {
  return dynamic_cast<TZTTableItemInfo*>(doc.GetItem(itemNo));
}

std::string CarrierBytes(TZTTableItemInfo& table) {
  platform::TMemoryStream s;
  table.SaveToStream(s);
  return Bytes(s);
}

// The parameter picks the form: true saves the table's stream as binary, false as text.
class TableRecordRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(TableRecordRoundTrip, TableOfTablesSavesLoadsAndSavesTheSameBytes) {
  auto doc = NewDoc(GetParam());
  doc->AddNL(u"before", 0, 0);
  AddTableOfTables(*doc);
  doc->AddNL(u"after", 0, 0);
  const std::string first = SaveDoc(*doc);

  // The copy gets the same options as the source. Without them its own save at the end could use
  // the other form, and the bytes would differ for no fault of the loader.
  auto copy = NewDoc(GetParam());
  ASSERT_TRUE(LoadDoc(*copy, first));
  EXPECT_FALSE(copy->GetZTFWarnings().Contains(ztfwRepairedTable));
  // Three items: the text before, the table at index 1 and the text after. A record that read too
  // far or too little would disturb the item behind it.
  ASSERT_EQ(copy->ItemCount(), 3);
  TZTTableItemInfo* t = TableAt(*copy, 1);
  ASSERT_NE(t, nullptr);
  // In a dump "/1x2" is a merged cell's size as rows x columns, "." a place covered by a merged
  // cell and "#" a cell that holds a table. The heading was merged over two columns and one row,
  // hence "/1x2" followed by one ".".
  EXPECT_EQ(Dump(t->Rows()),
            (std::vector<std::string>{"Heading across/1x2 . H2", "# b1 tall/2x1", "a2 b2 .", "a3 b3 c3"}));
  ExpectSoundGrid(*t);
  EXPECT_EQ(t->BackgroundImageFileName(), u"pictures/checker.bmp");
  ASSERT_NE(t->GetBackgroundImage(), nullptr);
  // Pixel (0, 0) lies in the top-left square of the checker, where both halves of its test agree,
  // so it has the first of the two colours given.
  EXPECT_EQ(static_cast<platform::TBitmap*>(t->GetBackgroundImage())->GetPixel(0, 0), 0xFFE0E0);
  // The sample includes each option from the first to the last, which fills the thirteen low bits:
  // 0x1FFF.
  EXPECT_EQ(t->Options().bits, 0x1FFF);
  EXPECT_EQ(t->BorderStyle(), zttbRaisedColor);
  EXPECT_EQ(t->CellHPadding(), 3);
  EXPECT_EQ(t->CellVPadding(), 2);
  EXPECT_FALSE(t->VisibleBorders()->Right());
  // The sample gives its rows top, middle, bottom and default alignment in turn, so row 2 is the
  // bottom one. Page breaks stand before rows 2 and 3 but not before row 1, which shows that the
  // values return to their own rows.
  EXPECT_EQ(t->Rows()[2]->VAlign(), ztcBottom);
  EXPECT_TRUE(t->Rows()[3]->PageBreakBefore());
  EXPECT_FALSE(t->Rows()[1]->PageBreakBefore());
  EXPECT_EQ(t->GetCells(2, 1)->Rotation(), ztrot90);
  EXPECT_EQ(t->GetCells(0, 0)->Hint(), u"the heading");
  EXPECT_EQ(t->GetCells(1, 2)->GetBackgroundStyle(), ztbsStretched);
  EXPECT_FALSE(t->GetCells(1, 2)->VisibleBorders()->Top());
  // The text style of a cell's text survives (cell (1, 1) holds style 0, (2, 0) style 0,
  // (3, 0) style 1).
  EXPECT_EQ(t->GetCells(3, 0)->GetItemStyle(0), 1);
  // The nesting goes down two levels: cell (1, 0) holds the inner table, whose cell (0, 1) holds
  // the innermost one. Each cast is checked before the next level is opened.
  auto* inner = dynamic_cast<TZTTableItemInfo*>(t->GetCells(1, 0)->GetItem(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Color(), platform::clNone);
  EXPECT_EQ(inner->CellBorderStyle(), zttbLoweredColor);
  EXPECT_EQ(Dump(inner->Rows()), (std::vector<std::string>{"in #", "ner "}));
  auto* innermost = dynamic_cast<TZTTableItemInfo*>(inner->GetCells(0, 1)->GetItem(0));
  ASSERT_NE(innermost, nullptr);
  EXPECT_EQ(Dump(innermost->Rows()), (std::vector<std::string>{"x y"}));

  // A property that is written but not read back would change this second save. One that is never
  // written would pass here, and only the single checks above can catch it.
  EXPECT_EQ(SaveDoc(*copy), first);
}

INSTANTIATE_TEST_SUITE_P(Forms, TableRecordRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

// The lines of a record in the text form.
std::vector<std::string> RecordLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(TableRecord, TextFormLines) {
  auto doc = NewDoc(false);
  TZTTableItemInfo& t = Append(*doc, 1, 1);
  t.SetBackgroundImageFileName(u"b\u00E4ck.png");
  t.Tag = u"tag";
  platform::TMemoryStream out;
  t.SaveZTF(out, doc.get(), 0, 0, "", nullptr, false);
  const std::vector<std::string> lines = RecordLines(Bytes(out));
  // The five lines are the header, an empty line, the file name, a "1" and the stream in hex.
  ASSERT_EQ(lines.size(), 5u);
  // 3 + the "filename" line; paragraph 0; no options; text form; the tag.
  EXPECT_EQ(lines[0], "-60 4 0 0 0 \"tag\" ");
  EXPECT_EQ(lines[1], "");
  // The letter a-umlaut is written as the two UTF-8 bytes C3 A4. The literal is split after them
  // because "c" is itself a hex digit, and the escape would otherwise swallow it.
  EXPECT_EQ(lines[2],
            "filename=b\xC3\xA4"
            "ck.png");
  EXPECT_EQ(lines[3], "1");
  // Each byte of the stream takes two hex digits, so an odd length would mean a torn byte.
  EXPECT_EQ(lines[4].size() % 2, 0u);
  EXPECT_EQ(lines[4].find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(lines[4].substr(0, 8), "54504630");  // "TPF0"
}

TEST(TableRecord, BinaryFormEndsWithTheSizedStream) {
  auto doc = NewDoc(true);
  TZTTableItemInfo& t = Append(*doc, 1, 1);
  platform::TMemoryStream out;
  t.SaveZTF(out, doc.get(), 0, 0, "", nullptr, false);
  const std::string bytes = Bytes(out);
  // With no file name set the count is 3 instead of 4, the line for it is gone, and the form field
  // holds 2 where the text form has 0. The last field is 0 because no tag was set.
  const std::string head = "-60 3 0 0 2 0 \r\n\r\n1\r\n";
  ASSERT_EQ(bytes.substr(0, head.size()), head);
  const std::string carrier = CarrierBytes(t);
  ASSERT_EQ(bytes.size(), head.size() + 4 + carrier.size());  // no line end after the stream
  const auto* n = reinterpret_cast<const unsigned char*>(bytes.data() + head.size());
  // The size is put together byte by byte, lowest first, so the check does not depend on the byte
  // order or alignment of the machine. A size of 300 would be stored as 2C 01 00 00.
  EXPECT_EQ(n[0] | (n[1] << 8) | (n[2] << 16) | (n[3] << 24), static_cast<int>(carrier.size()));
  EXPECT_EQ(bytes.substr(head.size() + 4), carrier);
}

// Property names written to the carrier, in order (found as short strings in the bytes).
bool Writes(const std::string& carrier, const std::string& name) {
  return carrier.find(std::string(1, static_cast<char>(name.size())) + name) != std::string::npos;
}

TEST(TableRecord, WhatTheCarrierHolds) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  // Defaults: no row lists, no paddings, the separators always.
  std::string carrier = CarrierBytes(t);
  EXPECT_EQ(carrier.substr(0, 4), "TPF0");
  EXPECT_TRUE(Writes(carrier, "TZTTableSW"));
  EXPECT_TRUE(Writes(carrier, "T.TextRowSeparator"));
  EXPECT_FALSE(Writes(carrier, "RowVAlign"));
  EXPECT_FALSE(Writes(carrier, "RowPageBreakBefore"));
  EXPECT_FALSE(Writes(carrier, "T.CellPadding"));
  // Equal paddings go as CellPadding only; different ones one by one.
  t.SetCellPadding(4);
  carrier = CarrierBytes(t);
  EXPECT_TRUE(Writes(carrier, "T.CellPadding"));
  EXPECT_FALSE(Writes(carrier, "T.CellHPadding"));
  // Horizontal padding stays 4 while the vertical becomes 1, so the shared property can no longer
  // describe both. The value 1 itself is left out of the stream, which is why only the horizontal
  // name appears.
  t.SetCellVPadding(1);
  carrier = CarrierBytes(t);
  EXPECT_TRUE(Writes(carrier, "T.CellHPadding"));
  EXPECT_FALSE(Writes(carrier, "T.CellVPadding"));
  EXPECT_FALSE(Writes(carrier, "T.CellPadding"));
  // A merged top-left cell: three entries, (2, 1) then (1, 1) twice, each spans and an empty
  // TD (vaInt8 = 2, vaList = 1, vaNull = 0).
  t.Rows().MergeCells(0, 0, 2, 1, true, false);
  auto entry = [](char colSpan, char rowSpan) { return std::string{2, colSpan, 2, rowSpan, 2, 'T', 'D', 0, 0, 0}; };
  // The block starts with the one-letter name "C", then 2 rows, 2 columns and the start of the
  // list. The closing zero is added as a counted string, since a "\0" literal would end at once
  // and add nothing. Place (0, 1) is covered by the merged cell and has no entry.
  const std::string cells =
      std::string{1, 'C', 2, 2, 2, 2, 1} + entry(2, 1) + entry(1, 1) + entry(1, 1) + std::string(1, '\0');
  EXPECT_NE(CarrierBytes(t).find(cells), std::string::npos);
}

TEST(TableRecord, EmptyTableWritesOnlyTheRowCount) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  t.Rows().Reset(0, 0);
  const std::string carrier = CarrierBytes(t);
  EXPECT_NE(carrier.find(std::string{1, 'C', 2, 0}), std::string::npos);
  // A byte 2 after the zero would start another small integer, the column count. With no rows it
  // must be absent, and the reader must not wait for it.
  EXPECT_EQ(carrier.find(std::string{1, 'C', 2, 0, 2}), std::string::npos);
  TZTTableItemInfo copy(&doc);
  platform::TPointerStream in(carrier);
  copy.LoadFromStream(in);
  EXPECT_EQ(copy.RowCount(), 0);
  EXPECT_EQ(copy.ColCount(), 0);
}

TEST(TableRecord, SelectionStartingInsideAMergedCellWritesItOnce) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(3, 3);
  NameCells(t);
  t.Rows().MergeCells(0, 0, 2, 2, true, false);  // a/2x2 covers (0..1, 0..1)
  // The rectangle rows 1..2, columns 1..2 starts inside it.
  platform::TMemoryStream s;
  t.SaveRectangleToStream(s, 1, 1, 2, 2, false);
  TZTTableItemInfo copy(&doc);
  // Writing leaves the position at the end of the stream, so it has to go back to the start before
  // the read.
  s.SetPosition(0);
  copy.LoadFromStream(s);
  // (Merging moved the contents of b, d and e into a.)
  EXPECT_EQ(Dump(copy.Rows()), (std::vector<std::string>{"a|b|d|e f", "h i"}));
  ExpectSoundGrid(copy);
}

TEST(TableRecord, SelectionSaveKeepsOnlyTheSelectedContent) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(2, 3);
  NameCells(t);
  t.GetCells(0, 2)->SetColor(0x123456);
  // Only cell (0, 0) is selected.
  t.FSelStartRow = 0;
  t.FSelStartCol = 0;
  t.State.Include(zttsSelExists);
  platform::TMemoryStream s;
  t.SaveRectangleToStream(s, 0, 0, 2, 3, true);
  TZTTableItemInfo copy(&doc);
  s.SetPosition(0);
  copy.LoadFromStream(s);
  // Dump puts one space between cells, so "a  " is a row of three cells of which two are empty.
  // The grid keeps its full 2 x 3 size although one cell is selected.
  EXPECT_EQ(Dump(copy.Rows()), (std::vector<std::string>{"a  ", "  "}));
  EXPECT_EQ(copy.GetCells(0, 2)->Color(), 0x123456);  // the attributes stay
  // The save must not leave this mark on the source table's cells, where it would outlast the one
  // save it was meant for.
  EXPECT_FALSE(t.GetCells(0, 2)->State.Contains(ztstDoNotSaveContent));
}

TEST(TableRecord, PagePartWritesTheHeadingRowsThenItsRows) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(5, 2);
  NameCells(t);
  t.SetHeadingRowCount(1);
  // Arguments are row, column, column span and row span. The merged cell starts in row 1, above
  // the part, so the save has to find it from a row it merely covers.
  t.Rows().MergeCells(1, 1, 1, 3, true, false);  // d|f|h/3x1 from row 1 down to row 3
  TZTTablePrintPart part;
  for (Integer r : {2, 3, 4}) part.FRowIndices.Add(r);  // rows 2 and 3, then the row after
  platform::TMemoryStream s;
  t.SaveZTF(s, &doc, 0, 0, "", &part, false);
  const std::string record = Bytes(s);
  // The hex digits contain no line ends, so the last "\r\n1\r\n" is the one just before them, and
  // adding 5 steps over it. The 2 taken off the length below drops the line end that closes the
  // record.
  const std::size_t hexStart = record.rfind("\r\n1\r\n") + 5;
  const std::string carrier = ZTFHexToString(record.substr(hexStart, record.size() - hexStart - 2));
  TZTTableItemInfo copy(&doc);
  platform::TPointerStream in(carrier);
  copy.LoadFromStream(in);
  // The heading row, then rows 2 and 3 with the merged cell cut to the part.
  EXPECT_EQ(Dump(copy.Rows()), (std::vector<std::string>{"a b", "e d|f|h/2x1", "g ."}));
}

struct TDamageCase {
  const char* name;
  std::function<void(platform::TWriter&)> body;
  const char* message;  // the start of the read error
};

class TableStreamDamage : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(TableStreamDamage, IsRefusedWithoutReadingPastIt) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const std::string bytes = Carrier(GetParam().body);
  platform::TPointerStream in(bytes);
  try {
    t.LoadFromStream(in);
    // Reached only when the load throws nothing. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "read without an error";
  } catch (const platform::EReadError& e) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An empty expected message matches every read error.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
  // A refused read may leave other content behind but never a broken grid. The running-operation
  // pointer must be null again too, or the table would turn down each later save and load.
  ExpectSoundGrid(t);
  EXPECT_EQ(t.FStreamSaveInfo, nullptr);
}

const TDamageCase kDamageCases[] = {
    {"HugeGrid",
     [](platform::TWriter& w) {
       // The counts multiply to 10,000,000,000 cells, more than 32 bits can hold. They must be
       // refused as they stand, before a grid of that size is built.
       Cells(w, 100000, 100000, {{1, 1}});
     },
     "Wrong end of cells list: 100000 rows of 100000 cells exceed the"},
    {"NegativeColumns", [](platform::TWriter& w) { Cells(w, 2, -1, {}); }, "Wrong end of cells list: 2 rows of -1 cells"},
    {"EntriesInRowsWithoutCells",
     [](platform::TWriter& w) {
       // Two rows of no columns make a grid with no places, so already the first entry is one too
       // many.
       Cells(w, 2, 0, {{1, 1}});
     },
     "Wrong end of cells list: more entries than cells"},
    {"ZeroSpan",
     [](platform::TWriter& w) {
       Cells(w, 1, 2, {{0, 1}, {1, 1}});
     },
     "Wrong end of cells list: spans 0 x 1 of cell (0,0) leave the grid"},
    {"SpanBelowTheGrid",
     [](platform::TWriter& w) {
       Cells(w, 2, 1, {{1, 3}});
     },
     "Wrong end of cells list: spans 1 x 3 of cell (0,0) leave the grid"},
    {"OverlappingSpans",
     [](platform::TWriter& w) {
       // The second entry sits at (0, 1) and reaches down over (1, 1). The third starts at (1, 0)
       // and is two columns wide, so it would need (1, 1) as well.
       Cells(w, 2, 2, {{1, 1}, {1, 2}, {2, 1}});
     },
     "Wrong end of cells list: cell (1,0) overlaps a merged cell"},
    {"TooFewEntries",
     [](platform::TWriter& w) {
       // Three single cells fill (0, 0), (0, 1) and (1, 0) of the four places, which leaves (1, 1)
       // as the first without an entry.
       Cells(w, 2, 2, {{1, 1}, {1, 1}, {1, 1}});
     },
     "Wrong end of cells list: no entry for cell (1,1)"},
    {"TooManyEntries",
     [](platform::TWriter& w) {
       Cells(w, 1, 1, {{1, 1}, {1, 1}});
     },
     "Wrong end of cells list: more entries than cells"},
    {"PictureClassNameLongerThanTheStream",
     [](platform::TWriter& w) {
       w.WritePropName("T.BackgroundImg");
       w.WriteBinary([](platform::TStream& s) {
         // The claimed length is compared with what is really there: after the four length bytes
         // only the 7 letters of the name remain.
         const platform::Integer n = 0x7FFFFFF0;
         s.WriteBuffer(&n, 4);
         s.WriteBuffer("TBitmap", 7);
       });
     },
     "BackgroundImg at offset 0: class name length 2147483632 exceeds the 7 bytes left"},
    {"PictureBytesLongerThanTheStream",
     [](platform::TWriter& w) {
       w.WritePropName("T.BackgroundImg");
       w.WriteBinary([](platform::TStream& s) {
         platform::Integer n = 7;
         s.WriteBuffer(&n, 4);
         s.WriteBuffer("TBitmap", 7);
         // The class name is complete this time. Its 4 length bytes and 7 letters put the picture
         // length at offset 11, and nothing follows that number, hence 0 bytes left.
         n = 1000;
         s.WriteBuffer(&n, 4);
       });
     },
     "BackgroundImg at offset 11: picture length 1000 exceeds the 0 bytes left"},
    {"RowAlignmentOutOfRange",
     [](platform::TWriter& w) {
       Cells(w, 1, 1, {{1, 1}});
       w.WritePropName("RowVAlign");
       w.WriteListBegin();
       w.WriteInteger(7);
       w.WriteListEnd();
     },
     "Wrong end of cells list: row 0 has alignment 7"},
    {"RowListLongerThanTheRows",
     [](platform::TWriter& w) {
       // The grid has one row and the list two values, so the second has no row to go to. The
       // expected message is empty: any read error will do.
       Cells(w, 1, 1, {{1, 1}});
       w.WritePropName("RowPageBreakBefore");
       w.WriteListBegin();
       w.WriteBoolean(true);
       w.WriteBoolean(true);
       w.WriteListEnd();
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableStreamDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a table of tables' stream is refused cleanly; the record reader answers False.
TEST(TableStreamDamage, EveryTruncationIsRefused) {
  auto doc = NewDoc(true);
  TZTTableItemInfo& t = AddTableOfTables(*doc);
  const std::string full = CarrierBytes(t);
  for (std::size_t step = 0; step < 97; ++step) {
    // Tries 97 lengths spread evenly from 0 to just short of the full size; a stream of 970 bytes
    // is cut at 0, 10, 20 and so on up to 960. The complete stream is not among them.
    const std::size_t n = full.size() * step / 97;
    // Each length starts with a new table, so one refused read cannot affect the next length.
    // Within a round the record reader gets the table that has just refused the load.
    TZTTableItemInfo copy(doc.get());
    platform::TPointerStream in(full.data(), static_cast<platform::Int64>(n));
    EXPECT_THROW(copy.LoadFromStream(in), platform::EReadError) << n;
    ExpectSoundGrid(copy);
    TZTRawByteString name;
    TZTFReadMode mode = rmText;
    TZTFReadState state = rstData;
    bool used = false;
    EXPECT_FALSE(copy.ReadZTFLine(full.substr(0, n), doc.get(), 2, 2, 3, name, mode, state, false, used)) << n;
  }
}

// A grid broken in memory before rows are read into it is repaired, and the holding document
// learns of it.
TEST(TableStreamRepair, BrokenGridIsRepairedWithAWarning) {
  auto doc = NewDoc(true);
  TZTTableItemInfo& t = Append(*doc, 3, 2);
  NameCells(t);
  platform::TMemoryStream rows;
  // The rows are saved before the span is spoiled, so the stream is sound and the warning can come
  // only from the table in memory.
  t.SaveRowsToStream(rows, 1, 2);
  t.GetCells(0, 0)->FRowSpan = 5;  // below the grid, over cells of its own
  rows.SetPosition(0);
  t.LoadFromStreamEx(rows, 1);
  ExpectSoundGrid(t);
  EXPECT_TRUE(doc->GetZTFWarnings().Contains(ztfwRepairedTable));
  // The table still has three rows: the two rows read from index 1 take the place of the old ones
  // instead of being added to them.
  EXPECT_EQ(Dump(t.Rows()), (std::vector<std::string>{"a b", "c d", "e f"}));
}

TEST(TableStreamRepair, OperationsDoNotNest) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  TZTTableStreamSaveInfo running;
  // A pointer that is not null marks a save or load in progress. It is cleared below because it
  // points to a local object that is destroyed before the document and its table.
  t.FStreamSaveInfo = &running;
  platform::TMemoryStream s;
  EXPECT_THROW(t.SaveToStream(s), EZentrovaError);
  EXPECT_THROW(t.LoadFromStream(s), EZentrovaError);
  t.FStreamSaveInfo = nullptr;
}

}  // namespace
}  // namespace zt::table_test
