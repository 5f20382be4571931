// Standard controls in component streams: the list controls' strings in the framework's
// string-list layout, the children a container holds, and streams that would tie a control
// into itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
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

}  // namespace
}  // namespace platform::classes_test
