// ICU's break iterators for the text segmentation of the platform layer (unicode_props.cpp,
// dictionary_breaks.cpp). Only platform sources include this.
#pragma once

#include <unicode/ubrk.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::icu_detail {

// One break iterator of a kind for a thread: opening one loads its rules (and a line iterator
// its dictionaries), pointing it at a text does not.
class TBreakIterator {
 public:
  explicit TBreakIterator(UBreakIteratorType type) : iterator_(Open(type), ubrk_close) {}

  // The iterator over text[0 .. count), or null when none could be opened or the text is too
  // long for ICU's 32-bit offsets.
  UBreakIterator* Over(const char16_t* text, std::size_t count) {
    if (!iterator_ || count > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(iterator_.get(), reinterpret_cast<const UChar*>(text), static_cast<int32_t>(count), &error);
    return U_SUCCESS(error) ? iterator_.get() : nullptr;
  }

 private:
  static UBreakIterator* Open(UBreakIteratorType type) {
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &error);
    return U_SUCCESS(error) ? it : nullptr;
  }
  std::unique_ptr<UBreakIterator, void (*)(UBreakIterator*)> iterator_;
};

}  // namespace platform::icu_detail
