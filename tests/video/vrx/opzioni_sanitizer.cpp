// The sanitizer build of this program (scripts/test-san) runs without the
// address sanitizer's watch on __tls_get_addr.
//
// The recorder's pictures are JPEG: Qt's JPEG plugin brings in libjpeg-turbo,
// which keeps its SIMD flags per thread, in a dynamic thread-local block that
// the C library allocates with malloc the first time a thread encodes or
// decodes a picture (module 10 of this program). The leak check at exit scans
// every thread's dynamic blocks as the sanitizer noted them when
// __tls_get_addr handed them out; the runtime of clang 14 cannot ask its
// allocator for a block's size and guesses it from a header that the C
// library wrote before such blocks only up to glibc 2.24. A block that happens
// to start 16 bytes past a page boundary, as the main thread's did in one test
// on one machine, has its start and size read from the heap memory before
// it, and the scan of that made-up range ("DTLS 10 at
// 0x000000000cc5-0x000800001dc7") crashes the leak checker's tracer at exit,
// after the test has passed. Later runtimes ask the allocator instead.
//
// Without that watch the leak check scans no dynamic block. Only libraries
// loaded after start-up have dynamic blocks: the program's own thread-local
// data, and that of the libraries it starts with, is in the static blocks,
// scanned as before, and libjpeg-turbo's flags point to nothing. The dynamic
// blocks themselves are allocated under __tls_get_addr, which the leak
// checker's standard exceptions pass over.
#include "tests/support/con_asan.h"

#ifdef VELKOR_CON_ASAN
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
