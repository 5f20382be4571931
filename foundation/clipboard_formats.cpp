/*
 * Registers the clipboard formats once and hands out their ids, and opens a clipboard that another
 * program may be holding. The id functions and the start-up call all go through Formats(), so
 * whichever runs first does the registration.
 */
#include "foundation/clipboard_formats.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"

namespace zt {

namespace {

struct TZTClipboardFormats {
  platform::TClipboardFormat ztf;
  platform::TClipboardFormat rtf;
  platform::TClipboardFormat url;
  platform::TClipboardFormat html;
};

// The function-local static is initialised once, even with several threads calling; later calls
// return the stored ids.
const TZTClipboardFormats& Formats() {
  // Each statement runs in order, so the registration order is fixed.
  static const TZTClipboardFormats formats = [] {
    TZTClipboardFormats f{};
    f.ztf = platform::RegisterClipboardFormat("Zentrova Format");
    f.rtf = platform::RegisterClipboardFormat("Rich Text Format");
    f.url = platform::RegisterClipboardFormat("UniformResourceLocator");
    f.html = platform::RegisterClipboardFormat("HTML Format");
    return f;
  }();
  return formats;
}

constexpr int kOpenAttempts = 5;
constexpr platform::Cardinal kRetryStepMs = 250;

}  // namespace

platform::TClipboardFormat ClipboardFormatZTF() { return Formats().ztf; }
platform::TClipboardFormat ClipboardFormatRTF() { return Formats().rtf; }
platform::TClipboardFormat ClipboardFormatURL() { return Formats().url; }
platform::TClipboardFormat ClipboardFormatHTML() { return Formats().html; }

void RegisterZTClipboardFormats() { Formats(); }

bool OpenClipboardWithRetry(const void* owner) {
  // The loop has no end condition: it ends by the return or by the rethrow.
  for (int attempt = 1;; ++attempt) {
    try {
      platform::OpenClipboardOrRaise(owner);
      return true;
    } catch (const platform::Exception&) {
      // The fifth failure leaves before the sleep below, so the waits add up to at most 2500 ms.
      if (attempt >= kOpenAttempts) throw;
    }
    platform::Sleep(kRetryStepMs * static_cast<platform::Cardinal>(attempt));
  }
}

}  // namespace zt
