// The clipboard formats of the rich-text family and opening the clipboard with retries.
#pragma once

#include "platform/clipboard/clipboard.h"

namespace zt {

// Registered together on first use, in the order "Zentrova Format", "Rich Text Format",
// "UniformResourceLocator", "HTML Format".
platform::TClipboardFormat ClipboardFormatZTF();
platform::TClipboardFormat ClipboardFormatRTF();
platform::TClipboardFormat ClipboardFormatURL();
platform::TClipboardFormat ClipboardFormatHTML();
// Registers the four formats now (start-up calls it so the ids exist before any control).
void RegisterZTClipboardFormats();

// Opens the clipboard for `owner`, trying up to 5 times and waiting 250, 500, 750 and
// 1000 ms after the failed attempts. Returns true when open; the failure of the last attempt
// (EClipboardException) is raised, and anything that is not a platform::Exception at once.
bool OpenClipboardWithRetry(const void* owner);

}  // namespace zt
