// The editing operations against the full formatting pass: seeded random edit sequences (the
// Delete and Backspace keys, Enter, the selection deleted, text and paragraph styles, lists
// applied, removed and re-levelled, page breaks inserted and removed, caret keys) on generated
// documents with list paragraphs, objects, line breaks, page breaks, right-to-left paragraphs and
// 8-bit runs. After every edit and every undo the layout the editor left must be exactly what a
// full pass makes of the document (and every document its items hold, what a fresh load of the
// saved bytes makes of it), every item of a paragraph has the paragraph's style, and
// undoing everything gives back the original, in the dump and in the native-format bytes.
// With wideWords on, some words are wider than the window (the document is as wide as the widest)
// and the edits include text typed or inserted that may split them. With runsAndThai on, the
// documents also hold words wider than the window made of runs of a character or three, and
// Thai, written without spaces between words.
// With negativeIndents on, paragraphs also take styles whose negative indents reach into the
// margins and, as a hostile file's do, far beyond them, and markers of lists whose numbers stand
// that far out; every line must stay within the document's edges.
// With indentsPastTheWindow on, the editor lays its text out at the window's width and paragraphs
// also take styles and lists whose text indents stand past the window, as a hanging indent wider
// than the page does (the list's text too far in for the marker's line); every line must stay
// within the document's edges.
// Every character of the text but a space stands on a line after every edit and undo.
// With indentedLists on, the lists indent every line of their paragraphs (a line that joins a list
// paragraph or leaves one changes its width) and some list paragraphs are empty.
// With clipboard on, the documents also hold notes, some with notes of either kind in their texts
// (and what Item adds), and the edits include copying a random selection in one of the formats
// Formats() names and pasting it at a random place, over a random selection now and then: the
// document then holds what it held before the place, what was copied and what followed the place,
// the texts of notes and of their notes included.
// With drags on, the edits also include drags of a random selection to a random point of the
// editor (moves, and copies with Ctrl), drops from another program that insert nothing (they must
// change nothing and record nothing), and drags from another editor that is freed while the drag
// is held (from a tick of the held drag or from the drop event). A move or a refused drop keeps
// every letter; a copy loses none; one Undo gives back the bytes before a drop and one Redo those
// after it.
// Every tenth edit another document on the style sheet is drawn and goes (an editor closed, or a
// print component freed) before the editor paints again.
// ED_SEEDS=n runs more seeds (3 by default), ED_STEPS=n more edits per seed (50 by default);
// ED_LAYOUT=0 leaves out the layout checks (the full pass, a derived test's own), to find faults
// of other kinds behind a layout one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/clipboard_formats.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "layout/drop_source.h"
#include "model/items/marker_list.h"
#include "model/items/note_items.h"
#include "platform/ui/ui_backend.h"
#include "viewer/drop_target.h"
#include "viewer/linear_positions.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"
#include "tests/editor/other_document_support.h"
#include "tests/layout/thai_words.h"

namespace zt::edit_test {

// What doc holds from (s, so) to (e, eo) as text: the characters of its text items, "#" for a note
// reference, a footnote as "F[", its whole text so, and "]" ("E[" for an endnote), an item holding
// documents (a table) as "{", each document so after "/", and "}" (nothing when they hold no text:
// a table whose rows were all deleted has no cells, and RTF has no such table); breaks, markers and
// other items leave nothing.
inline std::u16string ContentBetween(TCustomZTData& doc, Integer s, Integer so, Integer e, Integer eo) {
  const auto whole = [](TCustomZTData& d) {
    const Integer last = d.ItemCount() - 1;
    return last < 0 ? std::u16string() : ContentBetween(d, 0, d.GetOffsBeforeItem(0), last, d.GetOffsAfterItem(last));
  };
  std::u16string text;
  for (Integer i = std::max<Integer>(s, 0); i <= e && i < doc.ItemCount(); ++i) {
    const Integer before = doc.GetOffsBeforeItem(i), after = doc.GetOffsAfterItem(i);
    const Integer from = i == s ? std::clamp(so, before, after) : before;
    const Integer to = i == e ? std::clamp(eo, before, after) : after;
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (item->StyleNo >= 0) {
      text += doc.GetItemTextW(i).substr(static_cast<std::size_t>(from - before),
                                         static_cast<std::size_t>(std::max<Integer>(to - from, 0)));
      continue;
    }
    if (to <= from) continue;
    if (item->StyleNo == ztsnNoteReference) {
      text += u"#";
    } else if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(item)) {
      text += (item->StyleNo == ztsnEndnote ? u"E[" : u"F[") + whole(*note->Document()) + u"]";
    } else if (item->GetBoolValue(ztbpHasSubZTData)) {
      std::u16string subs;
      bool holdsText = false;
      TCustomZTData::ForEachSubDocument(*item, [&](TCustomZTData& sub) {
        const std::u16string content = whole(sub);
        holdsText = holdsText || !content.empty();
        subs += u"/" + content;
        return true;
      });
      if (holdsText) text += u"{" + subs + u"}";
    }
  }
  return text;
}

inline unsigned EnvCount(const char* name, unsigned def) {
  const char* v = std::getenv(name);
  return v ? static_cast<unsigned>(std::atoi(v)) : def;
}

class EditDiffTest : public ListCaseFixture {
 protected:
  void SetUp() override {
    ListCaseFixture::SetUp();
    boxed = AddBoxedParaStyle(style);
  }
  void TearDown() override {
    platform::Printer().SetSetup(platform::TPrinterSetup{});
    ListCaseFixture::TearDown();
  }
  // The next random number below n. Numbers for one expression are drawn in statements of their
  // own (compilers evaluate arguments in different orders, and a seed must give the same document
  // in every build), in the order the release build once drew them, so that seeds keep their
  // documents.
  Integer Pick(Integer n) { return std::uniform_int_distribution<Integer>(0, n - 1)(rnd); }

  std::u16string Word() {
    static const char16_t* const pieces[] = {u"a", u"b", u"c", u"d", u"\u00E9", u"e\u0301", u"\U0001F600"};
    if (runsAndThai && Pick(4) == 0) return fmt_test::RandomThaiWords([this](Integer n) { return Pick(n); });
    if (wideWords && Pick(3) == 0) return std::u16string(static_cast<std::size_t>(20 + Pick(20)), u'w');
    std::u16string w;
    for (Integer n = 1 + Pick(5); n > 0; --n) w += pieces[Pick(Pick(4) == 0 ? 7 : 4)];
    return w;
  }
  // A word wider than the window made of runs of a character or three in the Unicode styles.
  void AddWordOfRuns() {
    static const Integer styles[] = {0, 1, 3};
    for (const std::u16string& run : fmt_test::RandomWordInRuns([this](Integer n) { return Pick(n); }, 30, 40)) {
      const Integer styleNo = styles[Pick(3)];
      edit->AddNL(run, styleNo, -1);
    }
  }
  std::u16string Words() {
    std::u16string s = Word();
    for (Integer n = Pick(6); n > 0; --n) {
      const std::u16string word = Word();
      s += (Pick(5) == 0 ? u"," : u" ") + word;
    }
    return s;
  }
  // Unicode styles 0, 1, 3; the 8-bit one only with text it can hold.
  Integer TextStyle(const std::u16string& text) {
    if (Pick(6) == 0 && text.find_first_not_of(u"abcd ,") == std::u16string::npos) return 2;
    const Integer styles[] = {0, 0, 1, 3};
    return styles[Pick(4)];
  }

  // The last item added continues the paragraph before it.
  void ContinueParagraph() {
    TCustomZTItemInfo* item = Doc().GetItem(Doc().ItemCount() - 1);
    item->SetSameAsPrev(true);
    item->ParaNo = Doc().GetItem(Doc().ItemCount() - 2)->ParaNo;
  }

  // A footnote or an endnote of doc with a paragraph of its own text.
  std::unique_ptr<TCustomZTNoteItemInfo> NewNote(TCustomZTData& doc) {
    std::unique_ptr<TCustomZTNoteItemInfo> note;
    if (Pick(2) == 0)
      note = TZTFootnoteItemInfo::CreateEx(&doc, 0, 1, false);
    else
      note = TZTEndnoteItemInfo::CreateEx(&doc, 0, 1, false);
    note->Document()->AddNL(Words(), 0, 0);
    return note;
  }
  // A footnote or an endnote with a paragraph of its own text, continuing the paragraph.
  void AddNote() {
    std::unique_ptr<TCustomZTNoteItemInfo> note = NewNote(Doc());
    // The notes in its text come from a generator of their own: every seed keeps the document and
    // the edits it had without them.
    std::swap(rnd, noteRnd);
    AddNotesIn(*note->Document(), 1);
    std::swap(rnd, noteRnd);
    edit->AddItem(u"", std::move(note));
    ContinueParagraph();
  }
  // Now and then a footnote or an endnote at the end of a note's text `depth` notes deep, its own
  // text words and maybe notes of its own, and words after it.
  void AddNotesIn(TCustomZTData& text, int depth) {
    if (depth > 3 || Pick(2) != 0) return;
    std::unique_ptr<TCustomZTNoteItemInfo> note = NewNote(text);
    AddNotesIn(*note->Document(), depth + 1);
    note->ParaNo = -1;
    text.AddItem(u"", std::move(note));
    if (Pick(2) == 0) text.AddNL(u" " + Words(), 0, -1);
  }

  // Items the documents of a clipboard run may hold besides text, objects and notes: one is
  // added with Pick(4) == 0 as a paragraph of its own (nothing here).
  virtual void AddOwnItem() {}
  // The clipboard formats the copy-and-paste edits use.
  virtual std::vector<std::string> Formats() { return {"ZTF"}; }
  // Edits of a derived test besides these: OwnStep(k) for k below OwnStepCount().
  virtual Integer OwnStepCount() { return 0; }
  virtual std::string OwnStep(Integer k) { return {}; }
  // What is wrong after a step besides the layout ("" when nothing is).
  virtual std::string CheckAfterStep() { return {}; }
  // One step of undo or redo, and the document's native-format bytes.
  virtual void UndoStep() { edit->Undo(); }
  virtual void RedoStep() { edit->Redo(); }
  virtual std::string Bytes() { return NativeBytes(*edit); }
  // The layout the editor left against the full pass, and the documents its items hold (table
  // cells at every depth) against a fresh load of what it saves: "" when both agree.
  std::string LayoutDifference() {
    std::string diff = DifferenceFromFullPass(Doc());
    if (diff.empty()) diff = DifferenceFromFreshLoad(*edit);
    return diff;
  }

  // Paragraph styles with negative indents: hanging into the left margin; minus two billion on
  // the left and the first line; right-aligned with minus two billion on the right and the first
  // line; right to left with minus two billion on the first line.
  void AddNegativeIndentStyles() {
    if (firstNegativeIndentStyle >= 0) return;
    constexpr Integer kBillions = -2000000000;
    firstNegativeIndentStyle = style.ParaStyles()->Count();
    TParaInfo* p = style.ParaStyles()->Add();
    p->SetLeftIndent(-3);
    p->SetFirstIndent(-2);
    p = style.ParaStyles()->Add();
    p->SetLeftIndent(kBillions);
    p->SetFirstIndent(kBillions);
    p = style.ParaStyles()->Add();
    p->SetAlignment(ztaRight);
    p->SetRightIndent(kBillions);
    p->SetFirstIndent(kBillions);
    p = style.ParaStyles()->Add();
    p->SetBiDiMode(ztbdRightToLeft);
    p->SetFirstIndent(kBillions);
    // Numbers minus two billion out: text indented 20 pixels, and text as far out as its number.
    firstNegativeList = style.ListStyles()->Count();
    for (const Integer indent : {20, kBillions}) AddNumberedList(kBillions, indent);
  }
  // A list of one decimal level, its number followed by a tab, at these indents.
  void AddNumberedList(Integer markerIndent, Integer indent) {
    TZTListLevel* level = style.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
    level->SetMarkerFollow(ztmfTab);
    level->SetLeftIndent(indent);
    level->SetFirstIndent(0);
    level->SetMarkerIndent(markerIndent);
  }
  // Paragraph styles hanging 400 pixels (wider than the window), left to right and right to
  // left; lists whose text stands 400 pixels in and two billion in behind their number at the
  // margin, and two billion in behind a number minus two billion out.
  void AddIndentsPastTheWindow() {
    if (firstWideIndentStyle >= 0) return;
    constexpr Integer kBillions = 2000000000;
    firstWideIndentStyle = style.ParaStyles()->Count();
    for (const TZTBiDiMode bidi : {ztbdUnspecified, ztbdRightToLeft}) {
      TParaInfo* p = style.ParaStyles()->Add();
      p->SetBiDiMode(bidi);
      p->SetLeftIndent(400);
      p->SetFirstIndent(-400);
    }
    firstWideList = style.ListStyles()->Count();
    for (const auto& [marker, indent] : {std::pair{0, 400}, std::pair{0, kBillions}, std::pair{-kBillions, kBillions}})
      AddNumberedList(marker, indent);
  }
  static constexpr Integer kNegativeIndentStyles = 4, kNegativeLists = 2, kWideIndentStyles = 2, kWideLists = 3;
  // With negativeIndents or indentsPastTheWindow, now and then one of those lists instead of list.
  Integer MaybeNegativeList(Integer list) {
    if (negativeIndents && Pick(2) != 0) return firstNegativeList + Pick(kNegativeLists);
    if (indentsPastTheWindow && Pick(2) != 0) return firstWideList + Pick(kWideLists);
    return list;
  }
  // With negativeIndents or indentsPastTheWindow, now and then one of those styles instead of para.
  Integer MaybeNegativeIndents(Integer para) {
    if (negativeIndents && Pick(2) != 0) return firstNegativeIndentStyle + Pick(kNegativeIndentStyles);
    if (indentsPastTheWindow && Pick(2) != 0) return firstWideIndentStyle + Pick(kWideIndentStyles);
    return para;
  }
  // "" when every drawing item lies within the document's edges, else the first that does not.
  std::string OutsideTheEdges() {
    TZTEditZTData& d = Doc();
    const Integer right = d.GetLeftMargin() + d.TextWidth + d.GetRightMargin();
    for (Integer i = 0; i < d.DrawItems.Count(); ++i) {
      const TZTDrawLineInfo* di = d.DrawItems[i];
      if (di->Left < 0 || di->Left + di->Width > right)
        return "drawing item " + std::to_string(i) + " of item " + std::to_string(di->ItemNo) + " lies at " +
               std::to_string(di->Left) + ", " + std::to_string(di->Width) + " wide, beyond the edges 0 and " +
               std::to_string(right);
    }
    return "";
  }
  // "" when every character of the text but a space (dropped where a line wraps) stands in a
  // drawing item, else the first that does not.
  std::string CharacterOffTheLines() {
    TZTEditZTData& d = Doc();
    std::vector<std::vector<bool>> drawn(static_cast<std::size_t>(d.ItemCount()));
    for (Integer i = 0; i < d.DrawItems.Count(); ++i) {
      const TZTDrawLineInfo* di = d.DrawItems[i];
      if (d.GetItemStyle(di->ItemNo) < 0) continue;
      std::vector<bool>& item = drawn[static_cast<std::size_t>(di->ItemNo)];
      item.resize(static_cast<std::size_t>(d.ItemLength(di->ItemNo)));
      for (Integer o = di->Offs - 1; o < di->Offs - 1 + di->Length && o < static_cast<Integer>(item.size()); ++o)
        item[static_cast<std::size_t>(o)] = true;
    }
    for (Integer i = 0; i < d.ItemCount(); ++i) {
      if (d.GetItemStyle(i) < 0 || d.IsItemHiddenInView(i)) continue;
      const std::u16string text = d.GetItemTextW(i);
      std::vector<bool>& item = drawn[static_cast<std::size_t>(i)];
      item.resize(text.size());
      for (std::size_t k = 0; k < text.size(); ++k)
        if (!item[k] && text[k] != u' ')
          return "character " + std::to_string(k + 1) + " of item " + std::to_string(i) + " stands on no line";
    }
    return "";
  }

  void Build() {
    for (int p = 0; p < 10; ++p) {
      // Plain, style-protected or right to left.
      const Integer para = MaybeNegativeIndents(Pick(4) == 0 ? 2 : Pick(2));
      const Integer kind = Pick(8);
      if (kind == 0) {
        Marker(*edit, false, MaybeNegativeList(Pick(2)));
        if (Pick(4) == 0) PageBreak(*edit);
        const std::u16string w = indentedLists && Pick(4) == 0 ? std::u16string() : Words();
        edit->AddNL(w, TextStyle(w), -1);
      } else if (kind == 1) {
        edit->AddNL(u"", 0, para);
      } else {
        std::u16string w = Words();
        edit->AddNL(w, TextStyle(w), para);
      }
      if (kind != 0 && p > 0 && Pick(4) == 0) PageBreak(*edit);
      for (Integer n = Pick(3); n > 0; --n) {
        if (Pick(4) == 0) {
          edit->AddItem(u"", std::make_unique<TPropItem>(&Doc()));
          ContinueParagraph();
        } else if (clipboard && Pick(4) == 0) {
          AddNote();
        } else if (runsAndThai && Pick(3) == 0) {
          AddWordOfRuns();
        } else {
          const std::u16string words = Words();
          const std::u16string w = (Pick(2) ? u" " : u"") + words;
          edit->AddNL(w, TextStyle(w), -1);
          if (Pick(5) == 0) {  // a line break inside the paragraph
            TCustomZTItemInfo* item = Doc().GetItem(Doc().ItemCount() - 1);
            item->SetSameAsPrev(false);
            item->SetBR(true);
          }
        }
      }
      if (clipboard && Pick(4) == 0) AddOwnItem();
    }
  }

  // A caret or a selection somewhere in the document; a selection for sure with select.
  void Place(bool select = false) {
    auto position = [&](Integer& itemNo, Integer& offs) {
      itemNo = Pick(Doc().ItemCount());
      if (Doc().GetItem(itemNo)->StyleNo == ztsnListMarker) ++itemNo;
      offs = Doc().GetOffsBeforeItem(itemNo) + Pick(Doc().GetOffsAfterItem(itemNo) - Doc().GetOffsBeforeItem(itemNo) + 1);
    };
    Integer s = 0, so = 0, e = 0, eo = 0;
    position(s, so);
    if (select || Pick(4) == 0) {
      position(e, eo);
      if (e < s || (e == s && eo < so)) {
        std::swap(s, e);
        std::swap(so, eo);
      }
    } else {
      e = s;
      eo = so;
    }
    Select(s, so, e, eo);
  }

  // A random selection copied in a random format of Formats(), then pasted at a random place
  // (the place Step was given is not used): the document then holds what was before the place,
  // what was copied and what was after the place (the selection there replaced).
  std::string CopyAndPaste() {
    platform::TClipboardModel& board = platform::UiBackend().Clipboard();
    board.Open(this);
    board.Empty(this);
    board.Close(this);
    Place(true);
    const std::vector<std::string> formats = Formats();
    const std::string format = formats[static_cast<std::size_t>(Pick(static_cast<Integer>(formats.size())))];
    const std::string copied = Selection();
    std::u16string content;  // compared in UTF-16: a copy or a place may part a surrogate pair
    if (!copied.empty()) {
      Integer s = 0, so = 0, e = 0, eo = 0;
      GetSelectionBounds(Doc(), s, so, e, eo, true);
      content = ContentBetween(Doc(), s, so, e, eo);
    }
    if (format == "RTF")
      edit->CopyRTF();
    else
      edit->CopyZTF();
    Place();
    const std::string at = Selection().empty() ? Caret() : Selection();
    std::u16string expected;
    if (!copied.empty()) expected = TextAroundThePaste(content);
    edit->Paste();
    const std::string what = "copy " + format + " of " + copied + ", paste at " + at;
    const Integer end = Doc().ItemCount() - 1;
    const std::u16string now = ContentBetween(Doc(), 0, Doc().GetOffsBeforeItem(0), end, Doc().GetOffsAfterItem(end));
    // Nothing copied, nothing pasted.
    if (stepDiff.empty() && !copied.empty() && now != expected)
      stepDiff = what + ": the document's text and notes" + Difference(Utf8(expected), Utf8(now));
    return what;
  }
  // The document's text and notes with `content` where a paste puts it: at the caret, or over a
  // selection at the caret its deletion leaves, which never stands inside a character's cluster
  // (a selection ending before a combining mark leaves it after the mark). That deletion is made
  // here, checked to keep the text around the selection, undone (to the same bytes and layout)
  // and the selection made again.
  std::u16string TextAroundThePaste(const std::u16string& content) {
    const auto around = [&](Integer s, Integer so, Integer e, Integer eo, const std::u16string& middle) {
      const Integer last = Doc().ItemCount() - 1;
      return ContentBetween(Doc(), 0, Doc().GetOffsBeforeItem(0), s, so) + middle +
             ContentBetween(Doc(), e, eo, last, Doc().GetOffsAfterItem(last));
    };
    if (Selection().empty()) {
      const Integer s = Doc().GetCurItemNo(), so = Doc().GetOffsetInCurItem();
      return around(s, so, s, so, content);
    }
    Integer s = 0, so = 0, e = 0, eo = 0;
    GetSelectionBounds(Doc(), s, so, e, eo, true);
    const std::string bytes = Bytes();
    const std::u16string kept = around(s, so, e, eo, u"");
    const Integer groups = Doc().UndoList->Count();
    edit->DeleteSelection();
    if (Doc().UndoList->Count() == groups) {  // refused: so is the paste
      Select(s, so, e, eo);
      return around(s, so, e, eo, content);
    }
    const Integer c = Doc().GetCurItemNo(), co = Doc().GetOffsetInCurItem();
    const std::u16string left = around(c, co, c, co, u"");
    const std::u16string expected = around(c, co, c, co, content);
    UndoStep();
    std::string diff;
    if (left != kept) diff = "its deletion, the text and notes" + Difference(Utf8(kept), Utf8(left));
    if (diff.empty() && Bytes() != bytes) diff = "its deletion undone, the native-format bytes" + ByteDifference(bytes, Bytes());
    if (diff.empty() && checkLayout) diff = LayoutDifference();
    if (!diff.empty()) stepDiff = "the selection a paste replaces, " + diff;
    Select(s, so, e, eo);
    return expected;
  }
  // Where two texts part: some of each around the first difference.
  static std::string Difference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const std::size_t from = at > 80 ? at - 80 : 0;
    return " part at " + std::to_string(at) + ": expected \"" + expected.substr(from, 200) + "\", found \"" +
           actual.substr(from, 200) + "\"";
  }

  // Text typed or inserted at the caret that may split the word it lands in.
  std::string InsertSplitting() {
    switch (Pick(5)) {
      case 0: Type(u" "); return "type space";
      case 1: edit->InsertText(u" "); return "insert space";
      case 2: edit->InsertText(u"\r\n"); return "insert paragraph end";
      case 3: edit->InsertText(u"a\u2028b"); return "insert line break";
      default: edit->InsertTextA("x y"); return "insert 8-bit text";
    }
  }

  // The letters of the document (its linear text without breaks, spaces and placeholders).
  Integer Letters() {
    Integer n = 0;
    for (char16_t c : ExtractLinearText(*edit, 0, -1)) n += c != u'\r' && c != u'\n' && c != u' ' && c != u'\t';
    return n;
  }
  // A random point of the editor's client area, on the screen.
  platform::TPoint AnyPoint() {
    return edit->ClientToScreen({2 + Pick(std::max<Integer>(edit->ClientWidth() - 4, 1)),
                                 2 + Pick(std::max<Integer>(edit->ClientHeight() - 4, 1))});
  }
  platform::UINT DropThere(platform::TDataObject& data, platform::TPoint at, platform::UINT allowed,
                           platform::UINT keys = 0) {
    return DropOnto(*edit, data, at, allowed, keys);
  }

  // What a drop did to the letters, wrong when a move or a refused drop lost some or a copy
  // lost some.
  void CheckLetters(Integer before, platform::UINT effect, const std::string& what) {
    const Integer after = Letters();
    if (effect == platform::DROPEFFECT_COPY ? after < before : after != before)
      stepDiff = what + " left " + std::to_string(after) + " letters of " + std::to_string(before);
  }
  // A random selection dragged to a random point: a move, or a copy with Ctrl held.
  std::string DragWithin() {
    Place(true);
    const std::string what = "drag of " + Selection();
    TZTDropSource* source = nullptr;
    Integer allowed = 0;
    if (!Doc().InitDragging(source, allowed) || !source) return "no " + what;
    Doc().State.Include(ztstCanDragDropDeleteSelection);
    const bool copy = Pick(3) == 0;
    const platform::TPoint at = AnyPoint();
    const Integer letters = Letters();
    const platform::UINT effect = DropThere(*source, at, static_cast<platform::UINT>(allowed),
                                            copy ? platform::MK_CONTROL : 0);
    Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
    const std::string done = what + (copy ? " with Ctrl" : "") + " to " + std::to_string(at.x) + "," +
                             std::to_string(at.y) + ": effect " + std::to_string(effect);
    CheckLetters(letters, effect, done);
    return done;
  }
  // Another program drops what inserts nothing: nothing changes and nothing is recorded.
  std::string EmptyDrop() {
    platform::TMemoryDataObject data;
    const bool rtf = Pick(2) == 0;
    if (rtf)
      data.SetData(ClipboardFormatRTF(), "{\\rtf1\\ansi }");
    else
      data.SetData(platform::CF_UNICODETEXT, std::string(2, '\0'));
    const std::string before = Bytes();
    const Integer undo = Doc().UndoList->Count(), redo = Doc().RedoList->Count();
    const platform::TPoint at = AnyPoint();
    const platform::UINT effect = DropThere(data, at, platform::DROPEFFECT_COPY);
    const std::string what = std::string("empty ") + (rtf ? "RTF" : "text") + " dropped at " + std::to_string(at.x) +
                             "," + std::to_string(at.y);
    if (effect != platform::DROPEFFECT_NONE || Bytes() != before || Doc().UndoList->Count() != undo ||
        Doc().RedoList->Count() != redo)
      stepDiff = what + " answered " + std::to_string(effect) + " and changed the document or its undo lists";
    return what;
  }
  // Another editor's words dragged with the mouse onto the editor; the editor is freed while
  // the drag is held, from a tick of the held drag or from the drop event (when the drop gets
  // that far).
  std::string DragFromEditorFreedMidDrag() {
    std::unique_ptr<TZentrovaEdit> source = OtherEditorOnSheet(style, *form, 0);
    source->Clear();
    source->AddNL(Words(), 0, 0);
    source->Format();
    source->SelectAll();
    const platform::TPoint to = AnyPoint();
    const bool fromDropEvent = Pick(2) == 0;
    const Integer letters = Letters();
    DragFromEditorFreedWhileHeld(source, *edit, to, fromDropEvent);
    const std::string what = std::string("drag from an editor freed ") +
                             (fromDropEvent ? "in the drop event" : "while held") + " to " + std::to_string(to.x) +
                             "," + std::to_string(to.y);
    CheckLetters(letters, platform::DROPEFFECT_COPY, what);
    return what;
  }
  Integer DragStepCount() { return drags ? 3 : 0; }
  // A footnote or an endnote of a few words put in at the caret (or over the selection) as an
  // item: the notes after it renumber.
  Integer NoteStepCount() { return insertsNotes ? 1 : 0; }
  std::string InsertNote() {
    oneStep = true;
    edit->InsertItem(u"", NewNote(Doc()));
    return "note inserted";
  }
  std::string DragStep(Integer k) {
    oneStep = true;
    switch (k) {
      case 0: return DragWithin();
      case 1: return EmptyDrop();
      default: return DragFromEditorFreedMidDrag();
    }
  }

  std::string Step() {
    static const char* const keys[] = {"BS",   "DEL",   "C-BS", "ENTER", "S-ENTER", "DELSEL", "LEFT",
                                       "C-RIGHT", "DOWN", "END", "S-RIGHT", "BS",    "DEL",    "ENTER"};
    static const char* const commands[] = {"LIST0", "LIST1", "NOLIST", "DEEPER", "SHALLOWER", "PAGEBREAK", "NOPAGEBREAK"};
    if (wideWords && Pick(3) == 0) return InsertSplitting();
    const Integer base = clipboard ? 25 : 21;
    const Integer k = Pick(base + DragStepCount() + OwnStepCount() + NoteStepCount());
    chosen = k;
    if (k >= base + DragStepCount() + OwnStepCount()) return InsertNote();
    if (k >= base + DragStepCount()) return OwnStep(k - base - DragStepCount());
    if (k >= base) return DragStep(k - base);
    if (k >= 21) return CopyAndPaste();
    if (k < 14) {
      Act(keys[k]);
      return keys[k];
    }
    if (k >= 17) {
      const char* command = commands[Pick(7)];
      Act(command);
      return command;
    }
    if (k == 14) {
      const Integer n = Pick(4);
      edit->ApplyTextStyle(n);
      return "text style " + std::to_string(n);
    }
    if (k == 15) {
      const Integer n = MaybeNegativeIndents(Pick(3));
      edit->ApplyParaStyle(n);
      return "paragraph style " + std::to_string(n);
    }
    Type(u"x");
    return "type";
  }

  // Where two native-format texts part: the line of each at the first difference.
  static std::string ByteDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    auto line = [at](const std::string& s) {
      const std::size_t from = s.rfind('\n', at == 0 ? 0 : at - 1);
      const std::size_t begin = from == std::string::npos ? 0 : from + 1;
      const std::size_t end = s.find('\n', at);
      return s.substr(begin, std::min<std::size_t>(end == std::string::npos ? s.size() : end, begin + 300) - begin);
    };
    return " at byte " + std::to_string(at) + ": expected \"" + line(expected) + "\", found \"" + line(actual) + "\"";
  }

  // What one Undo and one Redo of the step just made give: the bytes before it and after it,
  // laid out as the full pass lays them out ("" when they do), else what they gave.
  std::string OneStepBackAndForth(const std::string& before, const std::string& after) {
    for (const bool redo : {false, true}) {
      const char* what = redo ? "one redo of the step" : "one undo of the step";
      std::string diff;
      try {
        redo ? RedoStep() : UndoStep();
        if (checkLayout) diff = LayoutDifference();
      } catch (const std::exception& error) {
        diff = error.what();
      }
      if (!diff.empty()) return std::string(what) + ": " + diff;
      const std::string& expected = redo ? after : before;
      const std::string now = Bytes();
      if (now != expected)
        return std::string(what) + ": the native-format bytes differ from those " + (redo ? "after" : "before") +
               " it" + ByteDifference(expected, now);
    }
    return {};
  }

  // "" when every paragraph's items have the style of its first item, else the first that has
  // not.
  std::string MixedParagraph() {
    Integer start = 0;
    for (Integer i = 1; i < Doc().ItemCount(); ++i) {
      if (Doc().IsParaStart(i))
        start = i;
      else if (Doc().GetItemPara(i) != Doc().GetItemPara(start))
        return "item " + std::to_string(i) + " has another paragraph style than item " + std::to_string(start);
    }
    return "";
  }

  // "" when the document's marker list holds its markers, the cells' at every depth in their
  // places, in document order (the order their numbers count in), else where it does not.
  std::string MarkersOutOfOrder() {
    std::vector<const TCustomZTItemInfo*> inText;
    std::function<void(TCustomZTData&, int)> collect = [&](TCustomZTData& doc, int depth) {
      for (Integer i = 0; i < doc.ItemCount(); ++i) {
        TCustomZTItemInfo* item = doc.GetItem(i);
        if (item->StyleNo == ztsnListMarker) inText.push_back(item);
        if (depth < TCustomZTData::MaxZTFNesting && item->GetBoolValue(ztbpHasSubZTData))
          TCustomZTData::ForEachSubDocument(*item, [&](TCustomZTData& sub) {
            if (sub.GetMarkers(false) == doc.GetMarkers(false)) collect(sub, depth + 1);
            return true;
          });
      }
    };
    collect(Doc(), 0);
    TZTMarkerList* list = Doc().GetMarkers(false);
    const Integer listed = list ? list->Count() : 0;
    for (Integer i = 0; i < listed || i < static_cast<Integer>(inText.size()); ++i)
      if (i >= listed || i >= static_cast<Integer>(inText.size()) || list->Items(i) != inText[static_cast<std::size_t>(i)])
        return "list marker " + std::to_string(i) + " of " + std::to_string(inText.size()) +
               " in the text is not the one the marker list holds there (of " + std::to_string(listed) + ")";
    return "";
  }

  // Every level of every list indents all the lines of its paragraphs.
  void IndentLists() {
    for (Integer l = 0; l < style.ListStyles()->Count(); ++l) {
      TZTListLevelCollection& levels = style.ListStyles()->Items(l)->Levels();
      for (Integer v = 0; v < levels.Count(); ++v) levels.Items(v)->SetLeftIndent(24);
    }
  }

  // Seed seed's document through steps random edits, then undone and redone to the end.
  void RunSeed(unsigned seed, unsigned steps) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    if (EnvCount("ED_LAYOUT", 1) == 0) checkLayout = false;
    if (indentedLists) IndentLists();
    rnd.seed(seed);
    noteRnd.seed(seed ^ 0x9E3779B9u);
    edit->Clear();
    Build();
    Ready();
    const std::vector<std::string> original = Dump(Doc());
    const std::string originalBytes = Bytes();
    // The native-format bytes of the document for each count of undo groups, as the edits left
    // it: undoing a group must give back the bytes from before it.
    std::map<Integer, std::string> bytesAt{{Doc().UndoList->Count(), originalBytes}};
    // The step that left each count of undo groups, for the messages.
    std::map<Integer, std::string> madeBy;
    std::string history;
    for (unsigned i = 0; i < steps; ++i) {
      const std::string before = Short(Doc());
      const Integer groupsBefore = Doc().UndoList->Count();
      std::string what;
      std::string where;
      oneStep = false;
      try {
        Place();
        where = " at " + (Selection().empty() ? Caret() : Selection());
        what = Step();
      } catch (const std::exception& error) {
        FAIL() << error.what() << " in step " << chosen << " after" << history << "\nnow" << where << " in "
               << before;
      }
      history += "\n  " + what + where;
      std::string diff;
      try {
        if (checkLayout) diff = LayoutDifference();
      } catch (const std::exception& error) {
        diff = error.what();
      }
      if (diff.empty() && (negativeIndents || indentsPastTheWindow)) diff = OutsideTheEdges();
      if (diff.empty()) diff = CharacterOffTheLines();
      if (diff.empty()) diff = MixedParagraph();
      if (diff.empty()) diff = MarkersOutOfOrder();
      if (diff.empty()) diff = std::exchange(stepDiff, {});
      if (diff.empty()) diff = CheckAfterStep();
      ASSERT_EQ(diff, "") << "after" << history << "\nbefore: " << before << "\nafter:  " << Short(Doc());
      bytesAt[Doc().UndoList->Count()] = Bytes();
      if (Doc().UndoList->Count() != groupsBefore)
        madeBy[Doc().UndoList->Count()] = "step " + std::to_string(i) + ": " + what + where;
      if (oneStep && Doc().UndoList->Count() != groupsBefore) {
        const Integer groups = Doc().UndoList->Count();
        diff = groups == groupsBefore + 1 ? OneStepBackAndForth(bytesAt[groupsBefore], bytesAt[groups])
                                          : "the step left " + std::to_string(groups - groupsBefore) + " undo groups";
        ASSERT_EQ(diff, "") << "after" << history << "\nbefore: " << before << "\nafter:  " << Short(Doc());
      }
      if (const char* dump = std::getenv("ED_DUMP_STEP"); dump && std::atoi(dump) == static_cast<int>(i))
        if (const char* dir = std::getenv("ED_DUMP")) {
          std::ofstream(std::string(dir) + "/before.ztf", std::ios::binary) << bytesAt[groupsBefore];
          std::ofstream(std::string(dir) + "/after.ztf", std::ios::binary) << bytesAt[Doc().UndoList->Count()];
        }
      if (i % 10 == 9) {
        std::unique_ptr<TZentrovaEdit> other = OtherEditorOnSheet(style, *form, boxed);
        if (i % 20 == 9) PaintAndClose(other);
        else PreviewAndFreePrint(*other);
      }
      edit->Repaint();
    }
    const std::vector<std::string> edited = Dump(Doc());
    const std::string editedBytes = Bytes();
    Integer undone = 0;
    while (edit->UndoAction() != ztutNone) {
      const std::string before = Short(Doc());
      const TZTUndoType kind = edit->UndoAction();
      const Integer groups = Doc().UndoList->Count();
      std::string diff;
      try {
        UndoStep();
        if (checkLayout) diff = LayoutDifference();
      } catch (const std::exception& error) {
        diff = error.what();
      }
      ++undone;
      if (diff.empty() && (negativeIndents || indentsPastTheWindow)) diff = OutsideTheEdges();
      if (diff.empty()) diff = CharacterOffTheLines();
      if (diff.empty()) diff = MixedParagraph();
      if (diff.empty()) diff = MarkersOutOfOrder();
      // Bytes() may close what the step opened (a cell editor hands the rest of the cell's
      // history back to the editor then): the groups are counted afterwards. Typing is taken
      // back a character at a time; its group goes with the last one.
      const std::string now = Bytes();
      const auto earlier = bytesAt.find(groups - 1);
      if (diff.empty() && Doc().UndoList->Count() == groups - 1 && earlier != bytesAt.end() && now != earlier->second) {
        diff = "the native-format bytes differ from those before the edit" + ByteDifference(earlier->second, now);
        if (const char* dir = std::getenv("ED_DUMP")) {
          std::ofstream(std::string(dir) + "/expected.ztf", std::ios::binary) << earlier->second;
          std::ofstream(std::string(dir) + "/actual.ztf", std::ios::binary) << now;
        }
      }
      ASSERT_EQ(diff, "") << "undo " << undone << " (kind " << kind << ", group " << groups << " from \""
                          << madeBy[groups] << "\") of" << history << "\nbefore: " << before
                          << "\nafter:  " << Short(Doc());
    }
    EXPECT_TRUE(Bytes() == originalBytes) << "native format after undoing" << history;
    EXPECT_EQ(Dump(Doc()), original) << history;
    try {
      // A step that reopens a cell leaves the rest of the cell's history to the cell: redo
      // until nothing is left.
      for (Integer i = 0; edit->RedoAction() != ztutNone && i < 4 * undone + 10; ++i) RedoStep();
    } catch (const std::exception& error) {
      FAIL() << error.what() << " while redoing" << history;
    }
    EXPECT_TRUE(Bytes() == editedBytes) << "native format after redoing" << history;
    EXPECT_EQ(Dump(Doc()), edited) << history;
  }

  // All ED_SEEDS seeds from ED_FIRST on.
  void RunSeeds() {
    if (negativeIndents) AddNegativeIndentStyles();
    if (indentsPastTheWindow) {
      AddIndentsPastTheWindow();
      edit->SetOptions(edit->Options() | ztoClientTextWidth);
    }
    edit->SetBounds(10, 10, 260, 300);
    const unsigned seeds = EnvCount("ED_SEEDS", 3), steps = EnvCount("ED_STEPS", 50);
    for (unsigned seed = EnvCount("ED_FIRST", 1); seed <= seeds && !::testing::Test::HasFatalFailure(); ++seed)
      RunSeed(seed, steps);
  }
  // The seeds given, each with its count of steps (seeds that found a fault once, run up to the
  // step that found it), or those of ED_SEEDS and ED_FIRST when set.
  void RunSeeds(const std::vector<std::pair<unsigned, unsigned>>& seedsAndSteps) {
    if (std::getenv("ED_SEEDS")) return RunSeeds();
    edit->SetBounds(10, 10, 260, 300);
    for (const auto& [seed, steps] : seedsAndSteps) {
      if (::testing::Test::HasFatalFailure()) return;
      RunSeed(seed, steps);
    }
  }

  std::mt19937 rnd;
  std::mt19937 noteRnd;    // the notes in the texts of notes
  Integer chosen = -1;     // the step being made
  bool clipboard = false;  // notes in the documents, copy and paste among the edits
  bool wideWords = false;  // words wider than the window, and text inserted that splits words
  bool runsAndThai = false;  // words of many runs wider than the window, and Thai, among the text
  bool negativeIndents = false;  // paragraphs indented into the margins and far beyond
  Integer firstNegativeIndentStyle = -1, firstNegativeList = -1;
  bool indentsPastTheWindow = false;  // text indents past the window, laid out at its width
  Integer firstWideIndentStyle = -1, firstWideList = -1;
  bool indentedLists = false;  // lists indent every line; empty list paragraphs
  bool drags = false;      // drags and drops among the edits
  bool insertsNotes = false;  // notes put in at the caret as items among the edits
  bool oneStep = false;    // the step made is one of undo and of redo (a drop, an edit through a cell)
  std::string stepDiff;    // what the last step found wrong itself
  bool checkLayout = true;  // the layout compared with the full pass after every edit and undo
  Integer boxed = 0;       // a paragraph style with a background and a border
};

}  // namespace zt::edit_test
