// A native-format document that brings its own text styles cannot turn its text into raw HTML or
// raw RTF: a style marked as HTML or RTF code keeps that mark only in a viewer whose native-format
// options allow it, and otherwise its text is escaped in every HTML and RTF output, copies too.
#include <gtest/gtest.h>

#include <string>

#include "foundation/clipboard_formats.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/clipboard/clipboard.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/interchange/ztf_code_styles.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

using code_styles::kHostileField;
using code_styles::kHostileMarkup;

std::string StreamText(platform::TMemoryStream& s) {
  return std::string(static_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.Size()));
}

std::string ClipboardBytes(platform::TClipboardFormat format) {
  return platform::TClipboardModel::Instance().GetData(format).value_or("");
}

// The four ways a document's text leaves as HTML or RTF.
struct TOutputs {
  std::string html, htmlEx, rtf, rtfCopy, copy;
};

TOutputs Outputs(TZentrova& viewer) {
  TOutputs o;
  platform::TMemoryStream html, htmlEx, rtf;
  EXPECT_TRUE(viewer.SaveHTMLToStream(html, "", u"t", "img", TZTSaveOptions{}));
  EXPECT_TRUE(viewer.SaveHTMLToStreamEx(htmlEx, "", u"t", "img", u"", u"", u"", TZTSaveOptions{}));
  EXPECT_TRUE(viewer.SaveRTFToStream(rtf, false));
  o.html = StreamText(html);
  o.htmlEx = StreamText(htmlEx);
  o.rtf = StreamText(rtf);
  viewer.Format();
  viewer.SelectAll();
  viewer.CopyRTF();
  o.rtfCopy = ClipboardBytes(ClipboardFormatRTF());
  viewer.Copy();
  o.copy = ClipboardBytes(ClipboardFormatRTF());
  return o;
}

class ZTFCodeStyles : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    code_styles::WriteHostileZTF(bytes);
    viewer.SetStyle(&sheet);
    TZTFOptions options = code_styles::kDemoZTFOptions;
    if (GetParam()) options.Include(ztfoLoadCodeStyles);
    viewer.SetZTFOptions(options);
    viewer.SetZTFTextStylesReadMode(ztf_sInsertMerge);
    viewer.SetOptions(viewer.Options() | ztoAutoCopyRTF);
  }

  platform::TMemoryStream bytes;
  TZTStyle sheet;
  TZentrova viewer;
};

TEST_P(ZTFCodeStyles, LoadedOrInsertedTheCodeIsRawOnlyWhereAllowed) {
  const bool allowed = GetParam();
  for (const bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "inserted" : "loaded");
    bytes.SetPosition(0);
    viewer.Clear();
    if (insert) {
      viewer.AddNL(u"Own words", 0, 0);
      ASSERT_TRUE(viewer.InsertZTFFromStream(bytes, 1));
    } else {
      ASSERT_TRUE(viewer.LoadZTFFromStream(bytes));
    }
    const TOutputs o = Outputs(viewer);
    for (const std::string* html : {&o.html, &o.htmlEx}) {
      EXPECT_EQ(Contains(*html, kHostileMarkup), allowed) << *html;
      if (!allowed) {
        EXPECT_TRUE(Contains(*html, "&lt;img src=x onerror=")) << *html;
      }
    }
    for (const std::string* rtf : {&o.rtf, &o.rtfCopy, &o.copy}) {
      EXPECT_EQ(Contains(*rtf, kHostileField), allowed) << *rtf;
      EXPECT_EQ(Contains(*rtf, "{\\field"), allowed) << *rtf;
      if (!allowed) {
        EXPECT_TRUE(Contains(*rtf, "INCLUDEPICTURE")) << *rtf;  // kept as text
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ReaderOption, ZTFCodeStyles, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Allowed") : std::string("ByDefault");
                         });

TEST(ZTFCodeStylesOption, IsOffInANewViewer) {
  TZentrova viewer;
  EXPECT_FALSE(viewer.ZTFOptions().Contains(ztfoLoadCodeStyles));
}

}  // namespace
}  // namespace zt::writer_test
