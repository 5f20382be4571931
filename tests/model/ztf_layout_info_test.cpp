// The layout record: its byte layout and the bounds checks of its reader.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// Checks that a layout record is written and read with exact bytes. A helper spells out integers
// as little-endian bytes, so the expected bodies are composed by hand and compared with what the
// record saves in binary and as hex text. Each saved body is then loaded back through both forms,
// and damaged bodies must raise an error.
std::string Le(std::initializer_list<std::int32_t> values) {
  std::string s;
  for (std::int32_t v : values)
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

TZTLayoutInfo Sample() {
  TZTLayoutInfo li;
  li.LeftMargin = 1;
  li.RightMargin = 2;
  li.TopMargin = 3;
  li.BottomMargin = 4;
  li.MinTextWidth = 5;
  li.MaxTextWidth = -6;
  li.BiDiMode = ztbdRightToLeft;
  return li;
}

TEST(ZTLayoutInfo, BytesAndRoundTrip) {
  TZTLayoutInfo aborted = Sample();
  aborted.FirstParaAborted = 1;
  aborted.FirstMarkerListNo = 3;
  aborted.FirstMarkerLevel = 2;
  // Six integers and one direction byte make 24 + 1 = 25, the size in the second header integer;
  // an aborted first paragraph adds four integers, so 25 + 16 = 41.
  const std::string main = Le({1, 2, 3, 4, 5, -6}) + "\x02";
  struct Case {
    TZTLayoutInfo info;
    bool onlyPageInfo;
    std::string body;
  };
  const Case cases[] = {
      {Sample(), false, Le({0, 25}) + main},
      {aborted, false, Le({0, 41}) + main + Le({1, 0, 3, 2})},
      {aborted, true, Le({1, 16}) + Le({1, 0, 3, 2})},
      {Sample(), true, Le({1, 0})},
  };
  for (const Case& c : cases) {
    platform::TStringStream bin;
    c.info.SaveToStream(bin, true, c.onlyPageInfo);
    EXPECT_EQ(bin.DataString(), Le({static_cast<std::int32_t>(c.body.size())}) + c.body);
    platform::TStringStream text;
    c.info.SaveTextToStream(text, c.onlyPageInfo);
    // The text form has no length prefix; the line end closes it.
    EXPECT_EQ(text.DataString(), ZTFStringToHex(c.body) + "\r\n");

    TZTLayoutInfo back;
    bin.SetPosition(0);
    back.LoadFromStream(bin, true);
    EXPECT_TRUE(back.Loaded);
    EXPECT_EQ(back.FirstParaAborted, c.info.FirstParaAborted);
    EXPECT_EQ(back.FirstMarkerListNo, c.info.FirstMarkerListNo);
    if (!c.onlyPageInfo) {
      EXPECT_EQ(back.MaxTextWidth, -6);
      EXPECT_EQ(back.BiDiMode, ztbdRightToLeft);
    }
    TZTLayoutInfo fromText;
    fromText.LoadText(ZTFStringToHex(c.body));
    EXPECT_EQ(fromText.FirstMarkerLevel, c.info.FirstMarkerLevel);
  }
}

// The body claims 27 bytes but its fields take 25, so the reader must step over "xy" and stop at 8
// + 27 = 35, leaving "after" unread.
TEST(ZTLayoutInfo, TrailingBytesAreSkipped) {
  platform::TStringStream s(Le({0, 27}) + Le({1, 2, 3, 4, 5, 6}) + "\x01" + "xy" + "after");
  TZTLayoutInfo li;
  li.LoadFromStream(s, false);
  EXPECT_EQ(li.BiDiMode, ztbdLeftToRight);
  EXPECT_EQ(s.Position(), 35);
}

TEST(ZTLayoutInfo, BadRecordsRaise) {
  const std::string cases[] = {
      Le({0, 24}) + std::string(24, '\0'),  // fewer than 25 bytes with flag 0
      Le({0, 100}) + std::string(25, '\0'),  // length past the data
      Le({0, -1}),
      Le({0}),
  };
  for (const std::string& body : cases) {
    TZTLayoutInfo li;
    platform::TStringStream s(body);
    EXPECT_THROW(li.LoadFromStream(s, false), EZentrovaError);
    EXPECT_THROW(li.LoadBinary(body), EZentrovaError);
    EXPECT_FALSE(li.Loaded);
  }
  TZTLayoutInfo li;
  // The outer length claims 0x7FFFFFFF bytes while eight follow, so it has to be checked against
  // the data that is there.
  platform::TStringStream huge(Le({0x7FFFFFFF}) + Le({0, 25}));
  EXPECT_THROW(li.LoadFromStream(huge, true), EZentrovaError);
  EXPECT_THROW(li.LoadText("0G"), EZentrovaError);
}

}  // namespace
}  // namespace zt
