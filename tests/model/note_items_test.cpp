// Footnotes, endnotes and note references: numbering, registration, native records and round
// trips, iteration, copying, RTF, HTML and text, and deeply nested notes.
#include "model/items/note_items.h"

#include <gtest/gtest.h>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/zt_item_registry.h"
#include "tests/model/note_test_support.h"

namespace zt {
namespace {

using inline_test::Written;
using note_test::AddMarker;
using note_test::AddNote;
using note_test::AddReference;
using note_test::TNoteDoc;

// Returns doc's native-format bytes as a string, which the tests compare with a second save or
// hand to LoadZTF. A failed save marks the test as failed but doesn't stop it, so the string may
// then hold whatever had been written.
std::string Saved(TCustomZTData& doc) {
  platform::TStringStream s;
  EXPECT_TRUE(doc.SaveZTFToStream(s, false, platform::clNone, nullptr, nullptr, true));
  return s.DataString();
}

// Hands back the reader's verdict instead of asserting it, because the malformed and too deeply
// nested streams are expected to give false. The background colour the reader fills in is dropped.
bool LoadZTF(TCustomZTData& doc, const std::string& bytes) {
  platform::TStringStream s(bytes);
  platform::TColor color = 0;
  return doc.LoadZTFFromStream(s, color, nullptr, nullptr);
}

// hiddenParent goes through as the last argument of SaveRTF. With it set, the item's output comes
// back wrapped in a {\v ...} group.
std::string Rtf(TCustomZTItemInfo& item, TCustomZTData& doc, bool hiddenParent = false) {
  return Written([&](auto& s) { item.SaveRTF(s, {}, &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, hiddenParent); });
}

// The item must already belong to doc: its number is looked up there, and a note writes that
// number into its link, as in #footnote0 for item 0.
std::string Html(TCustomZTItemInfo& item, TCustomZTData& doc) {
  Integer imgNo = 0;
  return Written([&](auto& s) {
    item.SaveToHTML(s, &doc, doc.GetItemNo(&item), {}, "", "", imgNo, platform::clWhite, ztsoUTF8, false, nullptr);
  });
}

// Each of the three style numbers must create an item of exactly its own class. ItemClass() is
// compared by address with the static class object, so an item of a related class would not pass.
TEST(NoteItem, RegisteredKinds) {
  TNoteDoc doc;
  const struct {
    Integer styleNo;
    const TZTItemClass* cls;
  } cases[] = {{ztsnFootnote, &TZTFootnoteItemInfo::StaticItemClass()},
               {ztsnEndnote, &TZTEndnoteItemInfo::StaticItemClass()},
               {ztsnNoteReference, &TZTNoteReferenceItemInfo::StaticItemClass()}};
  for (const auto& c : cases) {
    auto item = CreateItemByStyleNo(c.styleNo, &doc);
    ASSERT_TRUE(item) << c.styleNo;
    EXPECT_EQ(&item->ItemClass(), c.cls);
    EXPECT_EQ(item->StyleNo, c.styleNo);
  }
  // A style number that belongs to one class can't be registered again for another: the attempt
  // throws.
  EXPECT_THROW(RegisterItemClass(ztsnFootnote, TZTEndnoteItemInfo::StaticItemClass()), EZentrovaError);
}

// Footnotes and endnotes keep separate counters, so mixing them in the body leaves no gaps. The
// items run f1, e1, Fig, f2, e2 and still show a, i, then b, ii.
TEST(NoteItem, FootnotesAndEndnotesCountApart) {
  TNoteDoc doc;
  // The number format comes from the style sheet and not from the note, as the ignored
  // SetNumberType call further down shows.
  doc.sheet.SetFootnoteNumbering(ztseqLowerAlpha);
  doc.AddNL(u"Body", 0, 0);
  TZTFootnoteItemInfo* f1 = AddNote(doc, u"one");
  TZTEndnoteItemInfo* e1 = AddNote<TZTEndnoteItemInfo>(doc, u"end one");
  // An unrelated sequence placed between the notes: f2 must still be "b", so the Fig item may not
  // advance the footnote counter.
  doc.AddItem(u"", TZTSeqItemInfo::CreateEx(&doc, u"Fig", ztseqDecimal, 0, 0, false));
  TZTFootnoteItemInfo* f2 = AddNote(doc, u"two");
  TZTEndnoteItemInfo* e2 = AddNote<TZTEndnoteItemInfo>(doc, u"end two");
  EXPECT_EQ(f1->Text(), u"a");
  EXPECT_EQ(f2->Text(), u"b");
  EXPECT_EQ(e1->Text(), u"i");  // the style sheet's default for endnotes
  EXPECT_EQ(e2->Text(), u"ii");
  f1->SetNumberType(ztseqUpperRoman);  // no effect
  EXPECT_EQ(f1->NumberType(), ztseqLowerAlpha);
  // These names are the keys that keep the two note counters apart from each other and from named
  // sequences such as Fig.
  EXPECT_EQ(f1->SeqName, u"@footnote@");
  EXPECT_EQ(e1->SeqName, u"@endnote@");
  EXPECT_FALSE(f1->GetBoolValue(ztbpFloating));

  // The page-layout editor's number wins until the note is measured again.
  f2->NMBCounter = 1;
  // f2 is the second footnote, but NMBCounter = 1 takes precedence over its sequence count, so the
  // lower-alpha display string becomes "a" instead of "b".
  f2->CalcDisplayString(doc.GetSeqList(false));
  EXPECT_EQ(f2->Text(), u"a");
  EXPECT_EQ(f2->GetTextForPrintMeasuring(&doc), u"d");
}

// A reference keeps a text of its own, which can lag behind the number of the note that holds it.
// The test makes the two differ and checks which calls see the stored text and which the current
// number.
TEST(NoteItem, ReferenceFollowsItsNote) {
  TNoteDoc doc;
  TZTFootnoteItemInfo* second = AddNote(doc, u"second");
  TZTNoteReferenceItemInfo* ref = AddReference(*second);
  EXPECT_EQ(ref->Text(), u"1");
  EXPECT_EQ(ref->StyleNo, ztsnNoteReference);
  // A new first footnote renumbers; the reference follows at the next measuring.
  auto first = TZTFootnoteItemInfo::CreateEx(&doc, 0, 0, false);
  TZTFootnoteItemInfo* f = first.get();
  // The new note is appended behind the existing one, yet it becomes number 1, because InsertAfter
  // with a null predecessor puts it at the head of the sequence list. Counting follows that list,
  // so RecalcCounters must run before "2" can be expected for the old note.
  doc.AddItemR({}, std::move(first));
  doc.GetSeqList(false)->InsertAfter(f, nullptr);
  doc.GetSeqList(false)->RecalcCounters(0, doc.GetZTStyle());
  EXPECT_EQ(second->Text(), u"2");
  // The stored text is still the old "1", while CurrentNoteText asks the note and gets "2".
  EXPECT_EQ(ref->Text(), u"1");
  EXPECT_EQ(ref->CurrentNoteText(), u"2");
  EXPECT_EQ(ref->GetTextForPrinting(second->Document(), nullptr), u"2");
  // A text set on the note's document replaces the number for printing only: the HTML written
  // afterwards still says "2".
  second->Document()->SetNoteTextForPrinting(u"*");
  EXPECT_EQ(ref->GetTextForPrinting(second->Document(), nullptr), u"*");
  EXPECT_EQ(Html(*ref, *second->Document()), "2");
  EXPECT_EQ(ref->Text(), u"2");
}

// The walk stays within one kind of note and passes over hidden ones. From f1, the endnote is
// skipped as the wrong kind and f2 as hidden, which leaves f3.
TEST(NoteItem, NextNoteSkipsHiddenUnlessShown) {
  TNoteDoc doc;
  // An empty document has no first note, and the answer is null.
  EXPECT_EQ(GetFirstFootnote(&doc, false), nullptr);
  TZTFootnoteItemInfo* f1 = AddNote(doc, u"a");
  TZTEndnoteItemInfo* e1 = AddNote<TZTEndnoteItemInfo>(doc, u"b");
  TZTFootnoteItemInfo* f2 = AddNote(doc, u"c");
  TZTFootnoteItemInfo* f3 = AddNote(doc, u"d");
  f2->Hidden = true;
  EXPECT_EQ(GetFirstFootnote(&doc, false), f1);
  EXPECT_EQ(GetNextFootnote(&doc, f1, false), f3);
  // The last argument includes hidden notes for this one call. The viewer option set below has the
  // same effect while false is passed.
  EXPECT_EQ(GetNextFootnote(&doc, f1, true), f2);
  EXPECT_EQ(GetNextFootnote(&doc, f3, true), nullptr);
  EXPECT_EQ(GetFirstEndnote(&doc, false), e1);
  EXPECT_EQ(GetNextEndnote(&doc, e1, false), nullptr);
  doc.viewerOptions = ztoShowHiddenText;
  EXPECT_EQ(GetNextFootnote(&doc, f1, false), f2);
  TNoteDoc other;
  EXPECT_EQ(GetNextFootnote(&doc, AddNote(other, u"x"), true), nullptr);  // not in this list
}

// Copying a note must copy its nested document item by item, with styles and references, and not
// merely share it.
TEST(NoteItem, AssignCopiesTheWholeText) {
  TNoteDoc doc;
  TZTFootnoteItemInfo* source = AddNote(doc, u"First line");
  source->Document()->AddNL(u"Second line", 1, 0);
  AddReference(*source);
  auto copy = source->CreateCopy(&doc, false);
  auto* note = dynamic_cast<TZTFootnoteItemInfo*>(copy.get());
  ASSERT_TRUE(note);
  ASSERT_EQ(note->Document()->ItemCount(), 3);
  EXPECT_EQ(note->Document()->GetItemTextW(1), u"Second line");
  EXPECT_EQ(note->Document()->GetItem(1)->StyleNo, 1);
  EXPECT_TRUE(dynamic_cast<TZTNoteReferenceItemInfo*>(note->Document()->GetItem(2)));
  // The copied text has to belong to the copy. If it still named the source as its owner, it would
  // be tied to the wrong note.
  EXPECT_EQ(note->Document()->Owner(), note);
  // ReplaceDocument empties or reloads the text.
  platform::TStringStream bytes;
  ASSERT_TRUE(source->Document()->SaveZTFToStream(bytes));
  // A null stream empties the text and still counts as success.
  EXPECT_TRUE(note->ReplaceDocument(nullptr, -1));
  EXPECT_EQ(note->Document()->ItemCount(), 0);
  // The stream is not repositioned between the save above and this call, and all three items must
  // come back.
  EXPECT_TRUE(note->ReplaceDocumentEd(&bytes));
  EXPECT_EQ(note->Document()->ItemCount(), 3);
}

// Pins the exact layout of the note records. The second number of a record head counts the lines
// that follow it: 5 for the reference, whose last line is empty, and 8 for the footnote, hence
// nine lines with the head.
TEST(NoteItem, NativeRecords) {
  TNoteDoc doc;
  TZTFootnoteItemInfo* note = AddNote(doc, u"Hi");
  note->Reset = true;
  note->StartFrom = 7;
  TZTNoteReferenceItemInfo* ref = AddReference(*note);
  EXPECT_EQ(Written([&](auto& s) { ref->SaveZTF(s, note->Document(), 1, -1, {}, nullptr, false); }),
            "-205 5 -1 1 0 0 0\r\n1\r\n0\r\n0\r\nno-protect\r\n\r\n");
  const std::string text = Written([&](auto& s) { note->SaveZTF(s, &doc, 0, -1, {}, nullptr, false); });
  const std::vector<std::string> lines = inline_test::RecordLines(text);
  ASSERT_EQ(lines.size(), 9u) << text;
  EXPECT_EQ(lines[0], "-203 8 -1 0 0 0 0");
  EXPECT_EQ(lines[5], "1");
  EXPECT_EQ(lines[6], "7");
  // The expected body is made by saving the note's own document, so the check doesn't depend on
  // how that document is written.
  std::string inner;
  {
    platform::TStringStream s;
    ASSERT_TRUE(note->Document()->SaveZTFToStream(s));
    inner = s.DataString();
  }
  // In text form the last line is the nested document as hex, two digits for each byte.
  EXPECT_EQ(lines[8], ZTFStringToHex(inner));

  doc.options.Include(ztfoSaveBinary);
  {
    platform::TStringStream s;
    // The nested document is saved again because the binary option is now on and the earlier bytes
    // were made without it.
    ASSERT_TRUE(note->Document()->SaveZTFToStream(s));
    inner = s.DataString();
  }
  const std::string binary = Written([&](auto& s) { note->SaveZTF(s, &doc, 0, -1, {}, nullptr, false); });
  // The fifth field of the head is now 2 where the text form had 0: it tells the reader that a
  // binary body follows. The head is 17 characters plus its line break, 19 in all.
  EXPECT_EQ(binary.substr(0, 19), "-203 8 -1 0 2 0 0\r\n");
  // The binary body ends the record: a 4-byte length, low byte first, and then the nested document
  // with no line break after it.
  const std::string tail = binary.substr(binary.size() - inner.size() - 4);
  // Just the two low bytes of the length are put together, which is enough while the nested
  // document stays under 65536 bytes.
  EXPECT_EQ(static_cast<unsigned char>(tail[0]) | static_cast<unsigned char>(tail[1]) << 8, inner.size());
  EXPECT_EQ(tail.substr(4), inner);
}

// One set of save options to try; name identifies the failing case in the trace.
struct NoteRoundTripCase {
  const char* name;
  TZTFOptions options;
};

// Saves a document with notes in several forms, loads it and saves it again. Equal bytes show that
// nothing the writer records was lost or altered on the way.
TEST(NoteItem, DocumentRoundTripIsByteIdentical) {
  TZTFOptions names;
  names.Include(ztfoUseStyleNames);
  TZTFOptions binary;
  binary.Include(ztfoSaveBinary);
  TZTFOptions styled = binary;
  styled.Include(ztfoSaveTextStyles);
  const NoteRoundTripCase cases[] = {{"text", {}}, {"binary", binary}, {"names", names}, {"binary styles", styled}};
  for (const NoteRoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNoteDoc doc;
    doc.options = c.options;
    doc.AddNL(u"Body \u00E9", 0, 0);
    // The line break sits inside a single text item, and it has to come back that way instead of
    // being split into two items.
    TZTFootnoteItemInfo* f = AddNote(doc, u"Foot\r\ntext");
    f->Hint = u"h";
    AddReference(*f);
    AddNote(*f->Document(), u"nested");
    f->Document()->AddItem(u"", TZTSeqItemInfo::CreateEx(f->Document(), u"Fig", ztseqDecimal, 0, 0, false));
    AddMarker(*f->Document());
    AddNote<TZTEndnoteItemInfo>(doc, u"End");
    // A note that is both empty and hidden, to show that neither property makes the writer drop
    // it.
    AddNote(doc, u"")->Hidden = true;
    const std::string first = Saved(doc);

    TNoteDoc back;
    back.options = c.options;
    ASSERT_TRUE(LoadZTF(back, first));
    ASSERT_EQ(back.ItemCount(), 4);
    auto* f2 = dynamic_cast<TZTFootnoteItemInfo*>(back.GetItem(1));
    ASSERT_TRUE(f2);
    EXPECT_TRUE(f2->SameAsPrev());
    EXPECT_EQ(f2->Hint, u"h");
    TZTNoteData& text = *f2->Document();
    // Six items: the text, the reference, the nested footnote, the Fig item, the marker and the
    // marker's text "x".
    ASSERT_EQ(text.ItemCount(), 6);
    EXPECT_EQ(text.GetItemTextW(0), u"Foot\r\ntext");
    auto* ref = dynamic_cast<TZTNoteReferenceItemInfo*>(text.GetItem(1));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->CurrentNoteText(), u"1");  // its own text follows at the next measuring
    EXPECT_TRUE(dynamic_cast<TZTFootnoteItemInfo*>(text.GetItem(2)));
    // The two entries are the nested footnote and the Fig item; the reference is not entered in
    // the list.
    EXPECT_EQ(text.GetSeqList(false)->Count(), 2);
    EXPECT_EQ(text.GetMarkers(false)->Count(), 1);
    // The marker was in the footnote's text, so it must be entered in that document's list and
    // leave the body without one.
    EXPECT_EQ(back.GetMarkers(false), nullptr);
    EXPECT_EQ(GetFirstEndnote(&back, false)->Text(), u"i");
    EXPECT_TRUE(dynamic_cast<TZTFootnoteItemInfo*>(back.GetItem(3))->Hidden);
    // The hidden note still takes a number. It is 2 and not 3 because the nested footnote counts
    // in its own document.
    EXPECT_EQ(dynamic_cast<TZTFootnoteItemInfo*>(back.GetItem(3))->Text(), u"2");
    EXPECT_EQ(Saved(back), first);
  }
}

// Damages a good stream in three ways, one at a time. Each must fail the load instead of giving a
// partly read note.
TEST(NoteItem, MalformedRecordsFailTheLoad) {
  TNoteDoc doc;
  AddNote(doc, u"Hi");
  const std::string good = Saved(doc);
  const std::size_t at = good.find("-203 8");
  ASSERT_NE(at, std::string::npos);
  std::string badHex = good;
  // The third byte from the end lies in the hex text, just before the closing line break, and Z is
  // no hex digit.
  badHex[badHex.size() - 3] = 'Z';
  std::string shortRecord = good;
  // The head now announces one line fewer than the record has. The replacement is of equal length,
  // so only the count changes.
  shortRecord.replace(at, 6, "-203 7");
  // Line 6 of the record is StartFrom.
  std::string badStart = good;
  std::size_t line = at;
  for (int i = 0; i < 6; ++i) line = badStart.find("\r\n", line) + 2;
  badStart.replace(line, 1, "x");
  for (const std::string& bytes : {badHex, shortRecord, badStart}) {
    TNoteDoc back;
    EXPECT_FALSE(LoadZTF(back, bytes)) << bytes;
  }
}

TEST(NoteItem, RtfHtmlAndText) {
  TNoteDoc doc;
  TZTFootnoteItemInfo* f = AddNote(doc, u"Note {x}");
  AddReference(*f);
  TZTEndnoteItemInfo* e = AddNote<TZTEndnoteItemInfo>(doc, u"End");
  // The note text itself comes from the document's RTF writer, which the interchange library
  // installs (its tests check the whole footnote); here only the frame is written.
  EXPECT_EQ(Rtf(*f, doc), "\\chftn{\\footnote }");
  // An endnote is written as a footnote with the \ftnalt word added.
  EXPECT_EQ(Rtf(*e, doc), "\\chftn{\\footnote\\ftnalt }");
  EXPECT_EQ(Rtf(*f, doc, true), "{\\v\\chftn{\\footnote }}");
  // The number in the link is the item's index in the document: 0 for the footnote and 1 for the
  // endnote. The visible text is the note's own number.
  EXPECT_EQ(Html(*f, doc), "<a href=\"#footnote0\">1</a>");
  EXPECT_EQ(Html(*e, doc), "<a href=\"#endnote1\">i</a>");
  auto text = [&](TCustomZTItemInfo& item, bool textOnly) {
    return item.AsText(0, &doc, {}, {}, textOnly, false, 1252);
  };
  // The note text comes from the document's plain-text writer, which the interchange library
  // installs (its tests check the whole footnote); here only the frame is written.
  EXPECT_EQ(text(*f, false), "1 []");
  EXPECT_EQ(text(*e, false), "[i]");
  // With textOnly set a note adds nothing, not even its number.
  EXPECT_EQ(text(*f, true), "");
  EXPECT_EQ(text(*e, true), "");
}

// Notes inside notes: what was written can be read; deeper nesting is refused, never a crash.
TEST(NoteItem, DeepNesting) {
  // One depth just inside the limit and one far beyond it, so both the accepted and the refused
  // path run.
  for (int levels : {TCustomZTData::MaxZTFNesting - 1, TCustomZTData::MaxZTFNesting + 40}) {
    SCOPED_TRACE(levels);
    TNoteDoc doc;
    doc.options.Include(ztfoSaveBinary);
    TCustomZTData* at = &doc;
    for (int i = 0; i < levels; ++i) at = AddNote(*at, u"level")->Document();
    // The depth count stops one past the limit: with 40 levels too many it still answers
    // MaxZTFNesting + 1, which is enough to tell that the nesting is too deep.
    EXPECT_EQ(NoteNestingDepth(at), std::min(levels, TCustomZTData::MaxZTFNesting + 1));
    platform::TStringStream s;
    const bool saved = doc.SaveZTFToStream(s, false, platform::clNone, nullptr, nullptr, true);
    EXPECT_EQ(saved, levels < TCustomZTData::MaxZTFNesting);
    if (saved) {
      TNoteDoc back;
      back.options = doc.options;
      ASSERT_TRUE(LoadZTF(back, s.DataString()));
      EXPECT_EQ(Saved(back), s.DataString());
    }
    // Output stops at the limit.
    const std::string rtf = Rtf(*doc.GetItem(0), doc);
    // The bound depends on the limit and not on levels, so both documents must meet it.
    EXPECT_LE(rtf.size(), static_cast<std::size_t>(TCustomZTData::MaxZTFNesting) * 40);
    const std::string plain = doc.GetItem(0)->AsText(0, &doc, {}, {}, false, false, 1252);
    EXPECT_LE(plain.size(), static_cast<std::size_t>(TCustomZTData::MaxZTFNesting) * 20);
  }
}

// In the text form every level doubles the size: the save gives up instead of growing without end.
TEST(NoteItem, DeepNestingInTextFormIsBounded) {
  TNoteDoc doc;
  TCustomZTData* at = &doc;
  // Each level writes the one inside it as hex, so a byte of the innermost text would be encoded
  // 40 times and grow by a factor of 2^40.
  for (int i = 0; i < 40; ++i) at = AddNote(*at, u"level")->Document();
  platform::TStringStream s;
  EXPECT_FALSE(doc.SaveZTFToStream(s, false, platform::clNone, nullptr, nullptr, true));
  // A refused save leaves nothing behind in the stream.
  EXPECT_EQ(s.DataString(), "");
}

// A stream nesting more notes than the reader allows: the load fails cleanly.
TEST(NoteItem, TooDeepStreamIsRejected) {
  TNoteDoc doc;
  doc.options.Include(ztfoSaveBinary);
  AddNote(doc, u"x");
  const std::string one = Saved(doc);
  // one = prefix + record head + 4-byte size + inner; wrap repeatedly around itself.
  const std::size_t head = one.find("-203 8");
  ASSERT_NE(head, std::string::npos);
  platform::TStringStream innerStream;
  // Saving the inner document alone gives its length, which is needed to cut the outer record just
  // before its size field.
  ASSERT_TRUE(dynamic_cast<TZTFootnoteItemInfo*>(doc.GetItem(0))->Document()->SaveZTFToStream(innerStream));
  const std::string innerBytes = innerStream.DataString();
  const std::string outer = one.substr(0, one.size() - innerBytes.size() - 4);
  std::string bytes = innerBytes;
  // The stream is built by hand because the writer refuses such depths. Each pass puts another
  // note around the bytes so far, with their length low byte first, as the reader expects it.
  for (int i = 0; i < TCustomZTData::MaxZTFNesting + 5; ++i) {
    const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
    const char size[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                          static_cast<char>(n >> 24)};
    bytes = outer + std::string(size, 4) + bytes;
  }
  TNoteDoc back;
  // The reader gets the same options as the document the pieces came from, so the depth is what
  // differs from a good load.
  back.options = doc.options;
  EXPECT_FALSE(LoadZTF(back, bytes));
}

}  // namespace
}  // namespace zt
