/*
 * Asks another process to close its window: it looks through the root window's direct children for
 * the first whose _NET_WM_PID equals the given pid and sends that window a WM_DELETE_WINDOW client
 * message. The program itself decides what to do with it, so a true result means the request was
 * sent, not that the window is gone.
 */
#include "WindowCloser.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace Marrowen::e2e {

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The process id a window says it belongs to, or 0.
long PidOf(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && items == 1) {
    // Xlib stores format 32 items as longs, even where a long has 64 bits, hence the cast.
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return pid;
}

}  // namespace

bool CloseWindowOf(pid_t pid) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return false;
  const Atom pidAtom = XInternAtom(display.get(), "_NET_WM_PID", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count) == 0) return false;
  Window target = 0;
  for (unsigned int i = 0; i < count && target == 0; ++i) {
    if (PidOf(display.get(), children[i], pidAtom) == pid) target = children[i];
  }
  if (children != nullptr) XFree(children);
  if (target == 0) return false;

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display.get(), target, False, NoEventMask, &event);
  XFlush(display.get());
  return true;
}

}  // namespace Marrowen::e2e
