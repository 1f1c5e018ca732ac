#pragma once
// Tests that give the C library a zone by name (TZ) or reach dates a 32-bit time_t cannot hold. The web
// build's C library (Emscripten) knows only the browser's own zone, ignores TZ and has a 32-bit time_t, so
// these run on the desktop build, where the C library reads the system's zone database.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define ORBUL_NEEDS_NAMED_ZONES() GTEST_SKIP() << "the web build's C library has no named zones and a 32-bit time_t"
#else
#define ORBUL_NEEDS_NAMED_ZONES() static_cast<void>(0)
#endif
