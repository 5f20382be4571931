// Text style collections in the component stream: byte-exact round trips, the bytes of one
// style with non-default properties, and the legacy SingleSymbols property.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/text_styles.h"
#include "platform/classes/component_stream.h"
#include "platform/classes/value_types.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using style_test::TTestSheet;

// Gives the whole stream as a string that may contain zero bytes, so two sheets can be compared
// exactly with a plain string comparison.
std::string Write(TTestSheet& sheet) {
  platform::TStringStream out;
  platform::WriteComponentToStream(out, sheet);
  return out.DataString();
}

// Fills the sheet passed in instead of creating a new one, so a test can prepare its contents or
// defaults beforehand.
void Read(const std::string& bytes, TTestSheet& into) {
  platform::TStringStream in(bytes);
  platform::ReadComponentFromStream(in, &into);
}

// Builder of expected stream bytes.
struct B {
  std::string s;
  // Keeps the low eight bits of v. Like the other builder methods it returns the object, so calls
  // can be chained in stream order.
  B& Byte(int v) { s += static_cast<char>(v); return *this; }
  // One length byte followed by the characters, without a terminator. The length must stay below
  // 256; 300 would be stored as 44.
  B& Short(const std::string& v) { Byte(static_cast<int>(v.size())); s += v; return *this; }
  B& Prop(const std::string& name) { return Short(name); }
  // Masking turns a negative value into its two's complement byte: -3 becomes 0xFD.
  B& Int8(int v) { return Byte(platform::vaInt8).Byte(v & 0xFF); }
  B& Str(const std::string& v) { return Byte(platform::vaString).Short(v); }
  B& Ident(const std::string& v) { return Byte(platform::vaIdent).Short(v); }
  // A Boolean has no data after it, because the type byte itself is the value.
  B& Bool(bool v) { return Byte(v ? platform::vaTrue : platform::vaFalse); }
  // The element names follow one another without a count; a zero length byte ends the list.
  B& Set(std::initializer_list<std::string> names) {
    Byte(platform::vaSet);
    for (const std::string& n : names) Short(n);
    return Byte(0);
  }
};

class TextStyleStream : public ::testing::Test {
 protected:
  // Registers the sheet's class before a test writes or reads one.
  void SetUp() override { platform::RegisterClass(TTestSheet::StaticClassInfo()); }
};

// Compares against bytes built by hand, so a mistake made alike in writer and reader cannot hide,
// as it could in a round trip. Property order is part of the comparison.
TEST_F(TextStyleStream, OneStyleWithNonDefaultPropertiesHasTheExpectedBytes) {
  TTestSheet sheet;
  TFontInfo* s = sheet.styles.Add();
  s->SetStyleName("Link");
  s->SetStandard(false);
  s->SetJump(true);
  s->SetFontName("Tahoma");
  s->SetSize(12);
  s->SetColor(platform::clRed);
  s->SetHoverEffects({ztheUnderline});
  s->SetStyle({platform::fsBold});
  s->SetCharset(204);
  s->SetProtection({ztprStickToBottom});
  s->SetCharSpacing(-3);
  s->SetUnicode(false);
  s->SetNextStyleNo(2);
  s->SetModifiedProperties2({ztfiCharScale});

  B e;
  // The signature that opens a binary component stream.
  e.s = "TPF0";
  e.Short("TZTTestStyleSheet").Short("");
  // A collection has no item count. An item starts with vaList and ends with vaNull, and another
  // vaNull ends the collection.
  e.Prop("TextStyles").Byte(platform::vaCollection).Byte(platform::vaList);
  e.Prop("StyleName").Str("Link");
  e.Prop("Standard").Bool(false);
  e.Prop("Jump").Bool(true);
  e.Prop("FontName").Str("Tahoma");
  e.Prop("Size").Int8(12);
  // Colours and character sets that have a known constant are stored by its name instead of as a
  // number.
  e.Prop("Color").Ident("clRed");
  e.Prop("HoverEffects").Set({"ztheUnderline"});
  e.Prop("Style").Set({"fsBold"});
  e.Prop("Charset").Ident("RUSSIAN_CHARSET");
  e.Prop("Protection").Set({"ztprStickToBottom"});
  e.Prop("CharSpacing").Int8(-3);
  e.Prop("Unicode").Bool(false);
  e.Prop("NextStyleNo").Int8(2);
  e.Prop("ModifiedProperties2").Set({"ztfiCharScale"});
  e.Byte(platform::vaNull);  // end of the item
  e.Byte(platform::vaNull);  // end of the collection
  e.Byte(platform::vaNull).Byte(platform::vaNull);  // end of properties, no children
  EXPECT_EQ(Write(sheet), e.s);

  // A default style writes only the name, the face and the Unicode flag.
  TTestSheet plain;
  plain.styles.Add();
  B d;
  d.s = "TPF0";
  d.Short("TZTTestStyleSheet").Short("").Prop("TextStyles").Byte(platform::vaCollection).Byte(platform::vaList);
  d.Prop("StyleName").Str("Font Style").Prop("FontName").Str("Arial").Prop("Unicode").Bool(true);
  // The same four end marks as above: item, collection, properties, children.
  d.Byte(0).Byte(0).Byte(0).Byte(0);
  EXPECT_EQ(Write(plain), d.s);
}

TEST_F(TextStyleStream, CollectionsRoundTripByteForByte) {
  TTestSheet sheet;
  sheet.styles.Add();
  // The text colour works out to 0xFF000007, which needs all 32 bits, so a reader that lost the
  // sign or the top byte would be noticed.
  TFontInfo* a = sheet.styles.AddFontEx("Courier New", 9, 0xFF000008 - 1, 0x00ABCDEF, {platform::fsItalic}, 238);
  a->SetBiDiMode(ztbdRightToLeft);
  a->SetJumpCursor(-21);
  a->SetHoverColor(platform::clHighlight);
  a->SetHoverBackColor(0x123456);
  a->SetUnderlineColor(0x00FF00);
  a->SetHoverUnderlineColor(0x0000FF);
  a->SetUnderlineType(ztutThickDashDotDotted);
  a->SetStyleEx({ztfsOverline, ztfsAllCaps});
  a->SetVShift(-33);
  a->SetProtection(TZTProtectOptions::Range(ztprStyleProtect, ztprStickToBottom));
  a->SetOptions({ztteoHTMLCode, ztteoRTFCode, ztteoHidden});
  a->SetCharScale(250);
  // Together with -33, 250 and 70000 this makes the writer use integers of different widths: one,
  // two and four bytes.
  a->SetCharSpacing(100000);
  a->SetSubSuperScriptType(ztsssSuperScript);
  a->SetBaseStyleNo(0);
  a->SetStyleTemplateId(70000);
  a->SetModifiedProperties1(ZTFontInfoProperties1Range);
  a->SetModifiedProperties2(ZTFontInfoProperties2Range);
  // Too long for a one-byte length, so the string needs the stream's long form.
  a->SetStyleName(std::string(300, 'n'));  // a long string
  TFontInfo* b = sheet.styles.Add();
  b->SetUnicode(false);
  b->SetSubSuperScriptType(ztsssSubscript);

  const std::string bytes = Write(sheet);
  TTestSheet copy;
  copy.styles.Add();  // replaced by what is read
  Read(bytes, copy);
  // It would be 4 if reading appended to the style already there.
  ASSERT_EQ(copy.styles.Count(), 3);
  for (Integer i = 0; i < 3; ++i) {
    // The name and the Standard flag are checked on their own, so the test does not depend on
    // IsEqual covering them.
    EXPECT_TRUE(copy.styles.Items(i)->IsEqual(*sheet.styles.Items(i), {})) << i;
    EXPECT_EQ(copy.styles.Items(i)->StyleName(), sheet.styles.Items(i)->StyleName()) << i;
    EXPECT_EQ(copy.styles.Items(i)->Standard(), sheet.styles.Items(i)->Standard()) << i;
  }
  EXPECT_EQ(copy.styles.Items(1)->UnderlineType(), ztutThickDashDotDotted);
  EXPECT_EQ(copy.styles.Items(1)->ModifiedProperties2(), ZTFontInfoProperties2Range);
  // Catches what IsEqual lets pass: hover colours, for instance, are not compared for styles that
  // are not hyperlinks.
  EXPECT_EQ(Write(copy), bytes);

  // Unicode is always stored, so a sheet whose new styles are 8-bit still reads it back.
  TTestSheet eightBit;
  eightBit.defaultUnicode = false;
  Read(bytes, eightBit);
  // If True were left out of the stream as a default, this sheet would fill in its own False.
  EXPECT_TRUE(eightBit.styles.Items(0)->Unicode());
}

// Old streams carry a Boolean that has since become two protection options. Such a stream is
// imitated by adding the property to a current one.
TEST_F(TextStyleStream, LegacySingleSymbolsAddsProtection) {
  TTestSheet plain;
  plain.styles.Add();
  std::string bytes = Write(plain);
  // Insert "SingleSymbols" True after the item's opening vaList.
  const std::string marker = std::string(1, platform::vaCollection) + std::string(1, platform::vaList);
  // The sheet has a single style, so the first match is the start of that item, and the position
  // after it is where its first property begins.
  const std::size_t at = bytes.find(marker) + marker.size();
  B extra;
  extra.Prop("SingleSymbols").Bool(true);
  // Nothing else has to be adjusted, because lists in the stream end with marks and store no byte
  // lengths.
  bytes.insert(at, extra.s);
  TTestSheet copy;
  Read(bytes, copy);
  EXPECT_EQ(copy.styles.Items(0)->Protection(), TZTProtectOptions({ztprStyleProtect, ztprDoNotAutoSwitch}));
  EXPECT_EQ(Write(copy).find("SingleSymbols"), std::string::npos);  // never written
}

}  // namespace
}  // namespace zt
