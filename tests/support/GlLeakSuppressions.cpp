// The system libraries under the GL context (D-Bus, X11, SDL, Mesa and its LLVM) keep a few allocations
// until the process ends; the leak checker of sanitizer builds is told so. Nothing of ours is listed.
// Weak, so that a program listing this file twice still links.
extern "C" const char* __lsan_default_suppressions();
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libSDL2\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n";
}
