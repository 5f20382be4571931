// Embedded control items: sizes and percent widths, visibility and parents through the
// document's life, the native-format record with and without bodies, the allow-list of control
// classes, output through the application, printing through a control image.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "model/draw_line_info.h"
#include "model/items/control_images.h"
#include "model/items/control_items.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/zt_item_registry.h"
#include "model/zt_model_hooks.h"
#include "model/ztf/ztf_components.h"
#include "platform/classes/class_builder.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_memo.h"
#include "platform/ui/std_panels.h"
#include "tests/model/embedded_items_test_support.h"

namespace zt {
namespace {

using embedded_test::TEmbedDoc;
using platform::Integer;

// A button that streams its caption and size.
class TStreamButton : public platform::TButton {
 public:
  // The description is built once, on first use. Its parent is TComponent and not TButton, so what
  // TButton publishes is not inherited; Caption, Width and Height are what this class adds to the
  // stream.
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TStreamButton>("TStreamButton", &platform::TComponent::StaticClassInfo())
            .WideString("Caption", [](TStreamButton& b) { return b.Caption(); },
                        [](TStreamButton& b, const std::u16string& v) { b.SetCaption(v); })
            .Int("Width", [](TStreamButton& b) { return b.Width(); }, [](TStreamButton& b, Integer v) { b.SetWidth(v); })
            .Int("Height", [](TStreamButton& b) { return b.Height(); },
                 [](TStreamButton& b, Integer v) { b.SetHeight(v); })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Streams the components it owns as its children.
  void GetChildren(const platform::TGetChildProc& proc, platform::TComponent*) override {
    // Owned components are reported as children, so a component added with InsertComponent ends up
    // in the stream. The nested-child test relies on this.
    for (Integer i = 0; i < ComponentCount(); ++i) proc(Components(i));
  }
};

// Registered for streams (as any component class may be) but never allowed in documents.
class THostileComponent : public platform::TComponent {
 public:
  // Counts constructions across all instances. A test sets it to zero and later reads it to prove
  // that loading created no such object.
  static inline int created = 0;
  THostileComponent() { ++created; }
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<THostileComponent>("THostileComponent", &platform::TComponent::StaticClassInfo())
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class ControlItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two registrations differ: the first lets the platform's streams find both classes, the
    // second puts TStreamButton alone on the list of classes that documents accept. A refusal of
    // THostileComponent thus comes from the document's list and not from a failed lookup.
    platform::RegisterClasses({&TStreamButton::StaticClassInfo(), &THostileComponent::StaticClassInfo()});
    RegisterZTControlClasses({&TStreamButton::StaticClassInfo()});
    parent.SetBounds(0, 0, 400, 300);
    doc.parent = &parent;
    THostileComponent::created = 0;
  }
  // The list of accepted classes outlives a test, so the entry is taken out again for the tests
  // that follow.
  void TearDown() override { UnRegisterZTControlClass(TStreamButton::StaticClassInfo()); }

  // The pointer returned has no owner yet. Callers hand it to a control item or return it as the
  // control a document asked for.
  static TStreamButton* NewButton(const std::u16string& caption, Integer w = 80, Integer h = 20) {
    auto* b = new TStreamButton;
    b->SetCaption(caption);
    b->SetBounds(0, 0, w, h);
    return b;
  }

  // Members are destroyed in reverse order, so declaring the parent before the document keeps the
  // window alive while the document and its controls go away.
  platform::TWinControl parent;
  TEmbedDoc doc;
};

TEST_F(ControlItems, PercentWidthFollowsTheDocument) {
  auto item = std::make_unique<TZTControlItemInfo>(nullptr, NewButton(u"b"), ztvaBaseline);
  EXPECT_EQ(item->StyleNo, ztsnComponent);
  // The 80-pixel button plus one pixel of spacing on each side.
  EXPECT_EQ(item->GetWidth(nullptr), 82);
  EXPECT_EQ(item->GetMinWidth(nullptr, nullptr, nullptr), 82);
  item->PercentWidth = 50;
  // With a percent width the current 80 pixels no longer set the minimum, which drops from 82 to
  // 22; otherwise the item could not shrink with a narrow document.
  EXPECT_EQ(item->GetMinWidth(nullptr, nullptr, nullptr), 22);
  TZTDrawLineInfo dli;
  // The shift starts at 5 so that the reset to 0 below is visible as work done by the call.
  Integer hshift = 5, desc = 0;
  // Half of 600 is 300 for the whole item. The control gets 300 - 2 = 298 because the spacing is
  // part of the percentage, and the line height is 20 + 2 = 22.
  item->OnDocWidthChange(600, &dli, false, nullptr, nullptr, nullptr, hshift, desc, false, false, false);
  EXPECT_EQ(item->Control()->Width(), 298);
  EXPECT_EQ(dli.Width, 300);
  EXPECT_EQ(dli.Height, 22);
  EXPECT_EQ(hshift, 0);
  EXPECT_EQ(desc, 1);
  EXPECT_TRUE(item->GetBoolValueEx(ztbpActualPrintSize, nullptr));
  // The resizable flag is stored even though it reads as false here. Clearing PercentWidth later
  // brings it back without setting it again.
  item->SetExtraIntProperty(ztepResizable, 1);
  EXPECT_FALSE(item->GetBoolValue(ztbpResizable));  // not while the width follows the document
  item->PercentWidth = 0;
  EXPECT_TRUE(item->GetBoolValue(ztbpResizable));
}

TEST_F(ControlItems, TheControlFollowsTheItemThroughTheDocument) {
  TStreamButton* button = NewButton(u"b");
  doc.AddItemR("btn", std::make_unique<TZTControlItemInfo>(nullptr, button, ztvaBaseline));
  // The document keeps the item, so this plain pointer and the button pointer stay usable for the
  // rest of the test.
  auto* item = static_cast<TZTControlItemInfo*>(doc.GetItem(0));
  EXPECT_EQ(button->Parent(), &parent);
  EXPECT_FALSE(button->Visible());  // until the layout places it
  // The item's position is (10, 20) and the spacing moves the control one pixel in, to (11, 21).
  // Tag is expected to hold the same 21 as Top.
  item->AdjustInserted(10, 20, true);
  EXPECT_EQ(button->Left(), 11);
  EXPECT_EQ(button->Tag(), 21);
  EXPECT_EQ(button->Top(), 21);
  EXPECT_TRUE(button->Visible());

  item->SetExtraIntProperty(ztepVisible, 0);  // hides an inserted control at once
  EXPECT_FALSE(button->Visible());
  item->SetExtraIntProperty(ztepVisible, 1);

  doc.rotation = ztrot90;  // controls cannot turn with the document
  // The placing call is repeated because it is the step that applies visibility. Visible was set
  // back to 1 just before, so rotation is the one reason left for hiding.
  item->AdjustInserted(10, 20, true);
  EXPECT_FALSE(button->Visible());
  doc.rotation = ztrotNone;

  // An item in the undo list must not leave its control in the window, so the control loses its
  // parent. Coming back, it takes the parent from the document again.
  item->MovingToUndoList(0, &doc, nullptr);
  EXPECT_EQ(button->Parent(), nullptr);
  EXPECT_FALSE(button->Visible());
  item->MovingFromUndoList(0, &doc);
  EXPECT_EQ(button->Parent(), &parent);
  // The document logs each action as the action number, "@" and the item number, so this checks
  // both that each move was announced and in which order.
  EXPECT_EQ(doc.actions, (std::vector<std::string>{std::to_string(ztcaMoveToUndoList) + "@0",
                                                   std::to_string(ztcaMoveFromUndoList) + "@0"}));
}

TEST_F(ControlItems, WithoutBodiesTheDocumentSuppliesTheControl) {
  // The alignment, tag and visibility all differ from what the other record tests use, so each of
  // them shows up in the saved line.
  auto item = std::make_unique<TZTControlItemInfo>(nullptr, NewButton(u"b"), ztvaMiddle);
  item->Tag = u"t1";
  item->SetExtraIntProperty(ztepVisible, 0);
  doc.AddItemR("named", std::move(item));
  TEmbedDoc back;
  back.parent = &parent;
  // Called when a record holds no body. Without it the reader would have nothing to build the
  // item's control from.
  back.supplyControl = [] { return NewButton(u"supplied"); };
  const std::string saved = embedded_test::RoundTrip(doc, back);
  // The count 2 covers the name line and "visible=0". The fifth number is 1 here and 0 in the
  // records that carry a body, and the tag is written in quotes, where an absent tag is a plain 0.
  EXPECT_NE(saved.find("-5 2 0 0 1 \"t1\" 1\r\nnamed\r\nvisible=0\r\n"), std::string::npos) << saved;
  // The request carries the item's name and tag joined by a slash, which is all an application has
  // to choose the right control.
  EXPECT_EQ(back.requestedControls, std::vector<std::string>{"named/t1"});
  ASSERT_EQ(back.ItemCount(), 1);
  auto* read = static_cast<TZTControlItemInfo*>(back.GetItem(0));
  ASSERT_NE(read->Control(), nullptr);
  EXPECT_EQ(read->Control()->Caption(), u"supplied");
  EXPECT_EQ(read->Control()->Parent(), &parent);
  // Visibility comes from the record's extra line, not from the supplied control, which was made
  // with no such setting.
  EXPECT_FALSE(read->Visible());
}

TEST_F(ControlItems, BodiesRoundTripForAllowedClasses) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "hex");
    TEmbedDoc src;
    // Without this option the record would hold just the name, as in the test above. The binary
    // option changes how the body is stored, not what is read back.
    src.options = TZTFOptions{ztfoSaveControlsBody};
    if (binary) src.options.Include(ztfoSaveBinary);
    src.AddItemR("ok", std::make_unique<TZTControlItemInfo>(nullptr, NewButton(u"Press", 90, 24), ztvaBaseline));
    TEmbedDoc back;
    back.parent = &parent;
    const std::string saved = embedded_test::RoundTrip(src, back);
    ASSERT_EQ(back.ItemCount(), 1);
    auto* read = static_cast<TZTControlItemInfo*>(back.GetItem(0));
    auto* button = dynamic_cast<TStreamButton*>(read->Control());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), u"Press");
    EXPECT_EQ(button->Width(), 90);
    EXPECT_EQ(button->Parent(), &parent);
    EXPECT_TRUE(back.warnings.Empty());
    // The two actions bracket the save, and each appears once for the single item.
    EXPECT_EQ(src.actions, (std::vector<std::string>{std::to_string(ztcaBeforeZTFSave) + "@0",
                                                     std::to_string(ztcaAfterZTFSave) + "@0"}));
    platform::TStringStream again;
    // The loaded document is written again without its options being set here, and the bytes still
    // have to match, body format included.
    ASSERT_TRUE(back.SaveZTFToStream(again, false, 0, nullptr, nullptr, true));
    EXPECT_EQ(again.DataString(), saved);
  }
}

// The platform's own controls, as an application embeds them: saved with their bodies and read
// back as the same classes with the same properties.
TEST_F(ControlItems, StandardControlsRoundTripWithTheirProperties) {
  // The array behind a braced initializer list lives as long as this variable, so the same list
  // can be used for unregistering at the end.
  const std::initializer_list<const platform::TClassInfo*> classes = {
      &platform::TButton::StaticClassInfo(), &platform::TPanel::StaticClassInfo(), &platform::TEdit::StaticClassInfo()};
  RegisterZTControlClasses(classes);
  // Builds a new set for each pass, because the items of each source document take the controls
  // over.
  auto makeControls = [] {
    auto* button = new platform::TButton;
    button->SetBounds(3, 4, 90, 24);
    // The accented letter checks that text outside ASCII survives both body formats.
    button->SetCaption(u"Press \u00E9");
    button->SetDefault(true);
    auto* panel = new platform::TPanel;
    panel->SetBounds(0, 0, 120, 40);
    panel->SetCaption(u"Panel");
    panel->SetColor(0x00C0FF);
    panel->SetBevelOuter(platform::bvLowered);
    auto* edit = new platform::TEdit;
    edit->SetBounds(0, 0, 70, 21);
    edit->SetText(u"typed");
    edit->SetMaxLength(12);
    edit->SetReadOnly(true);
    edit->SetHint(u"a hint");
    edit->SetCtl3D(false);
    return std::vector<platform::TControl*>{button, panel, edit};
  };
  // Flattens a control to one line so that a mismatch shows every compared property at once. The
  // class name comes first, and each cast adds the properties of its own kind, so a control read
  // back as another class cannot match.
  auto dump = [](platform::TControl* c) {
    std::string line = c->ClassName() + " " + std::to_string(c->Width()) + "x" + std::to_string(c->Height()) + " " +
                       platform::UTF16ToUTF8(c->Caption()) + " hint=" + platform::UTF16ToUTF8(c->Hint());
    if (auto* b = dynamic_cast<platform::TButton*>(c)) line += " default=" + std::to_string(b->Default());
    if (auto* p = dynamic_cast<platform::TPanel*>(c))
      line += " color=" + std::to_string(p->Color()) + " bevel=" + std::to_string(p->BevelOuter());
    if (auto* e = dynamic_cast<platform::TEdit*>(c))
      line += " max=" + std::to_string(e->MaxLength()) + " readonly=" + std::to_string(e->ReadOnly()) +
              " 3d=" + std::to_string(e->Ctl3D());
    if (auto* w = dynamic_cast<platform::TWinControl*>(c)) line += " parent3d=" + std::to_string(w->ParentCtl3D());
    return line;
  };
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "hex");
    TEmbedDoc src;
    src.options = TZTFOptions{ztfoSaveControlsBody};
    if (binary) src.options.Include(ztfoSaveBinary);
    std::vector<std::string> expected;
    for (platform::TControl* c : makeControls()) {
      // Taken before the control enters the document, so the comparison also catches a property
      // that saving, loading or joining the parent would alter.
      expected.push_back(dump(c));
      src.AddItemR("c", std::make_unique<TZTControlItemInfo>(nullptr, c, ztvaBaseline));
    }
    TEmbedDoc back;
    back.parent = &parent;
    embedded_test::RoundTrip(src, back);
    ASSERT_EQ(back.ItemCount(), 3);
    std::vector<std::string> read;
    for (Integer i = 0; i < 3; ++i) {
      platform::TControl* c = static_cast<TZTControlItemInfo*>(back.GetItem(i))->Control();
      // A missing control stops the test here, before it is dereferenced for its parent and its
      // dump.
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->Parent(), &parent);
      read.push_back(dump(c));
    }
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(back.warnings.Empty());
  }
  // TearDown removes just TStreamButton, so the classes registered by this test are removed by the
  // test itself.
  for (const platform::TClassInfo* cls : classes) UnRegisterZTControlClass(*cls);
}

// A class that does not describe itself: streamed, it would come back as a plain button.
class TUndescribedButton : public platform::TButton {};

TEST_F(ControlItems, AControlThatCannotBeStreamedIsSavedByName) {
  TEmbedDoc src;
  src.options = TZTFOptions{ztfoSaveControlsBody};
  auto* odd = new TUndescribedButton;
  odd->SetCaption(u"odd");
  src.AddItemR("odd", std::make_unique<TZTControlItemInfo>(nullptr, odd, ztvaBaseline));
  src.AddItemR("ok", std::make_unique<TZTControlItemInfo>(nullptr, NewButton(u"Press"), ztvaBaseline));
  TEmbedDoc back;
  back.parent = &parent;
  // Needed for the first item alone: its record has no body, so loading asks for a control by
  // name. The second item is rebuilt from its own body.
  back.supplyControl = [] { return NewButton(u"supplied"); };
  const std::string saved = embedded_test::RoundTrip(src, back);
  // The fallback is decided per item within one save. The first record counts 1 line, the name;
  // the second counts 3: the name, the class name and the hex body.
  EXPECT_NE(saved.find("-5 1 0 0 1 0 0\r\nodd\r\n-5 3 0 0 0 0 0\r\nok\r\nTStreamButton"), std::string::npos) << saved;
  EXPECT_EQ(back.requestedControls, std::vector<std::string>{"odd/"});
  ASSERT_EQ(back.ItemCount(), 2);
  EXPECT_EQ(static_cast<TZTControlItemInfo*>(back.GetItem(0))->Control()->Caption(), u"supplied");
  EXPECT_EQ(static_cast<TZTControlItemInfo*>(back.GetItem(1))->Control()->Caption(), u"Press");
}

// The record of a button saved with its body, with its class name replaced.
std::string RecordWithClass(const std::string& className, TStreamButton& button) {
  // The body is a genuine stream of an accepted button, so the class name line is what differs
  // from a record that would load.
  const std::string hex = ZTFSaveControlToHex(button);
  return "-8 1 3 1\r\n-5 3 0 0 0 0 0\r\nx\r\n" + className + "\r\n" + hex + "\r\n";
}

TEST_F(ControlItems, HostileClassNamesAreNeverCreated) {
  TStreamButton button;
  button.SetCaption(u"c");
  struct Case {
    const char* className;
    // With ignore set the load succeeds and leaves the item out; without it the whole load fails.
    // In both cases no item remains and a warning is raised.
    bool ignore;
  } cases[] = {{"THostileComponent", false}, {"THostileComponent", true}, {"TZTStyle", false},
               {"TNoSuchClass", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + (c.ignore ? " ignored" : ""));
    TEmbedDoc back;
    back.parent = &parent;
    if (c.ignore) back.options.Include(ztfoIgnoreUnknownCtrls);
    platform::TStringStream s(RecordWithClass(c.className, button));
    platform::TColor color = 0;
    EXPECT_EQ(back.LoadZTFFromStream(s, color, nullptr, nullptr), c.ignore);
    EXPECT_EQ(back.ItemCount(), 0);
    EXPECT_TRUE(back.warnings.Contains(ztfwUnknownCtrls));
    // Checks that a refused control was not left behind in the window, which an item count of 0
    // alone would not show.
    EXPECT_EQ(parent.ControlCount(), 0);
  }
  // Covers all the cases together: SetUp set the counter to zero and nothing in this test creates
  // the component directly.
  EXPECT_EQ(THostileComponent::created, 0);
}

TEST_F(ControlItems, OnlyPublishedPropertiesAndAllowedChildrenAreRead) {
  // A stream naming an allowed class but carrying a child of another class and a property the
  // class does not publish. The child is skipped with a warning; the property is skipped by the
  // document's handler when the options allow it, otherwise it fails the record.
  TStreamButton outer;
  outer.SetName("Outer");
  outer.SetCaption(u"outer");
  auto* child = new THostileComponent;
  child->SetName("Inner");
  // The outer button now owns the child and reports it through GetChildren, so the hex below holds
  // both components.
  outer.InsertComponent(child);
  std::string hex = ZTFSaveControlToHex(outer);
  // Creating the child above raised the counter to 1, so it is reset before the loads are
  // measured.
  THostileComponent::created = 0;
  // "Caption" becomes "Captioo": a property no class publishes.
  const std::string from = ZTFStringToHex("Caption"), to = ZTFStringToHex("Captioo");
  // Both names have seven letters, so the replacement leaves the length and position of everything
  // else in the stream intact. The stream stays readable and just the property name is unknown.
  hex.replace(hex.find(from), from.size(), to);

  for (const bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignoring unknown properties" : "failing on unknown properties");
    TEmbedDoc back;
    back.parent = &parent;
    if (ignore) back.options.Include(ztfoIgnoreUnknownCtrlProperties);
    platform::TStringStream s("-8 1 3 1\r\n-5 3 0 0 0 0 0\r\nx\r\nTStreamButton\r\n" + hex + "\r\n");
    platform::TColor color = 0;
    // The outcome follows the property option alone. The skipped child does not make the load
    // fail, since the same stream loads when unknown properties are ignored.
    EXPECT_EQ(back.LoadZTFFromStream(s, color, nullptr, nullptr), ignore);
    EXPECT_TRUE(back.warnings.Contains(ztfwUnknownCtrlProperties));
    EXPECT_EQ(THostileComponent::created, 0);
    if (!ignore) {
      EXPECT_EQ(back.ItemCount(), 0);
      // A failed load leaves no item, so the checks on the item's contents apply to the ignoring
      // pass only.
      continue;
    }
    ASSERT_EQ(back.ItemCount(), 1);
    auto* read = static_cast<TZTControlItemInfo*>(back.GetItem(0));
    ASSERT_NE(read->Control(), nullptr);
    // The caption's value went with the renamed property, so the button is created but keeps an
    // empty caption, and the skipped child leaves it with no components.
    EXPECT_EQ(read->Control()->Caption(), u"");
    EXPECT_EQ(read->Control()->ComponentCount(), 0);
    EXPECT_TRUE(back.warnings.Contains(ztfwUnknownCtrls));
  }
}

TEST_F(ControlItems, OutputThroughTheApplication) {
  TZTControlItemInfo item(nullptr, NewButton(u"b"), ztvaBaseline);
  // The application supplies ready text for each output format, and the item passes it on. The
  // accented letter here shows the encoding step.
  doc.componentText[ztsfHTML] = u"<input value=\"\u00E9\">";
  doc.componentText[ztsfRTF] = u"{\\field x}";
  doc.componentText[ztsfText] = u"[b]";
  platform::TStringStream html, rtf;
  Integer no = 0;
  item.SaveToHTML(html, &doc, 0, "", "", "", no, platform::clWhite, ztsoUTF8, false, nullptr);
  // With the UTF-8 option U+00E9 becomes the two bytes C3 A9, and the markup is not escaped, since
  // it is already HTML.
  EXPECT_EQ(html.DataString(), "<input value=\"\xC3\xA9\">");
  item.Hidden = true;
  item.SaveRTF(rtf, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, false);
  // Hiding adds a group around the application's text and leaves the text itself unchanged.
  EXPECT_EQ(rtf.DataString(), "{\\v{\\field x}}");
  EXPECT_EQ(item.AsText(80, &doc, "", "", false, false, 1252), "[b]");
  // Unicode output has two bytes per character, low byte first, so three characters take 6 bytes.
  // The length is given explicitly because a string built from the literal alone would end at the
  // first zero byte.
  EXPECT_EQ(item.AsText(80, &doc, "", "", false, true, 0), std::string("[\0b\0]\0", 6));
}

TEST_F(ControlItems, PrintingCentresTheControlImage) {
  TZTControlItemInfo item(nullptr, NewButton(u"", 10, 6), ztvaBaseline);
  platform::TBitmap back(20, 10, platform::pf24bit);
  // Lime marks every pixel the control does not cover, which is how the edges of the image are
  // found below.
  platform::FillSolid(*back.Canvas(), platform::TRect{0, 0, 20, 10}, platform::clLime);
  // The 10 by 6 image is centred in 20 by 10, so it starts at ((20 - 10) / 2, (10 - 6) / 2) = (5,
  // 2) and its last pixel is (14, 7). The lime checks sit just outside those corners.
  ASSERT_TRUE(item.PrintToBitmap(&back, false, nullptr, nullptr, -1, ztcmColor));
  EXPECT_EQ(back.GetPixel(4, 1), platform::clLime);  // left of the centred image
  EXPECT_NE(back.GetPixel(5, 2), platform::clLime);
  EXPECT_NE(back.GetPixel(14, 7), platform::clLime);
  EXPECT_EQ(back.GetPixel(15, 8), platform::clLime);
  item.SetExtraIntProperty(ztepVisible, 0);
  // An item set to invisible reports that nothing was printed, even though its control exists.
  EXPECT_FALSE(item.PrintToBitmap(&back, false, nullptr, nullptr, -1, ztcmColor));
}

// A printing view whose print component pictures controls: red above row 300, blue below.
class TPrintingView : public platform::TWinControl, public IZTPrintComponentSource {
 public:
  bool hasEvent = true;
  bool answer = true;  // the event returns a picture
  // There are three outcomes: false means no event, so the caller may draw the control itself;
  // true with a picture supplies the image; true with Image left empty means that nothing is to be
  // printed.
  bool GetPrintComponentImage(platform::TControl* Control, std::unique_ptr<platform::TBitmap>& Image) override {
    if (!hasEvent) return false;
    if (answer) {
      Image = std::make_unique<platform::TBitmap>(Control->Width(), Control->Height(), platform::pf24bit);
      // The border at row 300 matches where the page split falls in the tall-control test. A
      // control shorter than that comes out wholly red.
      platform::FillSolid(*Image->Canvas(), platform::TRect{0, 0, Control->Width(), 300}, platform::clRed);
      platform::FillSolid(*Image->Canvas(), platform::TRect{0, 300, Control->Width(), Control->Height()},
                          platform::clBlue);
    }
    return true;
  }
};

TEST_F(ControlItems, AControlTallerThanAPageSplitsAcrossPages) {
  TZTControlItemInfo item(nullptr, NewButton(u"", 80, 1000), ztvaBaseline);
  const TZTScreenAndDevice sad{96, 96, 96, 96};
  const TParaInfo para;
  // Without a minimum height on a page the item gives no special draw item, although the control
  // is 1000 pixels tall.
  EXPECT_EQ(item.CreatePrintingDrawItem(&doc, para, sad), nullptr);  // never split: the standard item

  item.SetExtraIntProperty(ztepMinHeightOnPage, 100);
  std::unique_ptr<TZTDrawLineInfo> dli = item.CreatePrintingDrawItem(&doc, para, sad);
  auto* info = dynamic_cast<TZTMultiImagePrintInfo*>(dli.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Width, 82);
  // Control height 1000 plus the spacing above and below.
  EXPECT_EQ(info->Height, 1002);
  info->SetSize(5, 5);  // formatting does not resize it
  EXPECT_EQ(info->Height, 1002);
  ASSERT_TRUE(dli->InitSplit(sad));
  bool noFootnotes = false;
  TZTFootnoteRefList footnotes;
  // The 302 pixels available hold 300 rows of picture and 2 of spacing, so the second part starts
  // at picture row 300.
  EXPECT_TRUE(dli->CanSplitFirst(302, sad, false, noFootnotes, false));
  Integer maxHeight = 0;
  ASSERT_TRUE(dli->SplitAt(302, sad, false, footnotes, maxHeight, false));
  ASSERT_EQ(info->PartCount(), 2);
  EXPECT_EQ(info->Parts(1).ImgTop, 300);

  // Each page's bitmap gets its slice of the picture, drawn from the top.
  TPrintingView view;
  struct Case {
    Integer part, height;
    platform::TColor top, bottom;
  };
  // Part 0 shows rows 0 to 299, all red. Part 1 shows the remaining 1000 - 300 = 700 rows, all
  // blue. Part -1 names no part and draws from the top, so 300 rows of it are red.
  for (const Case& c : {Case{0, 300, platform::clRed, platform::clRed},
                        Case{1, 700, platform::clBlue, platform::clBlue},
                        Case{-1, 300, platform::clRed, platform::clRed}}) {
    SCOPED_TRACE(c.part);
    platform::TBitmap back(80, c.height, platform::pf24bit);
    ASSERT_TRUE(item.PrintToBitmap(&back, false, &view, dli.get(), c.part, ztcmColor));
    EXPECT_EQ(back.Width(), 80);
    EXPECT_EQ(back.Height(), c.height);
    EXPECT_EQ(back.GetPixel(5, 0), c.top);
    EXPECT_EQ(back.GetPixel(5, c.height - 1), c.bottom);
  }
}

TEST_F(ControlItems, ThePrintComponentsEventPicturesTheControl) {
  TZTControlItemInfo item(nullptr, NewButton(u"", 10, 6), ztvaBaseline);
  TPrintingView view;
  platform::TBitmap back(10, 6, platform::pf24bit);
  // The bitmap has the size of the control, so centring adds no offset and the event's picture
  // covers it fully.
  ASSERT_TRUE(item.PrintToBitmap(&back, false, &view, nullptr, -1, ztcmColor));
  EXPECT_EQ(back.GetPixel(5, 3), platform::clRed);
  // An event that returns no picture prints nothing: the control's own image is not used.
  view.answer = false;
  EXPECT_FALSE(item.PrintToBitmap(&back, false, &view, nullptr, -1, ztcmColor));
  // Without the event the control is drawn by the control-image routine.
  view.hasEvent = false;
  // Clears the red left by the first print, so the checks below can tell a new drawing from the
  // old one.
  platform::FillSolid(*back.Canvas(), platform::TRect{0, 0, 10, 6}, platform::clLime);
  ASSERT_TRUE(item.PrintToBitmap(&back, false, &view, nullptr, -1, ztcmColor));
  EXPECT_NE(back.GetPixel(5, 3), platform::clLime);
  EXPECT_NE(back.GetPixel(5, 3), platform::clRed);
}

TEST(ControlImages, EditFramesAndUnknownControls) {
  // The text room of an edit: inside the sunken edge and one more pixel, or one pixel alone.
  for (const bool border : {true, false}) {
    platform::TEdit edit;
    edit.SetBounds(0, 0, 30, 12);
    edit.SetColor(platform::clWhite);
    edit.SetBorderStyle(border ? platform::bsSingle : platform::bsNone);
    std::unique_ptr<platform::TBitmap> img = GetControlImage(edit);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Width(), 30);
    // Tests both directions in one line: with a border the corner must differ from the edit's
    // white, without one it must equal it.
    EXPECT_EQ(platform::StdColor(img->GetPixel(0, 0)) != platform::StdColor(platform::clWhite), border);
    EXPECT_EQ(platform::StdColor(img->GetPixel(3, 3)), platform::StdColor(platform::clWhite));
  }
  // A plain control that is neither windowed nor graphic is not drawn: a blank image.
  platform::TControl plain;
  plain.SetBounds(0, 0, 4, 4);
  std::unique_ptr<platform::TBitmap> blank = GetControlImage(plain);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->GetPixel(2, 2), platform::clWhite);
  // This control was given no bounds, and there is no picture to make from an empty area, so the
  // result is null and not a blank bitmap.
  platform::TControl empty;
  EXPECT_EQ(GetControlImage(empty), nullptr);
}

// The bounds of the pixels darker than mid grey inside `area`; empty when none are.
platform::TRect InkBox(const platform::TBitmap& img, const platform::TRect& area) {
  // Starts inside out, so the first dark pixel sets all four sides. For an area of 120 by 22 it
  // starts as {120, 22, 0, 0}, and a pixel at (5, 3) makes it {5, 3, 6, 4}, with right and bottom
  // exclusive. If no pixel is dark, left stays beyond right and the result is the empty rectangle.
  platform::TRect box{area.right, area.bottom, area.left, area.top};
  for (Integer y = area.top; y < area.bottom; ++y)
    for (Integer x = area.left; x < area.right; ++x)
      if ((platform::ColorToRGB(img.GetPixel(x, y)) & 0xFF) < 0x80)
        box = platform::TRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  return box.left >= box.right ? platform::TRect{} : box;
}

// The picture of an edit or a memo: a sunken edge (3-D) or a one-pixel rectangle (flat) around
// it, none without a border; the text starts 3, 2 and 1 pixels in.
TEST(ControlImages, TheTextStartsInsideTheFrameOfItsLook) {
  struct Case {
    const char* name;
    bool border, ctl3D;
    platform::TColor topLeft, bottomRight;  // the outermost pixels
    Integer inset;                          // of the text
  } cases[] = {{"3-D", true, true, platform::clBtnShadow, platform::clBtnHighlight, 3},
               {"flat", true, false, platform::clWindowFrame, platform::clWindowFrame, 2},
               {"borderless", false, true, platform::clWhite, platform::clWhite, 1},
               {"borderless flat", false, false, platform::clWhite, platform::clWhite, 1}};
  // Edit and memo share these settings, so a difference between their pictures can come only from
  // how each kind draws.
  auto setUp = [](platform::TCustomEdit& c, const Case& k) {
    c.SetBounds(0, 0, 120, 22);
    c.SetColor(platform::clWhite);
    c.Font().SetName("DejaVu Sans");
    c.Font().SetSize(10);
    c.SetBorderStyle(k.border ? platform::bsSingle : platform::bsNone);
    c.SetCtl3D(k.ctl3D);
  };
  // Where the ink of "|" starts with the text at the control's left edge.
  Integer bar = -1;
  {
    platform::TBitmap ref(120, 22, platform::pf24bit);
    platform::FillSolid(*ref.Canvas(), platform::TRect{0, 0, 120, 22}, platform::clWhite);
    ref.Canvas()->Font().SetName("DejaVu Sans");
    ref.Canvas()->Font().SetSize(10);
    ref.Canvas()->Brush().SetStyle(platform::bsClear);
    ref.Canvas()->TextOut(0, 0, u"|");
    // A glyph has its own gap before the ink. Measuring it here with the same font lets the checks
    // below compare exact columns instead of guessing at font metrics.
    bar = InkBox(ref, platform::TRect{0, 0, 120, 22}).left;
  }
  ASSERT_GE(bar, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    platform::TEdit edit;
    setUp(edit, k);
    edit.SetText(u"|");
    platform::TMemo memo;
    setUp(memo, k);
    memo.Lines().SetText(u"|");
    for (platform::TCustomEdit* c : std::initializer_list<platform::TCustomEdit*>{&edit, &memo}) {
      SCOPED_TRACE(c->ClassName());
      std::unique_ptr<platform::TBitmap> img = GetControlImage(*c);
      ASSERT_NE(img, nullptr);
      // The top left corner and a point midway along the left and top edges. Together with the
      // opposite three below they tell a two-colour sunken edge from a rectangle of one colour.
      for (const platform::TPoint p : {platform::TPoint{0, 0}, platform::TPoint{0, 11}, platform::TPoint{60, 0}})
        EXPECT_EQ(platform::StdColor(img->GetPixel(p.x, p.y)), platform::StdColor(k.topLeft)) << p.x << "," << p.y;
      for (const platform::TPoint p : {platform::TPoint{119, 21}, platform::TPoint{119, 11}, platform::TPoint{60, 21}})
        EXPECT_EQ(platform::StdColor(img->GetPixel(p.x, p.y)), platform::StdColor(k.bottomRight)) << p.x << "," << p.y;
      // Inside the frame the edit's colour.
      const Integer frame = k.border ? k.inset - 1 : 0;
      EXPECT_EQ(platform::StdColor(img->GetPixel(frame, frame)), platform::StdColor(platform::clWhite));
      // The frame's own dark pixels would count as ink, so the search area leaves them out. The
      // box keeps picture coordinates, so in the 3-D case the bar is expected at 3 + bar.
      EXPECT_EQ(InkBox(*img, platform::TRect{frame, frame, 120 - frame, 22 - frame}).left, k.inset + bar);
    }
  }
}

// A memo's picture shows its lines one under the other, aligned as the memo aligns them,
// inside the edit's frame.
TEST(ControlImages, AMemoShowsItsLinesAsItAlignsThem) {
  platform::TMemo memo;
  memo.SetBounds(0, 0, 200, 60);
  memo.SetColor(platform::clWhite);
  memo.Lines().SetText(u"One\r\nTwo two");
  struct Case {
    platform::TAlignment alignment;
    Integer minLeft, maxRight;  // where the ink may lie
  };
  // The memo is 200 wide with the text between 3 and 197. Short lines stay in the left half, the
  // right half, or within 40 pixels of the middle at 100, depending on the alignment.
  for (const Case& c : {Case{platform::taLeftJustify, 3, 100}, Case{platform::taRightJustify, 100, 197},
                        Case{platform::taCenter, 60, 140}}) {
    SCOPED_TRACE(c.alignment);
    memo.SetAlignment(c.alignment);
    std::unique_ptr<platform::TBitmap> img = GetControlImage(memo);
    ASSERT_NE(img, nullptr);
    const platform::TRect inner{3, 3, 197, 57};
    const platform::TRect ink = InkBox(*img, inner);
    // Without this check an empty box would reach the limits below and fail there with a less
    // clear message.
    ASSERT_NE(ink, platform::TRect{});
    EXPECT_GE(ink.left, c.minLeft);
    EXPECT_LE(ink.right, c.maxRight);
    // Two lines: ink in two bands with a gap between them.
    int bands = 0;
    bool inBand = false;
    for (Integer y = inner.top; y < inner.bottom; ++y) {
      // A one-row box is non-empty exactly when that row has ink.
      const bool any = InkBox(*img, platform::TRect{inner.left, y, inner.right, y + 1}) != platform::TRect{};
      // Adds one when a blank row is followed by a row with ink, so each run of inked rows counts
      // once. The letters used have no detached dots, so a text line makes a single band.
      bands += any && !inBand;
      inBand = any;
    }
    EXPECT_EQ(bands, 2);
    // The frame is the edit's sunken edge.
    EXPECT_NE(platform::StdColor(img->GetPixel(0, 0)), platform::StdColor(platform::clWhite));
  }
}

// A password edit prints what the screen shows: the picture of an edit whose text is the mask
// itself, never the secret.
TEST(ControlImages, APasswordIsPrintedMasked) {
  // A mask of 0 means that the text is drawn as it is. Everything else is the same for all three
  // pictures, so they differ only in the characters shown.
  auto image = [](const std::u16string& text, platform::WideChar mask) {
    platform::TEdit edit;
    edit.SetBounds(0, 0, 120, 22);
    edit.Font().SetName("DejaVu Sans");
    edit.Font().SetSize(12);
    edit.SetText(text);
    edit.SetPasswordChar(mask);
    return GetControlImage(edit);
  };
  auto pixels = [](const platform::TBitmap& bmp) {
    std::vector<platform::TColor> out;
    for (Integer y = 0; y < bmp.Height(); ++y)
      for (Integer x = 0; x < bmp.Width(); ++x) out.push_back(bmp.GetPixel(x, y));
    return out;
  };
  const auto masked = image(u"s3cr\u00E9t", u'*');
  // Six asterisks for the six characters of the masked text; the accented letter counts as one.
  const auto mask = image(u"******", 0);
  const auto secret = image(u"s3cr\u00E9t", 0);
  ASSERT_TRUE(masked && mask && secret);
  EXPECT_EQ(pixels(*masked), pixels(*mask));
  // Guards the equality above: if text were not drawn at all, masked and plain pictures would
  // match as well.
  EXPECT_NE(pixels(*masked), pixels(*secret));
}

TEST(ControlImages, PanelDrawsItsButtonsOnTop) {
  platform::TPanel panel;
  panel.SetBounds(0, 0, 60, 40);
  // The panel is both owner and parent: as owner it frees the button, as parent it has the button
  // drawn inside it.
  platform::TButton* button = new platform::TButton(&panel);
  button->SetParent(&panel);
  button->SetBounds(10, 10, 30, 20);
  std::unique_ptr<platform::TBitmap> img = GetControlImage(panel);
  ASSERT_NE(img, nullptr);
  platform::TBitmap alone(30, 20, platform::pf24bit);
  // The button is drawn by itself at the origin as the reference. In the panel the same picture is
  // moved by (10, 10), so its corner (29, 19) is looked up at (39, 29).
  DrawControlImage(*button, *alone.Canvas(), 0, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 19}, std::pair{1, 1}})
    EXPECT_EQ(img->GetPixel(10 + x, 10 + y), alone.GetPixel(x, y));
}

}  // namespace
}  // namespace zt
