// The skin manager: lookups by index with and without a fallback, fonts and pictures made on
// first read, names of new entries, the repaint of every control, and skins through the
// component stream.
#include <gtest/gtest.h>

#include <string>

#include "pageeditor/nmb_skin.h"
#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/ui/win_control.h"
#include "tests/platform/ui_test_support.h"

namespace nmb::test {
namespace {

using namespace platform;

// A manager with two skins; the second has three elements, one font and two horizontal
// scroll-bar schemes.
class SkinManagerTest : public ::testing::Test {
 protected:
  // Skin 0 stays empty and skin 1 holds everything, so a lookup finds an entry only once the skin
  // index is 1. Vertical scroll-bar schemes, boxes and tab sets are left empty in both skins; the
  // tests rely on that to get null for those kinds.
  void SetUp() override {
    manager.Skins().Add();
    TNMBSkin* skin = manager.Skins().Add();
    for (int i = 0; i < 3; ++i) skin->Elements().Add()->SetColor(RGB(10 * i, 0, 0));
    skin->Fonts().Add();
    skin->ScrollBarSchemes(true).Add();
    skin->ScrollBarSchemes(true).Add();
  }
  TNMBSkinManager manager;
};

TEST_F(SkinManagerTest, WithoutACurrentSkinEveryLookupIsNil) {
  EXPECT_EQ(manager.SkinIndex(), -1);
  EXPECT_FALSE(manager.IsSkinMode());
  EXPECT_FALSE(TNMBSkinManager::IsSkinMode(nullptr));
  EXPECT_EQ(manager.GetCurrentSkin(), nullptr);
  EXPECT_EQ(manager.GetSkinElement(0, 0), nullptr);
  EXPECT_EQ(manager.GetFont(0, 0), nullptr);
  EXPECT_EQ(manager.GetScrollVar(0, true), nullptr);
  // Any index may be set; one outside the skins means none.
  for (Integer index : {2, 99, -7}) {
    // The index is stored as given, neither clamped nor rejected. With two skins the valid indexes
    // are 0 and 1, so 2 is the first one past the end, and -7 shows that negatives other than -1
    // also mean no skin.
    manager.SetSkinIndex(index);
    EXPECT_EQ(manager.SkinIndex(), index);
    EXPECT_FALSE(manager.IsSkinMode()) << index;
  }
}

TEST_F(SkinManagerTest, LookupsFallBackToTheDefaultIndexExceptScrollSchemes) {
  manager.SetSkinIndex(1);
  ASSERT_TRUE(manager.IsSkinMode());
  TNMBSkin* skin = manager.GetCurrentSkin();
  EXPECT_EQ(manager.GetSkinElement(1, 0), skin->Elements().Items(1));
  // The second argument is the default index. Skin 1 has elements 0 to 2, so 7 misses and element
  // 2 is returned; in the next line both -1 and 5 miss, which gives null rather than a nearest
  // element.
  EXPECT_EQ(manager.GetSkinElement(7, 2), skin->Elements().Items(2));
  EXPECT_EQ(manager.GetSkinElement(-1, 5), nullptr);
  EXPECT_EQ(manager.GetFont(3, 0), skin->Fonts().Items(0));
  EXPECT_EQ(manager.GetBox(0, 0), nullptr);
  EXPECT_EQ(manager.GetScrollVar(1, true), skin->ScrollBarSchemes(true).Items(1));
  // Scroll schemes take no default index: the flag picks the horizontal (true) or the vertical
  // list, and a miss in that list is null at once. Index 2 is one past the two horizontal schemes,
  // and the vertical list is empty.
  EXPECT_EQ(manager.GetScrollVar(2, true), nullptr);
  EXPECT_EQ(manager.GetScrollVar(0, false), nullptr);
  EXPECT_EQ(manager.GetTab(4, true, 0), nullptr);
  // Deleting at an index outside the collection is ignored and leaves both skins in place.
  manager.Delete(5);
  EXPECT_EQ(manager.Skins().Count(), 2);
  // The filled skin moves down from index 1 to index 0, but the current index does not follow it.
  // Code that deletes a skin must set the index again if it wants to keep showing the same one.
  manager.Delete(0);
  EXPECT_EQ(manager.Skins().Count(), 1);
  EXPECT_FALSE(manager.IsSkinMode());  // index 1 no longer exists
}

TEST_F(SkinManagerTest, NewEntriesAreNamedByTheirIndex) {
  TNMBSkin* skin = manager.Skins().Items(1);
  EXPECT_EQ(manager.Skins().Items(0)->Name(), "Skin 0");
  EXPECT_EQ(skin->Name(), "Skin 1");
  EXPECT_EQ(skin->Elements().Items(2)->Name(), "Skin Item 2");
  EXPECT_EQ(skin->Fonts().Items(0)->Name(), "Skin Font 0");
  EXPECT_EQ(skin->ScrollBarSchemes(true).Items(1)->Name(), "Scrollbar Scheme 1");
  EXPECT_EQ(skin->TabSetSchemes(false).Add()->Name(), "TabSet Scheme 0");
  EXPECT_EQ(skin->BoxSchemes().Add()->Name(), "Scrollbar Scheme 0");
  TNMBScrollBarSkinScheme* scheme = skin->ScrollBarSchemes(true).Items(0);
  // Slots hold indexes, and -1 is what a slot reads until SetSlot gives it a value.
  for (std::size_t slot = 0; slot < 10; ++slot) EXPECT_EQ(scheme->Slot(slot), -1);
}

TEST(SkinFont, AFontIsMadeOnFirstReadAndFreedByNil) {
  TNMBSkinFont font;
  // IsNormal and IsHot only ask whether the font exists, while Normal and Hot create it when it
  // does not. This check therefore has to come before the first call of Normal.
  EXPECT_FALSE(font.IsNormal());
  EXPECT_EQ(font.Normal()->Name(), "Arial");
  EXPECT_TRUE(font.IsNormal());
  EXPECT_FALSE(font.IsHot());
  TFont bold;
  bold.SetStyle({fsBold});
  font.SetFont(nmbssHot, &bold);
  EXPECT_TRUE(font.Hot()->Style().Contains(fsBold));
  font.SetFont(nmbssHot, font.Hot());  // itself: nothing
  EXPECT_TRUE(font.IsHot());
  // Null drops the font of the named state, so IsNormal turns false again.
  font.SetFont(nmbssNormal, nullptr);
  EXPECT_FALSE(font.IsNormal());
}

TEST(SkinElement, AssignCopiesPicturesAndColoursButNotTheName) {
  TNMBSkinElementCollection elements(nullptr, "Skin Item ");
  TNMBSkinElement* a = elements.Add();
  TNMBSkinElement* b = elements.Add();
  a->SetColor(clRed);
  a->SetTranparentColor(clLime);
  TBitmap bmp;
  bmp.SetSize(4, 3);
  a->Hot()->SetGraphic(&bmp);
  b->Assign(*a);
  EXPECT_EQ(b->Name(), "Skin Item 1");
  EXPECT_EQ(b->Color(), clRed);
  EXPECT_EQ(b->TranparentColor(), clLime);
  // PictureOrNull reads a picture without making one, unlike Hot(). Only the hot picture was set
  // on the source, so the copy must have that one and still have none for the normal state.
  ASSERT_NE(b->PictureOrNull(nmbssHot), nullptr);
  EXPECT_EQ(b->PictureOrNull(nmbssHot)->Width(), 4);
  EXPECT_EQ(b->PictureOrNull(nmbssNormal), nullptr);
}

TEST(NMBDrawState, HoldsExactlyTheFlagsThatAreSet) {
  // The first and third arguments stand for hot and focused, so exactly these two flags are
  // expected in the set.
  const TNMBDrawStates s = NMBDrawState(true, false, true, false);
  EXPECT_TRUE(s.Contains(nmbdsHot));
  EXPECT_FALSE(s.Contains(nmbdsDown));
  EXPECT_TRUE(s.Contains(nmbdFocused));
  EXPECT_FALSE(s.Contains(nmbdsEnabled));
  EXPECT_TRUE(NMBDrawState(false, false, false, false).Empty());
}

// A control that counts its paint passes.
class CountingControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int paints = 0;

 protected:
  void Paint() override { ++paints; }
};

class SkinRepaintTest : public uitest::UiTest {};

TEST_F(SkinRepaintTest, ChangingASkinRepaintsEveryControlOfEveryForm) {
  auto form = MakeForm();
  // Owned by the form, and one owned by that control in turn.
  auto* outer = new CountingControl(form.get());
  outer->SetParent(form.get());
  outer->SetBounds(0, 0, 50, 50);
  // The form does not own this control directly, so the repaint reaches it only if the manager
  // goes on through the controls that other controls own.
  auto* inner = new CountingControl(outer);
  inner->SetParent(outer);
  inner->SetBounds(5, 5, 10, 10);
  // The first paints of the new controls are let through here, so that the counts taken next grow
  // only by what the skin changes cause.
  H().Pump();
  const int outerBefore = outer->paints, innerBefore = inner->paints;
  TNMBSkinManager manager;
  TNMBSkin* skin = manager.Skins().Add();
  H().Pump();
  const int outerAfterAdd = outer->paints;
  EXPECT_GT(outerAfterAdd, outerBefore);
  EXPECT_GT(inner->paints, innerBefore);
  skin->Elements().Add();
  H().Pump();
  skin->Elements().Items(0)->SetColor(clBlue);
  H().Pump();
  EXPECT_GT(outer->paints, outerAfterAdd);
}

// A control that counts the repaints asked of it.
class InvalidationCounter : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int invalidations = 0;
  // Requests are counted, not paint passes: several requests before the next pump can merge into
  // one paint, which would hide repeated repaints.
  void Invalidate() override {
    ++invalidations;
    TCustomControl::Invalidate();
  }
};

// Reading a skin manager asks each control for one repaint when the reading ends, not one for
// each skin, font and element read (a stream of thousands of entries repainted every control
// thousands of times).
TEST_F(SkinRepaintTest, ASkinManagerReadFromAStreamRepaintsOnce) {
  RegisterClass(TNMBSkinManager::StaticClassInfo());
  TNMBSkinManager source;
  // Three skins with 20 elements and 5 fonts each make 3 + 60 + 15 = 78 entries, so a repaint for
  // each entry would show clearly against the single one expected.
  for (int s = 0; s < 3; ++s) {
    TNMBSkin* skin = source.Skins().Add();
    for (int i = 0; i < 20; ++i) skin->Elements().Add()->SetColor(RGB(i, s, 0));
    for (int i = 0; i < 5; ++i) skin->Fonts().Add();
  }
  source.SetSkinIndex(1);
  TMemoryStream stream;
  WriteComponentToStream(stream, source);

  auto form = MakeForm();
  auto* control = new InvalidationCounter(form.get());
  control->SetParent(form.get());
  control->SetBounds(0, 0, 50, 50);
  H().Pump();
  // Placing the control has already asked for repaints, so the count restarts here. The source was
  // filled before the control existed and adds nothing to it.
  control->invalidations = 0;
  // Writing leaves the position at the end of the stream; without going back to the start there
  // would be nothing to read.
  stream.SetPosition(0);
  TNMBSkinManager read;
  ReadComponentFromStream(stream, &read);
  EXPECT_EQ(read.Skins().Count(), 3);
  EXPECT_EQ(read.SkinIndex(), 1);
  EXPECT_EQ(control->invalidations, 1);
}

TEST(SkinStream, ASkinManagerSurvivesTheComponentStream) {
  RegisterClass(TNMBSkinManager::StaticClassInfo());
  TNMBSkinManager source;
  source.SetName("Skins1");
  TNMBSkin* skin = source.Skins().Add();
  skin->SetName("Blue");
  TNMBSkinElement* e = skin->Elements().Add();
  e->SetColor(clNavy);
  e->SetTranparentColor(clFuchsia);
  TBitmap bmp;
  bmp.SetSize(3, 2);
  bmp.SetPixel(1, 1, clRed);
  e->Down()->SetGraphic(&bmp);
  // Only the focused font is made. The normal one must still be missing after the round trip, so
  // neither writing nor reading may create fonts as a side effect.
  skin->Fonts().Add()->Focused()->SetHeight(-20);
  TNMBScrollBarSkinScheme* scheme = skin->ScrollBarSchemes(false).Add();
  scheme->SetSlot(TNMBScrollBarSkinScheme::ImgThumbCenter, 4);
  source.SetSkinIndex(0);

  TMemoryStream stream;
  WriteComponentToStream(stream, source);
  stream.SetPosition(0);
  TNMBSkinManager read;
  ReadComponentFromStream(stream, &read);
  ASSERT_EQ(read.Skins().Count(), 1);
  TNMBSkin* back = read.Skins().Items(0);
  EXPECT_EQ(read.SkinIndex(), 0);
  EXPECT_EQ(back->Name(), "Blue");
  ASSERT_EQ(back->Elements().Count(), 1);
  TNMBSkinElement* be = back->Elements().Items(0);
  EXPECT_EQ(be->Color(), clNavy);
  EXPECT_EQ(be->TranparentColor(), clFuchsia);
  EXPECT_EQ(be->PictureOrNull(nmbssNormal), nullptr);
  ASSERT_NE(be->PictureOrNull(nmbssDown), nullptr);
  EXPECT_EQ(be->PictureOrNull(nmbssDown)->Width(), 3);
  ASSERT_EQ(back->Fonts().Count(), 1);
  EXPECT_FALSE(back->Fonts().Items(0)->IsNormal());
  EXPECT_EQ(back->Fonts().Items(0)->Focused()->Height(), -20);
  ASSERT_EQ(back->ScrollBarSchemes(false).Count(), 1);
  EXPECT_EQ(back->ScrollBarSchemes(false).Items(0)->Slot(TNMBScrollBarSkinScheme::ImgThumbCenter), 4);
  // A slot that was never set comes back as -1, not as 0, which would be a valid element index.
  EXPECT_EQ(back->ScrollBarSchemes(false).Items(0)->Slot(TNMBScrollBarSkinScheme::ImgBackground), -1);
}

// A font whose name is empty, as a stream may give it, keeps that name: what is read is written
// back as it was, and reads back to the same bytes.
TEST(SkinStream, AFontWithAnEmptyNameKeepsIt) {
  RegisterClass(TNMBSkinManager::StaticClassInfo());
  TNMBSkinManager source;
  TNMBSkinFont* font = source.Skins().Add()->Fonts().Add();
  font->Normal()->SetName("");
  font->Normal()->SetHeight(-13);
  const auto write = [](TNMBSkinManager& manager) {
    TMemoryStream stream;
    WriteComponentToStream(stream, manager);
    // The size is passed explicitly because the stream is binary: a string built from the pointer
    // alone would end at the first zero byte.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  };
  const std::string first = write(source);
  TNMBSkinManager read;
  TStringStream in(first);
  ReadComponentFromStream(in, &read);
  ASSERT_EQ(read.Skins().Count(), 1);
  ASSERT_EQ(read.Skins().Items(0)->Fonts().Count(), 1);
  EXPECT_EQ(read.Skins().Items(0)->Fonts().Items(0)->Normal()->Name(), "");
  EXPECT_EQ(read.Skins().Items(0)->Fonts().Items(0)->Normal()->Height(), -13);
  // Comparing all the bytes also catches a changed property that the checks above do not look at.
  EXPECT_EQ(write(read), first);
}

}  // namespace
}  // namespace nmb::test
