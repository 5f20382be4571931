// Shared by the HTML writer tests: a document's HTML from either writer, with the options and
// names a test sets, and hostile documents whose output must stay inert.
#pragma once

#include <string>

#include "tests/interchange/writer_test_support.h"

namespace zt::html_test {

using writer_test::TWriterDoc;

// Every member has an initialiser, so that a call names only what it sets ({.css = false}).
struct THTMLCall {
  bool css = true;
  TZTSaveOptions options = 0;
  std::u16string title = u"Doc";
  std::u16string cpPrefix{};
  std::u16string extraStyles{};
  std::u16string externalCSS{};
  std::string path{};
  std::string imagesPrefix = "img";
  platform::TColor color = platform::clNone;
  TZTBackground* background = nullptr;
};

// The HTML of a stream writer; result receives its answer.
inline std::string HTML(TCustomZTData& doc, const THTMLCall& call = {}, bool* result = nullptr) {
  platform::TStringStream s;
  Integer imgSaveNo = 0;
  platform::TColor fileColor = platform::clNone;
  const bool ok = call.css ? doc.SaveHTMLToStreamEx(s, call.path, call.title, call.imagesPrefix, call.extraStyles,
                                                    call.externalCSS, call.cpPrefix, call.options, call.color,
                                                    fileColor, imgSaveNo, 5, 6, 7, 8, call.background, nullptr)
                           : doc.SaveHTMLToStream(s, call.path, call.title, call.imagesPrefix, call.options,
                                                  call.color, imgSaveNo, 5, 6, 7, 8, call.background, nullptr);
  if (result) *result = ok;
  else EXPECT_TRUE(ok);
  return s.DataString();
}

// Text, a checkpoint name, link targets, a font name and a style name that try to break out of
// their places: one anchor and three links.
inline void BuildHostileDocument(TWriterDoc& doc) {
  TFontInfo* link = doc.sheet.TextStyles()->Add();
  const Integer linkStyle = doc.sheet.TextStyles()->Count() - 1;
  link->SetJump(true);
  link->SetFontName("x'</style><script>alert(1)</script>");
  doc.sheet.TextStyles()->Items(0)->SetStyleName("*/</style><script>alert(2)</script>");
  doc.sheet.TextStyles()->Items(0)->SetStandard(true);
  doc.AddNL(u"<script>alert(3)</script> & \"quotes\" 'too'", 0, 0);
  doc.AddCheckpointToItem(0, {}, false, u"\"><script>alert(4)</script>");
  doc.AddNL(u"one", linkStyle, 0);
  doc.AddNL(u"two", linkStyle, 0);
  doc.GetItem(2)->JumpID = 1;
  doc.AddNL(u"three", linkStyle, 0);
  doc.GetItem(3)->JumpID = 2;
  doc.targets[0] = u"http://x/\" onmouseover=\"alert(5)";
  doc.targets[1] = u" JaVa\tScript:alert(6)";
  doc.targets[2] = u"#a'b<c>";
  doc.linkExtras[2] = u"";
}

}  // namespace zt::html_test
