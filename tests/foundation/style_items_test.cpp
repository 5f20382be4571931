// Merging style collections (smart merge, map, append), reference fix-up and its checks, and
// the common fields of every style kind. A small style kind stands in for paragraph and list
// styles: a value that decides equality, a forward reference, a text-style reference and a
// numbering flag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/styles/style_items.h"
#include "platform/classes/class_builder.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/string_list.h"

namespace zt {
namespace {

using platform::EListError;

class TRefInfo : public TCustomZTInfo {
 public:
  TRefInfo() { FName = "Ref Style"; }
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TRefInfo>("TZTTestRefInfo", &TCustomZTInfo::StaticClassInfo()).Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A source of another type skips the own fields but still reaches the base call, which copies
  // the common fields or, for an object that is not a style, throws EConvertError.
  void Assign(const TPersistent& source) override {
    if (auto* s = dynamic_cast<const TRefInfo*>(&source)) {
      value = s->value;
      next = s->next;
      defStyle = s->defStyle;
      numbered = s->numbered;
    }
    TCustomZTInfo::Assign(source);
  }
  // defStyle takes no part, so two styles that differ in nothing else count as equal. next is
  // compared as a raw index, which makes sense only when both styles index the same collection.
  bool IsSimpleEqual(const TCustomZTInfo& v, bool ignoreRefs, bool) const override {
    auto* s = dynamic_cast<const TRefInfo*>(&v);
    return s && s->value == value && s->numbered == numbered && (ignoreRefs || s->next == next);
  }
  // Forward reference translated through the mapping, as text and paragraph styles do.
  bool IsSimpleEqualEx(TCustomZTInfo& v, const TZTIntegerList& mapping) const override {
    auto* s = dynamic_cast<TRefInfo*>(&v);
    if (!IsSimpleEqual(v, true, false) || !s) return false;
    if (s->next < 0) return true;
    // The mapping grows as source styles are matched, so an index at or past its end points to a
    // style with no target yet. It cannot be compared, so it counts as a match and is cleared in
    // v: comparing changes its argument. With an empty mapping, next 1 becomes -1.
    if (s->next >= mapping.Count()) {
      s->next = -1;
      return true;
    }
    return mapping[s->next] == next;
  }
  // The negated distance makes 0 the best score and larger mean closer: 10 against 15 gives -5, 10
  // against 29 gives -19. The unchecked cast needs v to be a TRefInfo.
  Integer SimilarityValue(const TCustomZTInfo& v) const override {
    return -std::abs(static_cast<const TRefInfo&>(v).value - value);
  }
  void ConvertToDifferentUnits(TZTStyleUnits u) override { value = u == ztstuTwips ? value * 15 : value / 15; }
  void GetStyleReferences(std::vector<TZTStyleReference>& refs) override {
    TCustomZTInfo::GetStyleReferences(refs);
    // The merge gets addresses of the fields, so it can check and rewrite them without knowing
    // this class. The flag tells which list the index points into: false for the own collection,
    // true for text styles. The addresses hold only while this object lives.
    refs.push_back({&next, false});
    refs.push_back({&defStyle, true});
  }
  bool HasNumbering() const override { return numbered; }

  Integer value = 0, next = -1, defStyle = -1;
  bool numbered = false;
};

class TRefInfos : public TCustomZTInfos {
 public:
  TRefInfos() : TCustomZTInfos(TRefInfo::StaticClassInfo(), nullptr) {}
  TRefInfo& Add(Integer value, Integer next = -1, Integer baseStyle = -1) {
    auto* r = static_cast<TRefInfo*>(TCollection::Add());
    r->value = value;
    r->next = next;
    r->SetBaseStyleNo(baseStyle);
    return *r;
  }
  TRefInfo& At(Integer i) const { return *static_cast<TRefInfo*>(Info(i)); }
  std::vector<Integer> Values() const {
    std::vector<Integer> v;
    for (Integer i = 0; i < Count(); ++i) v.push_back(At(i).value);
    return v;
  }
};

// A document that counts the styles it is told about.
class TSink : public platform::TPersistent, public IZTStyleAddedSink {
 public:
  // The index is read during the call, so a style must already have its place in the collection
  // when the sink is told. The recorded list also pins the order of the calls.
  void AfterAddStyle(TCustomZTInfo* s) override { added.push_back(s->Index()); }
  std::vector<Integer> added;
};

class StyleMerge : public ::testing::Test {
 protected:
  void TearDown() override {
    ZTMergedStylesNotStandard = true;
    ZTMergeNumberedListsAsNew = false;
  }
  TRefInfos dest, source;
  TZTIntegerList mapping;
};

TEST_F(StyleMerge, EmptySourceOrTargetEdgeCases) {
  dest.Add(1);
  for (auto mode : {zts_merge_SmartMerge, zts_merge_Map, zts_merge_Append}) {
    mapping.Add(99);
    dest.MergeWith(source, mode, mapping, nullptr, nullptr);
    EXPECT_EQ(mapping.Count(), 0);
    EXPECT_EQ(dest.Count(), 1);
  }
  // Map into an empty collection: -1 for every style.
  source.Add(1);
  source.Add(2);
  TRefInfos empty;
  empty.MergeWith(source, zts_merge_Map, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{-1, -1}));
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(StyleMerge, SmartMergeOfIdenticalCopyAddsNothing) {
  for (TRefInfos* c : {&dest, &source}) {
    c->Add(5, 2);
    c->Add(5, 0);  // equal values: only the same-index-first rule keeps the identity
    c->Add(7, 1);
  }
  dest.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(dest.Count(), 3);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 1, 2}));
}

TEST_F(StyleMerge, SmartMergeReusesEqualStylesAndFixesReferencesOfAddedOnes) {
  dest.Add(10);
  dest.Add(20);
  source.Add(20);                  // -> 1
  // Base 2 names a source style that comes later and is matched to 0, so the reference can be
  // translated only once that later match is known. next 0 refers back and becomes mapping[0],
  // which is 1.
  source.Add(30, 0, 2);            // new; next 0 -> 1, base 2 -> mapping[2]
  source.Add(10);                  // -> 0
  source.Add(20);                  // -> 1 again (two sources, one existing style)
  source.At(1).SetStandard(true);
  TSink sink;
  dest.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, &sink);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{1, 2, 0, 1}));
  ASSERT_EQ(dest.Count(), 3);
  EXPECT_EQ(dest.At(2).value, 30);
  EXPECT_EQ(dest.At(2).next, 1);
  EXPECT_EQ(dest.At(2).BaseStyleNo(), 0);
  EXPECT_FALSE(dest.At(2).Standard());
  EXPECT_TRUE(dest.At(0).Standard());  // existing styles keep their flag
  EXPECT_EQ(sink.added, (std::vector<Integer>{2}));
}

TEST_F(StyleMerge, ForwardReferenceMatchesAndIsCleared) {
  // dest refers to 5 and source to 1, yet they match, because the source reference points ahead
  // and cannot be checked. The cleared next in the source shows that a smart merge may alter the
  // collection it reads.
  dest.Add(1, 5);
  source.Add(1, 1);  // refers to a source style not merged yet
  source.Add(2);
  dest.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 1}));
  EXPECT_EQ(source.At(0).next, -1);
}

TEST_F(StyleMerge, NumberedStylesAreNotSharedTwice) {
  dest.Add(1).numbered = true;
  source.Add(1).numbered = true;
  source.Add(1).numbered = true;
  // The first source style takes style 0. The second is just as equal, but 0 is already taken, so
  // it is appended as 1; plain styles may share one target, as the value 20 does above.
  dest.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 1}));
  EXPECT_EQ(dest.Count(), 2);

  // With the switch, a numbered style is always appended.
  ZTMergeNumberedListsAsNew = true;
  TRefInfos again;
  again.Add(1).numbered = true;
  again.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{1, 2}));
}

TEST_F(StyleMerge, MapPicksTheClosestLowerIndexOnTies) {
  dest.Add(10);
  dest.Add(20);
  dest.Add(30);
  source.Add(15);  // 10 and 20 tie: the lower index
  source.Add(29);
  source.Add(-100);
  dest.MergeWith(source, zts_merge_Map, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 2, 0}));
  EXPECT_EQ(dest.Count(), 3);
}

TEST_F(StyleMerge, AppendAddsEveryStyleAndMapsReferences) {
  dest.Add(1);
  source.Add(1, 1).SetStandard(true);
  source.Add(2, -1, 0);
  source.At(1).defStyle = 3;
  const TZTIntegerList textMapping = [] {
    TZTIntegerList l;
    for (Integer v : {0, 5, 6, 2}) l.Add(v);
    return l;
  }();
  TSink sink;
  dest.MergeWith(source, zts_merge_Append, mapping, &textMapping, &sink);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(dest.Values(), (std::vector<Integer>{1, 1, 2}));
  // One style was there before, so source index i lands at i + 1: next 1 becomes 2 and base 0
  // becomes 1.
  EXPECT_EQ(dest.At(1).next, 2);
  EXPECT_EQ(dest.At(2).BaseStyleNo(), 1);
  EXPECT_EQ(dest.At(2).defStyle, 2);  // text style 3 of the source is 2 here
  EXPECT_FALSE(dest.At(1).Standard());
  EXPECT_EQ(sink.added, (std::vector<Integer>{1, 2}));

  // Without a text-style mapping the reference stays; with the switch off, Standard stays.
  ZTMergedStylesNotStandard = false;
  TRefInfos plain;
  plain.MergeWith(source, zts_merge_Append, mapping, nullptr, nullptr);
  EXPECT_EQ(plain.At(1).defStyle, 3);
  EXPECT_TRUE(plain.At(0).Standard());
}

// A bad reference must fail before anything changes: no half-merged collection.
TEST_F(StyleMerge, BadReferenceLeavesEverythingUnchanged) {
  struct Case {
    const char* what;
    Integer next, base, defStyle;
  };
  // Two entries make 2 the first index out of range for defStyle, just as the two styles in s make
  // 2 the first bad next.
  const TZTIntegerList textMapping(2, 0);
  for (const Case& c : {Case{"next beyond source", 2, -1, -1}, Case{"base beyond source", -1, 7, -1},
                        Case{"text style beyond mapping", -1, -1, 2}}) {
    for (auto mode : {zts_merge_SmartMerge, zts_merge_Append}) {
      TRefInfos d, s;
      d.Add(1);
      s.Add(3);  // would be added first
      TRefInfo& bad = s.Add(4, c.next, c.base);
      bad.defStyle = c.defStyle;
      // A merge that goes ahead empties the mapping, so the surviving 42 shows the check runs
      // before even that.
      TZTIntegerList m(1, 42);
      TSink sink;
      EXPECT_THROW(d.MergeWith(s, mode, m, &textMapping, &sink), EListError) << c.what;
      EXPECT_EQ(d.Values(), (std::vector<Integer>{1})) << c.what;
      EXPECT_EQ(m.Values(), (std::vector<Integer>{42})) << c.what;
      EXPECT_TRUE(sink.added.empty()) << c.what;
    }
  }
  // Map mode changes no reference, so it does not care.
  source.Add(1, 9);
  dest.Add(1);
  EXPECT_NO_THROW(dest.MergeWith(source, zts_merge_Map, mapping, nullptr, nullptr));
}

TEST_F(StyleMerge, MergingACollectionIntoItself) {
  dest.Add(1, 1);
  dest.Add(2, 0);
  // Source and target are one object here, so clearing a forward reference during the comparison
  // would damage the target itself. Style 0 has such a reference, to 1.
  dest.MergeWith(dest, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 1}));
  EXPECT_EQ(dest.At(0).next, 1);  // not cleared by matching itself
  // The collection grows while it is being read, so the number of source styles has to be fixed at
  // the start, or the loop would chase its own additions. The copies point at each other: 1
  // becomes 3 and 0 becomes 2.
  dest.MergeWith(dest, zts_merge_Append, mapping, nullptr, nullptr);
  EXPECT_EQ(dest.Values(), (std::vector<Integer>{1, 2, 1, 2}));
  EXPECT_EQ(dest.At(2).next, 3);
  EXPECT_EQ(dest.At(3).next, 2);
}

TEST(StyleItems, CommonFieldsAssignAndNames) {
  TRefInfos c;
  TRefInfo& a = c.Add(1);
  EXPECT_EQ(a.BaseStyleNo(), -1);
  EXPECT_TRUE(a.Standard());
  EXPECT_EQ(a.StyleTemplateId(), -1);
  EXPECT_EQ(a.GetDisplayName(), "Ref Style");
  EXPECT_EQ(a.GetZTStyle(), nullptr);

  TRefInfo& b = c.Add(2);
  b.SetBaseStyleNo(0);
  b.SetStyleName("Second");
  b.SetStandard(false);
  b.SetStyleTemplateId(7);
  // The qualified call goes past the override in TRefInfo, which is why value stays 1.
  a.TCustomZTInfo::Assign(b);  // only the common fields
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(a.BaseStyleNo(), 0);
  EXPECT_EQ(a.StyleName(), "Second");
  EXPECT_FALSE(a.Standard());
  EXPECT_EQ(a.StyleTemplateId(), 7);

  platform::TStringList names;
  names.Add("old");
  c.AssignTo(names);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], "Second");
  EXPECT_EQ(names[1], "Second");

  TRefInfos other;
  EXPECT_THROW(a.Assign(other), platform::EConvertError);

  c.ConvertToDifferentUnits(ztstuTwips);
  EXPECT_EQ(c.Values(), (std::vector<Integer>{15, 30}));
}

}  // namespace
}  // namespace zt
