// Multi-byte code pages (932, 936, 949, 950) through ICU converters. A converter is not
// thread-safe, so every thread keeps its own, opened on first use and closed when the thread
// ends. Undefined or invalid input becomes "?" through our own callbacks (never ICU's
// substitution characters), and fallback (best-fit) mappings are off.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <vector>

#include "platform/rtl/codepage_internal.h"

namespace platform::codepage_detail {

namespace {

struct CallbackState {
  const PageInfo* page = nullptr;
  bool replaced = false;
};

struct CachedConverter {
  UConverter* conv = nullptr;
  bool tried = false;
  CallbackState state;
};

void ToUnicodeCallback(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits,
                       int32_t length, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone
  const auto* state = static_cast<const CallbackState*>(context);
  UChar ch = u'?';
  if (length == 1) {
    for (std::size_t i = 0; i < state->page->extraCount; ++i) {
      if (state->page->extras[i].byte == static_cast<Byte>(codeUnits[0])) ch = state->page->extras[i].ch;
    }
  }
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &ch, 1, 0, err);
}

void FromUnicodeCallback(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits,
                         int32_t length, UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  auto* state = static_cast<CallbackState*>(const_cast<void*>(context));
  *err = U_ZERO_ERROR;
  if (length == 1) {
    for (std::size_t i = 0; i < state->page->extraCount; ++i) {
      if (static_cast<UChar32>(state->page->extras[i].ch) == codePoint) {
        char byte = static_cast<char>(state->page->extras[i].byte);
        ucnv_cbFromUWriteBytes(args, &byte, 1, 0, err);
        return;
      }
    }
  }
  // One "?" for every UTF-16 code unit, as for single-byte pages.
  state->replaced = true;
  static const char kMarks[2] = {'?', '?'};
  for (int32_t written = 0; written < length && U_SUCCESS(*err); written += 2) {
    ucnv_cbFromUWriteBytes(args, kMarks, length - written < 2 ? 1 : 2, 0, err);
  }
}

struct ThreadConverters {
  std::vector<CachedConverter> items{PageCount()};
  ThreadConverters() = default;
  ThreadConverters(const ThreadConverters&) = delete;
  ThreadConverters& operator=(const ThreadConverters&) = delete;
  ~ThreadConverters() {
    for (CachedConverter& item : items) {
      if (item.conv != nullptr) ucnv_close(item.conv);
    }
  }
};

CachedConverter* ConverterFor(const PageInfo& page) {
  thread_local ThreadConverters converters;
  CachedConverter& item = converters.items[page.index];
  if (!item.tried) {
    item.tried = true;
    item.state.page = &page;
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(page.converterName, &err);
    if (U_SUCCESS(err)) {
      ucnv_setFallback(conv, false);
      ucnv_setToUCallBack(conv, ToUnicodeCallback, &item.state, nullptr, nullptr, &err);
      ucnv_setFromUCallBack(conv, FromUnicodeCallback, &item.state, nullptr, nullptr, &err);
    }
    if (U_FAILURE(err)) {
      if (conv != nullptr) ucnv_close(conv);
      conv = nullptr;
    }
    item.conv = conv;
  }
  return item.conv != nullptr ? &item : nullptr;
}

}  // namespace

bool IcuPageAvailable(const PageInfo& page) { return ConverterFor(page) != nullptr; }

void DecodeIcu(const PageInfo& page, std::string_view bytes, UnicodeString& out) {
  // Every byte gives at most one code unit here; the loop below grows the buffer if not.
  out.resize(bytes.size());
  std::size_t written = AsciiPrefixLength(bytes);
  for (std::size_t i = 0; i < written; ++i) out[i] = static_cast<char16_t>(bytes[i]);
  if (written == bytes.size()) return;

  CachedConverter* item = ConverterFor(page);
  if (item == nullptr) {
    out.resize(written);
    return;
  }
  ucnv_resetToUnicode(item->conv);
  const char* source = bytes.data() + written;
  const char* sourceEnd = bytes.data() + bytes.size();
  for (;;) {
    UChar* target = out.data() + written;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_toUnicode(item->conv, &target, out.data() + out.size(), &source, sourceEnd, nullptr, true, &err);
    written = static_cast<std::size_t>(target - out.data());
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() + static_cast<std::size_t>(sourceEnd - source) + 8);
      continue;
    }
    out.resize(written);
    if (U_FAILURE(err)) out.push_back(u'?');  // cannot happen with our callback; never lose it silently
    return;
  }
}

namespace {

bool EncodeIcuRaw(const PageInfo& page, std::u16string_view text, std::string& out) {
  std::size_t written = AsciiPrefixLength(text);
  // A code unit takes at most two bytes in these pages; the loop below grows the buffer if not.
  out.resize(written + (text.size() - written) * 2);
  for (std::size_t i = 0; i < written; ++i) out[i] = static_cast<char>(text[i]);
  if (written == text.size()) return false;

  CachedConverter* item = ConverterFor(page);
  if (item == nullptr) {
    out.resize(written);
    return false;
  }
  ucnv_resetFromUnicode(item->conv);
  item->state.replaced = false;
  const UChar* source = text.data() + written;
  const UChar* sourceEnd = text.data() + text.size();
  for (;;) {
    char* target = out.data() + written;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_fromUnicode(item->conv, &target, out.data() + out.size(), &source, sourceEnd, nullptr, true, &err);
    written = static_cast<std::size_t>(target - out.data());
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() + static_cast<std::size_t>(sourceEnd - source) * 2 + 8);
      continue;
    }
    out.resize(written);
    if (U_FAILURE(err)) {
      out.push_back('?');
      item->state.replaced = true;
    }
    return item->state.replaced;
  }
}

bool DecodesBackTo(const PageInfo& page, std::string_view bytes, std::u16string_view text) {
  UnicodeString back;
  DecodeIcu(page, bytes, back);
  return back == text;
}

}  // namespace

// Some tables map a code point one way only (private-use points onto a standard character, say);
// such a point counts as one the page lacks, so what is written always reads back the same.
bool EncodeIcu(const PageInfo& page, std::u16string_view text, std::string& out) {
  bool replaced = EncodeIcuRaw(page, text, out);
  if (replaced || DecodesBackTo(page, out, text)) return replaced;
  out.clear();
  std::string piece;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = (i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00) ? 2 : 1;
    const std::u16string_view point = text.substr(i, n);
    if (!EncodeIcuRaw(page, point, piece) && DecodesBackTo(page, piece, point)) {
      out += piece;
    } else {
      out.append(n, '?');
      replaced = true;
    }
    i += n;
  }
  return replaced;
}

}  // namespace platform::codepage_detail
