// Standard controls in component streams: the list controls' strings in the framework's
// string-list layout, the children a container holds, streams that would tie a control into
// itself, and font names that a stream holds but a font cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_panels.h"
#include "tests/platform/component_stream_bytes.h"

namespace platform::classes_test {
namespace {

class ControlStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TPanel::StaticClassInfo(), &TButton::StaticClassInfo(), &TListBox::StaticClassInfo()});
  }

  static std::string Write(TComponent& component) {
    TMemoryStream out;
    WriteComponentToStream(out, component);
    return StreamBytes(out);
  }
};

TEST_F(ControlStreams, ListStringsAreTheFrameworksStringList) {
  TListBox list;
  list.Items().SetStrings({u"a", u"\u00E9"});
  list.SetItemIndex(1);
  const std::string bytes = Write(list);
  const std::string strings = Bytes()
                                  .Prop("Items.Strings")
                                  .Val(vaList)
                                  .Val(vaWString).Le(1, 4).Le(u'a', 2)
                                  .Val(vaWString).Le(1, 4).Le(0xE9, 2)
                                  .End()
                                  .Prop("ItemIndex")
                                  .Int8(1)
                                  .s;
  EXPECT_NE(bytes.find(strings), std::string::npos) << Hex(bytes);
  // An empty list writes no strings.
  TListBox empty;
  EXPECT_EQ(Write(empty).find("Items.Strings"), std::string::npos);
}

// A container holds the children it owns or that a control inside it owns; children owned by
// nobody (the parts a control makes for itself) or elsewhere are not part of it.
TEST_F(ControlStreams, AContainerHoldsTheChildrenOwnedInsideIt) {
  TPanel outside;
  auto panel = std::make_unique<TPanel>();
  auto* inner = new TPanel(panel.get());
  inner->SetParent(panel.get());
  auto* ownedByPanel = new TButton(panel.get());
  ownedByPanel->SetParent(inner);
  ownedByPanel->SetCaption(u"panel's");
  auto* ownedByInner = new TButton(inner);
  ownedByInner->SetParent(inner);
  ownedByInner->SetCaption(u"inner's");
  TButton unowned;
  unowned.SetParent(panel.get());
  auto* foreign = new TButton(&outside);
  foreign->SetParent(panel.get());
  ASSERT_TRUE(CanWriteComponent(*panel));

  TStringStream in(Write(*panel));
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr);
  auto* back = dynamic_cast<TPanel*>(read.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->ControlCount(), 1);
  auto* innerBack = dynamic_cast<TPanel*>(back->Controls(0));
  ASSERT_NE(innerBack, nullptr);
  ASSERT_EQ(innerBack->ControlCount(), 2);
  EXPECT_EQ(innerBack->Controls(0)->Caption(), u"panel's");
  EXPECT_EQ(innerBack->Controls(1)->Caption(), u"inner's");
  // Everything read belongs to the control read.
  EXPECT_EQ(innerBack->Controls(0)->Owner(), back);
  EXPECT_EQ(innerBack->Controls(1)->Owner(), back);
  unowned.SetParent(nullptr);
}

// Children aligned to the bottom come back where the stream puts them: a panel read, written,
// read and written again gives the same bytes. Alignment waits until the panel is read whole;
// done as each property arrived, it ordered the children by half-read positions (here a child
// whose height is skipped as an unknown property).
TEST_F(ControlStreams, AlignedChildrenReadBackWhereTheyWereWritten) {
  RegisterClasses({&TCheckBox::StaticClassInfo()});
  const std::string stream = FromHex(
      "54504630065450616e656c00044c656674020003546f70020005576964746803c8000648656967687402640754616253"
      "746f7008085461624f72646572020005436f6c6f72040f0000ff000954436865636b426f7800044c656674020103546f"
      "70025205576964746803c60006636569676874021105416c69676e0708616c426f74746f6d0754616253746f70090854"
      "61624f7264657202010743617074696f6e12050000006600690072007300740000000954436865636b426f7800044c65"
      "6674020003546f7002000505050505050505050505050505050505050505050505050505050505050505050505050505"
      "0574021105416c69676e0708616c426f74746f6d0754616253746f7009085461624f7264657202010743617074696f6e"
      "050505050505050505050505050505050505050505050505050505050505050505050505050505050505050505055769"
      "647468026106486569676874024007546162b110000000000000004f576964746803c60006636569676874021105416c"
      "69676e0708616c426f74746f6d0754616253746f7009085461624f7264657202010743617074696f6e12050000006600"
      "00770065006400000000");
  TReaderError skip = [](const std::string&, bool& handled) { handled = true; };
  TStringStream in(stream);
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, skip);
  ASSERT_NE(read, nullptr);
  const std::string first = Write(*read);
  TStringStream again(first);
  std::unique_ptr<TComponent> readAgain = ReadComponentFromStream(again, nullptr);
  ASSERT_NE(readAgain, nullptr);
  EXPECT_EQ(Hex(Write(*readAgain)), Hex(first));
}

// An aligned child of no size sits where the child after it begins; read back, the two are
// equal in position and it must still come first, or it moves past the other.
TEST_F(ControlStreams, AnAlignedChildOfNoSizeReadsBackWhereItWasWritten) {
  RegisterClasses({&TCheckBox::StaticClassInfo()});
  for (TAlign align : {alTop, alBottom, alLeft, alRight}) {
    SCOPED_TRACE(static_cast<int>(align));
    TPanel panel;
    panel.SetBounds(0, 0, 200, 100);
    auto add = [&panel, align] {
      auto* box = new TCheckBox(&panel);
      box->SetParent(&panel);
      box->SetAlign(align);
      return box;
    };
    TCheckBox* first = add();
    TCheckBox* second = add();
    TCheckBox* empty = add();
    const bool vertical = align == alTop || align == alBottom;
    const TRect e = empty->BoundsRect();
    empty->SetBounds(e.left, e.top, vertical ? e.Width() : 0, vertical ? 0 : e.Height());
    // Then moved to the edge between the other two, as a user drags it there.
    const TRect p = first->BoundsRect(), q = second->BoundsRect();
    switch (align) {
      case alTop: empty->SetBounds(e.left, std::min(p.bottom, q.bottom), e.Width(), 0); break;
      case alBottom: empty->SetBounds(e.left, std::max(p.top, q.top), e.Width(), 0); break;
      case alLeft: empty->SetBounds(std::min(p.right, q.right), e.top, 0, e.Height()); break;
      default: empty->SetBounds(std::max(p.left, q.left), e.top, 0, e.Height()); break;
    }
    const std::vector<TRect> placed = {first->BoundsRect(), second->BoundsRect(), empty->BoundsRect()};
    ASSERT_EQ(placed[0], p);
    ASSERT_EQ(placed[1], q);

    const std::string written = Write(panel);
    TStringStream in(written);
    std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr);
    auto* back = dynamic_cast<TPanel*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->ControlCount(), 3);
    for (Integer i = 0; i < 3; ++i) EXPECT_EQ(back->Controls(i)->BoundsRect(), placed[i]) << "child " << i;
    EXPECT_EQ(Hex(Write(*back)), Hex(written));
  }
}

// Children come back in the tab order written, whatever order the stream holds them in: each
// asks for a place that may lie past the children read before it. Placed as each arrived, a
// panel read, written, read and written again changed its bytes.
TEST_F(ControlStreams, ChildrenReadBackInTheTabOrderWritten) {
  RegisterClasses({&TCheckBox::StaticClassInfo()});
  struct Case {
    const char* name;
    std::vector<Integer> tabOrders;  // of the children in the order they are created
  };
  const Case cases[] = {
      {"reversed", {2, 1, 0}},
      {"a later child between earlier ones", {0, 3, 2, 1, 4}},
      {"as created", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPanel panel;
    std::vector<TCheckBox*> boxes;
    for (std::size_t i = 0; i < c.tabOrders.size(); ++i) {
      auto* box = new TCheckBox(&panel);
      box->SetParent(&panel);
      box->SetCaption(std::u16string(1, static_cast<char16_t>(u'a' + i)));
      boxes.push_back(box);
    }
    // Set in the order of the places so that each lands where it asks.
    for (Integer order = 0; order < static_cast<Integer>(boxes.size()); ++order)
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (c.tabOrders[i] == order) boxes[i]->SetTabOrder(order);
    for (std::size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(boxes[i]->TabOrder(), c.tabOrders[i]);

    const std::string first = Write(panel);
    TStringStream in(first);
    std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr);
    auto* back = dynamic_cast<TPanel*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->ControlCount(), static_cast<Integer>(boxes.size()));
    for (Integer i = 0; i < back->ControlCount(); ++i) {
      auto* box = dynamic_cast<TCheckBox*>(back->Controls(i));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Caption(), boxes[i]->Caption());
      EXPECT_EQ(box->TabOrder(), c.tabOrders[i]) << "child " << i;
    }
    EXPECT_EQ(Hex(Write(*back)), Hex(first));
  }
}

// A class without a description of its own, anywhere in the tree, makes the control unwritable
// as it is (it would come back as another class).
class TPlainButton : public TButton {};

TEST_F(ControlStreams, AChildWithoutItsOwnClassMakesTheControlUnwritable) {
  TPanel panel;
  auto* child = new TPlainButton;
  panel.InsertComponent(child);
  child->SetParent(&panel);
  EXPECT_FALSE(CanWriteComponent(panel));
  child->SetParent(nullptr);  // not part of the stream any more
  EXPECT_TRUE(CanWriteComponent(panel));
}

// A panel that sits on a panel it owns; a stream naming the owned one as its child would make
// each the parent of the other.
TEST_F(ControlStreams, AStreamCannotPlaceAControlInsideItself) {
  TPanel top;
  top.SetName("Top");
  auto* holder = new TPanel(&top);
  holder->SetName("Holder");
  top.SetParent(holder);
  const std::string bytes = Bytes()
                                .Root("TPanel", "Top")
                                .End()
                                .Raw({0xF0 | ffInherited})
                                .Str("TPanel")
                                .Str("Holder")
                                .End()
                                .End()
                                .End()
                                .s;
  TStringStream in(bytes);
  EXPECT_THROW(ReadComponentFromStream(in, &top), EReadError);
  EXPECT_EQ(top.Parent(), holder);
  EXPECT_EQ(holder->Parent(), nullptr);
  top.SetParent(nullptr);
}

// A button with a font of its own named by `name`, a wide string of UTF-16 code units.
std::string ButtonWithFontName(const std::u16string& name) {
  Bytes bytes;
  bytes.Root("TButton").Prop("Font.Name").Val(vaWString).Le(name.size(), 4);
  for (char16_t unit : name) bytes.Le(unit, 2);
  return bytes.Prop("ParentFont").Val(vaFalse).End().End().s;
}

// The same with an empty long string of bytes.
std::string ButtonWithEmptyFontName() {
  return Bytes().Root("TButton").Prop("Font.Name").Val(vaLString).Le(0, 4).Prop("ParentFont").Val(vaFalse).End().End().s;
}

// A document saved twice must not change: an empty font name is kept as the font's name,
// not dropped as a default that reads back as another font.
TEST_F(ControlStreams, AnEmptyFontNameReadsBackAsWritten) {
  TStringStream in(ButtonWithEmptyFontName());
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr);
  auto* button = dynamic_cast<TButton*>(read.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Font().Name(), "");
  const std::string first = Write(*button);
  TStringStream again(first);
  std::unique_ptr<TComponent> reread = ReadComponentFromStream(again, nullptr);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(dynamic_cast<TButton&>(*reread).Font().Name(), "");
  EXPECT_EQ(Write(*reread), first) << Hex(first);
}

// A font name is text: unpaired surrogates are refused as the property's error (which OnError
// may skip), never read as another name.
TEST_F(ControlStreams, AFontNameOfUnpairedSurrogatesIsRefused) {
  for (const std::u16string& name : {std::u16string{char16_t{0xD800}}, std::u16string{u'A', char16_t{0xDC00}},
                                     std::u16string{char16_t{0xDBFF}, char16_t{0xDBFF}}}) {
    TStringStream in(ButtonWithFontName(name));
    try {
      ReadComponentFromStream(in, nullptr);
      ADD_FAILURE() << "read without an error";
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Font.Name"), std::string::npos) << e.what();
    }
    TStringStream skipped(ButtonWithFontName(name));
    std::string message;
    std::unique_ptr<TComponent> read =
        ReadComponentFromStream(skipped, nullptr, [&message](const std::string& m, bool& handled) {
          message = m;
          handled = true;
        });
    auto* button = dynamic_cast<TButton*>(read.get());
    ASSERT_NE(button, nullptr);
    EXPECT_NE(message.find("Font.Name"), std::string::npos);
    EXPECT_EQ(button->Font().Name(), TFont().Name());
  }
}

}  // namespace
}  // namespace platform::classes_test
