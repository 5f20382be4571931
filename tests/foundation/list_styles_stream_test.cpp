// List styles in component streams: published properties, the hex properties of the format
// strings, pictures, image lists and identifiers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/component_stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/random.h"
#include "tests/foundation/list_style_holder.h"
#include "tests/platform/component_stream_bytes.h"

namespace zt {
namespace {

using list_styles_test::TImageListDocument;
using list_styles_test::TListStyleHolder;
using platform::TMemoryStream;
using platform::classes_test::Bytes;
using platform::classes_test::StreamBytes;

// Returns the raw stream bytes, so tests can compare them exactly, cut them short or read them
// back.
std::string Write(TListStyleHolder& holder) {
  TMemoryStream out;
  platform::WriteComponentToStream(out, holder);
  return StreamBytes(out);
}

// Fills an existing holder as the root of the stream. Damaged input surfaces as an exception from
// here.
void Read(const std::string& bytes, TListStyleHolder& holder) {
  platform::TStringStream in(bytes);
  platform::ReadComponentFromStream(in, &holder);
}

// The smallest integer value, as the writer chooses it.
Bytes& Int(Bytes& b, std::int64_t v) {
  // Picks the narrowest form that holds the value: 7 takes Int8, 300 takes Int16 and 100000 takes
  // Int32. A style identifier can be of any size, so the expected bytes must follow the same rule.
  if (v >= -128 && v <= 127) return b.Int8(static_cast<int>(v));
  if (v >= -32768 && v <= 32767) return b.Int16(static_cast<int>(v));
  return b.Int32(v);
}

// A holder stream with one list style (identifier 7) of one level whose properties are
// `levelProps`.
std::string OneLevelStream(const std::string& levelProps, const std::string& styleName = "List Style") {
  Bytes b;
  // A collection is a value marker followed by its items. Each item opens with a list marker,
  // holds its properties and closes with an End, and one more End closes the collection.
  b.Root("TListStyleHolder").Prop("ListStyles").Val(platform::vaCollection).Val(platform::vaList);
  b.Prop("StyleName").String(styleName);
  b.Prop("Levels").Val(platform::vaCollection).Val(platform::vaList);
  b.s += levelProps;
  // Closes the level, then the collection of levels; the identifier that follows belongs to the
  // style.
  b.End().End();
  b.Prop("LstID").Int8(7);
  // Closes, in turn, the style, the collection of styles, the holder's properties and its empty
  // list of child components.
  b.End().End().End().End();
  return b.s;
}

class ListStylesStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { list_styles_test::RegisterListStyleTestClasses(); }
  // Restarts the random generator, so that whatever is drawn from it repeats from run to run and
  // does not depend on which tests ran before.
  void SetUp() override { platform::RandSeed(99); }

  TZTListLevel& AddLevel(TListStyleHolder& holder) {
    // Reuses the first style if there is one, so repeated calls add levels to the same style. The
    // collection owns the level returned.
    TZTListInfo* style = holder.listStyles.Count() ? holder.listStyles.Items(0) : holder.listStyles.Add();
    return *style->Levels().Add();
  }
  // The bytes `holder` writes are those of OneLevelStream with the identifier of its style.
  void ExpectOneLevelStream(TListStyleHolder& holder, const std::string& levelProps) {
    Bytes expected;
    expected.s = OneLevelStream(levelProps);
    // Put the real identifier in place of 7.
    const std::string tail = Bytes().Prop("LstID").Int8(7).End().End().End().End().s;
    // Makes sure that the bytes about to be cut are the expected tail. If OneLevelStream came to
    // end differently, the resize below would remove the wrong bytes.
    ASSERT_EQ(expected.s.substr(expected.s.size() - tail.size()), tail);
    expected.s.resize(expected.s.size() - tail.size());
    expected.Prop("LstID");
    Int(expected, holder.listStyles.Items(0)->ListID()).End().End().End().End();
    // Compared as hex text, because the streams hold unprintable bytes and a failure would
    // otherwise be hard to read.
    EXPECT_EQ(platform::classes_test::Hex(Write(holder)), platform::classes_test::Hex(expected.s));
  }
};

TEST_F(ListStylesStreamTest, DefaultLevelWritesNothingButItsListEnd) {
  TListStyleHolder holder;
  // A new level differs from its defaults in nothing, so no property lies between its opening
  // marker and its End. The style around it still writes its name, levels and identifier.
  AddLevel(holder);
  ExpectOneLevelStream(holder, "");
}

// What follows the marker is stored only when it is not the tab, so streams written before
// levels had it read as the tab they meant.
TEST_F(ListStylesStreamTest, MarkerFollowIsStoredWhenNotATab) {
  TListStyleHolder holder;
  TZTListLevel& level = AddLevel(holder);
  level.SetMarkerFollow(ztmfSpace);
  ExpectOneLevelStream(holder, Bytes().Prop("MarkerFollow").Ident("ztmfSpace").s);
  TListStyleHolder back;
  Read(Write(holder), back);
  EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->MarkerFollow(), ztmfSpace);
  TListStyleHolder old;
  // Stands for an earlier stream: it holds another property but no MarkerFollow. Reading has to
  // leave the default alone, not fail or pick another value.
  Read(OneLevelStream(Bytes().Prop("MarkerAlignment").Ident("ztmaRight").s), old);
  const TZTListLevel& oldLevel = *old.listStyles.Items(0)->Levels().Items(0);
  EXPECT_EQ(oldLevel.MarkerAlignment(), ztmaRight);
  EXPECT_EQ(oldLevel.MarkerFollow(), ztmfTab);
}

TEST_F(ListStylesStreamTest, UnicodeBulletBytes) {
  TListStyleHolder holder;
  TZTListLevel& level = AddLevel(holder);
  level.SetListType(ztlstUnicodeBullet);
  level.SetFormatStringW(u"\x2022");
  // The wide format string is stored as text, four upper-case hex digits for each UTF-16 unit.
  // U+2022 thus becomes a string with type byte 6, length 4 and the characters 2022.
  ExpectOneLevelStream(holder, Bytes()
                                   .Prop("ListType").Ident("ztlstUnicodeBullet")
                                   .Prop("FormatStringWCode").Raw({6, 4}).Raw({'2', '0', '2', '2'})
                                   .s);
  TListStyleHolder back;
  Read(Write(holder), back);
  EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->FormatStringW(), u"\x2022");
  EXPECT_EQ(back.listStyles.Items(0)->ListID(), holder.listStyles.Items(0)->ListID());
}

TEST_F(ListStylesStreamTest, LongHexBlocksUseLongStrings) {
  // These two lengths lie on either side of the limit of a one-byte length: 63 units make 252
  // digits, which fit, and 64 make 256, which do not.
  for (int units : {63, 64}) {
    SCOPED_TRACE(units);
    TListStyleHolder holder;
    AddLevel(holder).SetFormatStringW(std::u16string(static_cast<std::size_t>(units), u'\xABCD'));
    std::string hex;
    for (int i = 0; i < units; ++i) hex += "ABCD";
    Bytes props;
    props.Prop("FormatStringWCode");
    // The short form has type byte 6 and a one-byte length, the long form type byte 12 and a
    // four-byte length.
    if (hex.size() < 256) props.Raw({6}).Le(hex.size(), 1);
    else props.Raw({12}).Le(hex.size(), 4);
    props.s += hex;
    ExpectOneLevelStream(holder, props.s);
    TListStyleHolder back;
    Read(Write(holder), back);
    EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->FormatStringW().size(), static_cast<std::size_t>(units));
  }
}

TEST_F(ListStylesStreamTest, FormatStringTravelsInBothCodes) {
  struct Case {
    const char* utf8;
    const char* ansiHex;
    const char* unicodeHex;
  };
  // The ANSI code holds one byte per character and the Unicode code two, so %0:s. takes 10 digits
  // in one and 20 in the other. The arrow has no ANSI form and is stored there as 3F, a question
  // mark, so the Unicode code alone can restore it. The empty string is written too: if it were
  // left out, the level would read back with its default bullet.
  const Case cases[] = {
      {"%0:s.", "25303A732E", "00250030003A0073002E"},
      {"\xC3\xA9", "E9", "00E9"},        // in the ANSI code page
      {"\xE2\x86\x92", "3F", "2192"},    // not in it: the Unicode code wins on reading
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unicodeHex);
    TListStyleHolder holder;
    TZTListLevel& level = AddLevel(holder);
    level.SetListType(ztlstDecimal);
    level.SetFormatString(c.utf8);
    const std::string ansi = c.ansiHex, unicode = c.unicodeHex;
    ExpectOneLevelStream(holder, Bytes()
                                     .Prop("ListType").Ident("ztlstDecimal")
                                     .Prop("FormatStringCode").String(ansi)
                                     .Prop("FormatStringCodeW").String(unicode)
                                     .s);
    TListStyleHolder back;
    Read(Write(holder), back);
    EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->FormatString(), c.utf8);
  }
}

TEST_F(ListStylesStreamTest, PictureBytes) {
  TListStyleHolder holder;
  TZTListLevel& level = AddLevel(holder);
  level.SetListType(ztlstPicture);
  auto bitmap = std::make_unique<platform::TBitmap>(2, 1, platform::pf24bit);
  // Sets a pixel other than the first, so that a shifted or cut row would show up in the
  // comparison.
  bitmap->SetPixel(1, 0, platform::clRed);
  level.Picture()->SetGraphic(std::move(bitmap));
  TMemoryStream bmp;
  // The bytes come from the graphic the level holds, since the local pointer was moved away above.
  level.PictureOrNull()->Graphic()->SaveToStream(bmp);
  const std::string bmpBytes = StreamBytes(bmp);
  // File header, info header, one row of 2 x 3 bytes padded to 8.
  ASSERT_EQ(bmpBytes.size(), 14u + 40u + 8u);
  ASSERT_EQ(bmpBytes.substr(0, 2), "BM");
  Bytes props;
  props.Prop("ListType").Ident("ztlstPicture");
  // The block has 1 + 7 + 4 + 62 = 74 bytes: a length byte, the 7 letters of the class name, a
  // four-byte data size and the 62 bytes of the bitmap. The outer size counts the name and the
  // inner size as well as the bitmap.
  props.Prop("Picture.Data").Val(platform::vaBinary).Le(1 + 7 + 4 + 62, 4).Str("TBitmap").Le(62, 4);
  props.s += bmpBytes;
  ExpectOneLevelStream(holder, props.s);

  TListStyleHolder back;
  Read(Write(holder), back);
  const TZTListLevel& read = *back.listStyles.Items(0)->Levels().Items(0);
  // An assertion, because the next line follows the graphic pointer and would crash without a
  // picture.
  ASSERT_TRUE(read.HasPicture());
  EXPECT_EQ(read.PictureOrNull()->Graphic()->ClassName(), "TBitmap");
  EXPECT_TRUE(read.IsSimpleEqual(level));
}

TEST_F(ListStylesStreamTest, MarkerFontStoresOnlyWhatDiffers) {
  TListStyleHolder holder;
  TZTMarkerFont* font = AddLevel(holder).Font();
  font->SetName("Symbol");
  // The size itself is not stored. It travels as a height in pixels, negative for a character
  // height: 12 points at 96 pixels per inch give -(12 * 96 / 72) = -16.
  font->SetSize(12);
  font->SetStyle({platform::fsItalic});
  font->SetCharset(2);
  font->SetColor(platform::clRed);
  // The properties appear in the writer's fixed order and not in the order they were set. A set is
  // a row of names closed by an empty string, which is what the last Str adds.
  ExpectOneLevelStream(holder, Bytes()
                                   .Prop("Font.Charset").Ident("SYMBOL_CHARSET")
                                   .Prop("Font.Color").Ident("clRed")
                                   .Prop("Font.Height").Int8(-16)
                                   .Prop("Font.Name").String("Symbol")
                                   .Prop("Font.Style").Val(platform::vaSet).Str("fsItalic").Str("")
                                   .s);
  TListStyleHolder back;
  Read(Write(holder), back);
  const TZTMarkerFont* read = back.listStyles.Items(0)->Levels().Items(0)->FontOrNull();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsEqual(*font));
}

TEST_F(ListStylesStreamTest, EveryPropertyRoundTripsByteForByte) {
  TListStyleHolder holder;
  TZTListInfo* first = holder.listStyles.Add();
  first->SetStyleName("Outline \xC3\xA9");
  first->SetOneLevelPreview(true);
  first->SetStandard(false);
  first->SetStyleTemplateId(12);
  // One level for each kind. The loop counter i, from 0 to 9, also varies the other properties, so
  // they are covered in many mixtures without a case for each.
  const TZTListType kinds[] = {ztlstBullet, ztlstPicture, ztlstImageList, ztlstDecimal, ztlstLowerAlpha,
                               ztlstUpperAlpha, ztlstLowerRoman, ztlstUpperRoman, ztlstImageListCounter,
                               ztlstUnicodeBullet};
  int i = 0;
  for (TZTListType kind : kinds) {
    TZTListLevel* level = first->Levels().Add();
    level->SetListType(kind);
    level->SetImageIndex(i);
    level->SetFormatString(i % 2 ? "%" + std::to_string(i) + ":s." : std::string("\xE2\x80\xA2"));
    level->SetFormatStringW(std::u16string(static_cast<std::size_t>(i), u'\x25A0'));
    // Runs from 0 to 216 and so passes the Int8 limit of 127 from i = 6 on, which makes the writer
    // change to a wider form.
    level->SetLeftIndent(24 * i);
    level->SetFirstIndent(-i);
    level->SetMarkerIndent(i - 3);
    level->SetMarkerAlignment(static_cast<TZTMarkerAlignment>(i % 3));
    // Shifted by one against the alignment above, so the two properties never have the same
    // ordinal and a mix-up between them would be noticed.
    level->SetMarkerFollow(static_cast<TZTMarkerFollow>((i + 1) % 3));
    // Bits 0 to 7 are all the combinations of three options, including the empty set at i = 0.
    level->SetOptions(TZTListLevelOptions::FromBits(static_cast<std::uint64_t>(i % 8)));
    // From i = 1 on the value is beyond 16 bits and needs the Int32 form.
    level->SetStartFrom(100000 * i);
    if (i % 3 == 0) level->Font()->SetName("Courier New");
    if (kind == ztlstPicture) level->Picture()->SetGraphic(std::make_unique<platform::TBitmap>(3, 2));
    ++i;
  }
  TZTListInfo* second = holder.listStyles.Add();
  second->SetBaseStyleNo(0);
  second->Levels().Add();

  const std::string bytes = Write(holder);
  TListStyleHolder back;
  Read(bytes, back);
  // Writing the copy again must give the same bytes, which also covers values the comparisons
  // below do not ask for, such as the identifiers.
  EXPECT_EQ(platform::classes_test::Hex(Write(back)), platform::classes_test::Hex(bytes));
  // An assertion, since the loop below indexes both styles.
  ASSERT_EQ(back.listStyles.Count(), 2);
  for (Integer s = 0; s < 2; ++s) {
    EXPECT_TRUE(back.listStyles.Items(s)->IsSimpleEqual(*holder.listStyles.Items(s), false, false));
    EXPECT_EQ(back.listStyles.Items(s)->StyleName(), holder.listStyles.Items(s)->StyleName());
    EXPECT_EQ(back.listStyles.Items(s)->Standard(), holder.listStyles.Items(s)->Standard());
    EXPECT_EQ(back.listStyles.Items(s)->StyleTemplateId(), holder.listStyles.Items(s)->StyleTemplateId());
    EXPECT_EQ(back.listStyles.Items(s)->BaseStyleNo(), holder.listStyles.Items(s)->BaseStyleNo());
  }
}

TEST_F(ListStylesStreamTest, ImageListByNameWithoutDocument) {
  TListStyleHolder holder;
  // The holder owns the list and frees it. The list is still not written as a child component; the
  // stream holds nothing but its name.
  auto* images = new platform::TImageList(16, 16, &holder);
  images->SetName("Bullets");
  // The tag does not appear in the expected bytes: without a document the name is what identifies
  // the list.
  images->SetTag(5);
  TZTListLevel& level = AddLevel(holder);
  level.SetListType(ztlstImageList);
  level.SetImageList(images);
  ExpectOneLevelStream(holder, Bytes()
                                   .Prop("ListType").Ident("ztlstImageList")
                                   .Prop("ImageList").Ident("Bullets")
                                   .s);
  TListStyleHolder back;
  // A list of the same name has to exist in the target before the read, since the stored name is
  // looked up there. The result is the target's own list and not the one that was written.
  auto* backImages = new platform::TImageList(16, 16, &back);
  backImages->SetName("Bullets");
  Read(Write(holder), back);
  EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->ImageList(), backImages);
}

TEST_F(ListStylesStreamTest, ImageListByTagInDocument) {
  TImageListDocument document;
  platform::TImageList images;
  // The list has a tag but neither name nor owner, so a reference by name would be impossible
  // here.
  images.SetTag(5);
  TListStyleHolder holder;
  // Set before writing, because the document makes the level store the tag under ILTag in place of
  // the name.
  holder.listStyles.SetZTData(&document);
  TZTListLevel& level = AddLevel(holder);
  level.SetListType(ztlstImageList);
  level.SetImageList(&images);
  ExpectOneLevelStream(holder, Bytes()
                                   .Prop("ListType").Ident("ztlstImageList")
                                   .Prop("ILTag").Int8(5)
                                   .s);
  const std::string bytes = Write(holder);

  platform::TImageList found;
  // Another list than the one written, so the check below proves that the pointer came from the
  // document's answer for tag 5.
  document.lists[5] = &found;
  TListStyleHolder back;
  // Has to come before Read, as the tag is turned into a list with the help of this document.
  back.listStyles.SetZTData(&document);
  Read(bytes, back);
  // A single request: the two writes above did not ask the document, and the read asked once.
  EXPECT_EQ(document.asked, std::vector<Integer>{5});
  EXPECT_EQ(back.listStyles.Items(0)->Levels().Items(0)->ImageList(), &found);

  // Outside a document the tag is read and ignored.
  TListStyleHolder plain;
  Read(bytes, plain);
  EXPECT_EQ(plain.listStyles.Items(0)->Levels().Items(0)->ImageList(), nullptr);
}

TEST_F(ListStylesStreamTest, MalformedHexGivesWhatTheHexRoutinesGive) {
  struct Case {
    const char* name;
    std::string props;
    std::string formatString;
    std::u16string formatStringW;
  };
  // Bad hex is no read error. A damaged code gives an empty string as a whole, never the part
  // before the fault: 253 does not yield the percent sign that 25 stands for. A bad
  // FormatStringWCode leaves FormatString at its default bullet, while a bad FormatStringCode
  // empties it. The damaged FormatStringCodeW is passed over, so the 2D read before it stays as a
  // hyphen.
  const Case cases[] = {
      {"bad Unicode digit", Bytes().Prop("FormatStringWCode").String("20G2").s, "\xC2\xB7", u""},
      {"Unicode length not a multiple of 4", Bytes().Prop("FormatStringWCode").String("202").s, "\xC2\xB7", u""},
      {"lower-case digits", Bytes().Prop("FormatStringWCode").String("25cf").s, "\xC2\xB7", u"\x25CF"},
      {"bad ANSI digit", Bytes().Prop("FormatStringCode").String("2Z").s, "", u""},
      {"odd ANSI length", Bytes().Prop("FormatStringCode").String("253").s, "", u""},
      {"damaged Unicode copy keeps the ANSI one",
       Bytes().Prop("FormatStringCode").String("2D").Prop("FormatStringCodeW").String("002").s, "-", u""},
      {"Unicode copy wins", Bytes().Prop("FormatStringCode").String("3F").Prop("FormatStringCodeW").String("2192").s,
       "\xE2\x86\x92", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TListStyleHolder holder;
    Read(OneLevelStream(c.props), holder);
    const TZTListLevel& level = *holder.listStyles.Items(0)->Levels().Items(0);
    EXPECT_EQ(level.FormatString(), c.formatString);
    EXPECT_EQ(level.FormatStringW(), c.formatStringW);
    // The identifier follows the level in the stream, so finding 7 shows that reading went on at
    // the right place after the bad value.
    EXPECT_EQ(holder.listStyles.Items(0)->ListID(), 7);
  }
}

TEST_F(ListStylesStreamTest, BadValuesAndPicturesFailTheRead) {
  // Unlike bad hex digits, these stop the read. The first gives a number where a string belongs
  // and the second names an unknown kind. In the picture cases the outer size matches the bytes
  // that follow, so the fault lies inside the block: a size of 1000 with 2 bytes left, data
  // without the BM mark, and a name of 40 letters with 1 present.
  const std::string cases[] = {
      Bytes().Prop("FormatStringWCode").Int8(1).s,
      Bytes().Prop("ListType").Ident("ztlstNoSuchKind").s,
      // A size beyond the picture data.
      Bytes().Prop("Picture.Data").Val(platform::vaBinary).Le(1 + 7 + 4 + 2, 4).Str("TBitmap").Le(1000, 4).Raw({'B', 'M'}).s,
      // Bytes that are no bitmap.
      Bytes().Prop("Picture.Data").Val(platform::vaBinary).Le(1 + 7 + 4 + 2, 4).Str("TBitmap").Le(2, 4).Raw({'X', 'Y'}).s,
      // A class name longer than the data.
      Bytes().Prop("Picture.Data").Val(platform::vaBinary).Le(2, 4).Raw({40, 'T'}).s,
  };
  for (const std::string& props : cases) {
    SCOPED_TRACE(platform::classes_test::Hex(props));
    TListStyleHolder holder;
    EXPECT_THROW(Read(OneLevelStream(props), holder), platform::EReadError);
  }
}

TEST_F(ListStylesStreamTest, PlainFormatStringsAreRead) {
  TListStyleHolder holder;
  // The plain properties are accepted on reading, although the writer stores the hex ones. The
  // narrow string is ANSI, so E9 becomes the two UTF-8 bytes C3 A9. The wide one has a four-byte
  // count of units, here 1, and then two bytes for each unit.
  Read(OneLevelStream(Bytes()
                          .Prop("FormatString").String("\xE9)")
                          .Prop("FormatStringW").Val(platform::vaWString).Le(1, 4).Le(0x2013, 2)
                          .s),
       holder);
  const TZTListLevel& level = *holder.listStyles.Items(0)->Levels().Items(0);
  EXPECT_EQ(level.FormatString(), "\xC3\xA9)");
  EXPECT_EQ(level.FormatStringW(), u"\x2013");
}

TEST_F(ListStylesStreamTest, UnknownPictureClassLeavesNoPicture) {
  TListStyleHolder holder;
  // The block is well formed, 1 + 10 + 3 = 14 bytes, but no class has that name. Its data is
  // skipped and the read goes on, where a damaged picture of a known class would raise an error.
  Read(OneLevelStream(Bytes().Prop("Picture.Data").Val(platform::vaBinary).Le(1 + 10 + 3, 4).Str("TNoSuchPic").Raw({1, 2, 3}).s),
       holder);
  EXPECT_FALSE(holder.listStyles.Items(0)->Levels().Items(0)->HasPicture());
}

TEST_F(ListStylesStreamTest, EveryTruncationFailsCleanly) {
  TListStyleHolder holder;
  TZTListLevel& level = AddLevel(holder);
  // Picture, hex strings and an enumeration together put cuts inside values of several forms and
  // not just between properties.
  level.SetListType(ztlstPicture);
  level.SetFormatString("%0:s");
  level.SetFormatStringW(u"\x2022");
  level.Picture()->SetGraphic(std::make_unique<platform::TBitmap>(2, 2, platform::pf24bit));
  const std::string bytes = Write(holder);
  // Tries each proper prefix, from no bytes at all to the full stream less its last End. Even that
  // last one must fail, since a missing end marker means the stream is incomplete.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // A new target each time, because a failed read can leave a holder partly filled.
    TListStyleHolder target;
    EXPECT_THROW(Read(bytes.substr(0, n), target), platform::EReadError) << n;
  }
}

}  // namespace
}  // namespace zt
