// Numbered sequences: counting tables, number texts, format strings from documents, the
// document's sequence list, native record and RTF field.
#include "model/items/seq_items.h"

#include <gtest/gtest.h>

#include "model/items/break_items.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "tests/model/inline_items_test_support.h"
#include "tests/model/zt_data_test_support.h"

namespace zt {
namespace {

using inline_test::TItemDoc;
using inline_test::Written;

// Puts numbered-sequence items into small documents and compares their numbers, saved bytes and
// RTF with literal expectations. A SeqForm row describes one item, MakeSeq turns it into an item
// tied to a document, and Texts reads the resulting numbers back in document order. The counters
// depend on the document's sequence list, so the list tests change the document first and then
// look at both the texts and the list. The record and RTF tests keep the item outside the
// document's items and give it a text by hand.
struct SeqForm {
  std::u16string name;
  bool reset = false;
  Integer startFrom = 0;
  TZTSeqType type = ztseqDecimal;
};

// The document has to exist first, because its address goes into the new item. The caller owns the
// result until it is moved into a document.
std::unique_ptr<TZTSeqItemInfo> MakeSeq(TCustomZTData& doc, const SeqForm& s) {
  return TZTSeqItemInfo::CreateEx(&doc, s.name, s.type, 0, s.startFrom, s.reset);
}

// The texts of the document's items in order.
std::vector<std::u16string> Texts(TCustomZTData& doc) {
  // Items of other classes are skipped, so a position in the result is a position among the
  // sequence items and not a document index.
  std::vector<std::u16string> out;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(doc.GetItem(i))) out.push_back(seq->Text());
  return out;
}

TEST(SeqItem, Counting) {
  struct Case {
    const char* name;
    std::vector<SeqForm> items;
    std::vector<std::u16string> expected;
  };
  // Fields left out of a row keep the SeqForm defaults: no reset, start 0, decimal. In "restart"
  // the middle item sets the counter to 10, so the next one shows 11. Without the reset flag the
  // start value has no effect. In "letters" one counter runs 26, 27, 28 while each item picks its
  // own form: z, aa, AB. At the largest Integer the counter stays put instead of wrapping.
  const Case cases[] = {
      {"names ignore case", {{u"Figure"}, {u"figure"}, {u"FIGURE"}}, {u"1", u"2", u"3"}},
      {"continue", {{u"Fig"}, {u"Tab"}, {u"Fig"}, {u"Tab"}, {u"Fig"}}, {u"1", u"1", u"2", u"2", u"3"}},
      {"restart", {{u"Fig"}, {u"Fig", true, 10}, {u"Fig"}}, {u"1", u"10", u"11"}},
      {"start-from without reset", {{u"Fig", false, 10}, {u"Fig"}}, {u"1", u"2"}},
      {"restart at 0", {{u"Fig"}, {u"Fig", true, 0}, {u"Fig"}}, {u"1", u"0", u"1"}},
      {"letters", {{u"L", true, 26, ztseqLowerAlpha}, {u"L", false, 0, ztseqLowerAlpha}, {u"L", false, 0, ztseqUpperAlpha}},
       {u"z", u"aa", u"AB"}},
      {"roman", {{u"R", true, 3, ztseqUpperRoman}, {u"R", false, 0, ztseqUpperRoman}, {u"R", false, 0, ztseqLowerRoman}},
       {u"III", u"IV", u"v"}},
      {"no overflow", {{u"N", true, 2147483647}, {u"N"}}, {u"2147483647", u"2147483647"}},
      {"empty name", {{u""}, {u"TZentrova"}}, {u"1", u"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TItemDoc doc;
    for (const SeqForm& s : c.items) doc.AddItem(u"", MakeSeq(doc, s));
    EXPECT_EQ(Texts(doc), c.expected);
    ASSERT_TRUE(doc.GetSeqList(false));
    // One list holds the items of all names together: "continue" uses two names, yet its list
    // counts five.
    EXPECT_EQ(doc.GetSeqList(false)->Count(), static_cast<Integer>(c.items.size()));
  }
}

TEST(SeqItem, NumberTexts) {
  struct Case {
    Integer n;
    TZTSeqType type;
    std::u16string expected;
  };
  // Letters work like column names, with no zero digit: 28 is 1 * 26 + 2, hence "ab", and 27 is
  // "AA". Zero and negative numbers have no letter or roman form and come out in decimal, as does
  // a number too large for a sensible numeral.
  const Case cases[] = {
      {4, ztseqUpperRoman, u"IV"},    {4, ztseqLowerRoman, u"iv"},     {28, ztseqLowerAlpha, u"ab"},
      {27, ztseqUpperAlpha, u"AA"},   {1, ztseqLowerAlpha, u"a"},      {12, ztseqDecimal, u"12"},
      {0, ztseqUpperRoman, u"0"},     {-3, ztseqLowerAlpha, u"-3"},    {1999, ztseqUpperRoman, u"MCMXCIX"},
      {2000000000, ztseqUpperRoman, u"2000000000"},  // a counter from a file: no two-million-letter numeral
  };
  for (const Case& c : cases) EXPECT_EQ(SeqNumberText(c.n, c.type), c.expected) << c.n;
}

TEST(SeqItem, FormatStringsFromDocumentsAreSafe) {
  struct Case {
    std::u16string format;
    std::u16string expected;
  };
  // A format that cannot be applied to exactly one string argument gives the bare number and drops
  // its literal text too: "%s %s" yields "3", not "3 ". Accepted formats keep their meaning:
  // "%-3s|" pads "3" with two spaces on the right, and the precision in "%.2s" allows two
  // characters, so one digit passes whole.
  const Case cases[] = {
      {u"", u"3"},
      {u"(%s)", u"(3)"},
      {u"Fig. %s \u2013", u"Fig. 3 \u2013"},
      {u"%-3s|", u"3  |"},
      {u"100%%", u"100%"},
      {u"%d", u"3"},            // wrong type
      {u"%s %s", u"3"},         // missing argument
      {u"%", u"3"},             // malformed
      {u"%999999999s", u"3"},   // huge width
      {u"%*s", u"3"},           // width from the arguments
      {u"%1:s", u"3"},          // argument index past the one argument
      {u"%0:s!", u"3!"},
      {u"%.2s", u"3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSeqText(c.format, u"3"), c.expected);

  TItemDoc doc;
  auto seq = MakeSeq(doc, {u"x", true, 3});
  // Set before the item joins the document, so the text made there already goes through the
  // unusable format and falls back to the number 3.
  seq->FormatString = u"%x";
  doc.AddItem(u"", std::move(seq));
  EXPECT_EQ(Texts(doc), std::vector<std::u16string>{u"3"});
}

TEST(SeqItem, DocumentListFollowsDeletions) {
  TItemDoc doc;
  for (const char16_t* name : {u"Fig", u"Tab", u"Fig", u"Fig"}) doc.AddItem(u"", MakeSeq(doc, {name}));
  EXPECT_EQ(Texts(doc), (std::vector<std::u16string>{u"1", u"1", u"2", u"3"}));
  // The first figure goes; the next item of the list is a table, yet the figures renumber.
  doc.DeleteItems(0, 1);
  // Left are Tab, Fig, Fig. Each name counts from 1 again, so the former second and third figures
  // now show 1 and 2.
  EXPECT_EQ(Texts(doc), (std::vector<std::u16string>{u"1", u"1", u"2"}));
  EXPECT_EQ(doc.GetSeqList(false)->Count(), 3);
  doc.DeleteItems(0, 3);
  // Removing the last sequence item leaves no list at all, not an empty one, so callers passing
  // false must expect null.
  EXPECT_EQ(doc.GetSeqList(false), nullptr);
  // A new item brings the list back, which gives Clear something to remove.
  doc.AddItem(u"", MakeSeq(doc, {u"Fig"}));
  doc.Clear();
  EXPECT_EQ(doc.GetSeqList(false), nullptr);
}

TEST(SeqItem, AppendedCopiesJoinTheList) {
  TItemDoc doc, other;
  doc.AddItem(u"", MakeSeq(doc, {u"Fig"}));
  // The lower-case name must continue the count of "Fig" in the receiving document, giving 2 and 3
  // rather than a second run from 1.
  for (int i = 0; i < 2; ++i) other.AddItem(u"", MakeSeq(other, {u"fig"}));
  doc.AppendFrom(other);
  EXPECT_EQ(Texts(doc), (std::vector<std::u16string>{u"1", u"2", u"3"}));
  ASSERT_NE(doc.GetSeqList(false), nullptr);
  EXPECT_EQ(doc.GetSeqList(false)->Count(), 3);
  other.Clear();  // the copies are the document's own
  EXPECT_EQ(doc.GetSeqList(false)->Count(), 3);
}

TEST(SeqItem, ListInsertsAfterThePreviousItem) {
  TItemDoc doc;
  doc.AddItem(u"", MakeSeq(doc, {u"Fig"}));
  doc.AddItem(u"", MakeSeq(doc, {u"Fig"}));
  // An item put between the two joins the list between them.
  auto middle = MakeSeq(doc, {u"fig"});
  // The pointer is taken before the move, which empties the unique_ptr; the document owns the item
  // from then on.
  TZTSeqItemInfo* m = middle.get();
  doc.AddItemR({}, std::move(middle));
  TZTSeqList* list = doc.GetSeqList(false);
  TZTSeqItemInfo* first = list->Items(0);
  // The result is the position taken, directly behind the given item; the old second figure moves
  // on to position 2.
  EXPECT_EQ(list->InsertAfter(m, first), 1);
  // Counting resumes at position 1 and builds on the item before it. Without this call the
  // inserted item and the one behind it would not show 2 and 3.
  list->RecalcCounters(1, doc.style);
  EXPECT_EQ(m->Text(), u"2");
  EXPECT_EQ(list->Items(2)->Text(), u"3");
  EXPECT_EQ(m->GetIndexInList(list), 1);
  EXPECT_EQ(m->GetIndexInList(nullptr), -1);
}

TEST(SeqItem, NestedDocumentsUseTheRootList) {
  TItemDoc root;
  data_test::TNestedData nested(&root);
  // Asking the nested data to create a list creates it in the root, so both return the same
  // pointer. Destroying it through the nested data removes the root's list as well.
  TZTSeqList* list = nested.GetSeqList(true);
  ASSERT_TRUE(list);
  EXPECT_EQ(root.GetSeqList(false), list);
  nested.DestroySeqList();
  EXPECT_EQ(root.GetSeqList(false), nullptr);
}

TEST(SeqItem, NativeRecordRoundTrip) {
  TItemDoc doc;
  auto seq = MakeSeq(doc, {u"Fig\u00FCre", true, 5, ztseqLowerRoman});
  seq->FormatString = u"(%s)";
  seq->SetMinWidth(3);
  // The text set here is absent from the expected bytes: the record keeps the settings from which
  // a text can be made again, not the text.
  seq->SetText(u"(v)");
  const std::string bytes = Written([&](auto& s) { seq->SaveZTF(s, &doc, 0, 0, {}, nullptr, false); });
  EXPECT_EQ(bytes,
            "-202 10 0 0 0 0 0\r\nFig\xC3\xBCre\r\n3\r\n1\r\n5\r\n0\r\n3\r\n0\r\nno-protect\r\n\r\n(%s)\r\n");

  // Made through the registry from the style number, as a reader would do it, so the registration
  // of the class is covered too.
  auto created = CreateItemByStyleNo(ztsnSequence, &doc);
  auto* back = dynamic_cast<TZTSeqItemInfo*>(created.get());
  ASSERT_TRUE(back);
  TZTRawByteString name;
  ASSERT_TRUE(inline_test::ReadRecord(*back, bytes, &doc, name));
  EXPECT_EQ(back->SeqName, u"Fig\u00FCre");
  EXPECT_EQ(back->NumberType(), ztseqLowerRoman);
  EXPECT_TRUE(back->Reset);
  EXPECT_EQ(back->StartFrom, 5);
  EXPECT_EQ(back->FormatString, u"(%s)");
  // Saving again also covers settings not compared one by one above, such as the minimum width.
  EXPECT_EQ(Written([&](auto& s) { back->SaveZTF(s, &doc, 0, 0, {}, nullptr, false); }), bytes);

  for (const char* bad : {"7", "x"}) {
    TZTSeqItemInfo item(&doc);
    TZTFReadMode mode = rmText;
    TZTFReadState state = rstData;
    bool assUsed = false;
    EXPECT_FALSE(item.ReadZTFLine(bad, &doc, 0, 1, 10, name, mode, state, true, assUsed)) << bad;
    EXPECT_FALSE(item.ReadZTFLine(bad, &doc, 0, 3, 10, name, mode, state, true, assUsed) && bad[0] == 'x');
  }
}

TEST(SeqItem, RTFField) {
  TItemDoc doc;
  auto rtf = [&](TZTSeqItemInfo& item, bool hiddenParent) {
    return Written(
        [&](auto& s) { item.SaveRTF(s, {}, &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, hiddenParent); });
  };
  auto seq = MakeSeq(doc, {u"Figure", true, 5, ztseqLowerRoman});
  seq->SetText(u"v");
  // A backslash inside the field instruction is itself escaped in RTF, hence the doubled ones. The
  // restart switch with its value 5 appears because the item resets; the decimal item below has
  // neither that switch nor a number format. A hidden parent wraps the whole field in a hidden
  // group.
  EXPECT_EQ(rtf(*seq, false),
            "{\\field{\\*\\fldinst {SEQ Figure \\\\* roman \\\\r 5 \\\\* MERGEFORMAT }}{\\fldrslt {v}}}");
  auto plain = MakeSeq(doc, {u"T"});
  plain->SetText(u"2");
  EXPECT_EQ(rtf(*plain, true), "{\\v{\\field{\\*\\fldinst {SEQ T \\\\* MERGEFORMAT }}{\\fldrslt {2}}}}");
}

TEST(SeqItem, AssignCopiesSettingsNotTheCounter) {
  TItemDoc doc;
  auto a = MakeSeq(doc, {u"A", true, 4, ztseqUpperAlpha});
  a->FormatString = u"[%s]";
  // Set by hand to differ from a fresh item's 0, so that a copied counter would show.
  a->Counter = 9;
  auto copy = a->CreateCopy(&doc, false);
  auto* b = dynamic_cast<TZTSeqItemInfo*>(copy.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->SeqName, u"A");
  EXPECT_EQ(b->NumberType(), ztseqUpperAlpha);
  EXPECT_TRUE(b->Reset);
  EXPECT_EQ(b->StartFrom, 4);
  EXPECT_EQ(b->FormatString, u"[%s]");
  EXPECT_EQ(b->Counter, 0);
}


// Every inline kind through the document writer and reader: the second save is byte-identical.
TEST(SeqItem, ContainerRoundTripOfEveryInlineKind) {
  // Each option set gets its own pair of documents, and the reader is given the writer's options
  // so that its second save takes the same form.
  for (TZTFOptions options : {TZTFOptions{}, TZTFOptions{ztfoSaveBinary}, TZTFOptions{ztfoUseStyleNames}}) {
    TItemDoc doc;
    doc.options = options;
    doc.AddNL(u"Text", 0, 0);
    auto tab = std::make_unique<TZTTabItemInfo>(&doc);
    tab->TextStyleNo = 1;
    // A paragraph number of -1 makes the item continue the current paragraph. The label and the
    // sequence get it as well, the break does not.
    tab->ParaNo = -1;
    doc.AddItem(u"", std::move(tab));
    auto label = TZTLabelItemInfo::CreateEx(&doc, 1, u"L\u00E4bel \"q\"");
    label->ParaNo = -1;
    label->Hint = u"tip";
    label->RemoveInternalLeading = true;
    doc.AddItem(u"", std::move(label));
    auto seq = TZTSeqItemInfo::CreateEx(&doc, u"Figure", ztseqUpperRoman, 0, 3, true);
    seq->ParaNo = -1;
    seq->FormatString = u"(%s)";
    doc.AddItem(u"", std::move(seq));
    auto rule = TZTBreakItemInfo::CreateEx(&doc, 2, ztbsDotted, 0x00FF00);
    rule->Tag = u"r";
    doc.AddItem(u"", std::move(rule));

    platform::TStringStream first;
    ASSERT_TRUE(doc.SaveZTFToStream(first, false, platform::clWindow, nullptr, nullptr, true));
    TItemDoc back;
    back.options = options;
    // Writing leaves the stream at its end; without going back the reader would find nothing.
    first.SetPosition(0);
    platform::TColor color = 0;
    ASSERT_TRUE(back.LoadZTFFromStream(first, color, nullptr, nullptr)) << first.DataString();
    ASSERT_EQ(back.ItemCount(), 5) << first.DataString();
    EXPECT_TRUE(dynamic_cast<TZTTabItemInfo*>(back.GetItem(1)));
    EXPECT_TRUE(dynamic_cast<TZTLabelItemInfo*>(back.GetItem(2)));
    EXPECT_TRUE(dynamic_cast<TZTSeqItemInfo*>(back.GetItem(3)));
    EXPECT_TRUE(dynamic_cast<TZTBreakItemInfo*>(back.GetItem(4)));
    // The tab, label and sequence continue the text's paragraph; the break starts its own.
    for (Integer i : {1, 2, 3}) EXPECT_TRUE(back.GetItem(i)->SameAsPrev()) << i;
    EXPECT_TRUE(back.GetItem(4)->ParaStart(true));
    platform::TStringStream second;
    ASSERT_TRUE(back.SaveZTFToStream(second, false, platform::clWindow, nullptr, nullptr, true));
    EXPECT_EQ(second.DataString(), first.DataString());
  }
}

}  // namespace
}  // namespace zt
