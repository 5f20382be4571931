// Clipboard bytes another program put there, read as text and as a dragged link; and filter
// strings with file names matched against their masks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/clipboard/clipboard_payloads.h"
#include "platform/ui/dialogs_requests.h"
#include "platform/ui/ui_clipboard.h"

namespace {

using namespace platform;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Clipboard().SetData(CF_UNICODETEXT, bytes);
  Check(Clipboard().AsText().size() <= size / 2);
  Clipboard().SetData(CF_TEXT, bytes);
  Check(Clipboard().AsText().size() <= size);
  for (bool wide : {true, false})
    if (std::optional<TDesktopLink> link = ReadDesktopLink(bytes, wide))
      Check(!link->url.empty() && link->title.size() <= kMaxDroppedNameLength);

  // "filter\nname": every parsed mask is non-empty and matching never reads out of bounds.
  std::size_t nl = bytes.find('\n');
  std::string filter = bytes.substr(0, nl);
  std::string name = nl == std::string::npos ? std::string() : bytes.substr(nl + 1);
  for (const TFileFilter& f : ParseFileFilter(filter)) {
    Check(!f.masks.empty());
    MatchesFileMasks(name, f.masks);
  }
  return 0;
}
