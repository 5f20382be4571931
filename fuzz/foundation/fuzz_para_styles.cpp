// Reads arbitrary bytes as a component stream holding paragraph styles (borders, backgrounds,
// tab stops, option and property sets). What was read is written back; reading that and writing
// again gives the same bytes. The styles read are then compared, scored, converted and drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/classes/component_stream.h"
#include "platform/rtl/exceptions.h"
#include "tests/foundation/para_style_test_support.h"
#include "tests/platform/component_stream_bytes.h"

using namespace platform;
using zt::para_test::TFillRecorder;
using zt::para_test::TParaStyleHolder;

namespace {

std::string Write(TParaStyleHolder& holder) {
  TMemoryStream out;
  WriteComponentToStream(out, holder);
  return classes_test::StreamBytes(out);
}

void Exercise(zt::TParaInfos& styles) {
  TFillRecorder gi;
  TCanvas canvas;
  const zt::TZTScreenAndDevice sad{96, 96, 600, 300};
  const zt::Integer n = std::min<zt::Integer>(styles.Count(), 8);
  for (zt::Integer i = 0; i < n; ++i) {
    zt::TParaInfo& a = *styles.Items(i);
    for (zt::Integer j = 0; j < n; ++j) {
      const zt::TParaInfo& b = *styles.Items(j);
      (void)a.SimilarityValue(b);
      (void)a.IsEqual(b, {});
      (void)a.IsSimpleEqual(b, false, false);
    }
    const zt::TRect r{10, 10, 200, 40};
    a.Border()->Draw(r, &canvas, nullptr, &gi);
    a.Border()->DrawSaD(r, &canvas, nullptr, sad, zt::ztcmGrayScale, &gi);
    a.Background()->Draw(r, &canvas, false, zt::ztcmColor, &gi);
    (void)a.Border()->GetTotalWidth();
    const zt::TZTTabInfos& tabs = *a.Tabs();
    for (zt::Integer t = 0; t < tabs.Count(); ++t) {
      if (tabs.Find(tabs[t]->Position()) < 0) __builtin_trap();  // the list stays sorted
    }
    a.ConvertToDifferentUnits(zt::ztstuTwips);
    a.ConvertToDifferentUnits(zt::ztstuPixels);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterClass(TParaStyleHolder::StaticClassInfo());
  zt::RegisterParaStyleClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool handle = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  TReaderError onError = [handle](const std::string&, bool& handled) { handled = handle; };

  TParaStyleHolder holder;
  try {
    TStringStream in(bytes);
    ReadComponentFromStream(in, &holder, onError);
  } catch (const EReadError&) {
    return 0;
  }
  // An empty style name is not written and reads back as the default name.
  for (zt::Integer i = 0; i < holder.paraStyles.Count(); ++i) {
    if (holder.paraStyles.Items(i)->StyleName().empty()) holder.paraStyles.Items(i)->SetStyleName("Paragraph Style");
  }
  const std::string first = Write(holder);
  TParaStyleHolder again;
  TStringStream in(first);
  ReadComponentFromStream(in, &again);
  if (Write(again) != first) __builtin_trap();
  Exercise(holder.paraStyles);
  return 0;
}
