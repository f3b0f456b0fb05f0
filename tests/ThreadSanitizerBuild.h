#pragma once

// FERULON_THREAD_SANITIZER is defined in a build with ThreadSanitizer, whose
// runtime replaces parts of the program (operator new and delete, its own
// options) that some tests would otherwise provide.
#if defined(__SANITIZE_THREAD__)
 #define FERULON_THREAD_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer)
  #define FERULON_THREAD_SANITIZER 1
 #endif
#endif
