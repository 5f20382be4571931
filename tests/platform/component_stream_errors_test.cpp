// Bad component streams: unknown properties and classes, values of the wrong kind, truncated
// and lying data, deep nesting. Each fails with EReadError (or is skipped when OnError
// handles it) and leaves nothing half-built.
#include <gtest/gtest.h>

#include "platform/classes/classes_errors.h"
#include "platform/classes/component_stream.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "tests/platform/component_stream_bytes.h"
#include "tests/platform/component_test_classes.h"

namespace platform::classes_test {
namespace {

// Feeds damaged or unfitting component streams to the reader and checks the error text and the
// state of the target afterwards. ReadInto fills an existing component and records what the error
// handler was told, while ReadNew has the reader create the root itself. Both return the text of
// an EReadError, or "" on success, and let other exceptions through. Their handle argument decides
// whether the handler reports an error as dealt with, so the same bytes can be run down the
// skipping path and the failing path.
class ComponentStreamErrors : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }

  // Reads `bytes` into a fresh TTestComponent; returns the error message ("" on success).
  std::string ReadInto(TTestComponent& target, const std::string& bytes, bool handle = false) {
    // Loops call this many times on one fixture, so each read starts with an empty log.
    messages.clear();
    TStringStream in(bytes);
    TReaderError onError = [this, handle](const std::string& message, bool& handled) {
      messages.push_back(message);
      // The reader looks at this flag after the call: true makes it skip the faulty part and go
      // on, false makes it throw.
      handled = handle;
    };
    try {
      ReadComponentFromStream(in, &target, onError);
    } catch (const EReadError& e) {
      return e.Message();
    }
    return "";
  }
  std::string ReadNew(const std::string& bytes, bool handle = false) {
    TStringStream in(bytes);
    try {
      // With no instance passed, the reader returns a root it made. The result is dropped here,
      // which frees it.
      ReadComponentFromStream(in, nullptr, [handle](const std::string&, bool& handled) { handled = handle; });
    } catch (const EReadError& e) {
      return e.Message();
    }
    return "";
  }
  std::vector<std::string> messages;
};

// An unknown property "Zzz" with `value`, then Count = 5.
std::string WithUnknown(const std::string& value, const std::string& name = "Zzz") {
  // Count is the probe: it becomes 5 only if the reader skipped exactly the bytes of value and
  // found the next name where it starts. The first End closes the properties, the second the empty
  // list of children.
  return Bytes().Root("TTestComponent").Prop(name).s + value + Bytes().Prop("Count").Int8(5).End().End().s;
}

TEST_F(ComponentStreamErrors, UnknownPropertiesOfEveryValueKindAreSkippedWhenHandled) {
  // Each entry carries its full payload, since one byte too few or too many would shift everything
  // after it. An extended takes 8 + 2 = 10 bytes, a wide string counts characters and not bytes (2
  // characters, 4 bytes), a set ends with an empty string, and a collection item may have an
  // integer before its list.
  const std::string values[] = {
      Bytes().Int8(1).s,
      Bytes().Int16(1000).s,
      Bytes().Int32(100000).s,
      Bytes().Val(vaInt64).Le(1, 8).s,
      Bytes().Val(vaExtended).Le(0, 8).Raw({0xFF, 0x3F}).s,
      Bytes().Val(vaSingle).Le(0, 4).s,
      Bytes().Val(vaDouble).Le(0, 8).s,
      Bytes().Val(vaCurrency).Le(0, 8).s,
      Bytes().Val(vaDate).Le(0, 8).s,
      Bytes().String("text").s,
      Bytes().Val(vaLString).Le(3, 4).s + "abc",
      Bytes().Val(vaWString).Le(2, 4).Le('a', 2).Le('b', 2).s,
      Bytes().Val(vaUTF8String).Le(1, 4).s + "u",
      Bytes().Ident("Something").s,
      Bytes().Val(vaFalse).s,
      Bytes().Val(vaTrue).s,
      Bytes().Val(vaNil).s,
      Bytes().Val(vaSet).Str("a").Str("b").Str("").s,
      Bytes().Val(vaBinary).Le(2, 4).Raw({0, 0}).s,
      Bytes().Val(vaList).Int8(1).Val(vaList).String("x").End().End().s,
      Bytes().Val(vaCollection).Int8(0).Val(vaList).Prop("A").Int8(1).End().Val(vaList).End().End().s,
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(Hex(value));
    TTestComponent c;
    EXPECT_EQ(ReadInto(c, WithUnknown(value), true), "");
    EXPECT_EQ(c.count, 5);
    EXPECT_EQ(messages, std::vector<std::string>{"Property Zzz does not exist"});

    // A fresh component takes the same bytes with the handler declining, and the message it was
    // given comes back as the exception text.
    TTestComponent d;
    EXPECT_EQ(ReadInto(d, WithUnknown(value), false), "Property Zzz does not exist");
  }
}

TEST_F(ComponentStreamErrors, UnknownDottedAndNestedNames) {
  // The bad part may be the last, the first or an empty one, or the path may go on below a
  // property such as Caption. The message has to quote the full dotted name in each case.
  for (const char* name : {"Border.Nope", "Nope.Width", "Border.Sides.Top", "Caption.Length", "Border."}) {
    SCOPED_TRACE(name);
    TTestComponent c;
    EXPECT_EQ(ReadInto(c, WithUnknown(Bytes().Int8(1).s, name), true), "");
    EXPECT_EQ(c.count, 5);
    EXPECT_EQ(messages, std::vector<std::string>{std::string("Property ") + name + " does not exist"});
  }
  // Inside a collection item.
  TTestComponent c;
  // The four Ends close the item, the collection, the properties of the root and its children.
  const std::string bytes = Bytes().Root("TTestComponent").Prop("Items").Val(vaCollection).Val(vaList)
                                .Prop("Colour").Ident("clRed").Prop("Size").Int8(3).End().End().End().End().s;
  EXPECT_EQ(ReadInto(c, bytes, true), "");
  ASSERT_EQ(c.items.Count(), 1);
  // Size follows the unknown Colour in the same item, so only that property was skipped and not
  // the rest of the item.
  EXPECT_EQ(static_cast<TTestItem*>(c.items.Items(0))->size, 3);
  EXPECT_EQ(messages, std::vector<std::string>{"Property Colour does not exist"});
}

TEST_F(ComponentStreamErrors, ValuesThatDoNotFitTheirProperty) {
  // The values are well formed but do not suit the property, for example 300 for a byte or 2^40
  // for an integer. The two extended values have the exponent 0x43FF, which makes them 2^1024,
  // beyond the range of both a single and a currency. The name is only used to trace a failure.
  struct Case {
    const char* name;
    std::string prop;
  } cases[] = {
      {"string for integer", Bytes().Prop("Small").String("x").s},
      {"integer above a byte", Bytes().Prop("ByteValue").Int16(300).s},
      {"negative for a word", Bytes().Prop("WordValue").Int8(-1).s},
      {"int64 for an integer", Bytes().Prop("Small").Val(vaInt64).Le(Int64{1} << 40, 8).s},
      {"unknown colour name", Bytes().Prop("Color").Ident("clPlaid").s},
      {"identifier for a plain integer", Bytes().Prop("Small").Ident("clRed").s},
      {"unknown enum name", Bytes().Prop("Kind").Ident("tkDelta").s},
      {"integer for enum", Bytes().Prop("Kind").Int8(1).s},
      {"integer for boolean", Bytes().Prop("Enabled").Int8(1).s},
      {"unknown set element", Bytes().Prop("Options").Val(vaSet).Str("toBold").Str("toBlink").Str("").s},
      {"two characters for a char", Bytes().Prop("Letter").String("ab").s},
      {"string for float", Bytes().Prop("Length").String("1.5").s},
      {"huge for a single", Bytes().Prop("Ratio").Val(vaExtended).Le(0x8000000000000000ull, 8).Raw({0xFF, 0x43}).s},
      {"huge for currency", Bytes().Prop("Price").Val(vaExtended).Le(0x8000000000000000ull, 8).Raw({0xFF, 0x43}).s},
      {"integer for string", Bytes().Prop("Caption").Int8(1).s},
      {"set for collection", Bytes().Prop("Items").Val(vaSet).Str("").s},
      {"string for reference", Bytes().Prop("Link").String("x").s},
      {"value for a sub-object", Bytes().Prop("Border").Int8(1).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Bytes().Root("TTestComponent").s + c.prop + Bytes().Prop("Count").Int8(5).End().End().s;
    TTestComponent handled;
    EXPECT_EQ(ReadInto(handled, bytes, true), "");
    EXPECT_EQ(handled.count, 5);  // the bad value was skipped
    // One bad value gives one message; a second would mean that the reader lost its place behind
    // it.
    ASSERT_EQ(messages.size(), 1u);
    // Only the fixed part of the text is compared, and the message is printed if it is missing.
    EXPECT_NE(messages[0].find("Invalid property value"), std::string::npos) << messages[0];
    TTestComponent unhandled;
    EXPECT_NE(ReadInto(unhandled, bytes, false).find("Invalid property value"), std::string::npos);
  }
}

TEST_F(ComponentStreamErrors, UnregisteredClassesAreNeverCreated) {
  // The two lookups differ on an unknown name: GetClass gives an empty result, FindClass throws.
  EXPECT_FALSE(GetClass("TTestUnregistered"));
  EXPECT_THROW(FindClass("TTestUnregistered"), EClassNotFound);
  // As the root.
  const std::string root = Bytes().Root("TTestUnregistered").End().End().s;
  TStringStream in(root);
  // The exact exception type is checked here because ReadNew below catches it as an EReadError and
  // keeps only the text.
  EXPECT_THROW(ReadComponentFromStream(in, nullptr, {}), EClassNotFound);
  EXPECT_EQ(ReadNew(root, true), "Class TTestUnregistered not found");  // OnError cannot save a root

  // As a child: skipped with its own children when handled, else the read fails and the
  // children made so far are freed.
  const std::string tree = Bytes().Root("TTestComponent", "Main").End()
                               .Str("TTestComponent").Str("First").End().End()
                               .Str("TTestUnregistered").Str("Bad").Prop("Tag").Int8(1).End()
                               .Str("TTestComponent").Str("Inner").End().End()
                               .End()
                               .Str("TTestComponent").Str("Last").End().End()
                               .End().s;
  // Inner sits below Bad and is skipped with it, so two of the four children remain. Last comes
  // after the skipped branch, so finding it shows that the reader located the end of that branch.
  TTestComponent handled;
  EXPECT_EQ(ReadInto(handled, tree, true), "");
  EXPECT_EQ(messages, std::vector<std::string>{"Class TTestUnregistered not found"});
  ASSERT_EQ(handled.ComponentCount(), 2);
  EXPECT_EQ(handled.Components(0)->Name(), "First");
  EXPECT_EQ(handled.Components(1)->Name(), "Last");

  TTestComponent unhandled;
  EXPECT_EQ(ReadInto(unhandled, tree, false), "Class TTestUnregistered not found");
  // First was complete when Bad failed, yet it has to disappear again from both the owned
  // components and the children.
  EXPECT_EQ(unhandled.ComponentCount(), 0);
  EXPECT_TRUE(unhandled.children().empty());
  // The target outlives the failed read, so the loading state must be taken back on the error path
  // too.
  EXPECT_FALSE(unhandled.ComponentState().Contains(csLoading));
  EXPECT_EQ(ReadNew(tree, false), "Class TTestUnregistered not found");  // the created root is freed
}

TEST_F(ComponentStreamErrors, FailuresOfCustomReadersBecomeReadErrors) {
  const std::string bytes = Bytes().Root("TTestComponent").Prop("Items").Val(vaCollection).Val(vaList)
                                .Prop("FormatStringWCode").String("zz41").End().End().End().End().s;
  TTestComponent c;
  // The handler accepts errors, but the read still fails. The exception from the conversion
  // arrives as an EReadError, with the property name put before its own text.
  EXPECT_EQ(ReadInto(c, bytes, true), "Error reading FormatStringWCode: '$zz41' is not a valid integer value");
}

TEST_F(ComponentStreamErrors, ClassMustMatchTheInstance) {
  // The stream names TTestComponent while the instance is a TTestUnregistered, so the read is
  // refused.
  TTestUnregistered other;
  TStringStream in(Bytes().Root("TTestComponent").End().End().s);
  EXPECT_THROW(ReadComponentFromStream(in, &other, {}), EReadError);
}

TEST_F(ComponentStreamErrors, NameClashesAndBadNamesFail) {
  // Component names are compared without regard to case, so the second child clashes with the
  // first. Twin already exists by then and must be freed with the failed read.
  const std::string clash = Bytes().Root("TTestComponent", "Main").End()
                                .Str("TTestComponent").Str("Twin").End().End()
                                .Str("TTestComponent").Str("twin").End().End()
                                .End().s;
  TTestComponent c;
  EXPECT_NE(ReadInto(c, clash), "");
  EXPECT_EQ(c.ComponentCount(), 0);
  EXPECT_NE(ReadNew(clash), "");
  // A name may not start with a digit.
  EXPECT_NE(ReadNew(Bytes().Root("TTestComponent", "1abc").End().End().s), "");
}

TEST_F(ComponentStreamErrors, TruncatedStreamsFailAtEveryLength) {
  // A tree with every structure: header, sub-objects, collections, binary, children.
  std::string full;
  {
    // The stream comes from the writer and not from Bytes, so the cuts below fall into the layout
    // that is really written. Values are set so that the properties and the child have something
    // to store.
    TTestComponent root;
    root.SetName("Main");
    root.caption = "caption";
    root.length = 2.5L;
    root.border.sides.left = false;
    auto* item = static_cast<TTestItem*>(root.items.Add());
    item->formatStringW = u"xyz";
    item->sub.Add();
    root.data = "bin";
    // The root is the owner and frees the child, so there is no delete here.
    auto* child = new TTestComponent(&root);
    child->SetName("Kid");
    child->SetParentComponent(&root);
    // The link names a component that comes later in the stream, so some cuts fall between the
    // reference and its target.
    root.link = child;
    TMemoryStream out;
    WriteComponentToStream(out, root);
    full = StreamBytes(out);
  }
  // The whole stream must read without error first, or the failures of the shorter ones would
  // prove nothing.
  ASSERT_EQ(ReadNew(full), "");
  // Runs over each proper prefix, from no bytes to all but the last. The handler accepts errors
  // throughout, so a stream that ends early must fail regardless of its answer.
  for (std::size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_NE(ReadNew(full.substr(0, n), true), "");
    TTestComponent target;
    EXPECT_NE(ReadInto(target, full.substr(0, n), true), "");
    // Long prefixes end after the child was made, so this also covers the removal of a finished
    // child.
    EXPECT_EQ(target.ComponentCount(), 0);
  }
}

TEST_F(ComponentStreamErrors, LyingLengthsAndCodesFail) {
  // Lengths are four bytes, low byte first. Read as a signed number, 0xFFFFFFFF is -1 and
  // 0x80000000 is the lowest negative value. A wide string of 0x40000000 characters needs 2^31
  // bytes, one more than a signed 32-bit number can hold, so a length can look harmless until it
  // is doubled.
  struct Case {
    const char* name;
    std::string value;
  } cases[] = {
      {"long string past the end", Bytes().Val(vaLString).Le(0x7FFFFFFF, 4).s + "abc"},
      {"negative long string", Bytes().Val(vaLString).Le(0xFFFFFFFF, 4).s},
      {"wide string past the end", Bytes().Val(vaWString).Le(0x40000000, 4).s + "ab"},
      {"binary past the end", Bytes().Val(vaBinary).Le(100, 4).Raw({1, 2}).s},
      {"negative binary", Bytes().Val(vaBinary).Le(0x80000000, 4).s},
      {"utf-8 past the end", Bytes().Val(vaUTF8String).Le(9, 4).s + "ab"},
      {"short string past the end", Bytes().Raw({vaString, 200}).s + "ab"},
      {"set without end", Bytes().Val(vaSet).Str("toBold").s},
      {"unknown value code", Bytes().Raw({22, 0, 0}).s},
      {"value code 255", Bytes().Raw({255}).s},
      {"list without end", Bytes().Val(vaList).Int8(1).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zzz leads the value through the code that skips unknown properties, the others through the
    // reading of a real property. Both ways must notice the damage.
    for (const char* prop : {"Caption", "Zzz", "Items", "Data", "Options"}) {
      SCOPED_TRACE(prop);
      // No End follows, so the stream stops right after the faulty value.
      const std::string bytes = Bytes().Root("TTestComponent").Prop(prop).s + c.value;
      TTestComponent target;
      EXPECT_NE(ReadInto(target, bytes, true), "");
    }
  }
  // Four bytes are there but differ from the signature, whereas the empty stream below fails
  // earlier, while reading them.
  EXPECT_EQ(ReadNew("TPF1"), "Invalid stream format");
  EXPECT_EQ(ReadNew(""), "Stream read error");
}

TEST_F(ComponentStreamErrors, DeepNestingIsBounded) {
  // Lists inside an unknown property.
  std::string lists(100000, static_cast<char>(vaList));
  // Each byte opens one more list, which asks for 100000 levels. A limit on depth has to stop this
  // before the call stack runs out, and the handler cannot wave it through.
  TTestComponent a;
  EXPECT_EQ(ReadInto(a, WithUnknown(lists), true), "Stream nested too deeply");
  // Collections inside collections.
  std::string collections;
  // The value of property A is the next collection, so each round goes one level deeper. The
  // levels are never closed, as the limit is reached long before the data ends.
  for (int i = 0; i < 5000; ++i) collections += Bytes().Val(vaCollection).Val(vaList).Prop("A").s;
  TTestComponent b;
  EXPECT_EQ(ReadInto(b, WithUnknown(collections), true), "Stream nested too deeply");
  // Children inside children.
  std::string children = Bytes().Root("TTestComponent").End().s;
  // The End closes only the properties, so the next component is read as a child of this one and
  // 5000 rounds form a single chain.
  for (int i = 0; i < 5000; ++i) children += Bytes().Str("TTestComponent").Str("").End().s;
  EXPECT_EQ(ReadNew(children), "Stream nested too deeply");
  TTestComponent c;
  EXPECT_EQ(ReadInto(c, children), "Stream nested too deeply");
  // The part of the chain built before the limit was reached is freed again.
  EXPECT_EQ(c.ComponentCount(), 0);
}

TEST_F(ComponentStreamErrors, AComponentCannotBeReadInsideItself) {
  TTestComponent root;
  // Created before the read and owned by root, so the stream entries named A find this component.
  auto* a = new TTestComponent(&root);
  a->SetName("A");
  // Child A (inherited: the existing one) holding child A again.
  const std::string bytes = Bytes().Root("TTestComponent").End()
                                .Raw({0xF1}).Str("TTestComponent").Str("A").End()
                                .Raw({0xF1}).Str("TTestComponent").Str("A").End().End()
                                .End()
                                .End().s;
  // The inner entry finds the very component whose reading is still open, and the reader must
  // refuse to start on it again.
  EXPECT_EQ(ReadInto(root, bytes), "Component A is read inside itself");
  EXPECT_EQ(root.ComponentCount(), 1);  // A was not made by the read
}

TEST_F(ComponentStreamErrors, ReferencesInItemsReplacedLaterAreDropped) {
  // Items holds a reference to a later component, then Items is read again: the waiting
  // reference belongs to a freed item and must not be resolved.
  const std::string item = Bytes().Val(vaCollection).Val(vaList).Prop("Target").Ident("Later").End().End().s;
  const std::string bytes = Bytes().Root("TTestComponent", "Main").Prop("Items").s + item +
                            Bytes().Prop("Items").s + item + Bytes().End()
                                .Str("TTestComponent").Str("Later").End().End().End().s;
  TStringStream in(bytes);
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, {});
  auto* r = static_cast<TTestComponent*>(read.get());
  // The second Items value replaced the first and did not add to it, so the item from the first
  // one is gone.
  ASSERT_EQ(r->items.Count(), 1);
  // The surviving item still gets its target, so dropping the references of the freed item must
  // leave the newer one waiting.
  EXPECT_EQ(static_cast<TTestItem*>(r->items.Items(0))->target, r->FindComponent("Later"));
}

}  // namespace
}  // namespace platform::classes_test
