// The random edit sequences of edit_diff_support.h on documents of text, lists and objects, and
// with notes and copies pasted in the native format.
#include <gtest/gtest.h>

#include "tests/editor/edit_diff_support.h"

namespace zt::edit_test {
namespace {

TEST_F(EditDiffTest, RandomEditsLayOutAsTheFullPassAndUndoToTheOriginal) { RunSeeds(); }

// Seeds that once failed in long runs. 188: undoing a list applied to many paragraphs laid out
// too few of the later ones again. 433: deleting the text after a list marker left the next line
// on a line of its own after the marker, so that removing the list left the document starting
// with a line break. 740 (50 steps): Ctrl+Backspace over a selection from the start of an empty
// line after a line break left the line it joined as it was laid out before.
TEST_F(EditDiffTest, SeedsThatFoundFaultsStillPass) { RunSeeds({{188, 60}, {433, 60}, {740, 50}}); }

// Notes put in at the caret as items among the edits of documents with notes: the notes after
// each renumber and are laid out with their new numbers. Seeds 8 (50 steps), where they kept the
// widths of their former numbers, and 92 (45 steps), a note over a selection whose later notes
// stood on lines after line breaks of its paragraph.
TEST_F(EditDiffTest, RandomEditsWithNotesPutInAtTheCaretLayOutTheLaterNumbers) {
  clipboard = true;
  insertsNotes = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {8, 50}, {92, 45}});
}

TEST_F(EditDiffTest, RandomEditsOfWordsWiderThanTheWindowLayOutAsTheFullPass) {
  wideWords = true;
  RunSeeds();
}

// Seeds that once failed with words wider than the window. 6: undoing a deletion put items back
// in front of such a word, which so left a list paragraph, and the document kept the width the
// list indent had given it. 14: Backspace removed a list marker whose indent had made a line
// after a line break in its paragraph the widest, and the document kept that width. 23: Delete
// at a paragraph end joined two words into one wider than the document, which did not widen.
// 13 (39 steps): a space typed over a selection from one paragraph into a list paragraph took the
// list marker whose indent had made a later line of that paragraph the widest. 45 (18 steps):
// Delete of a space joined two words into one wider than the document. 136 (50 steps): a page
// break made a line after a line break in a list paragraph start a paragraph of its own, without
// the list indent that had made a later line the widest, and its undo gave the indent back. 729
// (50 steps): Enter made a word wider than the window begin a list paragraph after a marker, and
// the document did not widen with it.
TEST_F(EditDiffTest, WideWordSeedsThatFoundFaultsStillPass) {
  wideWords = true;
  RunSeeds({{6, 50}, {14, 50}, {23, 50}, {13, 39}, {45, 18}, {136, 50}, {729, 50}});
}

// Words of many runs wider than the window and Thai text: lines break inside such a word as in
// one run, and between Thai words (also where runs meet), after every edit as in the full pass.
TEST_F(EditDiffTest, RandomEditsOfWordsOfManyRunsAndThaiLayOutAsTheFullPass) {
  wideWords = true;
  runsAndThai = true;
  RunSeeds();
}

// Paragraphs whose negative indents take their lines into the margins, or (a hostile file's
// minus two billion) would take them far beyond, and list markers whose numbers stand that far
// out: after every edit and undo the lines lie within the document's edges, as the full pass lays
// them out.
TEST_F(EditDiffTest, RandomEditsOfParagraphsWithNegativeIndentsLayOutAsTheFullPass) {
  negativeIndents = true;
  RunSeeds();
}

// Text laid out at the window's width in paragraphs hanging wider than it and in lists whose text
// stands past it behind their numbers: after every edit and undo every letter stands on a line
// within the document's edges, the list's text following its number, as the full pass lays it
// out.
TEST_F(EditDiffTest, RandomEditsOfTextIndentedPastTheWindowLayOutAsTheFullPass) {
  indentsPastTheWindow = true;
  RunSeeds();
}

// Drags within the editor, empty drops and drags from editors freed while held, among copies and
// pastes. Seeds 1 to 3, and seeds that once failed: 229 (50 steps), Enter that made a wide word
// begin a list paragraph after a marker without widening the document; 279 (50 steps), a move
// whose deletion started at the end of an empty line after a line break; 586 (60 steps) and 737
// (50 steps), Ctrl+Backspace and Backspace over selections starting at a line after a line break
// (a start that moves back to the end of the line before), which left the line the rest joined
// laid out as before; 862 (50 steps), Delete at the end of a list item before a list marker alone
// in its paragraph, which joined the next list item into that empty one; 2063 (50 steps), Delete
// at a paragraph end that took the next paragraph's list marker and joined two words into one
// wider than the document, which did not widen; 5202 (96 steps), Backspace at the start of a
// paragraph of a style-protected paragraph style after an empty list item, which left the marker
// in another paragraph style than the text it was joined to; 30081 (150 steps), a paste over a
// selection ending before a combining mark, whose deletion leaves the caret, and so the paste,
// after the mark; 42128 (26 steps) and 42025 (100 steps), a list removed from a paragraph whose
// text began after a line break, which joined that text to the paragraph before.
TEST_F(EditDiffTest, RandomDragsAndDropsKeepEveryLetterAndUndoToTheOriginalBytes) {
  clipboard = true;
  drags = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {229, 50}, {279, 50}, {586, 60}, {737, 50}, {862, 50}, {2063, 50},
            {5202, 96}, {30081, 150}, {42128, 26}, {42025, 100}});
}

// Seeds 1 to 3, and 29 (36 steps), which pasted a line break whose paragraph's first item the
// native format left out into another paragraph with its own style; 519 (50 steps), Enter that
// made a word begin a list paragraph after a marker, wider than the document, which did not widen;
// 5331 (73 steps), Backspace after an empty list item as seed 5202 above; 480 (50 steps), a copy
// ending and a paste beginning inside a surrogate pair, whose halves meet again in the pasted text.
TEST_F(EditDiffTest, RandomCopiesAndPastesInTheNativeFormatUndoToTheOriginalBytes) {
  clipboard = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {29, 36}, {519, 50}, {5331, 73}, {480, 50}});
}

// Words wider than the window in lists that indent every line, some list paragraphs empty, with
// copies, pastes and drags among the edits: the joins, splits, deletions and pastes that move a
// document's widest line into or out of a list paragraph, or narrow it, leave the document as wide
// as the full pass makes it. Seeds 1 to 3, and seeds that once failed: 72 (38 steps) and 54 (54
// steps), pastes that split a list paragraph, whose lines after line breaks went on without the
// indent in the last pasted paragraph, and the document kept the width they had made it; 189 (137
// steps), Ctrl+Backspace at a line start that joined a paragraph to a list paragraph, whose line
// after a line break took the indent without the document widening; 40108 (83 steps), a paragraph
// end inserted into a list paragraph whose marker is hidden, whose lines after line breaks went on
// without the indent the shown marker copy gives them.
TEST_F(EditDiffTest, RandomEditsOfWideWordsInIndentedListsLayOutAsTheFullPass) {
  wideWords = true;
  indentedLists = true;
  clipboard = true;
  drags = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {72, 38}, {54, 54}, {189, 137}, {40108, 83}});
}

}  // namespace
}  // namespace zt::edit_test
