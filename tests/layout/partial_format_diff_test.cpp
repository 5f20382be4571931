// Partial reformatting against the full pass: seeded random edits on a document of several
// paragraphs, each followed by FormatParas over the touched drawing items; the layout must then be
// exactly what a full pass makes of the same document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "layout/lines/line_completion.h"
#include "tests/layout/partial_format_test_support.h"
#include "tests/layout/thai_words.h"

namespace zt::fmt_test {
namespace {

// Paragraph styles: left; centred with space before; right, 150% line spacing and space after;
// justified with 3 pixels between lines; left with lines at least 25 pixels high; centred lines
// exactly 14 pixels high. Then styles with negative indents: hanging into the left margin;
// centred with indents of minus two billion everywhere; right-aligned with minus two billion on
// the right and the first line; right to left with minus two billion on the first line. Text
// style 2 is hidden.
class TDiffDoc : public TLayDoc {
 public:
  TDiffDoc() {
    flags.Include(ztflTrim);
    textWidth = 120;
    TParaInfos* ps = sheet.ParaStyles();
    TParaInfo* p = ps->Add();
    p->SetAlignment(ztaCenter);
    p->SetSpaceBefore(3);
    p = ps->Add();
    p->SetAlignment(ztaRight);
    p->SetLineSpacingType(ztlsPercent);
    p->SetLineSpacing(150);
    p->SetSpaceAfter(4);
    p = ps->Add();
    p->SetAlignment(ztaJustify);
    p->SetLineSpacingType(ztlsSpaceBetween);
    p->SetLineSpacing(3);
    p = ps->Add();
    p->SetLineSpacingType(ztlsLineHeightAtLeast);
    p->SetLineSpacing(25);
    p = ps->Add();
    p->SetAlignment(ztaCenter);
    p->SetLineSpacingType(ztlsLineHeightExact);
    p->SetLineSpacing(14);
    constexpr Integer kBillions = -2000000000;
    p = ps->Add();
    p->SetLeftIndent(-3);
    p->SetFirstIndent(-2);
    p = ps->Add();
    p->SetAlignment(ztaCenter);
    p->SetLeftIndent(kBillions);
    p->SetRightIndent(kBillions);
    p->SetFirstIndent(kBillions);
    p = ps->Add();
    p->SetAlignment(ztaRight);
    p->SetRightIndent(kBillions);
    p->SetFirstIndent(kBillions);
    p = ps->Add();
    p->SetAlignment(ztaRight);
    p->SetBiDiMode(ztbdRightToLeft);
    p->SetFirstIndent(kBillions);
    TFontInfo* hidden = sheet.TextStyles()->Add();
    hidden->SetUnicode(true);
    TZTTextOptions o = hidden->Options();
    o.Include(ztteoHidden);
    hidden->SetOptions(o);
  }
  static constexpr Integer kParaStyles = 6;
  static constexpr Integer kNegativeIndentStyles = 4;  // after the others
  static constexpr Integer kHiddenStyle = 2;

  void FullPass() { FormatDocument(*this, TZTFormatArgs{}, Services(*this, &completer)); }
  void Partial(Integer s, Integer e, Integer inserted) {
    FormatParas(*this, s, e, inserted, Services(*this, &completer));
  }

  bool IsText(Integer i) { return GetItem(i)->StyleNo >= 0; }
  bool IsRule(Integer i) { return dynamic_cast<TRuleStub*>(GetItem(i)) != nullptr; }
  bool IsBox(Integer i) { return dynamic_cast<TBoxStub*>(GetItem(i)) != nullptr; }
  bool IsEmptyText(Integer i) { return IsText(i) && GetItemTextW(i).empty(); }
  bool IsHiddenText(Integer i) { return GetItem(i)->StyleNo == kHiddenStyle; }
  // Items aligned to the line box in lines of forced height (see kAligns) get aligned to the middle;
  // true when there were any.
  bool MoveAbsAlignedOutOfForcedLines() {
    bool any = false;
    for (Integer k = 0; k < ItemCount(); ++k) {
      auto* b = dynamic_cast<TBoxStub*>(GetItem(k));
      const Integer para = GetShownItemParaNo(k);
      if (b && b->VAlign >= ztvaAbsTop && b->VAlign <= ztvaAbsMiddle && (para == 4 || para == 5)) {
        b->VAlign = ztvaMiddle;
        any = true;
      }
    }
    return any;
  }
  Integer ParaEnd(Integer i) {
    while (i + 1 < ItemCount() && !IsParaStart(i + 1)) ++i;
    return i;
  }
  Integer ParaBegin(Integer i) {
    while (i > 0 && !IsParaStart(i)) --i;
    return i;
  }

  TZTStandardLineCompleter completer;
};

// Boxes on the baseline, in the middle, aligned to the line box, floating left and right. Items
// aligned to the line box are kept out of lines of forced height: there the line completion moves
// them (and the line) without making the line taller, so a full pass leaves them hanging over the
// next line, which no partial pass can agree with.
const TZTVAlign kAligns[] = {ztvaBaseline, ztvaBaseline, ztvaMiddle, ztvaAbsTop, ztvaAbsBottom,
                             ztvaAbsMiddle, ztvaLeft, ztvaRight};

class TEditor {
 public:
  TEditor(TDiffDoc& doc, unsigned seed) : doc_(doc), rnd_(seed) {}

  Integer Pick(Integer n) { return std::uniform_int_distribution<Integer>(0, n - 1)(rnd_); }

  Integer ParaStyle() {
    return Pick(TDiffDoc::kParaStyles + (negativeIndents ? TDiffDoc::kNegativeIndentStyles : 0));
  }

  std::u16string Word() {
    if (runsAndThai && Pick(3) == 0) return RandomThaiWords([this](Integer n) { return Pick(n); });
    std::u16string w;
    for (Integer n = 1 + Pick(6); n > 0; --n) w += static_cast<char16_t>(u'a' + Pick(5));
    return w;
  }
  // Words wider than the line made of runs of a character or three in either style.
  void AddWordOfRuns() {
    for (const std::u16string& run : RandomWordInRuns([this](Integer n) { return Pick(n); }, 10, 30)) {
      const Integer styleNo = Pick(2);
      doc_.Cont(run, styleNo);
    }
  }
  std::u16string Words() {
    std::u16string s = Word();
    for (Integer n = Pick(5); n > 0; --n) s += u" " + Word();
    return s;
  }

  void Build() {
    for (int p = 0; p < 8; ++p) {
      const std::u16string words = Words();
      const Integer styleNo = Pick(2);
      doc_.Text(words, styleNo, ParaStyle());
      const Integer para = doc_.GetItem(doc_.ItemCount() - 1)->ParaNo;
      for (Integer n = Pick(3); n > 0; --n) {
        if (Pick(3) == 0) {
          AddBox(doc_.ItemCount(), false, para);
        } else if (runsAndThai && Pick(3) == 0) {
          AddWordOfRuns();
        } else {
          const std::u16string lead = Pick(2) ? u" " : u"";
          const std::u16string words = Words();
          doc_.Cont(lead + words, Pick(2));
        }
      }
      if (Pick(6) == 0) InsertItem(doc_, doc_.ItemCount(), std::make_unique<TRuleStub>(&doc_), true);
      if (Pick(6) == 0) doc_.Text(u"", 0, ParaStyle());
    }
  }

  // The next shown item after i (i when none).
  Integer ShownAfter(Integer i) {
    const Integer next = doc_.GetNextShownItemNo(i);
    return next >= 0 ? next : i;
  }

  // The touched range of an edit at items ..last: a paragraph's style or start reaches all its
  // line-break sections, and edits next to hidden items can change which shown item starts a
  // paragraph after them, and its style (a hidden paragraph start right after a shown item counts,
  // one after a hidden item does not). So the range runs to the end of the shown paragraph of the
  // next shown item.
  Integer ShownParaEnd(Integer last) {
    Integer k = std::max(last, ShownAfter(last)) + 1;
    while (k < doc_.ItemCount() && !(doc_.IsShownParaStart(k) && !doc_.IsItemHiddenInView(k))) ++k;
    return k - 1;
  }

  // One random edit; false when the chosen one does not apply here. `what` describes it.
  bool Edit(std::string& what) {
    const Integer count = doc_.ItemCount();
    const Integer i = Pick(count);
    Integer s = 0, e = 0;
    switch (Pick(9)) {
      case 0:
      case 1: {  // characters typed or deleted
        if (!doc_.IsText(i)) return false;
        std::u16string t = doc_.GetItemTextW(i);
        const bool alone = doc_.IsParaStart(i) && doc_.ParaEnd(i) == i;
        DrawRange(doc_, i, i, s, e);
        if (!t.empty() && (t.size() > 1 || alone) && Pick(2)) {
          const Integer at = Pick(static_cast<Integer>(t.size()));
          const Integer n = std::min<Integer>(1 + Pick(3), static_cast<Integer>(t.size()) - at);
          if (!alone && n == static_cast<Integer>(t.size())) return false;
          t.erase(at, n);
          what = "delete " + std::to_string(n) + " chars of item " + std::to_string(i);
        } else {
          const Integer at = Pick(static_cast<Integer>(t.size()) + 1);
          t.insert(at, Pick(3) == 0 ? u" " : Word());
          what = "type into item " + std::to_string(i);
        }
        doc_.SetItemTextW(i, t);
        return Reformat(s, e, 0);
      }
      case 2: {  // split a paragraph inside a text item
        const std::u16string t = doc_.IsText(i) ? doc_.GetItemTextW(i) : u"";
        if (t.size() < 2) return false;
        const Integer at = 1 + Pick(static_cast<Integer>(t.size()) - 1);
        DrawRange(doc_, i, ShownParaEnd(i), s, e);
        TCustomZTItemInfo* item = doc_.GetItem(i);
        const bool lineBreak = Pick(3) == 0;
        doc_.SetItemTextW(i, t.substr(0, at));
        InsertText(doc_, i + 1, t.substr(at), item->StyleNo, item->ParaNo, true);
        if (lineBreak) doc_.GetItem(i + 1)->ItemOptions.Include(ztioBR);
        what = (lineBreak ? "break line in item " : "split item ") + std::to_string(i) + " at " + std::to_string(at);
        return Reformat(s, e, 1);
      }
      case 3: {  // join a paragraph to the one before
        std::vector<Integer> starts;
        for (Integer k = 1; k < count; ++k)
          if (doc_.IsFromNewLine(k) && !doc_.IsRule(k) && !doc_.IsRule(k - 1) && !doc_.IsEmptyText(k) &&
              !doc_.IsEmptyText(k - 1))
            starts.push_back(k);
        if (starts.empty()) return false;
        const Integer i = starts[Pick(static_cast<Integer>(starts.size()))];
        const Integer last = doc_.ParaEnd(i);
        DrawRange(doc_, i - 1, ShownParaEnd(last), s, e);
        what = (doc_.GetItem(i)->BR() ? "join line at item " : "join paragraph at item ") + std::to_string(i);
        doc_.GetItem(i)->SetSameAsPrev(true);
        for (Integer k = i; k <= last; ++k) doc_.GetItem(k)->ParaNo = doc_.GetItem(i - 1)->ParaNo;
        return Reformat(s, e, 0);
      }
      case 4: {  // another paragraph style (alignment, spacing)
        if (doc_.IsRule(i)) return false;
        const Integer first = doc_.ParaBegin(i), last = doc_.ParaEnd(i);
        const Integer para = ParaStyle();
        DrawRange(doc_, first, ShownParaEnd(last), s, e);
        for (Integer k = first; k <= last; ++k) doc_.GetItem(k)->ParaNo = para;
        what = "paragraph style " + std::to_string(para) + " for items " + std::to_string(first) + ".." +
               std::to_string(last);
        return Reformat(s, e, 0);
      }
      case 5: {  // a picture-like item after item i
        if (doc_.IsRule(i) || doc_.IsEmptyText(i)) return false;
        // A paragraph of its own only where a paragraph ends.
        const bool ownPara = Pick(4) == 0 && (i + 1 == count || doc_.IsParaStart(i + 1));
        if (!ownPara && i + 1 < count && doc_.IsEmptyText(i + 1) && !doc_.IsParaStart(i + 1)) return false;
        DrawRange(doc_, i, ShownParaEnd(i), s, e);
        AddBox(i + 1, ownPara, ownPara ? ParaStyle() : doc_.GetItem(i)->ParaNo);
        what = std::string("box after item ") + std::to_string(i) + (ownPara ? " as a paragraph" : "");
        return Reformat(s, e, 1);
      }
      case 6: {  // a rule between paragraphs
        if (!doc_.IsParaStart(i)) return false;
        DrawRange(doc_, i, ShownParaEnd(i), s, e);
        InsertItem(doc_, i, std::make_unique<TRuleStub>(&doc_), true);
        what = "rule before item " + std::to_string(i);
        return Reformat(s, e, 1);
      }
      case 7: {  // hidden text after item i, in its paragraph or as one of its own
        if (doc_.IsRule(i) || doc_.IsEmptyText(i)) return false;
        const bool ownPara = Pick(3) == 0 && (i + 1 == count || doc_.IsParaStart(i + 1));
        if (!ownPara && i + 1 < count && doc_.IsEmptyText(i + 1) && !doc_.IsFromNewLine(i + 1)) return false;
        DrawRange(doc_, i, ShownParaEnd(i), s, e);
        InsertText(doc_, i + 1, Word(), TDiffDoc::kHiddenStyle,
                   ownPara ? ParaStyle() : doc_.GetItem(i)->ParaNo, ownPara);
        what = std::string("hidden text after item ") + std::to_string(i) + (ownPara ? " as a paragraph" : "");
        return Reformat(s, e, 1);
      }
      default: {  // delete a picture-like item, a rule or hidden text
        std::vector<Integer> objects;
        for (Integer k = 0; k < count; ++k)
          if (doc_.IsBox(k) || doc_.IsRule(k) || doc_.IsHiddenText(k)) objects.push_back(k);
        if (count < 2 || objects.empty()) return false;
        const Integer i = objects[Pick(static_cast<Integer>(objects.size()))];
        const bool next = i + 1 < count && !doc_.IsFromNewLine(i + 1);
        if (doc_.IsFromNewLine(i) && next && doc_.IsEmptyText(i + 1)) return false;
        // What follows may join the paragraph before.
        DrawRange(doc_, i > 0 ? i - 1 : i, ShownParaEnd(i), s, e);
        if (doc_.IsFromNewLine(i) && next) {  // the next item takes over the line start
          const bool br = doc_.GetItem(i)->BR();
          doc_.GetItem(i + 1)->SetSameAsPrev(false);
          if (br) doc_.GetItem(i + 1)->ItemOptions.Include(ztioBR);
        }
        doc_.DeleteItems(i, 1);
        what = "delete item " + std::to_string(i);
        return Reformat(s, e, -1);
      }
    }
  }

 private:
  void AddBox(Integer at, bool paraStart, Integer paraNo) {
    auto box = std::make_unique<TBoxStub>(&doc_, 5 + Pick(40), 5 + Pick(Pick(3) ? 30 : 70));
    box->ParaNo = paraNo;
    // Within the edges only a box whose least width is its width stays: one that claims less is
    // put beside floating boxes in the room it claims, as the base item's 5 pixels ask.
    box->minIsWidth = negativeIndents;
    box->VAlign = kAligns[Pick(static_cast<Integer>(std::size(kAligns)))];
    InsertItem(doc_, at, std::move(box), paraStart);
  }
  bool Reformat(Integer s, Integer e, Integer inserted) {
    doc_.Partial(s, e, inserted);
    return true;
  }

  TDiffDoc& doc_;
  std::mt19937 rnd_;

 public:
  bool runsAndThai = false;      // words of many runs, and Thai, among the text
  bool negativeIndents = false;  // paragraphs reaching into the margins and beyond
};

std::string Describe(const TLayoutSnapshot& l) {
  std::string out;
  char line[200];
  for (size_t k = 0; k < l.Pieces.size(); ++k) {
    const auto& p = l.Pieces[k];
    snprintf(line, sizeof line,
             "%3zu item %2d offs %2d len %2d L %3d T %3d W %3d H %3d nl %d np %d sal %d ea %d eb %d\n", k,
             (int)p.ItemNo, (int)p.Offs, (int)p.Length, (int)p.Left, (int)p.Top, (int)p.Width, (int)p.Height,
             p.FromNewLine, p.FromNewPara, (int)p.SpaceAtLeft, (int)p.ExtraAbove, (int)p.ExtraBelow);
    out += line;
    if (p.FloatHeight != 0) {
      snprintf(line, sizeof line, "      box %d,%d %dx%d\n", (int)p.FloatLeft, (int)p.FloatTop, (int)p.FloatWidth,
               (int)p.FloatHeight);
      out += line;
    }
  }
  return out + "height " + std::to_string(l.DocumentHeight) + "\n";
}

std::string Describe(TDiffDoc& doc) {
  std::string out;
  char line[200];
  for (Integer k = 0; k < doc.ItemCount(); ++k) {
    const std::u16string t = doc.IsText(k) ? doc.GetItemTextW(k) : u"";
    snprintf(line, sizeof line, "item %d style %d para %d start %d br %d valign %d '%s'\n", (int)k,
             (int)doc.GetItem(k)->StyleNo, (int)doc.GetItem(k)->ParaNo, doc.IsParaStart(k), doc.GetItem(k)->BR(),
             doc.IsBox(k) ? (int)static_cast<TBoxStub*>(doc.GetItem(k))->VAlign : -1,
             std::string(t.begin(), t.end()).c_str());
    out += line;
  }
  return out;
}

// Seeded random edits, each laid out in part and then in full; PF_SEEDS=n runs the seeds up to n
// (5 by default) from PF_FIRST (1), PF_STEPS=n makes n edits a seed (40), and seeds that once
// found a fault run too, each up to its step; a failure shows the items before and after the edit
// and both layouts.
unsigned EnvNumber(const char* name, unsigned fallback) {
  const char* value = getenv(name);
  return value ? static_cast<unsigned>(atoi(value)) : fallback;
}

void RunSeed(unsigned seed, unsigned steps, bool runsAndThai, bool negativeIndents) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  TDiffDoc doc;
  TEditor editor(doc, seed);
  editor.runsAndThai = runsAndThai;
  editor.negativeIndents = negativeIndents;
  editor.Build();
  doc.FullPass();
  std::vector<std::string> history;
  size_t widened = 0;
  while (history.size() < steps) {
    const std::string before = Describe(doc);
    std::string what;
    if (!editor.Edit(what)) continue;
    history.push_back(what);
    ASSERT_FALSE(doc.DrawItems.WindowOpen()) << what;
    ASSERT_TRUE(doc.IsFormatted()) << what;
    if (doc.MoveAbsAlignedOutOfForcedLines()) {
      doc.FullPass();
      continue;
    }
    const TLayoutSnapshot partial = Snapshot(doc);
    const Integer widthBefore = doc.DocumentWidth;
    doc.FullPass();
    // A wider minimal document width asks the editor for a full pass instead.
    if (doc.DocumentWidth != widthBefore) {
      ++widened;
      continue;
    }
    const TLayoutSnapshot full = Snapshot(doc);
    if (negativeIndents) {  // every piece within the document's edges
      const Integer right = doc.GetLeftMargin() + doc.TextWidth + doc.GetRightMargin();
      for (const auto& piece : full.Pieces) {
        ASSERT_TRUE(piece.Left >= 0 && piece.Left + piece.Width <= right)
            << "after " << what << ": item " << piece.ItemNo << " at " << piece.Left << ", " << piece.Width
            << " wide\n" << Describe(doc) << Describe(full);
        ASSERT_TRUE(piece.FloatWidth == 0 || (piece.FloatLeft >= 0 && piece.FloatLeft + piece.FloatWidth <= right))
            << "after " << what << ": the box of item " << piece.ItemNo << " at " << piece.FloatLeft;
      }
    }
    const std::string diff = FirstDifference(partial, full);
    if (!diff.empty()) {
      std::string log;
      for (const auto& h : history) log += "\n  " + h;
      FAIL() << "after edit " << history.size() << ": " << diff << log << "\nitems before:\n"
             << before << "items after:\n" << Describe(doc) << "partial:\n" << Describe(partial) << "full:\n"
             << Describe(full);
    }
  }
  EXPECT_LT(widened, history.size() / 4);
}

void RunSeeds(bool runsAndThai, bool negativeIndents = false,
              const std::vector<std::pair<unsigned, unsigned>>& found = {}) {
  const unsigned seeds = EnvNumber("PF_SEEDS", 5), steps = EnvNumber("PF_STEPS", 40);
  for (unsigned seed = EnvNumber("PF_FIRST", 1); seed <= seeds && !testing::Test::HasFatalFailure(); ++seed)
    RunSeed(seed, steps, runsAndThai, negativeIndents);
  if (getenv("PF_SEEDS")) return;
  for (const auto& [seed, foundSteps] : found)
    if (!testing::Test::HasFatalFailure()) RunSeed(seed, foundSteps, runsAndThai, negativeIndents);
}

TEST(PartialFormatDiff, RandomEditsMatchTheFullPass) { RunSeeds(false); }

// Words wider than the line made of runs of a character or three, and Thai text, which breaks
// between the words a dictionary finds (also where two runs meet): typing, deleting and
// splitting in them lays them out as the full pass does.
TEST(PartialFormatDiff, RandomEditsOfWordsOfManyRunsAndThaiMatchTheFullPass) { RunSeeds(true); }

// Paragraphs whose negative indents take their lines into the margins, and those of a hostile
// file whose indents of minus two billion would take them far beyond: edits in and around them
// lay them out as the full pass does.
// Seeds 40073 (a right-to-left first line after hidden text), 41206 and 41335 (boxes beside
// floating boxes in a line too narrow for them) at 150 steps.
TEST(PartialFormatDiff, RandomEditsOfParagraphsWithNegativeIndentsMatchTheFullPass) {
  RunSeeds(false, true, {{40073, 150}, {41206, 150}, {41335, 150}});
}

}  // namespace
}  // namespace zt::fmt_test
