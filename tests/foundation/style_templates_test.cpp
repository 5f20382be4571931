// Style templates: names, identifiers, parent chains (with and without circles), applying a
// chain to text and paragraph styles, copying collections, unit conversion and streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/style_templates.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "foundation/zt_settings.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/random.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

class StyleTemplates : public ::testing::Test {
 protected:
  StyleTemplates() : savedPpi_(ZTPixelsPerInch) {
    ZTPixelsPerInch = 96;
    // A fixed seed makes values drawn from the platform's random generator repeat from run to run.
    // The 96 pixels per inch above make one pixel 15 twips, which the unit test counts on.
    platform::RandSeed(7);
  }
  ~StyleTemplates() override { ZTPixelsPerInch = savedPpi_; }

  TZTStyleTemplateCollection& T() { return *sheet.StyleTemplates(); }
  // A template that declares the given text properties with the values set by `fill`.
  TZTStyleTemplate* AddText(const std::string& name, TZTFontInfoProperties valid,
                            const std::function<void(TZTSTFontInfo&)>& fill) {
    TZTStyleTemplate* t = T().Add();
    t->SetName(name);
    // The whole set goes to both setters, so a test can mix properties without knowing which set
    // keeps which. The stream test reads {ztfiSize, ztfiNextStyleNo} back as exactly the combined
    // set.
    t->SetValidTextProperties1(valid);
    t->SetValidTextProperties2(valid);
    fill(*t->TextStyle());
    return t;
  }

  TZTStyle sheet;

 private:
  Integer savedPpi_;
};

TEST_F(StyleTemplates, GeneratedNamesCountFromOneInAnEmptyCollection) {
  T().Add();
  T().Add();
  EXPECT_EQ(T().Items(0)->Name(), "Style 1");
  EXPECT_EQ(T().Items(1)->Name(), "Style 2");
  T().Clear();
  EXPECT_EQ(T().Add()->Name(), "Style 1");
  // A taken name is skipped; a format without a number still gives distinct names.
  T().Items(0)->SetName("Style 2");
  // The only item is called Style 2, yet the new one is Style 3 and not the free Style 1, so a
  // lower gap is not filled.
  EXPECT_EQ(T().Add()->Name(), "Style 3");
  T().SetDefStyleName("Fixed");
  EXPECT_EQ(T().Add()->Name(), "Style 4");
}

TEST_F(StyleTemplates, NormalFollowsTheName) {
  TZTStyleTemplate* a = T().Add();
  EXPECT_EQ(T().GetNormalStyleTemplate(), nullptr);
  a->SetName("Normal");
  EXPECT_EQ(T().GetNormalStyleTemplate(), a);
  a->SetName("Body");
  EXPECT_EQ(T().GetNormalStyleTemplate(), nullptr);
  a->SetName("Normal");
  // The deleted item was the Normal template, so a remembered pointer has to be dropped with it,
  // as it is when the name changes.
  T().Delete(0);
  EXPECT_EQ(T().GetNormalStyleTemplate(), nullptr);
}

TEST_F(StyleTemplates, IdentifiersArePositiveUniqueAndStable) {
  std::vector<TZTStyleTemplateId> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(T().Add()->Id());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_GT(ids[i], 0);
    EXPECT_EQ(T().Items(static_cast<Integer>(i))->Id(), ids[i]);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
  // Both searches return a position, not an identifier or pointer, and the name search gives -1
  // for no match. Generated names count from 1, so Style 8 sits at 7; the name search is
  // case-sensitive.
  EXPECT_EQ(T().FindById(ids[7]), 7);
  EXPECT_EQ(T().FindByName("Style 8"), 7);
  EXPECT_EQ(T().FindByName("style 8"), -1);
}

TEST_F(StyleTemplates, CircularParentsAreRefused) {
  TZTStyleTemplate* a = T().Add();
  TZTStyleTemplate* b = T().Add();
  TZTStyleTemplate* c = T().Add();
  b->SetParentId(a->Id());
  c->SetParentId(b->Id());
  EXPECT_EQ(c->Parent(), b);
  EXPECT_TRUE(a->IsAncestorFor(c));
  EXPECT_FALSE(c->IsAncestorFor(a));
  try {
    // c already descends from a through b, so this link would close a circle and a walk up the
    // parents would not end.
    a->SetParentId(c->Id());
    FAIL() << "a circle was accepted";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Circular references are not allowed");
  }
  EXPECT_EQ(a->ParentId(), -1);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_THROW(a->SetParentId(a->Id()), EZentrovaError);
  // An identifier that names no template is kept without a link.
  a->SetParentId(12345);
  // ParentId and Parent can disagree: an unknown identifier is stored while the link stays null.
  // Test Parent before following a chain, not ParentId.
  EXPECT_EQ(a->ParentId(), 12345);
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(StyleTemplates, DeletingAParentUnlinksItsChildren) {
  TZTStyleTemplate* a = T().Add();
  TZTStyleTemplate* b = T().Add();
  b->SetParentId(a->Id());
  ASSERT_EQ(a->Children().size(), 1u);
  T().Delete(0);
  EXPECT_EQ(b->Parent(), nullptr);
  // Here the identifier is reset along with the link, unlike the unknown identifier in the test
  // above, which is kept.
  EXPECT_EQ(b->ParentId(), -1);
  TZTStyleTemplate* c = T().Add();
  c->SetParentId(b->Id());
  T().Delete(1);  // the child: the parent forgets it
  EXPECT_TRUE(b->Children().empty());
}

TEST_F(StyleTemplates, EachPropertyComesFromTheNearestTemplateDeclaringIt) {
  // Colour is declared by Grand and Child, size by Grand and Parent. A walk in the wrong order
  // would show up as 0x0000FF or 20.
  TZTStyleTemplate* grand = AddText("Grand", {ztfiFontName, ztfiSize, ztfiColor}, [](TZTSTFontInfo& s) {
    s.SetFontName("Courier New");
    s.SetSize(20);
    s.SetColor(0x0000FF);
  });
  TZTStyleTemplate* parent = AddText("Parent", {ztfiSize}, [](TZTSTFontInfo& s) { s.SetSize(14); });
  TZTStyleTemplate* child = AddText("Child", {ztfiColor, ztfiUnderlineColor}, [](TZTSTFontInfo& s) {
    s.SetColor(0x00FF00);
    s.SetUnderlineColor(0x123456);
  });
  parent->SetParentId(grand->Id());
  child->SetParentId(parent->Id());

  TFontInfo* style = sheet.TextStyles()->Items(1);  // "Heading": bold, blue
  child->ApplyToTextStyle(*style, nullptr, true);
  EXPECT_EQ(style->FontName(), "Courier New");  // only the grandparent declares it
  EXPECT_EQ(style->Size(), 14);                 // the parent is nearer than the grandparent
  EXPECT_EQ(style->Color(), 0x00FF00);          // the child's own
  EXPECT_EQ(style->UnderlineColor(), 0x123456);
  // What no template declares is reset to text style 0 (no Normal template here).
  EXPECT_FALSE(style->Style().Contains(platform::fsBold));
  EXPECT_EQ(style->StyleTemplateId(), child->Id());
}

TEST_F(StyleTemplates, HandMadeChangesStayUnlessOverridden) {
  TZTStyleTemplate* t = AddText("T", {ztfiSize, ztfiFontName}, [](TZTSTFontInfo& s) {
    s.SetSize(18);
    s.SetFontName("Georgia");
  });
  TFontInfo* style = sheet.TextStyles()->Items(0);
  style->SetSize(30);
  style->SetModifiedProperties1({ztfiSize});
  t->ApplyToTextStyle(*style, nullptr, false);
  EXPECT_EQ(style->Size(), 30);
  EXPECT_EQ(style->FontName(), "Georgia");
  EXPECT_TRUE(style->ModifiedProperties1().Contains(ztfiSize));
  // With override the marked size is overwritten by 18 and also leaves the modified set, so it no
  // longer counts as a change by hand. In the call before, with false, the mark kept 30 while the
  // unmarked font name changed.
  t->ApplyToTextStyle(*style, nullptr, true);
  EXPECT_EQ(style->Size(), 18);
  EXPECT_FALSE(style->ModifiedProperties1().Contains(ztfiSize));
}

TEST_F(StyleTemplates, TheParagraphsTemplateFillsWhatTheTextTemplateLeavesOpen) {
  TZTStyleTemplate* normal = AddText("Normal", {ztfiFontName, ztfiSize, ztfiColor}, [](TZTSTFontInfo& s) {
    s.SetFontName("Tahoma");
    s.SetSize(9);
    s.SetColor(0x111111);
  });
  TZTStyleTemplate* para = AddText("Para", {ztfiSize}, [](TZTSTFontInfo& s) { s.SetSize(16); });
  TZTStyleTemplate* text = AddText("Text", {ztfiColor}, [](TZTSTFontInfo& s) { s.SetColor(0x222222); });
  TParaInfo* paraStyle = sheet.ParaStyles()->Items(0);
  paraStyle->SetStyleTemplateId(para->Id());
  TFontInfo* style = sheet.TextStyles()->Items(3);
  // The order is the text template, then the paragraph style's template, then Normal. Each value
  // has a different winner: colour 0x222222 from the first, size 16 from the second, font name
  // from the third. Normal declares all three, so 9 or 0x111111 would mean it was asked too early.
  text->ApplyToTextStyle(*style, paraStyle, true);
  EXPECT_EQ(style->Color(), 0x222222);
  EXPECT_EQ(style->Size(), 16);
  EXPECT_EQ(style->FontName(), "Tahoma");  // from the Normal template
  EXPECT_EQ(normal, T().GetNormalStyleTemplate());
}

TEST_F(StyleTemplates, ParagraphTemplatesAndClearingFormat) {
  TZTStyleTemplate* t = T().Add();
  t->SetValidParaProperties1({ztpiLeftIndent, ztpiAlignment});
  t->ParaStyle()->SetLeftIndent(40);
  t->ParaStyle()->SetAlignment(ztaRight);
  TParaInfo* style = sheet.ParaStyles()->Items(1);
  style->SetSpaceBefore(12);
  style->SetModifiedProperties1({ztpiSpaceBefore, ztpiAlignment});
  // Three cases meet here. The indent is declared and unmarked, so it becomes 40. Alignment is
  // declared but marked, so it keeps ztaCenter. Space before is not declared and is marked, so 12
  // stays.
  t->ApplyToParaStyle(*style, false);
  EXPECT_EQ(style->LeftIndent(), 40);
  EXPECT_EQ(style->Alignment(), ztaCenter);  // changed by hand
  EXPECT_EQ(style->SpaceBefore(), 12);

  // Without a Normal template clearing copies paragraph style 0 and forgets the changes.
  T().ClearParaFormat(*style);
  EXPECT_EQ(style->Alignment(), ztaLeft);
  EXPECT_EQ(style->LeftIndent(), 0);
  EXPECT_EQ(style->SpaceBefore(), 0);
  EXPECT_TRUE(style->ModifiedProperties1().Empty());
  EXPECT_EQ(style->StyleTemplateId(), -1);
}

TEST_F(StyleTemplates, ExcludingUnmodifiedComparesWithTheTemplatesOwnStyle) {
  TZTStyleTemplate* parent = AddText("P", {ztfiSize}, [](TZTSTFontInfo& s) { s.SetSize(50); });
  TZTStyleTemplate* child = AddText("C", {ztfiColor}, [](TZTSTFontInfo& s) {
    s.SetColor(0x00FF00);
    // C holds size 12 without declaring it, while P declares size as 50. The comparison uses C's
    // 12, so a style with size 12 counts as unmodified although applying the chain would give 50.
    s.SetSize(12);
  });
  child->SetParentId(parent->Id());
  TFontInfo* style = sheet.TextStyles()->Items(0);
  style->SetColor(0x00FF00);
  style->SetSize(12);
  style->SetModifiedProperties1({ztfiColor, ztfiSize, ztfiBold});
  child->ExcludeUnmodifiedTextStyleProperties(*style, {ztfiColor, ztfiSize, ztfiBold});
  // Colour and size equal the child's own style (also for the size the parent declares);
  // bold is declared by none of them.
  EXPECT_EQ(style->ModifiedProperties1(), TZTFontInfoProperties({ztfiBold}));
}

TEST_F(StyleTemplates, CommonPropertiesAreNotValidOnTemplateStyles) {
  TZTStyleTemplate* t = T().Add();
  EXPECT_THROW(t->TextStyle()->SetStyleName("x"), EZentrovaError);
  EXPECT_THROW(t->ParaStyle()->SetBaseStyleNo(1), EZentrovaError);
  EXPECT_THROW(t->ListStyle()->SetStandard(false), EZentrovaError);
  EXPECT_THROW(t->TextStyle()->SetStyleTemplateId(3), EZentrovaError);
}

TEST_F(StyleTemplates, CopiesKeepTheParentStructure) {
  TZTStyleTemplate* a = T().Add();
  TZTStyleTemplate* b = T().Add();
  TZTStyleTemplate* c = T().Add();
  // A parent at position 2 is not there yet when a copy made in order reaches position 0, so links
  // have to be set after the items exist.
  a->SetParentId(c->Id());  // a parent later in the list
  b->SetParentId(a->Id());
  b->SetValidTextProperties1({ztfiBold});

  TZTStyleTemplateCollection byPosition;
  // false gives the copies new identifiers, so parents are carried over by position: 0 still
  // points to 2 and 1 to 0. With true below the identifiers themselves match.
  byPosition.AssignStyleTemplates(T(), false);
  ASSERT_EQ(byPosition.Count(), 3);
  for (Integer i = 0; i < 3; ++i) EXPECT_NE(byPosition.Items(i)->Id(), T().Items(i)->Id());
  EXPECT_EQ(byPosition.Items(0)->Parent(), byPosition.Items(2));
  EXPECT_EQ(byPosition.Items(1)->Parent(), byPosition.Items(0));
  EXPECT_EQ(byPosition.Items(1)->ValidTextProperties(), TZTFontInfoProperties({ztfiBold}));
  EXPECT_EQ(byPosition.Items(1)->Name(), "Style 2");

  TZTStyleTemplateCollection sameIds;
  sameIds.AssignStyleTemplates(T(), true);
  for (Integer i = 0; i < 3; ++i) EXPECT_EQ(sameIds.Items(i)->Id(), T().Items(i)->Id());
  EXPECT_EQ(sameIds.Items(0)->Parent(), sameIds.Items(2));
  EXPECT_EQ(sameIds.Items(1)->Parent(), sameIds.Items(0));
}

TEST_F(StyleTemplates, UnitConversionConvertsTemplateLengths) {
  TZTStyleTemplate* t = T().Add();
  t->ParaStyle()->SetLeftIndent(48);
  t->ParaStyle()->Border()->SetWidth(2);
  t->TextStyle()->SetCharSpacing(3);
  // At 96 pixels per inch one pixel is 1440 / 96 = 15 twips, so 48 becomes 720, 2 becomes 30 and 3
  // becomes 45. The multiples of 15 divide back without loss.
  sheet.ConvertToTwips();
  EXPECT_EQ(t->ParaStyle()->LeftIndent(), 720);
  EXPECT_EQ(t->ParaStyle()->Border()->Width(), 30);
  EXPECT_EQ(t->TextStyle()->CharSpacing(), 45);
  sheet.ConvertToPixels();
  EXPECT_EQ(t->ParaStyle()->LeftIndent(), 48);
}

TEST_F(StyleTemplates, SortOrdersByName) {
  T().Add()->SetName("beta");
  T().Add()->SetName("Alpha");
  T().Add()->SetName("alpha");
  T().Sort();
  EXPECT_EQ(T().Items(0)->Name(), "Alpha");
  EXPECT_EQ(T().Items(1)->Name(), "alpha");
  EXPECT_EQ(T().Items(2)->Name(), "beta");
  platform::TStringList names;
  T().AssignToStrings(names, true);
  ASSERT_EQ(names.Count(), 3);
  // The attached object ties a string to its template by address, so such a list must not be used
  // after the template is deleted.
  EXPECT_EQ(names.Objects(2), T().Items(2));
}

using style_test::Written;

TEST_F(StyleTemplates, StreamKeepsIdentifiersParentsAndValidSets) {
  RegisterStyleSheetClasses();
  TZTStyleTemplate* a = AddText("Normal", {ztfiSize, ztfiNextStyleNo}, [](TZTSTFontInfo& s) { s.SetSize(11); });
  TZTStyleTemplate* b = T().Add();
  b->SetParentId(a->Id());
  b->SetValidParaProperties2({ztpiOutlineLevel});
  b->ParaStyle()->SetOutlineLevel(2);

  const std::string bytes = Written(sheet);
  TZTStyle copy;
  platform::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  // Writing leaves the position at the end, so without this rewind the reader would find no data.
  stream.SetPosition(0);
  platform::ReadComponentFromStream(stream, &copy);
  TZTStyleTemplateCollection& t = *copy.StyleTemplates();
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Items(0)->Id(), a->Id());
  EXPECT_EQ(t.Items(1)->Parent(), t.Items(0));
  EXPECT_EQ(t.GetNormalStyleTemplate(), t.Items(0));
  EXPECT_EQ(t.Items(0)->ValidTextProperties(), TZTFontInfoProperties({ztfiSize, ztfiNextStyleNo}));
  EXPECT_EQ(t.Items(1)->ValidParaProperties(), TZTParaInfoProperties({ztpiOutlineLevel}));
  EXPECT_EQ(t.Items(0)->TextStyle()->Size(), 11);
  EXPECT_EQ(t.Items(1)->ParaStyle()->OutlineLevel(), 2);
  // Writing the copy again and comparing bytes also catches a lost or altered property that the
  // checks above do not name.
  EXPECT_EQ(Written(copy), bytes);
}

}  // namespace
}  // namespace zt
