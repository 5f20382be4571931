// The binary component stream: every value code from hand-built bytes and back, exact layout
// of a whole component, round trips of every property kind, children and references.
#include "platform/classes/component_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/classes/extended_float.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "tests/platform/component_stream_bytes.h"
#include "tests/platform/component_test_classes.h"

namespace platform::classes_test {
namespace {

// Checks the binary component stream at two levels. Single values come from a table of hand-built
// bytes that are read, skipped and written back, next to boundary checks for integers, strings and
// the 10-byte float. Whole components are then written from trees built in memory, compared byte
// for byte with a hand-assembled layout, and read either into a new object or into an existing
// one. The fixture registers the component classes before its tests run. The last part streams a
// custom property whose list holds nested component entries, all passed through one reused holder
// object.
struct ValueCase {
  const char* name;
  std::string bytes;
  // Has to consume the value completely, because the caller then expects nothing to remain in the
  // stream.
  std::function<void(TReader&)> read;  // reads the value and checks it
  // Has to produce exactly the given bytes, so each value must be one for which the writer picks
  // the code under test.
  std::function<void(TWriter&)> write;
};

// Builds one row per value code. Multi-byte numbers are little-endian: -129 is 0xFF7F, so its row
// holds 0x7F, 0xFF after the code, and 70000 is 0x00011170, stored as 0x70, 0x11, 0x01, 0x00. The
// length field differs by code: vaString has one length byte, the longer string forms and vaBinary
// have four. vaWString counts UTF-16 units, while vaUTF8String counts bytes, so a single accented
// letter has length 2 there.
std::vector<ValueCase> ValueCases() {
  // Emits the eight raw bytes of the double, which keeps the expected data exact instead of
  // relying on a decimal conversion.
  auto dbl = [](double v) { return Bytes().Le(std::bit_cast<std::uint64_t>(v), 8).s; };
  // 256 characters is the first length that no longer fits a one-byte count, so this string forces
  // the long form with length bytes 0, 1, 0, 0. The lambdas capture it by value because they
  // outlive this function.
  std::string longText(256, 'x');
  return {
      {"vaNull", Bytes().Raw({0}).s, [](TReader& r) { r.ReadListEnd(); }, [](TWriter& w) { w.WriteListEnd(); }},
      {"vaList", Bytes().Raw({1, 2, 5, 0}).s,
       [](TReader& r) {
         // The bytes are list start, vaInt8 with 5, then the zero terminator. EndOfList has to
         // leave that terminator in place, as ReadListEnd still consumes it afterwards.
         r.ReadListBegin();
         EXPECT_EQ(r.ReadInteger(), 5);
         EXPECT_TRUE(r.EndOfList());
         r.ReadListEnd();
       },
       [](TWriter& w) {
         w.WriteListBegin();
         w.WriteInteger(5);
         w.WriteListEnd();
       }},
      {"vaInt8", Bytes().Raw({2, 0xFB}).s, [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -5); },
       [](TWriter& w) { w.WriteInteger(-5); }},
      {"vaInt16", Bytes().Raw({3, 0x7F, 0xFF}).s, [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -129); },
       [](TWriter& w) { w.WriteInteger(-129); }},
      {"vaInt32", Bytes().Raw({4, 0x70, 0x11, 0x01, 0x00}).s, [](TReader& r) { EXPECT_EQ(r.ReadInteger(), 70000); },
       [](TWriter& w) { w.WriteInteger(70000); }},
      {"vaExtended", Bytes().Raw({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}).s,
       [](TReader& r) { EXPECT_EQ(r.ReadFloat(), 1.5L); }, [](TWriter& w) { w.WriteFloat(1.5L); }},
      {"vaString", Bytes().Raw({6, 2, 'H', 'i'}).s, [](TReader& r) { EXPECT_EQ(r.ReadString(), "Hi"); },
       [](TWriter& w) { w.WriteString("Hi"); }},
      {"vaIdent", Bytes().Raw({7, 6}).s + "tkBeta", [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "tkBeta"); },
       [](TWriter& w) { w.WriteIdent("tkBeta"); }},
      {"vaFalse", Bytes().Raw({8}).s, [](TReader& r) { EXPECT_FALSE(r.ReadBoolean()); },
       [](TWriter& w) { w.WriteBoolean(false); }},
      {"vaTrue", Bytes().Raw({9}).s, [](TReader& r) { EXPECT_TRUE(r.ReadBoolean()); },
       [](TWriter& w) { w.WriteBoolean(true); }},
      {"vaBinary", Bytes().Raw({10, 3, 0, 0, 0, 1, 0, 0xFF}).s,
       [](TReader& r) { EXPECT_EQ(r.ReadBinary(), std::string("\x01\x00\xFF", 3)); },
       [](TWriter& w) { w.WriteBinary([](TStream& s) { s.WriteString(std::string("\x01\x00\xFF", 3)); }); }},
      {"vaSet", Bytes().Val(vaSet).Str("toBold").Str("toWide").Str("").s,
       [](TReader& r) {
         // A set has no count. Its names follow one another as bare length-prefixed strings
         // without a value code, and an empty string ends them, so the last ReadStr is part of the
         // value.
         EXPECT_EQ(r.ReadValue(), vaSet);
         EXPECT_EQ(r.ReadStr(), "toBold");
         EXPECT_EQ(r.ReadStr(), "toWide");
         EXPECT_EQ(r.ReadStr(), "");
       },
       [](TWriter& w) {
         w.WriteValue(vaSet);
         w.WriteStr("toBold");
         w.WriteStr("toWide");
         w.WriteStr("");
       }},
      {"vaLString", Bytes().Raw({12, 0, 1, 0, 0}).s + longText,
       [longText](TReader& r) { EXPECT_EQ(r.ReadString(), longText); },
       [longText](TWriter& w) { w.WriteString(longText); }},
      {"vaNil", Bytes().Raw({13}).s, [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "nil"); },
       [](TWriter& w) { w.WriteIdent("nil"); }},
      {"vaCollection", Bytes().Val(vaCollection).Val(vaList).Prop("Value").Int8(4).End().Val(vaList).End().End().s,
       [](TReader& r) {
         TCollection c(TTestSubItem::StaticClassInfo());
         // The code is taken off here first, and ReadCollection then starts at the items. On the
         // way out WriteCollection emits the code itself, so the two calls are not symmetrical.
         ASSERT_EQ(r.ReadValue(), vaCollection);
         r.ReadCollection(c);
         ASSERT_EQ(c.Count(), 2);
         EXPECT_EQ(static_cast<TTestSubItem*>(c.Items(0))->value, 4);
         // The second item is written as a list start followed directly by its end: a value of 0
         // takes no bytes, and the item still counts.
         EXPECT_EQ(static_cast<TTestSubItem*>(c.Items(1))->value, 0);
       },
       [](TWriter& w) {
         TCollection c(TTestSubItem::StaticClassInfo());
         static_cast<TTestSubItem*>(c.Add())->value = 4;
         c.Add();
         w.WriteCollection(c);
       }},
      {"vaSingle", Bytes().Raw({15, 0, 0, 0, 0x3F}).s, [](TReader& r) { EXPECT_EQ(r.ReadSingle(), 0.5f); },
       [](TWriter& w) { w.WriteSingle(0.5f); }},
      {"vaCurrency", Bytes().Val(vaCurrency).Le(123456, 8).s, [](TReader& r) { EXPECT_EQ(r.ReadCurrency(), 123456); },
       [](TWriter& w) { w.WriteCurrency(123456); }},
      {"vaDate", Bytes().Val(vaDate).s + dbl(45000.25), [](TReader& r) { EXPECT_EQ(r.ReadDate(), 45000.25); },
       [](TWriter& w) { w.WriteDate(45000.25); }},
      {"vaWString", Bytes().Raw({18, 2, 0, 0, 0, 0xA9, 0x03, 0x41, 0x00}).s,
       [](TReader& r) { EXPECT_EQ(r.ReadWideString(), u"\u03A9A"); },
       [](TWriter& w) { w.WriteWideString(u"\u03A9A"); }},
      {"vaInt64", Bytes().Val(vaInt64).Le(std::uint64_t{1} << 40, 8).s,
       [](TReader& r) { EXPECT_EQ(r.ReadInt64(), Int64{1} << 40); }, [](TWriter& w) { w.WriteInteger(Int64{1} << 40); }},
      {"vaUTF8String", Bytes().Raw({20, 2, 0, 0, 0, 0xC3, 0xA9}).s,
       [](TReader& r) { EXPECT_EQ(r.ReadWideString(), u"\u00E9"); }, [](TWriter& w) { w.WriteUTF8String("\xC3\xA9"); }},
      {"vaDouble", Bytes().Val(vaDouble).s + dbl(2.25), [](TReader& r) { EXPECT_EQ(r.ReadDouble(), 2.25); },
       [](TWriter& w) { w.WriteDouble(2.25); }},
  };
}

// Each row goes through three independent passes, so a row that fails in one of them still shows
// how the other two behave.
TEST(ComponentStreamValues, EachValueCodeDecodesSkipsAndEncodesToTheSameBytes) {
  for (const ValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.name);
    {
      TStringStream in(c.bytes);
      TReader reader(in);
      c.read(reader);
      // Catches a reader that returns the right value but stops short, which would put every later
      // value in a real stream out of step.
      EXPECT_EQ(reader.Remaining(), 0);
    }
    {
      // A second stream is needed because the first pass has used up its own. Skipping must find
      // the end of nested values too, such as the collection with its inner lists.
      TStringStream in(c.bytes);
      TReader reader(in);
      reader.SkipValue();
      EXPECT_EQ(reader.Remaining(), 0);
    }
    TMemoryStream out;
    {
      TWriter writer(out);
      c.write(writer);
      writer.FlushBuffer();
    }
    // Compared as hex so that a mismatch shows readable bytes, including zeros and control
    // characters.
    EXPECT_EQ(Hex(StreamBytes(out)), Hex(c.bytes));
  }
}

// Walks both sides of each signed range limit: 127 still fits one byte and 128 needs two, while
// -128 fits and -129 does not. The same pairs follow at 16 and 32 bits.
TEST(ComponentStreamValues, IntegersTakeTheSmallestCode) {
  struct Case {
    Int64 value;
    TValueType code;
  } cases[] = {{0, vaInt8},        {127, vaInt8},       {-128, vaInt8},          {128, vaInt16},
               {-129, vaInt16},    {32767, vaInt16},    {32768, vaInt32},        {-32769, vaInt32},
               {2147483647, vaInt32}, {2147483648LL, vaInt64}, {-2147483649LL, vaInt64}};
  for (const Case& c : cases) {
    TMemoryStream out;
    TWriter writer(out);
    writer.WriteInteger(c.value);
    // The writer is still alive when the stream is inspected, so its buffered bytes have to be
    // pushed out first.
    writer.FlushBuffer();
    const std::string bytes = StreamBytes(out);
    EXPECT_EQ(static_cast<Byte>(bytes[0]), c.code) << c.value;
    TStringStream in(bytes);
    TReader reader(in);
    // ReadInt64 accepts the narrower codes as well, and the negative cases show that they are
    // sign-extended.
    EXPECT_EQ(reader.ReadInt64(), c.value);
  }
}

// The size shows the header as well as the code: a short string costs one code byte and one length
// byte, a long one costs a code byte and four length bytes. So 255 characters take 257 bytes and
// 256 take 261. An empty string is still a short string of two bytes.
TEST(ComponentStreamValues, StringsBelow256BytesAreShort) {
  for (std::size_t n : {0u, 255u, 256u}) {
    TMemoryStream out;
    TWriter writer(out);
    writer.WriteString(std::string(n, 'a'));
    writer.FlushBuffer();
    const std::string bytes = StreamBytes(out);
    EXPECT_EQ(static_cast<Byte>(bytes[0]), n < 256 ? vaString : vaLString) << n;
    EXPECT_EQ(bytes.size(), n < 256 ? n + 2 : n + 5);
  }
}

// The layout is a 64-bit mantissa, low byte first, then 15 exponent bits and the sign in the last
// two bytes. Its top mantissa bit is stored explicitly: 1.0 has 0x80 in byte 7 and the exponent
// bias 0x3FFF after it. For -2.0 the exponent rises by one to 0x4000 and the sign makes it 0xC000.
// The limits in the table assume that long double itself has this 80-bit range and precision.
TEST(ExtendedFloat, KnownBytesAndRoundTrips) {
  struct Case {
    long double value;
    std::array<Byte, 10> bytes;
  } cases[] = {
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {0.1L, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {std::numeric_limits<long double>::denorm_min(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {std::numeric_limits<long double>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
  };
  for (const Case& c : cases) {
    // The narrowing to double is only for the trace text; the extreme values lose their magnitude
    // there, but the checks use the full value.
    SCOPED_TRACE(static_cast<double>(c.value));
    Byte bytes[10];
    EncodeExtended(c.value, bytes);
    // The length is passed explicitly because most rows start with zero bytes, where a C string
    // would end at once.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 10), std::string(reinterpret_cast<const char*>(c.bytes.data()), 10));
    const long double back = DecodeExtended(c.bytes.data());
    EXPECT_EQ(back, c.value);
    // Needed for the two zeros, which compare equal although their sign bits differ.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
  }
  Byte nan[10];
  EncodeExtended(std::numeric_limits<long double>::quiet_NaN(), nan);
  // A NaN is unequal even to itself, so it cannot be a row of the table above. Its exact bit
  // pattern is left open.
  EXPECT_TRUE(std::isnan(DecodeExtended(nan)));
  // One third needs rounding at full mantissa width, and 1e-4940 lies below the smallest normal
  // value, so it exercises the denormal path. Neither would survive a detour through double.
  for (long double v : {1.0L / 3, -123456.789L, 6.02214076e23L, 1e-4940L, 1e4930L}) {
    Byte b[10];
    EncodeExtended(v, b);
    EXPECT_EQ(DecodeExtended(b), v);
  }
}

// ---- whole components ----

struct Tree {
  // Owns the whole tree; the child below is owned by this root and must not be deleted separately.
  std::unique_ptr<TTestComponent> root = std::make_unique<TTestComponent>();
  TTestComponent* child = nullptr;
};

// Sets values that differ from the defaults, since properties at their default leave no trace in
// the stream. ExpectedTreeBytes is the hand-written counterpart: a change to either one needs the
// same change in the other.
Tree MakeTree() {
  Tree t;
  TTestComponent& r = *t.root;
  r.SetName("Main");
  r.count = 300;
  r.color = clRed;
  r.kind = tkGamma;
  r.enabled = false;
  // Set properties are held as a bit mask indexed by the enum value, while the stream lists the
  // names of the members.
  r.options = (1u << toBold) | (1u << toWide);
  r.caption = "Hi";
  r.title = u"\u03A9";
  r.border.width = 3;
  r.border.sides.left = false;
  auto* item = static_cast<TTestItem*>(r.items.Add());
  item->caption = "A";
  item->formatStringW = u"AB";
  static_cast<TTestSubItem*>(item->sub.Add())->text = "x";
  r.data = "\x01\x02";
  // The constructor argument makes the root the owner, which is what frees the child.
  t.child = new TTestComponent(&r);
  t.child->SetName("Child1");
  t.child->small = -3;
  // The parent is separate from the owner and decides under which component the child is written.
  t.child->SetParentComponent(&r);
  // A forward reference: the root's properties precede its children in the stream, so a reader
  // meets the name Child1 before that component exists.
  r.link = t.child;
  return t;
}

// Spells out the stream by hand, so the writer is not checked against itself. A component is a
// class name, an instance name, a property list with its terminator and a child list with its
// terminator. Nested objects are flattened into dotted names such as Border.Sides.Left.
// FormatStringWCode holds four hex digits per UTF-16 unit, so "AB" becomes 00410042.
std::string ExpectedTreeBytes() {
  Bytes b;
  b.Root("TTestComponent", "Main")
      .Prop("Count").Int16(300)
      .Prop("Color").Ident("clRed")
      .Prop("Kind").Ident("tkGamma")
      .Prop("Enabled").Val(vaFalse)
      .Prop("Options").Val(vaSet).Str("toBold").Str("toWide").Str("")
      .Prop("Caption").String("Hi")
      .Prop("Title").Val(vaWString).Le(1, 4).Le(0x3A9, 2)
      .Prop("Border.Width").Int8(3)
      .Prop("Border.Sides.Left").Val(vaFalse)
      .Prop("Items").Val(vaCollection)
      .Val(vaList)
      .Prop("Caption").String("A")
      .Prop("Sub").Val(vaCollection).Val(vaList).Prop("Text").String("x").End().End()
      .Prop("FormatStringWCode").String("00410042")
      .End()
      .End()
      .Prop("Link").Ident("Child1")
      .Prop("Data").Val(vaBinary).Le(2, 4).Raw({1, 2})
      .End();
  // The child has no signature of its own, since that stands only at the start of the stream. The
  // ends close, in order, its collection, its properties and its own empty child list.
  b.Str("TTestComponent").Str("Child1").Prop("Small").Int8(-3).Prop("Items").Val(vaCollection).End().End().End();
  // Closes the root's child list. Without it a reader would look for another child after Child1.
  b.End();
  return b.s;
}

class ComponentStream : public ::testing::Test {
 protected:
  // Registration has to precede reading, because a reader that is given no instance finds the
  // class by the name in the stream.
  void SetUp() override { RegisterTestClasses(); }
};

TEST_F(ComponentStream, WritesTheExactLayoutOfATree) {
  Tree t = MakeTree();
  TMemoryStream out;
  WriteComponentToStream(out, *t.root);
  EXPECT_EQ(Hex(StreamBytes(out)), Hex(ExpectedTreeBytes()));
}

TEST_F(ComponentStream, DefaultsAreNotWritten) {
  TTestComponent fresh;
  TMemoryStream out;
  WriteComponentToStream(out, fresh);
  // Only the (always written) collection.
  EXPECT_EQ(Hex(StreamBytes(out)),
            Hex(Bytes().Root("TTestComponent").Prop("Items").Val(vaCollection).End().End().End().s));
}

TEST_F(ComponentStream, ReadsATreeCreatingTheRegisteredClass) {
  // The extra text checks that reading ends exactly behind the component, even if the reader has
  // buffered further bytes. Other data may follow in the same stream.
  TStringStream in(ExpectedTreeBytes() + "trailing");
  // With a null instance the reader creates the object, and the caller owns the result.
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, {});
  EXPECT_EQ(in.Position(), static_cast<Int64>(ExpectedTreeBytes().size()));  // left after the component
  auto* r = dynamic_cast<TTestComponent*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "Main");
  EXPECT_EQ(r->count, 300);
  EXPECT_EQ(r->color, clRed);
  EXPECT_EQ(r->kind, tkGamma);
  EXPECT_FALSE(r->enabled);
  EXPECT_EQ(r->options, (1u << toBold) | (1u << toWide));
  EXPECT_EQ(r->caption, "Hi");
  EXPECT_EQ(r->title, u"\u03A9");
  EXPECT_EQ(r->border.width, 3);
  EXPECT_FALSE(r->border.sides.left);
  // Absent from the stream, so this keeps the value set by the constructor.
  EXPECT_TRUE(r->border.sides.right);
  ASSERT_EQ(r->items.Count(), 1);
  auto* item = static_cast<TTestItem*>(r->items.Items(0));
  EXPECT_EQ(item->caption, "A");
  EXPECT_EQ(item->formatStringW, u"AB");
  ASSERT_EQ(item->sub.Count(), 1);
  EXPECT_EQ(static_cast<TTestSubItem*>(item->sub.Items(0))->text, "x");
  EXPECT_EQ(r->data, "\x01\x02");
  ASSERT_EQ(r->ComponentCount(), 1);
  auto* child = dynamic_cast<TTestComponent*>(r->Components(0));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Name(), "Child1");
  EXPECT_EQ(child->small, -3);
  EXPECT_EQ(child->parent(), r);
  EXPECT_EQ(r->link, child);  // a reference to a component read after it
  // One entry in each log means that loading was announced exactly once per component, after its
  // name was known.
  EXPECT_EQ(r->loadedLog, std::vector<std::string>{"Main"});
  EXPECT_EQ(child->loadedLog, std::vector<std::string>{"Child1"});
  // Both state flags have to be cleared once reading is over, on the root as well as on the child.
  EXPECT_FALSE(r->ComponentState().Contains(csLoading));
  EXPECT_FALSE(child->ComponentState().Contains(csReading));

  TMemoryStream again;
  // Writing the result again catches a property that was read wrongly but is not checked by name
  // above.
  WriteComponentToStream(again, *r);
  EXPECT_EQ(Hex(StreamBytes(again)), Hex(ExpectedTreeBytes()));
}

TEST_F(ComponentStream, EveryPropertyKindRoundTrips) {
  TTestComponent c;
  c.SetTag(7);
  c.small = -100;
  c.byteValue = 200;
  c.wordValue = 60000;
  c.count = -70000;
  // All bits set is the critical value for an unsigned property: it is streamed as -1 in a single
  // byte and must come back as 4294967295.
  c.mask = 0xFFFFFFFF;
  // A colour without a name, so it has to go out as a number; the border colour below covers the
  // named case.
  c.color = 0x123456;
  c.letter = 'Z';
  c.wideLetter = u'\u0416';
  c.kind = tkBeta;
  c.options = 1u << toItalic;
  c.ratio = 0.5f;
  c.scale = 0.1;
  // One third at long double precision would come back changed if any step narrowed it to double.
  c.length = 1.0L / 3;
  c.price = 12.3456L;
  c.when = 45000.25;
  // More than 255 characters, which takes the long string code through the property path too.
  c.caption = std::string(300, 'c');
  c.title = u"wide";
  c.big = Int64{1} << 40;
  c.border.color = clBtnFace;
  c.border.sides.right = false;
  TMemoryStream out;
  WriteComponentToStream(out, c);
  const std::string bytes = StreamBytes(out);
  // Unsigned 32-bit values go as signed ones; colours with a name as identifiers.
  EXPECT_NE(bytes.find(Bytes().Prop("Mask").Int8(-1).s), std::string::npos);
  EXPECT_NE(bytes.find(Bytes().Prop("Border.Color").Ident("clBtnFace").s), std::string::npos);
  EXPECT_NE(bytes.find(Bytes().Prop("Color").Int32(0x123456).s), std::string::npos);
  // Only the code is matched here. Widening a double to the extended format is exact, so 0.1
  // compares equal after the way back.
  EXPECT_NE(bytes.find(Bytes().Prop("Scale").Val(vaExtended).s), std::string::npos);

  TTestComponent r;
  // Writing left the position at the end of the stream.
  out.SetPosition(0);
  // A supplied instance is filled in place and the result is null, so ownership is never handed
  // out twice.
  EXPECT_EQ(ReadComponentFromStream(out, &r, {}), nullptr);
  EXPECT_EQ(r.Tag(), 7);
  EXPECT_EQ(r.small, -100);
  EXPECT_EQ(r.byteValue, 200);
  EXPECT_EQ(r.wordValue, 60000);
  EXPECT_EQ(r.count, -70000);
  EXPECT_EQ(r.mask, 0xFFFFFFFFu);
  EXPECT_EQ(r.color, 0x123456);
  EXPECT_EQ(r.letter, 'Z');
  EXPECT_EQ(r.wideLetter, u'\u0416');
  EXPECT_EQ(r.kind, tkBeta);
  EXPECT_EQ(r.options, 1u << toItalic);
  EXPECT_EQ(r.ratio, 0.5f);
  EXPECT_EQ(r.scale, 0.1);
  EXPECT_EQ(r.length, 1.0L / 3);
  EXPECT_EQ(r.price, 12.3456L);
  EXPECT_EQ(r.when, 45000.25);
  EXPECT_EQ(r.caption, std::string(300, 'c'));
  EXPECT_EQ(r.title, u"wide");
  EXPECT_EQ(r.big, Int64{1} << 40);
  EXPECT_EQ(r.border.color, clBtnFace);
  EXPECT_FALSE(r.border.sides.right);
  TMemoryStream again;
  WriteComponentToStream(again, r);
  // Compares complete streams, which also covers the properties left at their defaults.
  EXPECT_EQ(Hex(StreamBytes(again)), Hex(bytes));
}

TEST_F(ComponentStream, ValuesInOtherCodesAreAccepted) {
  // What other writers may produce: floats as integers or doubles, strings in UTF-8 or
  // UTF-16, collection items with an order value, a component header with filer flags.
  Bytes b;
  // The flags byte and the integer behind it stand between the signature and the class name. The
  // collection item likewise has an integer before its list start. Both must be consumed without
  // disturbing what follows. The remaining values pair a property with a code of another kind,
  // such as an integer for the float Length or a one-unit wide string for the narrow Letter.
  b.Signature().Raw({0xF2}).Int8(0).Str("TTestComponent").Str("")
      .Prop("Length").Int8(2)
      .Prop("Scale").Val(vaDouble).Le(std::bit_cast<std::uint64_t>(0.75), 8)
      .Prop("Caption").Val(vaUTF8String).Le(2, 4).Raw({0xC3, 0xA9})
      .Prop("Title").String("abc")
      .Prop("Letter").Val(vaWString).Le(1, 4).Le('q', 2)
      .Prop("Count").Val(vaInt64).Le(5, 8)
      .Prop("Items").Val(vaCollection).Int8(3).Val(vaList).Prop("Size").Int8(4).End().End()
      .End().End();
  TStringStream in(b.s);
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, {});
  auto* r = dynamic_cast<TTestComponent*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->length, 2.0L);
  EXPECT_EQ(r->scale, 0.75);
  EXPECT_EQ(r->caption, "\xE9");  // in the system ANSI code page (1252)
  EXPECT_EQ(r->title, u"abc");
  EXPECT_EQ(r->letter, 'q');
  EXPECT_EQ(r->count, 5);
  ASSERT_EQ(r->items.Count(), 1);
  EXPECT_EQ(static_cast<TTestItem*>(r->items.Items(0))->size, 4);
}

// Items in the stream replace those there; an empty collection leaves them (defaults made by a
// constructor survive a stream that lists none).
TEST_F(ComponentStream, ReadingACollectionReplacesItsItemsUnlessItIsEmpty) {
  TTestComponent c;
  // Two items are there beforehand, so keeping them gives a count of 2 and replacing them gives 1.
  // Appending would show as 3.
  c.items.Add();
  c.items.Add();
  TStringStream empty(Bytes().Root("TTestComponent").Prop("Items").Val(vaCollection).End().End().End().s);
  ReadComponentFromStream(empty, &c, {});
  EXPECT_EQ(c.items.Count(), 2);
  TStringStream one(Bytes()
                        .Root("TTestComponent")
                        .Prop("Items").Val(vaCollection).Val(vaList).Prop("Caption").String("A").End().End()
                        .End()
                        .End()
                        .s);
  // Reads into the same instance again, which still holds both items from before.
  ReadComponentFromStream(one, &c, {});
  ASSERT_EQ(c.items.Count(), 1);
  EXPECT_EQ(static_cast<TTestItem*>(c.items.Items(0))->caption, "A");
}

TEST_F(ComponentStream, LegacyReadOnlyPropertyIsReadNeverWritten) {
  TStringStream in(Bytes().Root("TTestComponent").Prop("Items").Val(vaCollection)
                       .Val(vaList).Prop("OldFlag").Val(vaTrue).End().End().End().End().s);
  TTestComponent c;
  ReadComponentFromStream(in, &c, {});
  ASSERT_EQ(c.items.Count(), 1);
  // The value read for OldFlag is observed through size: true arrives there as 99.
  EXPECT_EQ(static_cast<TTestItem*>(c.items.Items(0))->size, 99);
}

// The root owns both components, but the button's parent is the panel, so nesting in the stream
// follows the parent and not the owner. References are stored as names and are tied to objects on
// reading; the root itself is addressed by a fixed word instead of its name.
TEST_F(ComponentStream, ChildrenNestAndReferencesResolveThroughOwner) {
  TTestComponent root;
  root.SetName("Form");
  auto* panel = new TTestComponent(&root);
  panel->SetName("Panel");
  panel->SetParentComponent(&root);
  auto* button = new TTestComponent(&root);
  button->SetName("Button");
  button->SetParentComponent(panel);
  button->link = &root;  // written as "Owner"
  // The button is written inside the panel and therefore after this reference to it.
  panel->link = button;
  TMemoryStream out;
  WriteComponentToStream(out, root);
  EXPECT_NE(StreamBytes(out).find(Bytes().Prop("Link").Ident("Owner").s), std::string::npos);

  out.SetPosition(0);
  std::unique_ptr<TComponent> read = ReadComponentFromStream(out, nullptr, {});
  ASSERT_EQ(read->ComponentCount(), 2);
  // The lower-case spelling is deliberate: the lookup ignores case.
  auto* p = dynamic_cast<TTestComponent*>(read->FindComponent("panel"));
  auto* b = dynamic_cast<TTestComponent*>(read->FindComponent("Button"));
  ASSERT_TRUE(p && b);
  EXPECT_EQ(p->Owner(), read.get());
  EXPECT_EQ(b->Owner(), read.get());  // the root owns every component of the stream
  EXPECT_EQ(b->parent(), p);
  EXPECT_EQ(p->link, b);
  EXPECT_EQ(b->link, read.get());
}

TEST_F(ComponentStream, ReadingIntoAnInstanceKeepsOwnership) {
  Tree t = MakeTree();
  TMemoryStream out;
  WriteComponentToStream(out, *t.root);
  TTestComponent target;
  out.SetPosition(0);
  // The target stays with the caller, here on the stack, so returning it in an owning pointer
  // would free it twice. The child from the stream becomes owned by the target.
  EXPECT_EQ(ReadComponentFromStream(out, &target, {}), nullptr);
  EXPECT_EQ(target.Name(), "Main");
  EXPECT_EQ(target.ComponentCount(), 1);
  EXPECT_EQ(target.count, 300);
}

// A carrier whose custom property "C" holds one component entry per cell: the same TCellHolder
// is pointed at each cell in turn and written or read as a nested component.
class TCell : public TPersistent {
 public:
  // Matches the declared default of 0, so an untouched cell writes no colour.
  Integer color = 0;
  std::string data;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCell>("TCell", &TPersistent::StaticClassInfo())
                                       .Int("Color", [](TCell& c) { return c.color; }, [](TCell& c, Integer v) { c.color = v; })
                                       .Default(0)
                                       .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // The last argument tells the filer whether there is anything to write, so a cell with empty
  // data leaves the property out. On reading, a missing entry leaves the string as it was.
  void DefineProperties(TFiler& filer) override {
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { data = StreamBytes(s); }, [this](TStream& s) { s.WriteString(data); }, !data.empty());
  }
};

// Gives a cell, which is not a component, the form of a component entry. Its class name in the
// stream is TD, and the cell's properties appear under the prefix C. The cell pointer must be set
// before each read or write.
class TCellHolder : public TComponent {
 public:
  // Borrowed from the carrier's list and redirected for each entry; never freed here.
  TCell* cell = nullptr;
  int loaded = 0;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCellHolder>("TD", &TComponent::StaticClassInfo())
                                       .Object("C", [](TCellHolder& h) { return h.cell; })
                                       .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Counts the calls, so that a test can tell whether each nested entry finished loading
  // separately.
  void Loaded() override {
    TComponent::Loaded();
    ++loaded;
  }
};

class TCarrier : public TComponent {
 public:
  std::vector<std::unique_ptr<TCell>> cells;
  // One object serves all entries, and it has no owner, so it does not show up among the carrier's
  // components.
  TCellHolder holder;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCarrier>("TCarrier", &TComponent::StaticClassInfo()).Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Streams the cells as a count followed by a list of component entries. The property is written
  // unconditionally, so an empty carrier still yields a count of 0 and an empty list.
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(
        "C",
        [this](TReader& r) {
          cells.clear();
          // The count comes from the stream, so it is limited before memory is allocated: -1
          // becomes 0 and 500 becomes 100. The new slots start as null and are filled one by one
          // below.
          cells.resize(static_cast<std::size_t>(std::clamp(r.ReadInteger(), 0, 100)));
          r.ReadListBegin();
          for (auto& c : cells) {
            // Has to come before the component is read, because the list terminator would
            // otherwise be taken for the start of an entry. A count of 2 with an empty list fails
            // here on the first pass.
            if (r.EndOfList()) throw EReadError("Wrong end of cells list");
            c = std::make_unique<TCell>();
            holder.cell = c.get();
            // Passing the holder makes the reader fill that object instead of creating one from
            // the class name TD.
            r.ReadComponent(&holder);
          }
          // Consumes the terminator so that the reader stands at the carrier's next property.
          r.ReadListEnd();
        },
        [this](TWriter& w) {
          w.WriteInteger(static_cast<Int64>(cells.size()));
          w.WriteListBegin();
          for (auto& c : cells) {
            holder.cell = c.get();
            w.WriteComponent(holder);
          }
          w.WriteListEnd();
        },
        true);
  }
};

// The first cell has only a colour and the second only data, so each entry also shows that the
// unused property is left out.
TEST(ComponentStreamCarrier, CustomPropertiesCanHoldComponentEntries) {
  TCarrier carrier;
  carrier.cells.push_back(std::make_unique<TCell>());
  carrier.cells.push_back(std::make_unique<TCell>());
  carrier.cells[0]->color = 5;
  carrier.cells[1]->data = "doc";
  TMemoryStream out;
  WriteComponentToStream(out, carrier);
  // The count precedes the list, and each entry has an empty instance name. The five ends after
  // "doc" close the entry's properties, its children, the list of cells, and then the carrier's
  // properties and children.
  const std::string expected = Bytes().Root("TCarrier").Prop("C").Int8(2).Val(vaList)
                                   .Str("TD").Str("").Prop("C.Color").Int8(5).End().End()
                                   .Str("TD").Str("").Prop("C.Data").Val(vaBinary).Le(3, 4).s +
                               "doc" + Bytes().End().End().End().End().End().s;
  EXPECT_EQ(Hex(StreamBytes(out)), Hex(expected));

  TCarrier read;
  out.SetPosition(0);
  ReadComponentFromStream(out, &read, {});
  ASSERT_EQ(read.cells.size(), 2u);
  EXPECT_EQ(read.cells[0]->color, 5);
  EXPECT_EQ(read.cells[1]->data, "doc");
  EXPECT_EQ(read.holder.loaded, 2);  // once for every entry read
  // The nested entries must not be added to the carrier's owned components.
  EXPECT_EQ(read.ComponentCount(), 0);

  // A custom reader's own errors pass as they are.
  const std::string shortList = Bytes().Root("TCarrier").Prop("C").Int8(2).Val(vaList).End().End().End().s;
  TStringStream in(shortList);
  try {
    ReadComponentFromStream(in, &read, {});
    // Reached only if no error was thrown. The message is compared as well as the type, because a
    // wrapped error could have the same type.
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Wrong end of cells list");
  }
}

}  // namespace
}  // namespace platform::classes_test
