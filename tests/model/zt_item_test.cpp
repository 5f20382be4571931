/*
 * Checks the rules that the base item and text items keep without a real document. Paragraph
 * options are changed through setters that clear conflicting bits, and the cases compare the whole
 * set after each step. Other tests cover copying, extra property lines, the calls an item makes to
 * its document, and the list that pairs items with text. Two helpers record what the items hand
 * out: one keeps unknown properties, the other keeps document actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/items/zt_text_items.h"
#include "model/zt_checkpoints.h"
#include "model/zt_item.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// Remembers unknown extra properties.
class TCustomPropItem : public TZTTextItemInfo {
 public:
  using TZTTextItemInfo::TZTTextItemInfo;
  // Records the pair and still answers false, so the item sees the property as not handled.
  bool SetExtraCustomProperty(const TZTAnsiString& name, const std::u16string& value) override {
    custom.emplace_back(name, value);
    return false;
  }
  std::vector<std::pair<std::string, std::u16string>> custom;
};

class TFakeDocument : public platform::TObject, public IZTItemDocument {
 public:
  void ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) override {
    actions.push_back(action);
    // Copies the text at the time of the call, because the argument is a reference the caller may
    // change later.
    texts.push_back(text);
    items.push_back(item);
  }
  // Builds a text from the number, so a test can tell which item was asked for.
  TZTRawByteString GetItemTextR(Integer itemNo) const override { return "text" + std::to_string(itemNo); }
  std::vector<TZTItemAction> actions;
  std::vector<TZTRawByteString> texts;
  std::vector<TCustomZTItemInfo*> items;
};

TEST(ZTItemOptions, SettersKeepTheCombinationConsistent) {
  TZTTextItemInfo item(nullptr);
  item.ItemOptions = TZTItemOptions{ztioPageBreakBefore, ztioBR, ztioUnicode};
  // Continuing the previous item excludes both a page break and a line break, so those two bits
  // go; the Unicode bit is not a paragraph matter and stays.
  item.SetSameAsPrev(true);
  EXPECT_EQ(item.ItemOptions, (TZTItemOptions{ztioSameAsPrev, ztioUnicode}));

  item.SetClearLeft(true);  // ignored while SameAsPrev
  item.SetClearRight(true);
  EXPECT_FALSE(item.ClearLeft());
  EXPECT_FALSE(item.ClearRight());

  // Works the other way too: turning BR on removes SameAsPrev, and from then on the clear flags
  // are accepted.
  item.SetBR(true);
  EXPECT_EQ(item.ItemOptions, (TZTItemOptions{ztioBR, ztioUnicode}));
  item.SetClearLeft(true);
  EXPECT_TRUE(item.ClearLeft());

  // A page break replaces BR but leaves ClearLeft, so the two clear flags do not depend on BR
  // being set.
  item.SetPageBreakBefore(true);
  EXPECT_EQ(item.ItemOptions, (TZTItemOptions{ztioPageBreakBefore, ztioUnicode, ztioClearLeft}));
  item.SetPageBreakBefore(false);
  item.SetClearLeft(false);
  EXPECT_EQ(item.ItemOptions, (TZTItemOptions{ztioUnicode}));
}

TEST(ZTItemOptions, BreakOnFullLineItemStaysOffAndClearsNothing) {
  TZTFullLineItemInfo item(nullptr);
  item.ItemOptions = TZTItemOptions{ztioSameAsPrev, ztioBR};
  // The BR bit was put in directly, past the setter. Asking for BR on a full-line item takes that
  // bit out and, unlike on a text item, leaves SameAsPrev alone.
  item.SetBR(true);
  EXPECT_EQ(item.ItemOptions, (TZTItemOptions{ztioSameAsPrev}));
}

TEST(ZTItemOptions, ParagraphTests) {
  struct Case {
    TZTItemOptions options;
    bool paraStartCountBR, paraStart, borderStart;
  };
  // BR is the one option whose answer depends on the argument: it starts a paragraph only when
  // line breaks are counted. It can't start a border in either case, and neither can SameAsPrev.
  const Case cases[] = {
      {{}, true, true, true},
      {{}, false, true, true},
      {{ztioBR}, true, true, false},
      {{ztioBR}, false, false, false},
      {{ztioSameAsPrev}, true, false, false},
      {{ztioPageBreakBefore}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.options.bits));
    TZTTextItemInfo item(nullptr);
    item.ItemOptions = c.options;
    EXPECT_EQ(item.ParaStart(c.paraStartCountBR), c.paraStart);
    EXPECT_EQ(item.CanBeBorderStart(), c.borderStart);
  }
}

TEST(ZTItemOptions, AssignParaPropertiesGoesThroughTheSetters) {
  TZTTextItemInfo src(nullptr), dst(nullptr);
  src.ItemOptions = TZTItemOptions{ztioBR, ztioClearRight};
  dst.ItemOptions = TZTItemOptions{ztioSameAsPrev, ztioUnicode};
  // The order inside matters: ClearRight is ignored while SameAsPrev is set, so BR has to be
  // applied first to remove it. The target keeps its own Unicode bit.
  dst.AssignParaProperties(src);
  EXPECT_EQ(dst.ItemOptions, (TZTItemOptions{ztioBR, ztioClearRight, ztioUnicode}));
}

TEST(ZTItem, BaseAnswers) {
  TCustomZTItemInfo item(nullptr);
  EXPECT_EQ(item.DrawItemNo, -1);
  EXPECT_EQ(item.AssociatedTextStyleNo(), -1);
  EXPECT_TRUE(item.GetBoolValue(ztbpValid));
  EXPECT_TRUE(item.GetBoolValue(ztbpRequiresZTFLines));
  EXPECT_TRUE(item.GetBoolValue(ztbpSwitchToAssStyleNo));
  EXPECT_FALSE(item.GetBoolValue(ztbpFullWidth));
  EXPECT_TRUE(item.GetBoolValueEx(ztbpPrintToBMP, nullptr));
  EXPECT_FALSE(item.GetBoolValueEx(ztbpJump, nullptr));
  EXPECT_EQ(item.GetMinWidth(nullptr, nullptr, nullptr), 5);
  // The scaled width is 5 * 600 / 96 = 31.25, rounded to 31. Using 300 instead would give 16, so
  // the case also tells the two device values apart.
  TZTScreenAndDevice sad{96, 96, 600, 300};
  EXPECT_EQ(item.GetMinWidth(&sad, nullptr, nullptr), 31);  // MulDiv(5, 600, 96)
  // Starts with a live store to show that the call empties it, and doesn't just leave a null one
  // null.
  std::unique_ptr<TZTStoreSubZTData> store = std::make_unique<TZTStoreSubZTData>();
  EXPECT_EQ(item.GetSubZTData(store, 0), nullptr);
  EXPECT_EQ(store, nullptr);
  EXPECT_EQ(item.GetHypertextCursor(nullptr), 101);
  // Both start at 7 so that the expected 0 and 1 can only come from the call.
  Integer hshift = 7, desc = 7;
  item.OnDocWidthChange(100, nullptr, false, nullptr, nullptr, nullptr, hshift, desc, false, false, false);
  EXPECT_EQ(hshift, 0);
  EXPECT_EQ(desc, 1);
}

TEST(ZTItem, AssignCopiesStyleNoOnlyFromTheSameClass) {
  TZTRectItemInfo src(nullptr);
  src.StyleNo = -3;
  src.ParaNo = 4;
  src.Hint = u"h";
  src.ItemOptions = TZTItemOptions{ztioBR};
  src.Spacing = 9;
  TZTTextItemInfo text(nullptr);
  text.StyleNo = 2;
  // Everything shared is copied, but the style number stays 2: a text item given -3 would carry
  // the number of a non-text item.
  text.Assign(src);
  EXPECT_EQ(text.StyleNo, 2);
  EXPECT_EQ(text.ParaNo, 4);
  EXPECT_EQ(text.Hint, u"h");
  EXPECT_TRUE(text.BR());

  TZTRectItemInfo rect(nullptr);
  rect.Assign(src);
  EXPECT_EQ(rect.StyleNo, -3);
  EXPECT_EQ(rect.Spacing, 9);
}

TEST(ZTItem, CreateCopyCopiesCheckpointOnRequestAndTag) {
  TZTRectItemInfo src(nullptr);
  src.StyleNo = -3;
  src.Tag = u"tag";
  src.VShift = 20;
  src.Checkpoint = std::make_unique<TZTCPInfo>();
  src.Checkpoint->Name = u"cp";
  // Points back at the source, so the copy can be checked for not inheriting that pointer.
  src.Checkpoint->ItemInfo = &src;

  auto plain = src.CreateCopy(nullptr, false);
  EXPECT_EQ(plain->Checkpoint, nullptr);
  auto copy = src.CreateCopy(nullptr, true);
  auto* rect = dynamic_cast<TZTRectItemInfo*>(copy.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->StyleNo, -3);
  EXPECT_EQ(rect->VShift, 20);
  EXPECT_EQ(rect->Tag, u"tag");
  ASSERT_NE(rect->Checkpoint, nullptr);
  EXPECT_EQ(rect->Checkpoint->Name, u"cp");
  // A copied checkpoint has no owner link yet; keeping the old one would tie it to the source
  // item.
  EXPECT_EQ(rect->Checkpoint->ItemInfo, nullptr);
}

TEST(ZTItem, ExtraPropertyLines) {
  TCustomPropItem item(nullptr);
  // The bytes 1 and 2 stand for CR and LF, which can't appear inside a one-line property. The
  // literal is split because b is a hex digit and would be read as part of the escape. Only the
  // first equals sign separates name from value.
  item.ReadZTFExtraProperty("hint=a\x01\x02" "b=c", true);
  EXPECT_EQ(item.Hint, u"a\r\nb=c");
  item.ReadZTFExtraProperty("nohint", true);           // no "=": ignored
  item.ReadZTFExtraProperty("Hint=x", true);           // names are case-sensitive
  item.ReadZTFExtraProperty("spacing=5", true);        // a text item has no spacing
  EXPECT_EQ(item.Hint, u"a\r\nb=c");
  // Just the misspelt name reaches the custom hook; the line without an equals sign and the
  // spacing line do not.
  ASSERT_EQ(item.custom.size(), 1u);
  EXPECT_EQ(item.custom[0].first, "Hint");
  EXPECT_EQ(item.custom[0].second, u"x");

  platform::TStringStream stream;
  // The count has to match the number of lines written next, here one.
  EXPECT_EQ(item.GetZTFExtraPropertyCount(), 1);
  item.SaveZTFExtraProperties(stream);
  EXPECT_EQ(stream.DataString(), "hint=a\x01\x02" "b=c\r\n");
}

TEST(ZTItem, NotifiesItsDocument) {
  TFakeDocument doc;
  TZTTextItemInfo item(nullptr);
  TZTRawByteString text = "abc";
  item.Inserting(&doc, text, false);
  item.Inserted(&doc, 3);
  item.MovingToUndoList(5, &doc, nullptr);
  item.Inserting(nullptr, text, false);  // no document: nothing happens
  // An object that doesn't implement the document interface is passed over like null, so five
  // calls leave three actions.
  platform::TObject other;
  item.Inserted(&other, 0);
  ASSERT_EQ(doc.actions.size(), 3u);
  EXPECT_EQ(doc.actions[0], ztiaInserting);
  EXPECT_EQ(doc.texts[0], "abc");
  EXPECT_EQ(doc.actions[1], ztiaInserted);
  // Inserted has no text to pass on and hands over an empty string.
  EXPECT_EQ(doc.texts[1], "");
  EXPECT_EQ(doc.actions[2], ztiaMovingToUndoList);
  // The text came from the document itself, asked for item number 5.
  EXPECT_EQ(doc.texts[2], "text5");
  EXPECT_EQ(doc.items[2], &item);
  // A document again after an object of another kind, and that object again after it.
  item.Inserted(&doc, 0);
  item.Inserted(&other, 0);
  ASSERT_EQ(doc.actions.size(), 4u);
  EXPECT_EQ(doc.actions[3], ztiaInserted);
}

TEST(ZTItemList, PairsItemsWithText) {
  TZTTextItemInfo a(nullptr), b(nullptr), c(nullptr);
  // The items live on the stack, so the list must hold plain pointers and not free them, on Delete
  // or at its end.
  TZTItemList list;
  EXPECT_EQ(list.AddObject("a", &a), 0);
  list.AddObject("c", &c);
  list.InsertObject(1, "b", &b);
  EXPECT_EQ(b.ItemText, "b");
  // The insertion at 1 moved this item from index 1 to 2.
  EXPECT_EQ(list.IndexOfObject(&c), 2);
  EXPECT_EQ(list.IndexOfObject(nullptr), -1);
  list.Put(2, "C");
  // The text is kept in the item, so Put through the list changes the item.
  EXPECT_EQ(c.ItemText, "C");
  EXPECT_EQ(list.Get(1), "b");
  list.Delete(0);
  EXPECT_EQ(list.GetObject(0), &b);
  // Two items remain after the deletion, so 2 is already out of range.
  EXPECT_THROW(list.Get(2), platform::EListError);
  EXPECT_THROW(list.GetObject(-1), platform::EListError);
  EXPECT_THROW(list.InsertObject(5, "x", &a), platform::EListError);
}

}  // namespace
}  // namespace zt
