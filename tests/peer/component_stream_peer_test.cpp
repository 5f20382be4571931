// Our component streams checked with the Free Pascal run-time library (fp-compiler): its
// ObjectBinaryToText must show the values we wrote, and ObjectTextToBinary must give our bytes
// back; streams it makes from text must read into the values the text gives.
// (Its converter knows no vaSingle, vaCurrency or vaDate, nor collection order values.)
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_panels.h"
#include "tests/peer/pascal_stream_converter.h"
#include "tests/peer/tool_runner.h"
#include "tests/platform/component_stream_bytes.h"
#include "tests/platform/component_test_classes.h"

namespace platform::classes_test {
namespace {

// Exchanges component streams with an outside Pascal converter through Convert, where "totext"
// turns bytes into text and "tobinary" turns text into bytes. The first two tests build components
// in memory, flatten them with Written and look for expected lines in the text. From that text the
// first demands identical bytes back, while the second reads the converter's bytes into new
// controls and checks their state. The last starts from handwritten text and checks the component
// read from it. The fixture's setup registers the test classes; the control classes are registered
// in the one test that reads them.
class FreePascalPeer : public peer::PascalStreamConverter {
 protected:
  // Googletest runs this before each test, so the registration has to bear being repeated within
  // one process.
  void SetUp() override {
    RegisterTestClasses();
    RequireConverter();
  }
};

std::string Written(TComponent& c) {
  TMemoryStream out;
  WriteComponentToStream(out, c);
  return StreamBytes(out);
}

TEST_F(FreePascalPeer, ShowsOurValuesAndRecodesOurBytes) {
  TTestComponent root;
  root.SetName("Main");
  root.count = 300;
  // All 32 bits set come out as -1, because the text form shows the value as a signed 32-bit
  // integer.
  root.mask = 0xFFFFFFFF;
  root.color = clRed;
  root.kind = tkGamma;
  root.enabled = false;
  // Each option is the bit at its enum value, and the text lists the set bits by name: [toBold,
  // toWide].
  root.options = (1u << toBold) | (1u << toWide);
  root.caption = "It's";
  // The text gives characters outside ASCII as decimal code units: 0x03A9 is #937 and 0x00E9 is
  // #233.
  root.title = u"\u03A9\u00E9";
  root.length = 1.5L;
  // 0.1 has no exact binary form, so the text shows the nearest double,
  // 1.00000000000000005551E-0001, while 1.5 above is exact.
  root.scale = 0.1;
  root.big = Int64{1} << 40;
  root.border.width = 3;
  root.border.sides.left = false;
  auto* item = static_cast<TTestItem*>(root.items.Add());
  // 300 characters do not fit a string with a one-byte length (at most 255), so this needs the
  // long string form.
  item->caption = std::string(300, 'y');
  // The text shows this as four hex digits for each UTF-16 unit: A is 0041 and B is 0042, giving
  // '00410042'.
  item->formatStringW = u"AB";
  static_cast<TTestSubItem*>(item->sub.Add())->text = "x";
  root.items.Add();
  root.data = "\x01\xAB";
  auto* child = new TTestComponent(&root);
  child->SetName("Child1");
  child->small = -3;
  child->SetParentComponent(&root);
  // The reference appears in the text as the child's name, Link = Child1, so the child must be
  // named before the root is written.
  root.link = child;
  const std::string ours = Written(root);

  const std::string text = Convert("totext", ours);
  for (const char* line : {"object Main: TTestComponent", "  Count = 300", "  Mask = -1", "  Color = clRed",
                           "  Kind = tkGamma", "  Enabled = False", "  Options = [toBold, toWide]",
                           "  Caption = 'It''s'", "  Title = #937#233", "  Length =  1.50000000000000000000E+0000",
                           "  Scale =  1.00000000000000005551E-0001", "  Big = 1099511627776", "  Border.Width = 3",
                           "  Border.Sides.Left = False", "      FormatStringWCode = '00410042'",
                           "          Text = 'x'", "  Link = Child1", "    01AB", "  object Child1: TTestComponent",
                           "    Small = -3"}) {
    // The added newline pins the end of the value, so "Count = 300" cannot match a longer number
    // such as 3000.
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("'" + std::string(300, 'y') + "'"), std::string::npos);
  // Equal bytes mean that property order and the chosen value encodings survive too, not just the
  // values; hex keeps a mismatch readable.
  EXPECT_EQ(Hex(Convert("tobinary", text)), Hex(ours));
}

// A control's stream as the framework's own converter reads it: its font as a sub-object when it
// has its own, its alignment, cursor and tab order, a list's scroll position; the stream the
// converter makes back from that text reads into the same control.
TEST_F(FreePascalPeer, ControlsKeepTheirWholeState) {
  TWinControl host;
  auto* panel = new TPanel(&host);
  panel->SetParent(&host);
  panel->SetName("Box");
  auto* button = new TButton(panel);
  button->SetName("Go");
  button->SetParent(panel);
  button->SetCaption(u"Go");
  button->SetAlign(alTop);
  button->SetCursor(crHandPoint);
  // Changing the font is enough to give the button its own: ParentFont = False is expected below
  // though nothing here sets it.
  button->Font().SetName("DejaVu Serif");
  button->Font().SetHeight(-27);
  button->Font().SetStyle({fsBold, fsItalic});
  button->Font().SetColor(clRed);
  auto* list = new TListBox(panel);
  list->SetName("Lines");
  list->SetParent(panel);
  list->SetBounds(0, 30, 100, 64);
  // Forty rows are more than the 64-pixel height shows, so 20 is a position the list can scroll
  // to.
  for (int i = 0; i < 40; ++i) list->Items().Add(u"x");
  list->SetTopIndex(20);
  // The button was parented first and held place 0; moving the list there pushes the button to 1,
  // as the expected text shows.
  list->SetTabOrder(0);
  const std::string ours = Written(*panel);
  const std::string text = Convert("totext", ours);
  for (const char* line : {"  object Go: TButton", "    Align = alTop", "    Cursor = crHandPoint",
                           "    Font.Color = clRed", "    Font.Height = -27", "    Font.Name = 'DejaVu Serif'",
                           "    Font.Style = [fsBold, fsItalic]", "    ParentFont = False", "    TabOrder = 1",
                           "  object Lines: TListBox", "    TabOrder = 0", "    TopIndex = 20"}) {
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
  }
  // A newline and exactly two spaces match only the panel's own properties; the button's
  // ParentFont line is indented by four.
  EXPECT_EQ(text.find("\n  ParentFont"), std::string::npos) << "the panel takes its parent's font";
  // Its bytes (plain strings where ours are wide) read into the same control.
  const std::string back = Convert("tobinary", text);
  // The stream names its classes as text, so they must be registered before the read can create
  // them.
  RegisterClasses({&TPanel::StaticClassInfo(), &TButton::StaticClassInfo(), &TListBox::StaticClassInfo()});
  TStringStream in(back);
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr);
  auto* readPanel = dynamic_cast<TPanel*>(read.get());
  ASSERT_NE(readPanel, nullptr);
  // The panel was the root of the stream, which therefore carries no parent for it. Being declared
  // after host, read is destroyed first.
  readPanel->SetParent(&host);
  // Controls keep the order in which they were written, whatever their tab order: the list has tab
  // order 0 but stays second.
  auto* readButton = dynamic_cast<TButton*>(readPanel->Controls(0));
  auto* readList = dynamic_cast<TListBox*>(readPanel->Controls(1));
  ASSERT_TRUE(readButton && readList);
  EXPECT_EQ(readButton->Font().Name(), "DejaVu Serif");
  EXPECT_EQ(readButton->Font().Height(), -27);
  EXPECT_FALSE(readButton->ParentFont());
  EXPECT_EQ(readButton->Align(), alTop);
  EXPECT_EQ(readButton->Cursor(), crHandPoint);
  EXPECT_EQ(readList->TabOrder(), 0);
  EXPECT_EQ(readList->TopIndex(), 20);
}

TEST_F(FreePascalPeer, ReadsWhatItMakesFromText) {
  const std::string text =
      "object Made: TTestComponent\n"
      "  Count = -70000\n"
      "  Color = clBtnFace\n"
      "  Kind = tkBeta\n"
      "  Options = [toItalic]\n"
      "  Caption = 'two words'\n"
      "  Title = 'Gr'#252#223'e'\n"
      "  Length = 2.5\n"
      "  Big = 1099511627776\n"
      "  Border.Sides.Right = False\n"
      "  Items = <\n"
      "    item\n"
      "      Size = 4\n"
      "      Sub = <\n"
      "        item\n"
      "          Value = 9\n"
      "        end>\n"
      "    end>\n"
      "  Data = {0A0B}\n"
      "  object Kid: TTestComponent\n"
      "    Link = Made\n"
      "  end\n"
      "end\n";
  TStringStream in(Convert("tobinary", text));
  std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, {});
  auto* r = dynamic_cast<TTestComponent*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "Made");
  EXPECT_EQ(r->count, -70000);
  EXPECT_EQ(r->color, clBtnFace);
  EXPECT_EQ(r->kind, tkBeta);
  EXPECT_EQ(r->options, 1u << toItalic);
  EXPECT_EQ(r->caption, "two words");
  // The decimal codes in the text are UTF-16 units: #252 is 0x00FC and #223 is 0x00DF.
  EXPECT_EQ(r->title, u"Gr\u00FC\u00DFe");
  EXPECT_EQ(r->length, 2.5L);
  EXPECT_EQ(r->big, Int64{1} << 40);
  EXPECT_FALSE(r->border.sides.right);
  // Asserted rather than expected, so that a missing item ends the test before Items(0) is
  // reached.
  ASSERT_EQ(r->items.Count(), 1);
  auto* item = static_cast<TTestItem*>(r->items.Items(0));
  EXPECT_EQ(item->size, 4);
  ASSERT_EQ(item->sub.Count(), 1);
  EXPECT_EQ(static_cast<TTestSubItem*>(item->sub.Items(0))->value, 9);
  EXPECT_EQ(r->data, "\x0A\x0B");
  auto* kid = dynamic_cast<TTestComponent*>(r->FindComponent("Kid"));
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->parent(), r);
  // The name Made must resolve to the very root object being read, a link from child to parent
  // where the first test links parent to child.
  EXPECT_EQ(kid->link, r);
}

}  // namespace
}  // namespace platform::classes_test
