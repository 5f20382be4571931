// The native-format writer: exact bytes of small documents in the text and binary forms.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/doc_parameters.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/classes/writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/string_list.h"
#include "tests/model/zt_data_test_support.h"

namespace zt {
namespace {

using data_test::TTestData;

// A document whose native-format settings and save range the test chooses.
class TWriterDoc : public TTestData {
 public:
  TZTFOptions GetZTFOptions() override { return ztfOptions; }
  void SetZTFOptions(TZTFOptions v) override { ztfOptions = v; }
  TZTDocParameters* GetDocParameters(bool) override { return params; }
  platform::TStringList* GetDocProperties() override { return props; }
  // The base class runs first and fills every output, including the part and item pointers. The
  // four numbers then replace just the item numbers and offsets, and just for selection and page
  // scopes, so a full save ignores them.
  void GetSaveRange(TZTFSaveScope scope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                    Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                    TCustomZTItemInfo*& selectedItem) override {
    TCustomZTData::GetSaveRange(scope, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart,
                                selectedItem);
    if ((scope == ztfss_Selection || scope == ztfss_Page) && range) {
      // The array is ordered start item, start offset, end item, end offset, which differs from
      // the parameter order above.
      startItemNo = range[0];
      startOffs = range[1];
      endItemNo = range[2];
      endOffs = range[3];
    }
  }
  TZTFOptions ztfOptions;
  TZTDocParameters* params = nullptr;
  platform::TStringList* props = nullptr;
  // Four numbers owned by the test, which must outlive the save. Null keeps the base class's
  // range.
  const Integer* range = nullptr;
};

// A non-text item writing a one-line record; it can fail on request.
class TRecItem : public TCustomZTItemInfo {
 public:
  // The style number is the first field of the record, so this item shows up as "-50" in the
  // expected bytes.
  explicit TRecItem(platform::TPersistent* d) : TCustomZTItemInfo(d) { StyleNo = -50; }
  void SaveZTF(platform::TStream& stream, platform::TPersistent* data, Integer, Integer paraNo,
               const TZTRawByteString&, TZTMultiDrawItemPart*, bool forceSameAsPrev) const override {
    // Thrown before anything of this item is written. The save methods are expected to turn it
    // into a false result, see SaveToFileIsAtomic.
    if (fail) throw EZentrovaError("save failed");
    ZTFWriteLine(stream, ZTFHeaderLine(nullptr, false, paraNo, 0, 0, forceSameAsPrev, data));
  }
  bool fail = false;
};

// Expects the save to succeed, so tests of failing saves call the document's own methods instead.
// The expectation is not fatal: the bytes are returned even after a failure.
std::string Save(TCustomZTData& doc, TZTFSaveScope scope = ztfss_Full, TZTBackground* back = nullptr,
                 TZTLayoutInfo* layout = nullptr, platform::TColor color = platform::clNone) {
  platform::TStringStream out;
  EXPECT_TRUE(doc.SaveZTFToStreamEx(out, scope, color, back, layout, true));
  return out.DataString();
}

// Each unit is written low byte first, so U+2029 becomes the bytes 29 20.
std::string Utf16(std::u16string_view s) {
  std::string raw;
  for (char16_t c : s) {
    raw.push_back(static_cast<char>(c & 0xFF));
    raw.push_back(static_cast<char>(c >> 8));
  }
  return raw;
}

// Starts every expected stream that has content; an empty document does not write even this line.
const std::string kVersionLine = "-8 1 3 1\r\n";
// What a whole document on a style sheet in pixels writes after the version record.
const std::string kPixelUnitsRecord = "-9 1 0 0 0 0 9\r\n0\r\n";

// Save options alone produce no output: with no items, not even the version line or the requested
// records appear.
TEST(ZTFWriter, EmptyDocumentWritesNothing) {
  TWriterDoc doc;
  doc.ztfOptions = {ztfoSaveDocProperties, ztfoSaveTextStyles, ztfoSaveLayout};
  platform::TStringStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, 0, nullptr, nullptr, true));
  EXPECT_EQ(out.DataString(), "");
}

// 8-bit documents without a style sheet, text and binary forms alike.
TEST(ZTFWriter, TextRunsShareHeaders) {
  // Each case builds a fresh document, and its expected bytes leave out the version line, which
  // the loop below adds. In an item header the first field is the style, the second the number of
  // lines that follow and the third the paragraph.
  struct Case {
    const char* name;
    std::function<void(TWriterDoc&)> build;
    std::string expected;
  };
  const Case cases[] = {
      {"one-item paragraphs join",
       [](TWriterDoc& d) {
         // The first two items each start a paragraph with equal attributes, so one header with
         // count 2 covers both. The third continues its paragraph (-1), which needs a header of
         // its own.
         d.AddNLA("abc", 0, 0);
         d.AddNLA("def", 0, 0);
         d.AddNLA("gh", 0, -1);
       },
       "0 2 0 0 0 0\r\nabc\r\ndef\r\n0 1 -1 1 0 0\r\ngh\r\n"},
      {"style, paragraph, tag and hint split runs",
       [](TWriterDoc& d) {
         // Each item differs from the one before in a single attribute: style, paragraph, tag,
         // then hint. A quote inside a tag is doubled, and the CR in the hint is stored as byte 01
         // so that it cannot end the header line.
         d.AddNLA("a", 1, 0);
         d.AddNLA("b", 2, 0);
         d.AddNLA("c", 2, 1);
         d.AddNLATag("d", 2, 1, u"t\"g");
         d.AddNLATag("e", 2, 1, u"t\"g");
         d.GetItem(4)->Hint = u"h\r";
       },
       "1 1 0 0 0 0\r\na\r\n2 1 0 0 0 0\r\nb\r\n2 1 1 0 0 0\r\nc\r\n2 1 1 0 0 \"t\"\"g\"\r\nd\r\n"
       "2 1 1 0 0 \"t\"\"g\" \"h\x01\"\r\ne\r\n"},
      {"items break runs; checkpoints come first",
       [](TWriterDoc& d) {
         // The checkpoint is added before "b" and so is written ahead of the header that "b" and
         // "c" share. The LF in its name becomes byte 02. The expected literal is split after \x02
         // because the digit 1 would otherwise be read as part of the hex escape.
         d.AddNLA("a", 0, 0);
         d.AddItem(u"", std::make_unique<TRecItem>(&d));
         d.AddNamedCheckpointExTag(u"cp\n1", true, u"T");
         d.AddNLA("b", 0, 0);
         d.AddNLA("c", 0, 0);
       },
       "0 1 0 0 0 0\r\na\r\n-50 0 0 0 0 0 \r\n-2 1 0 0 0 \"T\" 1 0\r\ncp\x02"
       "1\r\n0 2 0 0 0 0\r\nb\r\nc\r\n"},
      {"end checkpoint after a non-empty last text item",
       [](TWriterDoc& d) {
         // No item follows the checkpoint, so its record closes the stream.
         d.AddNLA("a", 0, 0);
         d.AddNamedCheckpointExTag(u"end", false, u"");
       },
       "0 1 0 0 0 0\r\na\r\n-2 1 0 0 0 0 0 0\r\nend\r\n"},
      {"8-bit text with CR or LF goes as UTF-16",
       [](TWriterDoc& d) {
         // The line breaks are put in by SetItemTextA after the item exists. Written raw they
         // would split the text line, so each character becomes four hex digits, low byte first:
         // CR is 0D00 and E9 is E900.
         d.AddNLA("x", 0, 0);
         d.SetItemTextA(0, "a\r\n\xE9");
       },
       "0 1 0 8 3 0\r\n61000D000A00E900\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWriterDoc doc;
    c.build(doc);
    EXPECT_EQ(Save(doc), kVersionLine + c.expected);
  }
}

// The document has a style sheet here, so the units record follows the version line. Hex text ends
// with CR LF, while raw UTF-16 text ends with the bytes 29 20, that is U+2029.
TEST(ZTFWriter, UnicodeTextInBothForms) {
  TZTStyle style;
  struct Case {
    std::u16string text;
    bool binary;
    std::string expected;
  };
  const Case cases[] = {
      {u"A\u00E9", false, "0 1 0 8 3 0\r\n4100E900\r\n"},
      {u"A\u00E9", true, "0 1 0 8 0 0\r\n" + Utf16(u"A\u00E9") + "\x29\x20"},
      // U+2029 would end a raw line: such text goes as hex in the binary form too.
      {u"A\u2029B", true, "0 1 0 8 3 0\r\n410029204200\r\n"},
  };
  for (const Case& c : cases) {
    TWriterDoc doc;
    doc.style = &style;
    if (c.binary) doc.ztfOptions.Include(ztfoSaveBinary);
    doc.AddNL(u"x", 0, 0);
    // Replaces the placeholder "x" with the raw UTF-16 bytes of the case.
    doc.SetItemTextR(0, Utf16(c.text));
    EXPECT_EQ(Save(doc), kVersionLine + kPixelUnitsRecord + c.expected);
  }
}

// Both items have the same style and paragraph and would share a header, but the LF sends the
// first one out as hex while the second stays raw. The result is two headers with count 1.
TEST(ZTFWriter, EightBitTextWithLineBreaksInBinaryForm) {
  TWriterDoc doc;
  doc.ztfOptions.Include(ztfoSaveBinary);
  doc.AddNLA("x", 0, 0);
  doc.AddNLA("y", 0, 0);
  doc.SetItemTextA(0, "a\nb");
  // Different record forms do not share a header.
  EXPECT_EQ(Save(doc), kVersionLine + "0 1 0 8 3 0\r\n61000A006200\r\n0 1 0 0 0 0\r\ny\r\n");
}

TEST(ZTFWriter, StyleRecords) {
  TZTStyle style;
  style.SetName("Sheet");
  // The expected collection bytes come from the platform writer itself, so this test fixes the
  // framing of the records and their order, not the contents of the styles.
  auto collectionBytes = [](platform::TCollection& c) {
    platform::TStringStream s;
    platform::TWriter w(s);
    w.WriteCollection(c);
    // The writer buffers its output; without the flush the string read next could be incomplete.
    w.FlushBuffer();
    return s.DataString();
  };
  const std::string text = collectionBytes(*style.TextStyles());
  const std::string para = collectionBytes(*style.ParaStyles());
  const std::string lists = collectionBytes(*style.ListStyles());
  ASSERT_EQ(text[0], '\x0E');
  for (bool binary : {false, true}) {
    TWriterDoc doc;
    doc.style = &style;
    doc.ztfOptions = {ztfoSaveTextStyles, ztfoSaveParaStyles};
    if (binary) doc.ztfOptions.Include(ztfoSaveBinary);
    doc.AddNL(u"a", 0, 0);
    // Builds the expected record for one style collection, its kind in the last header field. The
    // text form is a hex line ending in CR LF. The binary form is a four-byte length, low byte
    // first, then the raw bytes with no line end: 300 bytes would start with 2C 01 00 00.
    auto block = [&](int kind, const std::string& bytes) {
      std::string r = "-9 2 0 0 " + std::string(binary ? "2" : "0") + " 0 " + std::to_string(kind) + "\r\nSheet\r\n";
      if (!binary) return r + ZTFStringToHex(bytes) + "\r\n";
      const auto n = static_cast<std::uint32_t>(bytes.size());
      return r + std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                             static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)} + bytes;
    };
    const std::string line = binary ? "0 1 0 8 0 0\r\n" + Utf16(u"a") + "\x29\x20" : "0 1 0 8 3 0\r\n6100\r\n";
    // The list styles are expected as kind 4 although the options name just text and paragraph
    // styles.
    EXPECT_EQ(Save(doc), kVersionLine + kPixelUnitsRecord + block(1, text) + block(2, para) + block(4, lists) + line) << binary;
  }
}

// Both units are named: a reader whose style sheet is in twips would take a stream without
// the record as twips.
TEST(ZTFWriter, UnitsRecordNamesTheStyleSheetsUnits) {
  // The line after the record header tells the units apart: 1 for twips, 0 for pixels.
  for (const auto& [units, record] : {std::pair{ztstuTwips, std::string("-9 1 0 0 0 0 9\r\n1\r\n")},
                                      std::pair{ztstuPixels, kPixelUnitsRecord}}) {
    TZTStyle style;
    style.SetUnits(units);
    TWriterDoc doc;
    doc.style = &style;
    doc.AddNL(u"a", 0, 0);
    EXPECT_EQ(Save(doc), kVersionLine + record + "0 1 0 8 3 0\r\n6100\r\n") << units;
  }
}

// Numbers must be written with a decimal point whatever the C locale, so 8.5 may not turn into
// "8,5".
TEST(ZTFWriter, DocumentPropertiesAndParameters) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = old ? old : "C";
  // The German locale may not be installed. The test then runs in the current locale, and the
  // failure message says which case applied.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  TZTDocParameters params;
  params.SetPageWidth(8.5L);
  params.SetMirrorMargins(true);
  platform::TStringList props;
  props.Add("Author=A\r\nB");
  TWriterDoc doc;
  doc.ztfOptions = {ztfoSaveDocProperties};
  doc.AddNLA("a", 0, 0);
  doc.props = &props;
  doc.params = &params;
  const std::string withParams = Save(doc);
  // Without parameters the record is still written, with a line count of 0.
  doc.params = nullptr;
  const std::string without = Save(doc);
  // Restored before the comparisons, so that neither they nor later tests run under the changed
  // locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  // CR and LF inside a property become the bytes 01 and 02, which keeps it on one line. The
  // literal is split because B is a hex digit and would extend the \x02 escape.
  const std::string propRecord = "-9 1 0 0 0 0 5\r\nAuthor=A\x01\x02" "B\r\n";
  EXPECT_EQ(withParams,
            kVersionLine + propRecord + "-9 2 0 0 0 0 7\r\nPageWidth=8.5\r\nMirrorMargins=1\r\n0 1 0 0 0 0\r\na\r\n")
      << "decimal comma locale: " << comma;
  EXPECT_EQ(without, kVersionLine + propRecord + "-9 0 0 0 0 0 7\r\n0 1 0 0 0 0\r\na\r\n");
}

TEST(ZTFWriter, BackgroundRecord) {
  TWriterDoc doc;
  doc.ztfOptions = {ztfoSaveBack};
  doc.AddNLA("a", 0, 0);
  const std::string item = "0 1 0 0 0 0\r\na\r\n";
  // A background without a picture has a line count of 0 and its header ends with the style and
  // the colour, here 2 and 255.
  TZTBackground empty(true);
  empty.Style = bsTiled;
  EXPECT_EQ(Save(doc, ztfss_Full, &empty, nullptr, 255), kVersionLine + "-7 0 -1 0 0 0 2 255\r\n" + item);
  TZTBackground back(false);
  back.TakeImage(std::make_unique<platform::TBitmap>(1, 1), nullptr);
  back.Style = bsCentered;
  platform::TStringStream pic;
  // The picture's own stream gives the expected bytes. They follow the class name as a hex line,
  // which makes the line count 2.
  back.Image()->SaveToStream(pic);
  EXPECT_EQ(Save(doc, ztfss_Full, &back, nullptr, platform::clNone),
            kVersionLine + "-7 2 0 0 0 0 4 536870911\r\nTBitmap\r\n" + ZTFStringToHex(pic.DataString()) + "\r\n" +
                item);
  // No background record for a selection.
  EXPECT_EQ(Save(doc, ztfss_Selection, &back), kVersionLine + item);
}

// The layout record has two lines, an empty one and the data. The text form brings its own line
// end, while in the binary form the next item header follows the layout bytes directly, and the
// fifth header field changes from 0 to 2.
TEST(ZTFWriter, LayoutRecord) {
  TZTLayoutInfo layout;
  layout.LeftMargin = 5;
  TWriterDoc doc;
  doc.ztfOptions = {ztfoSaveLayout};
  doc.AddNLA("a", 0, 0);
  platform::TStringStream hex;
  layout.SaveTextToStream(hex, false);
  EXPECT_EQ(Save(doc, ztfss_Full, nullptr, &layout), kVersionLine + "-9 2 0 0 0 0 3\r\n\r\n" + hex.DataString() +
                                                         "0 1 0 0 0 0\r\na\r\n");
  doc.ztfOptions.Include(ztfoSaveBinary);
  platform::TStringStream bin;
  layout.SaveToStream(bin, true, false);
  EXPECT_EQ(Save(doc, ztfss_Full, nullptr, &layout),
            kVersionLine + "-9 2 0 0 2 0 3\r\n\r\n" + bin.DataString() + "0 1 0 0 0 0\r\na\r\n");
}

TEST(ZTFWriter, SelectionWritesPartialText) {
  struct Case {
    Integer range[4];
    std::string expected;
  };
  // Offsets are 1-based positions before a character, so 5 is the end of a four-letter item. Range
  // {0, 2, 1, 3} runs from before "b" to before "g" and gives "bcd" and "ef". A first item cut at
  // its start is written with paragraph -1; one taken from offset 1 keeps its number.
  const Case cases[] = {
      {{0, 2, 1, 3}, "0 1 -1 0 0 0\r\nbcd\r\n0 1 0 0 0 0\r\nef\r\n"},
      {{1, 2, 1, 4}, "0 1 -1 0 0 0\r\nfg\r\n"},
      // Ends at the document end: the end checkpoint follows.
      {{1, 1, 1, 5}, "0 1 0 0 0 0\r\nefgh\r\n-2 1 0 0 0 0 0 0\r\nE\r\n"},
      {{0, 1, 0, 5}, "0 1 0 0 0 0\r\nabcd\r\n"},
  };
  for (const Case& c : cases) {
    TWriterDoc doc;
    doc.AddNLA("abcd", 0, 0);
    doc.AddNLA("efgh", 0, 0);
    // Belongs to the end of the document, so the last case, which stops at the end of the first
    // item, does not write it.
    doc.AddNamedCheckpointExTag(u"E", false, u"");
    doc.range = c.range;
    EXPECT_EQ(Save(doc, ztfss_Selection), kVersionLine + c.expected) << c.range[0] << c.range[1];
  }
}

// The marker is written once for each range, whether the selection starts inside the text, at its
// start or on the marker itself. The text after it carries paragraph -1, as it continues the
// marker's paragraph.
TEST(ZTFWriter, SelectionInListParagraphStartsWithItsMarker) {
  struct Case {
    Integer range[4];
    std::string expected;
  };
  const std::string marker = "-11 0 0 0 0 0 \r\n";
  const Case cases[] = {
      {{1, 2, 2, 3}, marker + "0 1 -1 1 0 0\r\nbcd\r\n0 1 0 0 0 0\r\nef\r\n"},
      {{1, 1, 2, 3}, marker + "0 1 -1 1 0 0\r\nabcd\r\n0 1 0 0 0 0\r\nef\r\n"},
      {{0, 0, 2, 3}, marker + "0 1 -1 1 0 0\r\nabcd\r\n0 1 0 0 0 0\r\nef\r\n"},
  };
  for (const Case& c : cases) {
    TWriterDoc doc;
    auto m = std::make_unique<TRecItem>(&doc);
    // Replaces the item's default style number so that the writer treats it as a list marker.
    m->StyleNo = ztsnListMarker;
    doc.AddItem(u"", std::move(m));
    doc.AddNLA("abcd", 0, -1);
    doc.AddNLA("ef", 0, 0);
    doc.range = c.range;
    EXPECT_EQ(Save(doc, ztfss_Selection), kVersionLine + c.expected) << c.range[0] << c.range[1];
  }
}

// The range cuts "ab" off the first paragraph and "gh" off the last, and both cuts are noted in
// the layout. Unlike a selection, a page save keeps the paragraph number of the cut first item: 1
// here, not -1.
TEST(ZTFWriter, PageSaveRecordsAbortedParagraphs) {
  const Integer range[4] = {0, 3, 1, 3};
  TWriterDoc doc;
  doc.ztfOptions = {ztfoSaveLayout};
  doc.AddNLA("abcd", 0, 1);
  doc.AddNLA("efgh", 0, 0);
  doc.range = range;
  TZTLayoutInfo layout;
  const std::string bytes = Save(doc, ztfss_Page, nullptr, &layout);
  EXPECT_EQ(layout.FirstParaAborted, 1);
  EXPECT_EQ(layout.LastParaAborted, 1);
  platform::TStringStream hex;
  // Taken after the save, because Save has changed the layout and the expected bytes must include
  // the two flags.
  layout.SaveTextToStream(hex, false);
  EXPECT_EQ(bytes, kVersionLine + "-9 2 0 0 0 0 3\r\n\r\n" + hex.DataString() +
                       "0 1 1 0 0 0\r\ncd\r\n0 1 0 0 0 0\r\nef\r\n");
  // Two hex digits for each of the 49 bytes plus the closing CR LF, 100 characters in all.
  EXPECT_EQ(hex.DataString().size(), 2 * (8 + 25 + 16) + 2);
}

// Neither the units record nor the style and background records appear, although the style sheet
// is in twips and the options ask for the others.
TEST(ZTFWriter, SubDocumentIsLengthPrefixedWithoutRootRecords) {
  TZTStyle style;
  style.SetUnits(ztstuTwips);
  TWriterDoc doc;
  doc.style = &style;
  doc.ztfOptions = {ztfoSaveBack, ztfoSaveTextStyles};
  doc.AddNL(u"a", 0, 0);
  platform::TStringStream out;
  doc.SaveZTFSubDocument(out);
  const std::string body = kVersionLine + "0 1 0 8 3 0\r\n6100\r\n";
  // The body is 29 bytes long, so the prefix is 1D 00 00 00. Filling just the lowest byte works as
  // long as the body stays under 256 bytes.
  const std::string size{static_cast<char>(body.size()), 0, 0, 0};
  EXPECT_EQ(out.DataString(), size + body);
  // The option must still be set afterwards, even though the nested save wrote no background.
  EXPECT_TRUE(doc.GetZTFOptions().Contains(ztfoSaveBack));
}

TEST(ZTFWriter, SaveToFileIsAtomic) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ztf_writer_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "doc.ztf").string();
  TWriterDoc doc;
  doc.AddNLA("a", 0, 0);
  ASSERT_TRUE(doc.SaveZTF(file, false, platform::clNone, nullptr, nullptr, true));
  EXPECT_EQ(platform::ReadFileBytes(file), kVersionLine + "0 1 0 0 0 0\r\na\r\n");

  // The failing item comes after a valid text item, so a save that wrote straight to the target
  // would leave a partial file. The file must instead keep the bytes of the earlier successful
  // save.
  auto bad = std::make_unique<TRecItem>(&doc);
  bad->fail = true;
  doc.AddItem(u"", std::move(bad));
  EXPECT_FALSE(doc.SaveZTF(file, false, platform::clNone, nullptr, nullptr, true));
  EXPECT_EQ(platform::ReadFileBytes(file), kVersionLine + "0 1 0 0 0 0\r\na\r\n");
  // A directory that does not exist gives a false result, not an exception.
  EXPECT_FALSE(doc.SaveZTF((dir / "missing" / "x.ztf").string(), false, platform::clNone, nullptr, nullptr, true));
  // A failed save leaves nothing in a memory stream either.
  platform::TMemoryStream mem;
  EXPECT_FALSE(doc.SaveZTFToStream(mem, false, platform::clNone, nullptr, nullptr, true));
  EXPECT_EQ(mem.Size(), 0);
  std::filesystem::remove_all(dir);
}

// Text that would break a line (CR/LF in 8-bit text, U+2029 in raw UTF-16) reads back unchanged,
// and the end checkpoint after a non-empty text item survives.
TEST(ZTFWriter, RoundTripThroughReader) {
  for (bool binary : {false, true}) {
    for (bool unicode : {false, true}) {
      SCOPED_TRACE(std::to_string(binary) + std::to_string(unicode));
      TZTStyle style;
      TWriterDoc doc;
      if (unicode) doc.style = &style;
      if (binary) doc.ztfOptions.Include(ztfoSaveBinary);
      doc.AddNLA("abc", 0, 0);
      doc.AddNLA("def", 1, 0);
      doc.AddNLA("x", 0, -1);
      // Applied after all items are added, so the CR LF stays inside one item. In the Unicode runs
      // the third item gets U+2029, the character that ends raw text lines.
      doc.SetItemTextA(1, "d\r\ne\xE9");
      if (unicode) doc.SetItemTextW(2, u"A\u2029B");
      doc.AddNamedCheckpointExTag(u"end", false, u"");
      platform::TMemoryStream out;
      ASSERT_TRUE(doc.SaveZTFToStreamEx(out, ztfss_Full, 0, nullptr, nullptr, true));
      // Saving leaves the position at the end, so the stream is rewound before it is read.
      out.SetPosition(0);
      TWriterDoc back;
      // The reading document is set up like the writing one, with the same style sheet and
      // options.
      if (unicode) back.style = &style;
      back.ztfOptions = doc.ztfOptions;
      platform::TColor color = 0;
      EXPECT_TRUE(back.LoadZTFFromStream(out, color, nullptr, nullptr));
      // Fatal on purpose: the loop below indexes the items and needs all three.
      ASSERT_EQ(back.ItemCount(), 3);
      for (Integer i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetItem(i)->ItemText, doc.GetItem(i)->ItemText) << i;
        // The option bits are compared as well as the text, so an item cannot come back with the
        // right bytes but different item options.
        EXPECT_EQ(back.GetItem(i)->ItemOptions.bits, doc.GetItem(i)->ItemOptions.bits) << i;
      }
      ASSERT_NE(back.NotAddedCP(), nullptr);
      EXPECT_EQ(back.NotAddedCP()->Name, u"end");
    }
  }
}

TEST(ZTFWriter, SaveScope) {
  TWriterDoc doc;
  EXPECT_EQ(doc.GetZTFSaveScope(true), ztfss_Selection);
  EXPECT_EQ(doc.GetZTFSaveScope(false), ztfss_Full);
  // With this state set, a save that is not of a selection changes from the full scope to the one
  // for a document inside a page.
  doc.State.Include(ztstSavingPage);
  EXPECT_EQ(doc.GetZTFSaveScope(false), ztfss_FullInPage);
}

}  // namespace
}  // namespace zt
