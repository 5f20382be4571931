// The viewer's loading of a stream of unknown kind, with the RTF import and the plain-text reader
// installed: a native-format document, else RTF, else text, always read from the stream's position.
#include <gtest/gtest.h>

#include "foundation/styles/zt_style.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/writer_test_support.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

// Texts alone, in item order and without paragraph starts: an empty document gives an empty list,
// while a single empty item gives a list holding one empty string.
std::vector<std::u16string> Items(TZentrova& viewer) {
  std::vector<std::u16string> items;
  for (Integer i = 0; i < viewer.ItemCount(); ++i) items.push_back(viewer.GetItemText(i));
  return items;
}

TEST(ViewerLoadFromStream, KindsOfStreams) {
  // Declared before the viewers that share it, so it is destroyed after them.
  TZTStyle style;
  TZentrova source;
  source.SetStyle(&style);
  source.AddNL(u"native", 0, 0);
  platform::TMemoryStream native;
  ASSERT_TRUE(source.SaveZTFToStream(native, false));
  // Built from pointer and size, so zero bytes inside the saved document do not cut it short.
  const std::string nativeBytes(static_cast<const char*>(native.Memory()), static_cast<std::size_t>(native.Size()));
  struct Case {
    const char* name;
    std::string bytes;
    // Where reading starts; with "xyzabc" and 3, only "abc" may arrive.
    platform::Int64 position;
    TZTYesNoAuto unicode;
    // The expected result of the load: true for native format and RTF, false for plain text,
    // although its items are loaded all the same.
    bool answer;
    std::vector<std::u16string> items;
  } cases[] = {
      {"8-bit text", "abc", 0, ztynaNo, false, {u"abc"}},
      {"text after the position only", "xyzabc", 3, ztynaNo, false, {u"abc"}},
      {"UTF-16 text", std::string("h\0i\0", 4), 0, ztynaYes, false, {u"hi"}},
      {"UTF-16 text found by the test", std::string("h\0i\0", 4), 0, ztynaAuto, false, {u"hi"}},
      {"zero bytes: an empty text", std::string(10, '\0'), 0, ztynaNo, false, {u""}},
      {"a native-format document", nativeBytes, 0, ztynaNo, true, {u"native"}},
      {"a native-format document after other bytes", "junk" + nativeBytes, 4, ztynaNo, true, {u"native"}},
      {"RTF", "{\\rtf1 x}", 0, ztynaNo, true, {u"x"}},
      {"RTF after other bytes", "ab{\\rtf1 x}", 2, ztynaNo, true, {u"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZentrova viewer;
    viewer.SetStyle(&style);
    // No case expects this item, so a load that added to the old contents instead of replacing
    // them would fail.
    viewer.AddNL(u"old", 0, 0);
    platform::TMemoryStream stream;
    stream.WriteString(c.bytes);
    // Writing leaves the position at the end, so it has to be set back before the load.
    stream.SetPosition(c.position);
    EXPECT_EQ(viewer.LoadFromStream(stream, c.unicode), c.answer);
    EXPECT_EQ(Items(viewer), c.items);
  }
}

}  // namespace
}  // namespace zt::writer_test
