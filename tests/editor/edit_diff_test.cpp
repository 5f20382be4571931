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
// with a line break.
TEST_F(EditDiffTest, SeedsThatFoundFaultsStillPass) {
  edit->SetBounds(10, 10, 260, 300);
  for (unsigned seed : {188u, 433u}) {
    RunSeed(seed, 60);
    if (HasFatalFailure()) return;
  }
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
// the list indent that had made a later line the widest, and its undo gave the indent back.
TEST_F(EditDiffTest, WideWordSeedsThatFoundFaultsStillPass) {
  wideWords = true;
  RunSeeds({{6, 50}, {14, 50}, {23, 50}, {13, 39}, {45, 18}, {136, 50}});
}

// Drags within the editor, empty drops and drags from editors freed while held, among copies and
// pastes.
TEST_F(EditDiffTest, RandomDragsAndDropsKeepEveryLetterAndUndoToTheOriginalBytes) {
  clipboard = true;
  drags = true;
  RunSeeds();
}

// Seeds 1 to 3, and 29 (36 steps), which pasted a line break whose paragraph's first item the
// native format left out into another paragraph with its own style.
TEST_F(EditDiffTest, RandomCopiesAndPastesInTheNativeFormatUndoToTheOriginalBytes) {
  clipboard = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {29, 36}});
}

}  // namespace
}  // namespace zt::edit_test
