// Reads arbitrary bytes as a component stream holding list styles (format-string hex blocks,
// pictures, image-list references), in a style sheet or in a document. What was read is
// written back; reading that and writing again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/classes/component_stream.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/exceptions.h"
#include "tests/foundation/list_style_holder.h"
#include "tests/platform/component_stream_bytes.h"

using namespace platform;
using zt::list_styles_test::TImageListDocument;
using zt::list_styles_test::TListStyleHolder;

namespace {

std::string Write(TListStyleHolder& holder) {
  TMemoryStream out;
  WriteComponentToStream(out, holder);
  return classes_test::StreamBytes(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zt::list_styles_test::RegisterListStyleTestClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool inDocument = data[0] & 1;
  const bool handle = data[0] & 2;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  TReaderError onError = [handle](const std::string&, bool& handled) { handled = handle; };

  TImageList images(16, 16);
  images.SetTag(1);
  TImageListDocument document;
  document.lists[1] = &images;
  TListStyleHolder holder;
  auto* named = new TImageList(16, 16, &holder);
  named->SetName("Bullets");
  named->SetTag(1);  // a named list written in a document comes back as the tag-1 list
  if (inDocument) holder.listStyles.SetZTData(&document);
  try {
    TStringStream in(bytes);
    ReadComponentFromStream(in, &holder, onError);
  } catch (const EReadError&) {
    return 0;
  }
  // An empty style name is not written and reads back as the default name.
  for (zt::Integer i = 0; i < holder.listStyles.Count(); ++i) {
    if (holder.listStyles.Items(i)->StyleName().empty()) holder.listStyles.Items(i)->SetStyleName("List Style");
  }
  const std::string first = Write(holder);
  TListStyleHolder again;
  auto* againNamed = new TImageList(16, 16, &again);
  againNamed->SetName("Bullets");
  againNamed->SetTag(1);
  if (inDocument) again.listStyles.SetZTData(&document);
  TStringStream in(first);
  ReadComponentFromStream(in, &again);
  if (Write(again) != first) __builtin_trap();
  return 0;
}
