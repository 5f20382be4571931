// ZT_ADDRESS_SANITIZER is defined when AddressSanitizer instruments this build (GCC and clang
// announce it differently).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_ADDRESS_SANITIZER 1
#endif
#endif
