// The platform's list, choice, page, picture and memo controls embedded in a document: saved with
// their bodies in both forms of the native format and read back as the same classes with what
// they publish. A control that cannot be read back is reported, never dropped without a word.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/items/control_items.h"
#include "model/ztf/ztf_components.h"
#include "platform/classes/class_info.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_lists_color.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_memo.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"
#include "tests/model/embedded_items_test_support.h"

namespace zt {
namespace {

using embedded_test::TEmbedDoc;
using platform::Integer;
using platform::TControl;

// Embeds platform controls in documents, saves them with their bodies, loads the bytes into a
// second document and compares one-line descriptions of the controls before and after. The
// descriptions come from Dump, or from a local lambda where font, alignment and tab order matter,
// so a lost property shows as a text difference. Which classes a document may create depends on a
// registry shared by all tests, so the fixtures register classes before a test and take them back
// afterwards. Other tests load records with unknown classes and check the warning and the load
// result.
std::string U8(const std::u16string& s) { return platform::UTF16ToUTF8(s); }

// The separator is put before each entry except the first, giving for example [red,blue]. An empty
// entry still leaves its comma, so it is not lost from the comparison.
std::string ItemsOf(const platform::TControlItems& items) {
  std::string s = "[";
  for (Integer i = 0; i < items.Count(); ++i) s += (i ? "," : "") + U8(items[i]);
  return s + "]";
}

// What a user sees of a control and set on it, one line (its windowed children nested).
std::string Dump(TControl* c) {
  // The class name comes first, so a control read back as another class fails the comparison even
  // when the rest agrees.
  std::string s = c->ClassName() + " " + std::to_string(c->Width()) + "x" + std::to_string(c->Height()) +
                  " hint=" + U8(c->Hint()) + " enabled=" + std::to_string(c->Enabled());
  // The first cast that succeeds decides the branch. Where one of these classes derives from
  // another, the derived one has to be asked first, or it would be described with the base's
  // properties only.
  if (auto* colors = dynamic_cast<platform::TColorBox*>(c)) {
    s += " style=" + std::to_string(colors->Style().bits) + " selected=" + std::to_string(colors->Selected()) +
         " index=" + std::to_string(colors->ItemIndex()) + " count=" + std::to_string(colors->ColorCount()) +
         " none=" + std::to_string(colors->NoneColorColor()) + " default=" + std::to_string(colors->DefaultColorColor());
  } else if (auto* combo = dynamic_cast<platform::TComboBox*>(c)) {
    s += " items=" + ItemsOf(combo->Items()) + " index=" + std::to_string(combo->ItemIndex()) +
         " text=" + U8(combo->Text()) + " rows=" + std::to_string(combo->DropDownCount()) +
         " itemheight=" + std::to_string(combo->ItemHeight()) + " style=" + std::to_string(combo->Style()) +
         " color=" + std::to_string(combo->Color());
  } else if (auto* list = dynamic_cast<platform::TListBox*>(c)) {
    s += " items=" + ItemsOf(list->Items()) + " index=" + std::to_string(list->ItemIndex()) +
         " multi=" + std::to_string(list->MultiSelect()) + " selected=";
    // Indexes are joined without a separator, so entries 0 and 3 give "03". This stays unambiguous
    // only for lists of at most ten entries.
    for (Integer i = 0; i < list->Items().Count(); ++i)
      if (list->Selected(i)) s += std::to_string(i);
    s += " itemheight=" + std::to_string(list->ItemHeight());
  } else if (auto* group = dynamic_cast<platform::TRadioGroup*>(c)) {
    s += " caption=" + U8(group->Caption()) + " buttons=[";
    // The loop ends at the first null button, so asking for the index just past the last one has
    // to be allowed. The checked button gets a star: [Small,Medium*,Large].
    for (Integer i = 0; group->Buttons(i); ++i)
      s += (i ? "," : "") + U8(group->Buttons(i)->Caption()) + (group->Buttons(i)->Checked() ? "*" : "");
    s += "] index=" + std::to_string(group->ItemIndex()) + " columns=" + std::to_string(group->Columns());
  } else if (auto* pages = dynamic_cast<platform::TPageControl*>(c)) {
    s += " tabheight=" + std::to_string(pages->TabHeight()) + " tabwidth=" + std::to_string(pages->TabWidth()) +
         " active=" + std::to_string(pages->ActivePageIndex()) + " pages=[";
    for (Integer i = 0; i < pages->PageCount(); ++i) {
      platform::TTabSheet* page = pages->Pages(i);
      s += "(" + U8(page->Caption()) + (page->TabVisible() ? "" : " hidden-tab") + " visible=" +
           std::to_string(page->Visible());
      // Recursion describes the controls on a page in the same way, so a child moved to another
      // page or out of order changes the line.
      for (Integer k = 0; k < page->ControlCount(); ++k) s += " {" + Dump(page->Controls(k)) + "}";
      s += ")";
    }
    s += "]";
  } else if (auto* image = dynamic_cast<platform::TImage*>(c)) {
    s += " stretch=" + std::to_string(image->Stretch()) + " center=" + std::to_string(image->Center()) +
         " proportional=" + std::to_string(image->Proportional()) +
         " transparent=" + std::to_string(image->Transparent());
    // The corner pixels (0,0) and (3,2) stand for the whole picture, which must therefore be at
    // least 4 by 3. Another kind of graphic, or none, is reported as "no bitmap".
    if (auto* bmp = dynamic_cast<platform::TBitmap*>(image->Picture().Graphic())) {
      s += " bitmap " + std::to_string(bmp->Width()) + "x" + std::to_string(bmp->Height()) + " " +
           std::to_string(bmp->GetPixel(0, 0)) + "/" + std::to_string(bmp->GetPixel(3, 2));
    } else {
      s += " no bitmap";
    }
  } else if (auto* memo = dynamic_cast<platform::TMemo*>(c)) {
    s += " lines=[";
    for (Integer i = 0; i < memo->Lines().Count(); ++i) s += (i ? "," : "") + U8(memo->Lines()[i]);
    s += "] wrap=" + std::to_string(memo->WordWrap()) + " bars=" + std::to_string(memo->ScrollBars()) +
         " readonly=" + std::to_string(memo->ReadOnly()) + " max=" + std::to_string(memo->MaxLength()) +
         " align=" + std::to_string(memo->Alignment()) + " returns=" + std::to_string(memo->WantReturns()) +
         " tabs=" + std::to_string(memo->WantTabs()) + " color=" + std::to_string(memo->Color());
  } else if (auto* edit = dynamic_cast<platform::TEdit*>(c)) {
    s += " text=" + U8(edit->Text());
  } else {
    s += " caption=" + U8(c->Caption());
  }
  return s;
}

// Creates the controls without owner or parent and returns plain pointers; the caller has to hand
// each one to an item. Values are chosen to differ from what a new control would normally have,
// since a property that was never saved would otherwise pass unnoticed.
std::vector<TControl*> MakeControls() {
  auto* combo = new platform::TComboBox;
  combo->SetBounds(0, 0, 150, 24);
  combo->Items().SetStrings({u"red", u"gr\u00FCn", u"blue"});
  // The entries have to be there before an index can point at one; 2 selects "blue".
  combo->SetItemIndex(2);
  combo->SetDropDownCount(3);
  combo->SetItemHeight(18);
  combo->SetStyle(platform::csOwnerDrawFixed);
  combo->SetHint(u"pick one");

  auto* list = new platform::TListBox;
  list->SetBounds(0, 0, 100, 80);
  list->Items().SetStrings({u"one", u"two", u"three", u"four"});
  list->SetItemHeight(20);
  // Comes before the selections below, because a list box with single selection cannot hold
  // entries 0 and 3 at once.
  list->SetMultiSelect(true);
  list->SetSelected(0, true);
  list->SetSelected(3, true);
  list->SetItemIndex(2);  // the focus item, not selected itself
  // Done after the focus has moved, since moving it may select the entry. The dump then shows
  // index=2 with selected=03, which keeps focus and selection apart.
  list->SetSelected(2, false);
  list->SetEnabled(false);

  auto* group = new platform::TRadioGroup;
  group->SetBounds(0, 0, 160, 70);
  group->SetCaption(u"Size");
  group->SetItems({u"Small", u"Medium", u"Large"});
  group->SetColumns(2);
  group->SetItemIndex(1);

  // A colour of the user's own in the custom entry, and black, the first colour listed.
  auto* custom = new platform::TColorBox;
  custom->SetStyle(platform::TColorBoxStyle{platform::cbStandardColors, platform::cbCustomColor,
                                            platform::cbIncludeNone, platform::cbPrettyNames});
  // The style with the custom entry has to be set first: this colour is not among the standard
  // ones, so only the custom entry can hold it.
  custom->SetSelected(0x123456);
  custom->SetNoneColorColor(platform::clRed);
  auto* black = new platform::TColorBox;
  black->SetSelected(platform::clBlack);
  black->SetDefaultColorColor(platform::clYellow);

  auto* pages = new platform::TPageControl;
  pages->SetBounds(0, 0, 220, 130);
  pages->SetTabHeight(22);
  std::vector<platform::TTabSheet*> sheets;
  for (const char16_t* caption : {u"General", u"Hidden", u"Last"}) {
    // The constructor argument only makes the page control the owner. SetPageControl is what adds
    // the sheet as a page, in the order of the captions.
    auto* sheet = new platform::TTabSheet(pages);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
    sheets.push_back(sheet);
  }
  // Hiding the tab does not remove the page: it still counts among the pages and must come back in
  // second place.
  sheets[1]->SetTabVisible(false);
  auto* edit = new platform::TEdit(sheets[0]);  // owned by its page
  edit->SetParent(sheets[0]);
  edit->SetBounds(4, 4, 90, 21);
  edit->SetText(u"on the first page");
  // Owner and parent differ here, unlike for the edit above. The button must return on the third
  // page although the page control owns it.
  auto* button = new platform::TButton(pages);  // owned by the page control
  button->SetParent(sheets[2]);
  button->SetBounds(8, 8, 60, 24);
  button->SetCaption(u"Go");
  // Set once all the sheets are in place, so the active index is 2 and the dump can tell the shown
  // page from the others.
  pages->SetActivePage(sheets[2]);

  auto* image = new platform::TImage;
  image->SetBounds(0, 0, 40, 30);
  auto bmp = std::make_unique<platform::TBitmap>(4, 3, platform::pf24bit);
  for (Integer y = 0; y < 3; ++y)
    for (Integer x = 0; x < 4; ++x) bmp->SetPixel(x, y, platform::clGreen);
  // One pixel differs from the green rest, in the last column of the last row. A picture flipped,
  // shifted or cut short would change one of the two pixels that Dump reads.
  bmp->SetPixel(3, 2, platform::clBlue);
  image->Picture().SetGraphic(std::move(bmp));
  image->SetStretch(true);
  image->SetCenter(true);
  image->SetProportional(true);
  image->SetTransparent(true);

  auto* memo = new platform::TMemo;
  memo->SetBounds(0, 0, 180, 60);
  memo->Lines().Add(u"First line");
  // An empty line between two filled ones must survive; Dump shows it as two commas in a row.
  memo->Lines().Add(u"");
  memo->Lines().Add(u"Dritte Zeile \u00FC");
  memo->SetWordWrap(false);
  memo->SetScrollBars(platform::ssVertical);
  memo->SetReadOnly(true);
  memo->SetMaxLength(200);
  memo->SetAlignment(platform::taCenter);
  memo->SetWantTabs(true);
  memo->SetColor(platform::clInfoBk);

  return {combo, list, group, custom, black, pages, image, memo};
}

// Includes tab sheet, edit and button, which occur only inside the page control here: inner
// classes have to be known just like outer ones. A list at namespace scope keeps its array alive
// for the whole run, so the fixture can use it in both SetUp and TearDown.
const std::initializer_list<const platform::TClassInfo*> kStandardClasses = {
    &platform::TComboBox::StaticClassInfo(),   &platform::TListBox::StaticClassInfo(),
    &platform::TRadioGroup::StaticClassInfo(), &platform::TColorBox::StaticClassInfo(),
    &platform::TPageControl::StaticClassInfo(), &platform::TTabSheet::StaticClassInfo(),
    &platform::TImage::StaticClassInfo(),      &platform::TEdit::StaticClassInfo(),
    &platform::TButton::StaticClassInfo(),     &platform::TMemo::StaticClassInfo()};

// Makes the standard classes available for the length of one test and supplies the window that the
// loaded controls are put into.
class StandardControlItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stream classes, so that a stream may create them inside others, and allowed in documents.
    platform::RegisterClasses(kStandardClasses);
    RegisterZTControlClasses(kStandardClasses);
    parent.SetBounds(0, 0, 600, 400);
  }
  // Only the permission for documents is withdrawn. The stream registration made in SetUp is left
  // in place, and SetUp repeats it for each test.
  void TearDown() override {
    for (const platform::TClassInfo* cls : kStandardClasses) UnRegisterZTControlClass(*cls);
  }

  // Documents are locals of the test bodies, so they are gone before this window is destroyed.
  platform::TWinControl parent;
};

TEST_F(StandardControlItems, ListChoicePageAndPictureControlsRoundTrip) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    TEmbedDoc src;
    // Without this option the records would not carry the bodies, and the reader would have to ask
    // the application for the controls.
    src.options = TZTFOptions{ztfoSaveControlsBody};
    if (binary) src.options.Include(ztfoSaveBinary);
    platform::TWinControl srcParent;  // the same places in the tab order as when read back
    src.parent = &srcParent;
    std::vector<std::string> expected;
    for (TControl* c : MakeControls()) {
      // Described before the item takes the control, so the expectation holds what MakeControls
      // set and nothing that embedding may change.
      expected.push_back(Dump(c));
      src.AddItemR("c", std::make_unique<TZTControlItemInfo>(nullptr, c, ztvaBaseline));
    }
    TEmbedDoc back;
    back.parent = &parent;
    const std::string saved = embedded_test::RoundTrip(src, back);
    // Every record carries its body: none is left for the application to supply.
    EXPECT_EQ(saved.find("-5 1 "), std::string::npos);
    EXPECT_TRUE(back.requestedControls.empty());
    EXPECT_TRUE(back.warnings.Empty());
    // Stops the test on a different count, since the comparison further down indexes both vectors
    // with the same number.
    ASSERT_EQ(back.ItemCount(), static_cast<Integer>(expected.size()));
    std::vector<std::string> read;
    for (Integer i = 0; i < back.ItemCount(); ++i) {
      TControl* c = static_cast<TZTControlItemInfo*>(back.GetItem(i))->Control();
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->Parent(), &parent);
      read.push_back(Dump(c));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(read[i], expected[i]);

    // What was read saves to the same bytes.
    platform::TStringStream again;
    // A second save catches differences that Dump does not print, because every byte of the
    // records has to agree.
    ASSERT_TRUE(back.SaveZTFToStream(again, false, 0, nullptr, nullptr, true));
    EXPECT_EQ(again.DataString(), saved);
  }
}

// A control the reader cannot give back (a name-only record the application does not answer,
// a class that is not registered) sets the unknown-control warning: with the option to ignore
// unknown controls the rest of the document loads, without it the load fails.
TEST_F(StandardControlItems, AControlThatCannotBeReadBackIsReported) {
  // This control is written after each bad record. Finding it again proves that the reader skipped
  // exactly the bad record and went on at the right place.
  platform::TButton kept;
  kept.SetCaption(u"kept");
  // Composed by hand in the text form: header, item name, class name, then the body as hex digits.
  // The "unknown class" record below uses the same valid button body, so nothing but its class
  // name can make it fail.
  const std::string keptRecord = "-5 3 0 0 0 0 0\r\nk\r\nTButton\r\n" + ZTFSaveControlToHex(kept) + "\r\n";
  struct Case {
    const char* name;
    std::string record;
  } cases[] = {
      {"name only", "-5 2 0 0 1 0 0\r\nsupplied by nobody\r\nvisible=0\r\n"},
      {"unknown class", "-5 3 0 0 0 0 0\r\nx\r\nTNoSuchControl\r\n" + ZTFSaveControlToHex(kept) + "\r\n"},
  };
  for (const Case& c : cases) {
    for (const bool ignore : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ignore ? ", ignored" : ""));
      TEmbedDoc back;
      back.parent = &parent;
      if (ignore) back.options.Include(ztfoIgnoreUnknownCtrls);
      platform::TStringStream s("-8 1 3 1\r\n" + c.record + keptRecord);
      platform::TColor color = 0;
      // The flag doubles as the expected result: loading succeeds exactly when unknown controls
      // are ignored. The warning is set in both cases.
      EXPECT_EQ(back.LoadZTFFromStream(s, color, nullptr, nullptr), ignore);
      EXPECT_TRUE(back.warnings.Contains(ztfwUnknownCtrls));
      // After a failed load the content of the document is not specified here, so only the result
      // and the warning are checked.
      if (!ignore) continue;
      // The unreadable control leaves no item behind, not even an empty one, so the kept button is
      // at index 0.
      ASSERT_EQ(back.ItemCount(), 1);
      EXPECT_EQ(static_cast<TZTControlItemInfo*>(back.GetItem(0))->Control()->Caption(), u"kept");
    }
  }
}

// ---- Controls holding controls, and what every control keeps.

// Panels, check boxes and labels allowed in documents only (no stream class registered for
// them): the classes inside a control are found among the allowed ones, as the outer one is.
class NestedControlItems : public ::testing::Test {
 protected:
  // The label class is left out on purpose of the tests: each one decides whether a label may be
  // created.
  void SetUp() override {
    RegisterZTControlClasses({&platform::TPanel::StaticClassInfo(), &platform::TCheckBox::StaticClassInfo()});
    parent.SetBounds(0, 0, 600, 400);
  }
  // The label is withdrawn here too, although one test has already done so and another never
  // allows it. Withdrawing a class that is not registered must therefore do nothing.
  void TearDown() override {
    UnRegisterZTControlClass(platform::TPanel::StaticClassInfo());
    UnRegisterZTControlClass(platform::TCheckBox::StaticClassInfo());
    UnRegisterZTControlClass(platform::TLabel::StaticClassInfo());
  }
  // A panel owning a check box and a label.
  static platform::TPanel* PanelWithChildren() {
    auto* panel = new platform::TPanel;
    panel->SetBounds(0, 0, 200, 80);
    panel->SetCaption(u"");
    // The panel is passed as owner and then set as parent. The first ties the lifetime to the
    // panel, the second makes the child appear among its controls, which is what Children walks
    // through.
    auto* check = new platform::TCheckBox(panel);
    check->SetParent(panel);
    check->SetBounds(4, 4, 120, 20);
    check->SetCaption(u"Agree");
    check->SetState(platform::cbChecked);
    auto* label = new platform::TLabel(panel);
    label->SetParent(panel);
    label->SetBounds(4, 40, 120, 20);
    label->SetCaption(u"note");
    return panel;
  }
  // Saves in the text form with bodies. The temporary document ends with the call, and only the
  // bytes are handed on.
  std::string SavedPanel() {
    TEmbedDoc src;
    src.options = TZTFOptions{ztfoSaveControlsBody};
    src.AddItemR("p", std::make_unique<TZTControlItemInfo>(nullptr, PanelWithChildren(), ztvaBaseline));
    platform::TStringStream s;
    EXPECT_TRUE(src.SaveZTFToStream(s, false, 0, nullptr, nullptr, true));
    return s.DataString();
  }
  // The captions of the panel's children, in order.
  static std::string Children(TEmbedDoc& doc) {
    // Needs a document with at least one item, and that item must be a control item. A control of
    // another class yields "no panel", which fails the comparison instead of using a null pointer.
    auto* panel = dynamic_cast<platform::TPanel*>(static_cast<TZTControlItemInfo*>(doc.GetItem(0))->Control());
    if (!panel) return "no panel";
    std::string s;
    for (Integer i = 0; i < panel->ControlCount(); ++i)
      s += panel->Controls(i)->ClassName() + ":" + U8(panel->Controls(i)->Caption()) + " ";
    return s;
  }

  platform::TWinControl parent;
};

TEST_F(NestedControlItems, ChildrenAreMadeOfTheAllowedClasses) {
  RegisterZTControlClasses({&platform::TLabel::StaticClassInfo()});
  const std::string saved = SavedPanel();
  TEmbedDoc back;
  back.parent = &parent;
  platform::TStringStream s(saved);
  platform::TColor color = 0;
  ASSERT_TRUE(back.LoadZTFFromStream(s, color, nullptr, nullptr));
  EXPECT_TRUE(back.warnings.Empty());
  ASSERT_EQ(back.ItemCount(), 1);
  EXPECT_EQ(Children(back), "TCheckBox:Agree TLabel:note ");
  // Children compares captions only, so the check mark is looked at separately. The check box was
  // added to the panel first and is therefore child 0.
  auto* check = static_cast<platform::TCheckBox*>(
      static_cast<platform::TWinControl*>(static_cast<TZTControlItemInfo*>(back.GetItem(0))->Control())->Controls(0));
  EXPECT_EQ(check->State(), platform::cbChecked);
}

// A child of a class the application does not allow is an unknown control: the record fails
// unless unknown controls are ignored, and then the child alone is left out.
TEST_F(NestedControlItems, AChildOfAClassNotAllowedIsAnUnknownControl) {
  RegisterZTControlClasses({&platform::TLabel::StaticClassInfo()});
  // Saved while labels are still allowed and withdrawn right after, so the bytes name a class that
  // the reader may no longer create.
  const std::string saved = SavedPanel();
  UnRegisterZTControlClass(platform::TLabel::StaticClassInfo());
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "not ignored");
    TEmbedDoc back;
    back.parent = &parent;
    if (ignore) back.options.Include(ztfoIgnoreUnknownCtrls);
    platform::TStringStream s(saved);
    platform::TColor color = 0;
    EXPECT_EQ(back.LoadZTFFromStream(s, color, nullptr, nullptr), ignore);
    EXPECT_TRUE(back.warnings.Contains(ztfwUnknownCtrls));
    // The missing child must be reported as a control and not also as an unknown property of the
    // panel that held it.
    EXPECT_FALSE(back.warnings.Contains(ztfwUnknownCtrlProperties));
    if (ignore) {
      EXPECT_EQ(Children(back), "TCheckBox:Agree ");
    }
  }
}

// What the user set on a control comes back as it was: its own font, alignment, cursor and tab
// order, a list box's scroll position, a colour box's custom colour while another is chosen.
TEST_F(NestedControlItems, ControlStateComesBackWhole) {
  auto describe = [](platform::TControl* c) {
    std::string s = c->ClassName() + " align=" + std::to_string(c->Align()) + " cursor=" + std::to_string(c->Cursor()) +
                    " parentfont=" + std::to_string(c->ParentFont());
    // A control using its parent's font has none of its own to compare, so the font is described
    // only when the flag is off.
    if (!c->ParentFont())
      s += " font=" + c->Font().Name() + "/" + std::to_string(c->Font().Height()) + "/" +
           std::to_string(c->Font().Style().bits) + "/" + std::to_string(c->Font().Color());
    if (auto* w = dynamic_cast<platform::TWinControl*>(c)) {
      s += " taborder=" + std::to_string(w->TabOrder());
      // Each child must be a windowed control, because its tab order is read through the cast
      // without a check. The check boxes used here qualify; a label would not.
      for (Integer i = 0; i < w->ControlCount(); ++i) {
        platform::TControl* child = w->Controls(i);
        s += " {" + U8(child->Caption()) + " align=" + std::to_string(child->Align()) +
             " taborder=" + std::to_string(dynamic_cast<platform::TWinControl*>(child)->TabOrder()) + "}";
      }
    }
    if (auto* list = dynamic_cast<platform::TListBox*>(c)) s += " top=" + std::to_string(list->TopIndex());
    if (auto* colors = dynamic_cast<platform::TColorBox*>(c))
      s += " custom=" + std::to_string(colors->CustomColor()) + " selected=" + std::to_string(colors->Selected());
    return s;
  };
  // These three are needed by this test alone and come on top of the panel and check box allowed
  // by the fixture.
  RegisterZTControlClasses({&platform::TButton::StaticClassInfo(), &platform::TListBox::StaticClassInfo(),
                            &platform::TColorBox::StaticClassInfo()});
  auto make = [] {
    auto* button = new platform::TButton;
    button->SetBounds(0, 0, 120, 40);
    button->SetCaption(u"Serif");
    button->Font().SetName("DejaVu Serif");
    // The size is in points while the described height is in pixels, negative for a character
    // height: 20 * 96 / 72 = 26.67 at 96 dots per inch, rounded to -27.
    button->Font().SetSize(20);
    button->Font().SetStyle({platform::fsBold});
    button->Font().SetColor(platform::clRed);
    button->SetCursor(platform::crHandPoint);

    auto* panel = new platform::TPanel;
    panel->SetBounds(0, 0, 200, 100);
    for (const char16_t* caption : {u"first", u"second"}) {
      auto* check = new platform::TCheckBox(panel);
      check->SetParent(panel);
      check->SetCaption(caption);
    }
    // Moving the second check box to the front makes the tab order 1, 0 in the order of creation.
    // A reader that simply numbered the children as they come would give 0, 1.
    static_cast<platform::TWinControl*>(panel->Controls(1))->SetTabOrder(0);
    panel->Controls(0)->SetAlign(platform::alBottom);

    auto* list = new platform::TListBox;
    list->SetBounds(0, 0, 100, 64);
    for (int i = 0; i < 40; ++i) list->Items().Add(u"line " + platform::UTF8ToUTF16(std::to_string(i)));
    list->SetTopIndex(20);

    auto* colors = new platform::TColorBox;
    colors->SetStyle(platform::TColorBoxStyle{platform::cbStandardColors, platform::cbCustomColor});
    colors->SetSelected(0x123456);  // the custom entry takes it ...
    colors->SetSelected(platform::clRed);  // ... and another colour is chosen
    return std::vector<platform::TControl*>{button, panel, list, colors};
  };
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    TEmbedDoc src;
    src.parent = &parent;
    src.options = TZTFOptions{ztfoSaveControlsBody};
    if (binary) src.options.Include(ztfoSaveBinary);
    const std::vector<platform::TControl*> controls = make();
    for (platform::TControl* c : controls) src.AddItemR("c", std::make_unique<TZTControlItemInfo>(nullptr, c, ztvaBaseline));
    std::vector<std::string> expected;
    // Described after the controls are in the document, because the tab order depends on the
    // siblings in the same parent. The pointers stay usable as long as src lives.
    for (platform::TControl* c : controls) expected.push_back(describe(c));
    // Both searches must end at the same position, so the full font text has to start where
    // "parentfont" does. If it is missing, the first search returns npos and the check fails. This
    // makes sure that the button really had its own font before saving.
    EXPECT_EQ(expected[0].find("parentfont=0 font=DejaVu Serif/-27/1/255"), expected[0].find("parentfont"));
    // A window of its own for the loaded controls: in the shared one they would be lined up behind
    // the saved controls, and their tab orders would differ.
    platform::TWinControl otherParent;
    otherParent.SetBounds(0, 0, 600, 400);
    TEmbedDoc back;
    back.parent = &otherParent;
    embedded_test::RoundTrip(src, back);
    EXPECT_TRUE(back.warnings.Empty());
    ASSERT_EQ(back.ItemCount(), 4);
    // Comparing by position relies on the items being loaded in the order in which they were
    // added.
    for (Integer i = 0; i < 4; ++i)
      EXPECT_EQ(describe(static_cast<TZTControlItemInfo*>(back.GetItem(i))->Control()),
                expected[static_cast<std::size_t>(i)]);
  }
  // The fixture withdraws only its own classes, so those added by this test are taken back here;
  // left registered, they would stay allowed for the tests that follow.
  for (const platform::TClassInfo* cls : {&platform::TButton::StaticClassInfo(), &platform::TListBox::StaticClassInfo(),
                                          &platform::TColorBox::StaticClassInfo()})
    UnRegisterZTControlClass(*cls);
}

}  // namespace
}  // namespace zt
