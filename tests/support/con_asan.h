// VELKOR_CON_ASAN is defined when the program is built with the address
// sanitizer (clang or gcc).
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKOR_CON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELKOR_CON_ASAN 1
#endif
