// Fonts and text records: sizes and styles as the font record gives them, the text as the
// selected font reads it, and the position of every alignment moved to the top-left corner.
#include <cmath>
#include <utility>

#include "export/core/metafile/metafile_processor.h"
#include "export/core/support/font_services.h"
#include "platform/metafile/word_cut_note.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;

class MetafileText : public MetafileTest {
 protected:
  // Font 1 (Liberation Sans, 16 pixels) selected.
  void SelectFont(std::int32_t height = -16, std::int32_t escapement = 0) {
    LOGFONTW font = Font(u"Liberation Sans", height);
    font.lfEscapement = escapement;
    w.ExtCreateFontIndirectW(1, font);
    w.AddValue(EMR_SELECTOBJECT, 1);
  }
  void Text(std::u16string_view text, POINTL at, std::vector<std::int32_t> dx, std::uint32_t options = 0,
            const RECTL* rect = nullptr) {
    w.ExtTextOutW({0, 0, -1, -1}, GM_COMPATIBLE, 0, 0, at, options, rect, text, dx);
  }
  // An EXTTEXTOUTA record with its string right after the fixed part.
  void AnsiText(std::string_view text, POINTL at, std::uint32_t offString = sizeof(EMREXTTEXTOUTA)) {
    EMREXTTEXTOUTA record{};
    record.emrtext.ptlReference = at;
    record.emrtext.nChars = static_cast<std::uint32_t>(text.size());
    record.emrtext.offString = offString;
    record.emrtext.rcl = {0, 0, -1, -1};
    std::vector<Byte> tail(text.begin(), text.end());
    tail.resize((tail.size() + 3) & ~std::size_t{3});
    w.AddBytes(EMR_EXTTEXTOUTA, &record, sizeof record, tail);
  }
  static double Measured(std::u16string_view text, bool height = false) {
    TFont font;
    font.SetName("Liberation Sans");
    font.SetHeight(-16);
    const TSize size = ox::GetTextExtent(text, font);
    return height ? size.cy : size.cx;
  }
};

TEST_F(MetafileText, EveryAlignmentPlacesTheTopLeftCorner) {
  // "Hi" advancing 16 pixels at (100, 50); the baseline lies the font's 16 pixels below the top.
  const double o = Measured(u"Hi", true);
  // GDI's alignment flags, not the decoded alignments of the same names.
  using platform::TA_BASELINE, platform::TA_BOTTOM, platform::TA_CENTER, platform::TA_LEFT, platform::TA_RIGHT,
      platform::TA_TOP;
  const struct {
    std::uint32_t align;
    std::int32_t escapement;
    std::vector<std::int32_t> dx;
    double x, y;
  } cases[] = {
      {TA_TOP | TA_LEFT, 0, {10, 6}, 100, 50},
      {TA_TOP | TA_CENTER, 0, {10, 6}, 92, 50},
      {TA_TOP | TA_RIGHT, 0, {10, 6}, 84, 50},
      {TA_BASELINE | TA_LEFT, 0, {10, 6}, 100, 34},
      {TA_BASELINE | TA_CENTER, 0, {10, 6}, 92, 34},
      {TA_BASELINE | TA_RIGHT, 0, {10, 6}, 84, 34},
      {TA_BOTTOM | TA_LEFT, 0, {10, 6}, 100, 50 - o},
      {TA_BOTTOM | TA_RIGHT, 0, {10, 6}, 84, 50 - o},
      {TA_BASELINE | TA_LEFT, 900, {10, 6}, 84, 50},      // rotated a quarter: the ascent lies to the left
      {TA_TOP | TA_RIGHT, 900, {10, 6}, 100, 66},         // and the text runs upwards
      {TA_BASELINE | TA_CENTER, 0, {0, 0}, 100, 34},      // no advance: nothing to centre, no division
      {TA_BASELINE | TA_RIGHT, 900, {0, 0}, 84, 50},
  };
  for (const auto& c : cases) {
    SelectFont(-16, c.escapement);
    w.AddValue(EMR_SETTEXTALIGN, c.align);
    Text(u"Hi", {100, 50}, c.dx);
  }
  const auto items = Play();
  ASSERT_EQ(items.size(), std::size(cases));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = static_cast<const ox::ToxTextItem&>(*Items()[i]);
    EXPECT_NEAR(item.X, cases[i].x, 1e-6) << i << ": " << items[i];
    EXPECT_NEAR(item.Y, cases[i].y, 1e-6) << i << ": " << items[i];
  }
}

// A font record's width stretches the texts drawn in it: their items carry the stretch the width
// asks of the face (Liberation Sans averages 1187 of its 2048 units, 9.27 pixels at 16), and a
// text without advances at the current position moves the next by its stretched width.
TEST_F(MetafileText, AFontsWidthStretchesItsTexts) {
  constexpr double kAverage = 1187.0 * 16 / 2048;
  const std::int32_t widths[] = {0, 4, 19};
  for (const std::int32_t width : widths) {
    LOGFONTW font = Font(u"Liberation Sans", -16);
    font.lfWidth = width;
    w.ExtCreateFontIndirectW(1, font);
    w.AddValue(EMR_SELECTOBJECT, 1);
    w.AddValue(EMR_SETTEXTALIGN, platform::TA_UPDATECP);
    EMRMOVETOEX move{};
    move.ptl = {10, 200};
    w.Add(EMR_MOVETOEX, move);
    Text(u"ab", {0, 0}, {});
    Text(u"cd", {0, 0}, {});
  }
  ASSERT_EQ(Play().size(), 2 * std::size(widths));
  for (std::size_t i = 0; i < std::size(widths); ++i) {
    SCOPED_TRACE(widths[i]);
    const double stretch = widths[i] == 0 ? 1 : widths[i] / kAverage;
    const auto& first = static_cast<const ox::ToxTextItem&>(*Items()[2 * i]);
    const auto& second = static_cast<const ox::ToxTextItem&>(*Items()[2 * i + 1]);
    EXPECT_NEAR(first.HorizontalScale, stretch, 1e-3);
    EXPECT_NEAR(second.HorizontalScale, stretch, 1e-3);
    EXPECT_NEAR(second.X - first.X, Measured(u"ab") * stretch, 1e-6);
  }
}

TEST_F(MetafileText, BeforeAnyAlignmentTheReferenceStays) {
  SelectFont();
  Text(u"Hi", {100, 50}, {10, 6});
  const auto items = Play(5, 7);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "Text 'Hi' @105,57 Liberation Sans/-16 color=000000 bk=FFFFFF dx=10,6");
}

// A turned font's texts follow one another along their turned baseline.
TEST_F(MetafileText, TextsAtTheCurrentPositionFollowOneAnother) {
  for (const std::int32_t escapement : {0, 900}) {
    SelectFont(-16, escapement);
    w.AddValue(EMR_SETTEXTALIGN, platform::TA_UPDATECP);
    EMRMOVETOEX move{};
    move.ptl = {10, 200};
    w.Add(EMR_MOVETOEX, move);
    Text(u"ab", {0, 0}, {8, 8});
    Text(u"cd", {0, 0}, {8, 8});
    w.Add(EMR_MOVETOEX, move);  // starts over
    Text(u"ef", {0, 0}, {8, 8});
  }
  Play();
  ASSERT_EQ(Items().size(), 7u);
  const auto at = [this](std::size_t i) {
    const auto& text = static_cast<const ox::ToxTextItem&>(*Items()[i]);
    return std::pair{text.X, text.Y};
  };
  const double ab = Measured(u"ab");
  EXPECT_EQ(at(0), (std::pair{10.0, 200.0}));
  EXPECT_EQ(at(1), (std::pair{10 + ab, 200.0}));
  EXPECT_EQ(at(2), (std::pair{10.0, 200.0}));
  EXPECT_EQ(at(3), (std::pair{10.0, 200.0}));
  EXPECT_NEAR(at(4).first, 10, 1e-9);
  EXPECT_NEAR(at(4).second, 200 - ab, 1e-9);
  EXPECT_EQ(at(5), (std::pair{10.0, 200.0}));
}

TEST_F(MetafileText, FontSizesAndStylesAsTheRecordSays) {
  const auto font = [&](std::uint32_t ih, std::int32_t height, std::int32_t weight) {
    LOGFONTW lf = Font(u"Liberation Serif", height, weight);
    lf.lfItalic = ih == 4;
    lf.lfUnderline = ih == 4;
    w.ExtCreateFontIndirectW(ih, lf);
    w.AddValue(EMR_SELECTOBJECT, ih);
    Text(u"x", {0, 0}, {5});
  };
  font(1, -16, 400);   // map mode 0: 12 points
  font(2, -1600, 600);  // 1200 points stay 1200; semibold is bold
  font(3, -16, 599);
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);
  font(4, -16, 800);  // pixels as given
  w.AddValue(EMR_SETMAPMODE, MM_ANISOTROPIC);
  EMRSETWINDOWEXTEX ext{};
  ext.szlExtent = {200, 200};
  w.Add(EMR_SETWINDOWEXTEX, ext);
  ext.szlExtent = {100, 100};
  w.Add(EMR_SETVIEWPORTEXTEX, ext);
  font(5, -32, 400);  // half of 32 pixels
  // A picture played into the page brings its own scale as the world transform.
  EMRSETWORLDTRANSFORM world{};
  world.xform = XFORM{0.5f, 0, 0, 0.5f, 0, 0};
  w.Add(EMR_SETWORLDTRANSFORM, world);
  font(6, -32, 400);  // a quarter of 32 pixels
  const auto items = Play();
  ASSERT_EQ(items.size(), 6u);
  const auto font0 = [this](std::size_t i) -> TFont& { return static_cast<ox::ToxTextItem&>(*Items()[i]).Font; };
  EXPECT_EQ(font0(0).Size(), 12);
  EXPECT_EQ(font0(1).Size(), 1200);
  EXPECT_TRUE(font0(1).Style().Contains(fsBold));
  EXPECT_FALSE(font0(2).Style().Contains(fsBold));
  EXPECT_EQ(font0(3).Height(), -16);
  EXPECT_EQ(font0(3).Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
  EXPECT_EQ(font0(4).Height(), -16);
  EXPECT_EQ(font0(5).Height(), -8);
}

TEST_F(MetafileText, CharactersAsTheSelectedFontReadsThem) {
  Text(u"\uF041b", {0, 0}, {5, 5});  // no font selected yet: the low bytes
  SelectFont();
  Text(u"it\u2019s \u0410", {0, 0}, {});
  AnsiText("caf\xE9 d\x92" "a", {0, 10});
  const auto items = Play();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].substr(0, 9), "Text 'Ab'");
  // The typographic apostrophe stays what the page draws.
  EXPECT_EQ(items[1].substr(0, 32), "Text 'it\xE2\x80\x99s \xD0\x90' @0,0 Liberation");
  EXPECT_NE(items[1].find(" wide"), std::string::npos);
  EXPECT_EQ(items[2].substr(0, 18), "Text 'caf\xC3\xA9 d\xE2\x80\x99" "a'");
}

// A page draws a soft hyphen where its line breaks as the character itself, which the font
// shows as a hyphen, and one where the line goes on as a zero-width space: the items hold what
// the page shows, a hyphen and nothing, and the advances stay where the page put each character.
// In a symbol face 0xAD is a code of its own (Symbol's up arrow), kept as it is.
TEST_F(MetafileText, SoftHyphensReadAsThePageShowsThem) {
  SelectFont();
  Text(u"dampf\u200Bschiff\u00AD", {0, 0}, {5, 5, 5, 5, 5, 0, 5, 5, 5, 5, 5, 5, 6});
  Text(u"\u200Bend\u2060s", {0, 20}, {1, 5, 5, 5, 2, 5});
  AnsiText("Donau\xAD", {0, 40});
  LOGFONTW symbol = Font(u"Symbol", -16);
  symbol.lfCharSet = SYMBOL_CHARSET;
  w.ExtCreateFontIndirectW(2, symbol);
  w.AddValue(EMR_SELECTOBJECT, 2);
  Text(u"\u00AD\u200B", {0, 60}, {9, 0});
  SelectFont();
  Text(u"\u200B", {0, 80}, {0});  // a run of nothing but an unbroken soft hyphen: no item
  const auto items = Play();
  ASSERT_EQ(items.size(), 4u);
  const auto text = [this](std::size_t i) -> const ox::ToxTextItem& {
    return static_cast<const ox::ToxTextItem&>(*Items()[i]);
  };
  EXPECT_EQ(text(0).Lines.Get(0), u"dampfschiff-");
  EXPECT_EQ(text(0).CharSpaceArray, (std::vector<double>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6}));
  // A zero-width character first gives its advance to the character after it: the width stays.
  EXPECT_EQ(text(1).Lines.Get(0), u"ends");
  EXPECT_EQ(text(1).CharSpaceArray, (std::vector<double>{6, 5, 7, 5}));
  EXPECT_EQ(text(2).Lines.Get(0), u"Donau-");
  EXPECT_EQ(text(3).Lines.Get(0), u"\u00AD\u200B");
}

// Glyph numbers of a foreign font are no characters: read as text they would print other
// letters. The run is counted as not drawn; its background stays and the next run at the
// current position starts after its advances.
TEST_F(MetafileText, GlyphIndexRunsAreNotReadAsCharacters) {
  SelectFont();
  w.AddValue(EMR_SETBKCOLOR, 0x00FF00);
  w.AddValue(EMR_SETTEXTALIGN, TA_UPDATECP);
  EMRMOVETOEX move{};
  move.ptl = {10, 0};
  w.Add(EMR_MOVETOEX, move);
  const RECTL box{10, 0, 30, 20};
  Text(u"\u002B\u0048", {0, 0}, {7, 8}, ETO_GLYPH_INDEX | ETO_OPAQUE, &box);
  Text(u"ab", {0, 0}, {8, 8});
  const auto items = Play();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], "Rectangle 10,0 30,20 pen=1/000000/clear brush=00FF00/solid");
  EXPECT_EQ(items[1].substr(0, 16), "Text 'ab' @25,0 ");
  EXPECT_EQ(warnings.SkippedRecords, (std::map<std::uint32_t, ox::Integer>{{EMR_EXTTEXTOUTW, 1}}));
}

TEST_F(MetafileText, StringOffsetsOutsideTheRecordAreErrors) {
  SelectFont();
  AnsiText("abcd", {0, 0}, 4000);
  Text(u"ok", {0, 0}, {4, 4});
  const auto items = Play();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 9), "Text 'ok'");
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_NE(warnings.Errors[0].find("EMR_EXTTEXTOUTA record at offset"), std::string::npos) << warnings.Errors[0];
  EXPECT_NE(warnings.Errors[0].find("string"), std::string::npos) << warnings.Errors[0];
}

TEST_F(MetafileText, OpaqueBackgroundsClippingAndColours) {
  SelectFont();
  w.AddValue(EMR_SETBKCOLOR, 0x00FF00);
  w.AddValue(EMR_SETTEXTCOLOR, 0x01000005);  // a palette index: black
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(NULL_BRUSH));
  const RECTL box{10, 10, 60, 30};
  Text(u"a", {12, 12}, {6}, ETO_OPAQUE | ETO_CLIPPED, &box);
  const RECTL none{0, 0, -1, -1};
  Text(u"b", {12, 12}, {6}, ETO_OPAQUE, &none);  // the empty marker: no background
  Text(u"", {0, 0}, {}, ETO_OPAQUE, &box);       // no text, still a background
  w.AddValue(EMR_SETBKMODE, TRANSPARENT);
  w.AddValue(EMR_SETTEXTCOLOR, 0x0000FF);
  Text(u"c", {12, 12}, {6});
  const auto items = Play(1, 2);
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Rectangle 11,12 61,32 pen=1/000000/clear brush=00FF00/solid",
                       "Text 'a' @13,14 Liberation Sans/-16 color=000000 bk=00FF00 clip=11,12,61,32 dx=6",
                       "Text 'b' @13,14 Liberation Sans/-16 color=000000 bk=00FF00 dx=6",
                       "Rectangle 11,12 61,32 pen=1/000000/clear brush=00FF00/solid",
                       "Text 'c' @13,14 Liberation Sans/-16 color=0000FF bk=00FF00/clear dx=6"}));
}

// A text reads right to left when the alignment in force says so or when its own record does
// (ETO_RTLREADING, which other producers set without the alignment bit).
TEST_F(MetafileText, ReadingDirectionFromTheAlignmentOrTheRecord) {
  SelectFont();
  Text(u"a", {0, 0}, {6});
  Text(u"\u05D0.", {0, 0}, {6, 3}, ETO_RTLREADING);
  w.AddValue(EMR_SETTEXTALIGN, platform::TA_RTLREADING);
  Text(u"\u05D1.", {0, 0}, {6, 3});
  w.AddValue(EMR_SETTEXTALIGN, 0);
  Text(u"b", {0, 0}, {6});
  const auto items = Play();
  ASSERT_EQ(items.size(), 4u);
  const auto rtl = [&](std::size_t i) { return items[i].find(" rtl") != std::string::npos; };
  EXPECT_FALSE(rtl(0)) << items[0];
  EXPECT_TRUE(rtl(1)) << items[1];
  EXPECT_TRUE(rtl(2)) << items[2];
  EXPECT_FALSE(rtl(3)) << items[3];
}

// Advances are kept small while they are whole pixels; one that is not (a third of a pixel,
// or the negative zero of a mirrored mapping) must still read back as the very double the
// mapping gave, and so must those stored before it.
TEST_F(MetafileText, AdvancesReadBackExactlyAsMapped) {
  const struct {
    float eM11;
    std::vector<std::int32_t> dx;
  } cases[] = {{1.0f / 3, {0, 7, 3}}, {-1, {5, 0, 2}}, {1, {4, 40000, 1}}};
  SelectFont();
  for (const auto& c : cases) {
    EMRSETWORLDTRANSFORM transform{};
    transform.xform.eM11 = c.eM11;
    w.Add(EMR_SETWORLDTRANSFORM, transform);
    Text(u"abc", {0, 0}, c.dx);
  }
  Play();
  ASSERT_GE(Items().size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    const auto* text = dynamic_cast<const ox::ToxTextItem*>(Items()[k].get());
    ASSERT_NE(text, nullptr);
    std::vector<double> mapped;
    for (std::int32_t dx : cases[k].dx) mapped.push_back(dx * static_cast<double>(cases[k].eM11));
    EXPECT_EQ(text->CharSpaceArray, mapped);
    const std::vector<double> read = text->CharSpaceArray;
    ASSERT_EQ(read.size(), mapped.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(std::signbit(read[i]), std::signbit(mapped[i])) << i;
  }
}

// A turned table cell draws its text through a world transform that turns the page a quarter:
// the text keeps its advances along its own baseline and reads in the turned direction, and a
// font made under the transform keeps its height.
TEST_F(MetafileText, TextUnderATurningTransformKeepsItsAngleAndAdvances) {
  const struct {
    XFORM turn;
    Integer angle;
    double x, y;  // where the reference (10, 20) lands
  } cases[] = {
      {{0, -1, 1, 0, 37, 327}, 90, 57, 317},   // reads bottom to top
      {{0, 1, -1, 0, 400, 5}, 270, 380, 15},   // reads top to bottom
      {{-1, 0, 0, -1, 300, 200}, 180, 290, 180},  // upside down
  };
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);
  for (const auto& c : cases) {
    EMRSETWORLDTRANSFORM transform{};
    transform.xform = c.turn;
    w.Add(EMR_SETWORLDTRANSFORM, transform);
    SelectFont(-16);
    Text(u"abc", {10, 20}, {7, 8, 9});
  }
  Play();
  ASSERT_EQ(Items().size(), std::size(cases) + 1);  // and the EOF
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    const auto* text = dynamic_cast<const ox::ToxTextItem*>(Items()[k].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->RotationAngle, cases[k].angle);
    EXPECT_EQ(text->CharSpaceArray, (std::vector<double>{7, 8, 9}));
    EXPECT_NEAR(text->X, cases[k].x, 1e-6);
    EXPECT_NEAR(text->Y, cases[k].y, 1e-6);
    EXPECT_EQ(text->Font.Height(), -16);
  }
}

// A turned text's clip rectangle turns with it: the item clips to the box around its corners.
TEST_F(MetafileText, ATurnedTextClipsToItsTurnedRectangle) {
  EMRSETWORLDTRANSFORM transform{};
  transform.xform = {0, -1, 1, 0, 37, 327};
  w.Add(EMR_SETWORLDTRANSFORM, transform);
  SelectFont();
  const RECTL clip{0, 0, 100, 30};
  Text(u"abc", {10, 20}, {7, 8, 9}, ETO_CLIPPED, &clip);
  Play(5, 6);
  ASSERT_EQ(Items().size(), 2u);
  const auto& text = static_cast<const ox::ToxTextItem&>(*Items()[0]);
  ASSERT_TRUE(text.IsClipRect());
  EXPECT_EQ(text.ClipRect.Left, 42);
  EXPECT_EQ(text.ClipRect.Top, 233);
  EXPECT_EQ(text.ClipRect.Right, 72);
  EXPECT_EQ(text.ClipRect.Bottom, 333);
}

// With ETO_PDY the record holds x and y advance pairs: only the x advances are the text's.
TEST_F(MetafileText, PairedAdvancesGiveTheXAdvances) {
  SelectFont();
  Text(u"abc", {0, 0}, {5, 1, 7, 2, 9, 3}, ETO_PDY);
  const auto items = Play();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NE(items[0].find(" dx=5,7,9"), std::string::npos) << items[0];
}

TEST_F(MetafileText, TextItemsGoToTheTextListWhenTheEngineSortsText) {
  engine.SetSortText(true);
  SelectFont();
  Text(u"a", {0, 0}, {6});
  Play();
  EXPECT_TRUE(Items().size() == 1u);  // the EOF item
  EXPECT_EQ(engine.Band(ox::btContent)->TextItems.size(), 1u);
}

// The page's painter notes a word that a soft line break cuts (a long web address): the text
// drawn before the note gets the rest of the word after the break, the text drawn after a
// start note the part before it, each only when it shows the note's own characters at that end.
TEST_F(MetafileText, NotesOfAWordThatALineBreakCutsGiveEachPieceTheRestOfItsWord) {
  const auto note = [this](TWordCutNote::TSide side, const char* drawn, const char* rest, bool whole) {
    w.GdiComment(WordCutComment(TWordCutNote{side, drawn, rest, whole}));
  };
  SelectFont();
  Text(u"see http://a.org/", {0, 0}, {});
  note(TWordCutNote::wcsEnd, "http://a.org/", "index.asp?q=1", true);
  note(TWordCutNote::wcsStart, "index.asp?q=1", "http://a.org/", true);
  Text(u"index.asp?q=1 now", {0, 20}, {});
  // A note about other characters than the text's, and a rest that goes on past the note.
  Text(u"see www.b.org/", {0, 40}, {});
  note(TWordCutNote::wcsEnd, "www.c.org/", "x", true);
  note(TWordCutNote::wcsStart, "y", "www.b.org/", true);
  Text(u"z and more", {0, 60}, {});
  Text(u"go www.d.org/", {0, 80}, {});
  note(TWordCutNote::wcsEnd, "www.d.org/", "caf", false);
  // A start note goes to the next text record only.
  note(TWordCutNote::wcsStart, "q", "p", true);
  Text(u"", {0, 100}, {});
  Text(u"q", {0, 120}, {});
  std::vector<std::string> cuts;
  for (const std::string& item : Play()) {
    const std::size_t text = item.find("' @"), cut = std::min(item.find(" before="), item.find(" after="));
    cuts.push_back(item.substr(0, text + 1) + (cut == std::string::npos ? "" : item.substr(cut)));
  }
  EXPECT_EQ(cuts, (std::vector<std::string>{"Text 'see http://a.org/' after='index.asp?q=1'",
                                            "Text 'index.asp?q=1 now' before='http://a.org/'", "Text 'see www.b.org/'",
                                            "Text 'z and more'", "Text 'go www.d.org/' after='caf'...", "Text 'q'"}));
}

}  // namespace
}  // namespace ox_test
