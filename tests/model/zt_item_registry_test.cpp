/*
 * Exercises the table from style numbers to item classes and the factory that builds items from
 * it. Two small item classes stand in for real ones, so a cast or an address comparison shows
 * which class was used. Nothing here removes a registration, so the tests that register use
 * numbers of their own, -1200 and -1300. Tests that swap a built-in or text class put the real one
 * back before they assert.
 */
#include <gtest/gtest.h>

#include "foundation/zt_error.h"
#include "model/items/list_marker_items.h"
#include "model/items/zt_text_items.h"
#include "model/zt_item_registry.h"

namespace zt {
namespace {

class TRegA : public TZTNonTextItemInfo {
 public:
  using TZTNonTextItemInfo::TZTNonTextItemInfo;
  // Must return the same object as StaticItemClass, because classes are compared by address.
  const TZTItemClass& ItemClass() const override { return StaticItemClass(); }
  static const TZTItemClass& StaticItemClass() { return ZTItemClassOf<TRegA>("TRegA"); }
};
class TRegB : public TZTNonTextItemInfo {
 public:
  using TZTNonTextItemInfo::TZTNonTextItemInfo;
  const TZTItemClass& ItemClass() const override { return StaticItemClass(); }
  static const TZTItemClass& StaticItemClass() { return ZTItemClassOf<TRegB>("TRegB"); }
};

TEST(ZTItemRegistry, SameClassAgainIsAcceptedOtherClassRaises) {
  RegisterItemClass(-1200, TRegA::StaticItemClass());
  EXPECT_NO_THROW(RegisterItemClass(-1200, TRegA::StaticItemClass()));
  try {
    RegisterItemClass(-1200, TRegB::StaticItemClass());
    // Reached only if no error was raised; FAIL returns from the test and is not caught below.
    FAIL() << "no error";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't register Zentrova item type - this StyleNo is already registered");
  }
  // The refused call must leave the first class in place.
  EXPECT_EQ(FindItemClass(-1200), &TRegA::StaticItemClass());
}

TEST(ZTItemRegistry, NumbersTheFactoryOwnsAreRefused) {
  // Text styles, built-in items and record kinds, and -10..-12 which the factory makes itself.
  for (Integer no : {0, 5, -1, -2, -5, -9, -10, -11, -12}) {
    SCOPED_TRACE(no);
    EXPECT_THROW(RegisterItemClass(no, TRegA::StaticItemClass()), EZentrovaError);
    // A refused number must also stay out of the table.
    EXPECT_EQ(FindItemClass(no), nullptr);
  }
  EXPECT_THROW(SetBuiltinItemClass(-200, TRegA::StaticItemClass()), EZentrovaError);
}

TEST(ZTItemRegistry, FactoryCreatesByStyleNo) {
  auto text = CreateItemByStyleNo(7, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(&text->ItemClass(), &TZTTextItemInfo::StaticItemClass());
  EXPECT_EQ(text->StyleNo, 7);
  EXPECT_EQ(text->DrawItemNo, -1);

  auto paraDefault = CreateItemByStyleNo(ZTParaDefaultStyleNo, nullptr);
  ASSERT_NE(paraDefault, nullptr);
  EXPECT_EQ(paraDefault->StyleNo, ZTParaDefaultStyleNo);

  RegisterItemClass(-1300, TRegB::StaticItemClass());
  auto reg = CreateItemByStyleNo(-1300, nullptr);
  ASSERT_NE(reg, nullptr);
  EXPECT_NE(dynamic_cast<TRegB*>(reg.get()), nullptr);
  EXPECT_EQ(reg->StyleNo, -1300);

  // An unknown number gives null rather than an exception, so callers have to test the result.
  EXPECT_EQ(CreateItemByStyleNo(-1301, nullptr), nullptr);
  EXPECT_EQ(CreateItemByStyleNo(-2, nullptr), nullptr);  // a record kind, never an item
}

TEST(ZTItemRegistry, BuiltinTypesUseTheInstalledClass) {
  SetBuiltinItemClass(ztsnListMarker, TRegA::StaticItemClass());
  auto item = CreateItemByStyleNo(ztsnListMarker, nullptr);
  RegisterListMarkerItemClass();  // the real marker class again
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<TRegA*>(item.get()), nullptr);
  EXPECT_EQ(item->StyleNo, ztsnListMarker);
}

TEST(ZTItemRegistry, TextItemClassCanBeReplaced) {
  SetTextItemClass(TRegA::StaticItemClass());
  auto item = CreateItemByStyleNo(0, nullptr);
  // Restored before the assertions, since a failing ASSERT_NE leaves the test at once.
  SetTextItemClass(TZTTextItemInfo::StaticItemClass());
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<TRegA*>(item.get()), nullptr);
}

}  // namespace
}  // namespace zt
