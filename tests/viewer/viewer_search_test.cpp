// The viewer's search wrappers pass their options and encodings through.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

// Searches two short paragraphs that hold the same word in both cases and inside a longer word,
// and reads each hit back as the selection the search leaves.
class ViewerSearchTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->AddNL(u"One two, Two; one.", 0, 0);
    viewer->AddNL(u"twofold two", 0, 0);
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
    viewer->Format();
  }
  std::vector<Integer> Sel() {
    Integer s = 0, so = 0, e = 0, eo = 0;
    // The false argument keeps the selection's direction, so an upward hit comes back with its
    // start behind its end.
    GetSelectionBounds(*viewer->ZTData, s, so, e, eo, false);
    return {s, so, e, eo};
  }
};

TEST_F(ViewerSearchTest, OptionsInATable) {
  // Offsets count from 1 and an end lies after the last character. In "One two, Two; one." the
  // first hit is 5 to 8 and the capitalised one 10 to 13; upwards, the last word of "twofold two"
  // runs from 12 back to 9.
  struct Case {
    const char* name;
    bool wide;
    TZTSearchOptions options;
    std::vector<Integer> sel;  // anchor item, offset, moving end item, offset
  } cases[] = {
      {"down from the start, any case", true, {ztsroDown, ztsroFromStart}, {0, 5, 0, 8}},
      {"match case", true, {ztsroDown, ztsroFromStart, ztsroMatchCase}, {0, 10, 0, 13}},
      {"whole word skips twofold", true, {ztsroDown, ztsroFromStart, ztsroWholeWord}, {0, 5, 0, 8}},
      {"up from the end: the moving end at the match start", true, {ztsroFromStart}, {1, 12, 1, 9}},
      {"8-bit search", false, {ztsroDown, ztsroFromStart, ztsroMatchCase}, {0, 10, 0, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous hit, so that it cannot pass for the result of this case.
    viewer->ZTData->Deselect(nullptr, false);
    const bool found = c.wide ? viewer->SearchText(c.options.Contains(ztsroMatchCase) ? u"Two" : u"two", c.options)
                              : viewer->SearchTextA("Two", c.options);
    ASSERT_TRUE(found);
    EXPECT_EQ(Sel(), c.sel);
  }
  EXPECT_FALSE(viewer->SearchText(u"three", {ztsroDown, ztsroFromStart}));
}

}  // namespace
}  // namespace zt::viewer_test
