// Thai read from RTF in runs of one to three letters (a colour change every few letters, cut
// inside words and between a letter and its marks) breaks its lines between the words the same
// sentence in one run breaks between: where two runs meet is no break opportunity of its own,
// and the dictionary divides the letters of the whole paragraph, not each run alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/rtf/rtf_import.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/support/thai_runs_rtf.h"

namespace nmb::test {
namespace {

using namespace platform;

class ThaiRunsLinesTest : public NimbaraTest {
 protected:
  void SetUp() override {
    NimbaraTest::SetUp();
    auto* settings = dynamic_cast<zt::TZTRTFReaderProperties*>(main().RTFReadProperties());
    ASSERT_NE(settings, nullptr);
    settings->SetTextStyleMode(zt::ztrsAddIfNeeded);
  }
  TZentrovaEdit& main() { return *edit->ZentrovaEdit(); }
  zt::TCustomZTFormattedData& doc() { return *main().ZTData; }

  // The lines of `rtf` read and laid out in the editor, each the text of its pieces.
  std::vector<std::u16string> Lines(const std::string& rtf) {
    EXPECT_TRUE(LoadRtf(rtf));
    std::vector<std::u16string> lines;
    for (Integer i = 0; i < doc().DrawItems.Count(); ++i) {
      const zt::TZTDrawLineInfo& d = *doc().DrawItems[i];
      if (d.FromNewLine || lines.empty()) lines.emplace_back();
      lines.back() += doc().GetItemTextW(d.ItemNo).substr(static_cast<std::size_t>(d.Offs - 1),
                                                          static_cast<std::size_t>(d.Length));
    }
    return lines;
  }
};

TEST_F(ThaiRunsLinesTest, RunsOfAFewLettersBreakWhereOneRunBreaks) {
  const std::vector<std::u16string> whole = Lines(zt_test::ThaiRunsRtf(zt_test::kThaiParagraph, 0, 32));
  ASSERT_GE(whole.size(), 5u);
  std::u16string read;
  for (const std::u16string& line : whole) read += line;
  EXPECT_TRUE(read == zt_test::kThaiParagraph);
  for (const std::size_t runLength : {1, 2, 3, 5}) {
    SCOPED_TRACE("runs of " + std::to_string(runLength));
    const std::vector<std::u16string> cut = Lines(zt_test::ThaiRunsRtf(zt_test::kThaiParagraph, runLength, 32));
    EXPECT_GT(doc().ItemCount(), 40);
    EXPECT_EQ(cut.size(), whole.size());
    EXPECT_TRUE(cut == whole);
  }
}

}  // namespace
}  // namespace nmb::test
