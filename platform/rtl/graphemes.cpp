/*
 * Finds the end of the grapheme cluster at a UTF-16 position. Neighbouring printable ASCII is
 * answered directly; other text goes to the calling thread's ICU iterator, which is pointed at the
 * text afresh on each call. If ICU is unavailable or fails, the step is one code point, so the
 * result still moves forward.
 */
#include "platform/rtl/graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace platform {
namespace {

// One iterator per thread: making one costs far more than stepping.
icu::BreakIterator* CharacterIterator() {
  thread_local std::unique_ptr<icu::BreakIterator> it = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // A failed creation stays null for the life of the thread, so callers must test the pointer.
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return it.get();
}

bool IsSurrogatePair(std::u16string_view text, std::size_t pos) {
  return pos + 1 < text.size() && (text[pos] & 0xFC00) == 0xD800 && (text[pos + 1] & 0xFC00) == 0xDC00;
}

}  // namespace

std::size_t NextGraphemeBoundary(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  // Printable ASCII joins nothing on either side.
  auto plain = [](char16_t c) { return c >= 0x20 && c < 0x7F; };
  // The next unit matters too: in "e", U+0301, "x" the "e" must reach ICU, which gives pos + 2.
  if (plain(text[pos]) && (pos + 1 == text.size() || plain(text[pos + 1]))) return pos + 1;
  std::size_t next = IsSurrogatePair(text, pos) ? pos + 2 : pos + 1;
  if (icu::BreakIterator* it = CharacterIterator()) {
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUChars(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_SUCCESS(status)) {
      it->setText(ut, status);
      if (U_SUCCESS(status)) {
        const int32_t b = it->following(static_cast<int32_t>(pos));
        if (b != icu::BreakIterator::DONE && static_cast<std::size_t>(b) > pos) next = static_cast<std::size_t>(b);
      }
    }
    utext_close(ut);
  }
  return next > text.size() ? text.size() : next;
}

}  // namespace platform
