// The CLIPBOARD selection by the rules of X (ICCCM): TARGETS, TIMESTAMP and
// image/png offered; data larger than one request sent and taken in parts
// (INCR); every wait for another program bounded, and every request to its
// windows shielded, since it may be gone by the time it arrives.
#include "kit/window_clipboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kit {
namespace {

constexpr double StepMs = 1000;       // an owner silent this long is gone or hung
constexpr double TransferMs = 10000;  // the most a whole transfer may take
constexpr size_t TransferLimit = 64u << 20;
constexpr size_t MostSends = 16;     // parts under way to readers that may never ask again
constexpr double HandOverMs = 1500;  // the most the program's end waits for a clipboard manager

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Requests to a window that another program owns: an error (the window is
// gone) is dropped instead of ending the program through Xlib's handler.
class Shielded {
 public:
  explicit Shielded(Display* d) : d_(d) {
    XSync(d_, False);
    old_ = XSetErrorHandler(IgnoreErrors);
  }
  ~Shielded() {
    XSync(d_, False);
    XSetErrorHandler(old_);
  }

 private:
  Display* d_;
  int (*old_)(Display*, XErrorEvent*);
};

double NowMs() { return SDL_GetTicks64(); }

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

// A BMP's size from its header, checked before SDL allocates for it.
bool BmpSizeFits(const std::vector<uint8_t>& bmp) {
  if (bmp.size() < 26 || bmp[0] != 'B' || bmp[1] != 'M') return false;
  int32_t w, h;
  std::memcpy(&w, &bmp[18], 4);
  std::memcpy(&h, &bmp[22], 4);
  const int64_t pixels = int64_t(w) * (h < 0 ? -int64_t(h) : int64_t(h));
  return w > 0 && h != 0 && pixels <= int64_t(PicturePixelLimit);
}

bool DecodeBmp(const std::vector<uint8_t>& bmp, RgbPicture& out, std::string* reason) {
  SDL_Surface* read = BmpSizeFits(bmp)
                          ? SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), int(bmp.size())), 1)
                          : nullptr;
  SDL_Surface* rgb = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_FreeSurface(read);
  if (rgb == nullptr) {
    if (reason != nullptr) *reason = "BMP: unreadable";
    return false;
  }
  out.width = rgb->w, out.height = rgb->h;
  out.rgb.resize(size_t(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&out.rgb[size_t(y) * rgb->w * 3],
                static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch, size_t(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return true;
}

}  // namespace

struct DesktopClipboard::X {
  Display* d = nullptr;
  ::Window w = 0;
  Atom clipboard, targets, timestamp, incr, png, into, clock;
  Atom bmp[3];
  size_t chunk = 0;  // the most bytes one request carries
  bool owned = false;
  Time owned_at = CurrentTime;
  RgbPicture picture;
  Bytes encoded;  // the picture as PNG, once asked for
  struct Send {
    ::Window requestor;
    Atom property;
    Bytes bytes;
    size_t at;
  };
  std::vector<Send> sends;

  // Waits for an event of ours that matches, taking it from Xlib's queue
  // and leaving every other event there for SDL.
  template <class Match>
  bool wait(XEvent& e, double deadline, Match match) {
    struct Arg {
      Match* match;
    } arg{&match};
    auto test = [](Display*, XEvent* ev, XPointer p) -> Bool {
      return (*reinterpret_cast<Arg*>(p)->match)(*ev) ? True : False;
    };
    for (;;) {
      if (XCheckIfEvent(d, &e, test, reinterpret_cast<XPointer>(&arg))) return true;
      const double left = deadline - NowMs();
      if (left <= 0) return false;
      pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, int(left) + 1);
    }
  }

  // The server's time now, from a change to a property of our own window,
  // which the selection's rules want instead of CurrentTime.
  Time server_time() {
    XChangeProperty(d, w, clock, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent e;
    const bool seen = wait(e, NowMs() + StepMs, [this](const XEvent& ev) {
      return ev.type == PropertyNotify && ev.xproperty.window == w && ev.xproperty.atom == clock;
    });
    return seen ? e.xproperty.time : CurrentTime;
  }

  const Bytes& png_bytes() {
    if (!encoded && picture.width > 0)
      encoded = std::make_shared<const std::vector<uint8_t>>(png_encode(picture));
    return encoded;
  }

  void handle(const XEvent& e);
  bool ours(const XEvent& e) const;
  void hand_over();
  void answer(const XSelectionRequestEvent& req);
  bool put(::Window requestor, Atom property, Atom target);
  void send_part(size_t k);
  bool take(Atom target, std::vector<uint8_t>& bytes, double deadline, std::string& reason);
  bool read_property(Atom& type, std::vector<uint8_t>& bytes);
  Atom choose(const std::vector<uint8_t>& list) const;
};

DesktopClipboard::DesktopClipboard() = default;
DesktopClipboard::~DesktopClipboard() { stop(); }

void DesktopClipboard::start(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (x_ || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x_ = std::make_unique<X>();
  X& x = *x_;
  x.d = info.info.x11.display;
  x.w = XCreateSimpleWindow(x.d, DefaultRootWindow(x.d), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(x.d, x.w, PropertyChangeMask);
  const auto atom = [&](const char* name) { return XInternAtom(x.d, name, False); };
  x.clipboard = atom("CLIPBOARD");
  x.targets = atom("TARGETS");
  x.timestamp = atom("TIMESTAMP");
  x.incr = atom("INCR");
  x.png = atom("image/png");
  x.into = atom("PCXPAINT_CLIPBOARD");
  x.clock = atom("PCXPAINT_TIME");
  x.bmp[0] = atom("image/bmp");
  x.bmp[1] = atom("image/x-bmp");
  x.bmp[2] = atom("image/x-MS-bmp");
  x.chunk = std::max<size_t>(size_t(XMaxRequestSize(x.d)) * 4 - 1024, 4096);
  // The events of our window come to us through SDL's queue.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void DesktopClipboard::stop() {
  if (!x_) return;
  x_->hand_over();
  XDestroyWindow(x_->d, x_->w);  // the selection goes with it
  XFlush(x_->d);
  x_.reset();
}

void DesktopClipboard::abandon() { x_.reset(); }

void DesktopClipboard::offer(RgbPicture picture) {
  if (!x_) return;
  X& x = *x_;
  x.picture = std::move(picture);
  x.encoded.reset();
  x.owned_at = x.server_time();
  XSetSelectionOwner(x.d, x.clipboard, x.w, x.owned_at);
  x.owned = XGetSelectionOwner(x.d, x.clipboard) == x.w;
}

void DesktopClipboard::event(const SDL_SysWMmsg* message) {
  if (x_ && message != nullptr && message->subsystem == SDL_SYSWM_X11)
    x_->handle(message->msg.x11.event);
}

void DesktopClipboard::X::handle(const XEvent& e) {
  if (e.type == SelectionClear && e.xselectionclear.window == w &&
      e.xselectionclear.selection == clipboard) {
    owned = false;  // another program copied: theirs is the newer
    picture = RgbPicture();
    encoded.reset();
  } else if (e.type == SelectionRequest && e.xselectionrequest.owner == w) {
    answer(e.xselectionrequest);
  } else if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete) {
    // A reader took a part of a large picture: the next one.
    for (size_t k = 0; k < sends.size(); ++k)
      if (sends[k].requestor == e.xproperty.window && sends[k].property == e.xproperty.atom) {
        send_part(k);
        break;
      }
  }
}

// The events handle takes: requests to our window, and the deletions by
// which readers of a large picture ask for its next part.
bool DesktopClipboard::X::ours(const XEvent& e) const {
  if (e.type == SelectionRequest) return e.xselectionrequest.owner == w;
  if (e.type != PropertyNotify || e.xproperty.state != PropertyDelete) return false;
  return std::any_of(sends.begin(), sends.end(), [&](const Send& s) {
    return s.requestor == e.xproperty.window && s.property == e.xproperty.atom;
  });
}

// At the program's end the picture would go with it: a clipboard manager
// (CLIPBOARD_MANAGER, by the desktop's rules) is asked to keep it, and its
// requests are answered until it says it has, for a short time at most.
void DesktopClipboard::X::hand_over() {
  const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
  if (!owned || picture.width == 0 || XGetSelectionOwner(d, manager) == None) return;
  XConvertSelection(d, manager, XInternAtom(d, "SAVE_TARGETS", False), into, w, CurrentTime);
  XFlush(d);
  const double deadline = NowMs() + HandOverMs;
  XEvent e;
  while (wait(e, deadline, [&](const XEvent& ev) {
    return (ev.type == SelectionNotify && ev.xselection.requestor == w &&
            ev.xselection.selection == manager) ||
           ours(ev);
  })) {
    if (e.type == SelectionNotify) return;  // kept, or refused: either way it answered
    handle(e);
  }
}

void DesktopClipboard::X::answer(const XSelectionRequestEvent& req) {
  // Old clients name no property: the target's name serves.
  const Atom property = req.property != None ? req.property : req.target;
  XEvent reply;
  std::memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = req.display;
  reply.xselection.requestor = req.requestor;
  reply.xselection.selection = req.selection;
  reply.xselection.target = req.target;
  reply.xselection.time = req.time;
  Shielded shield(d);
  const bool given = owned && req.selection == clipboard &&
                     put(req.requestor, property, req.target);
  reply.xselection.property = given ? property : None;
  XSendEvent(d, req.requestor, False, NoEventMask, &reply);
}

bool DesktopClipboard::X::put(::Window requestor, Atom property, Atom target) {
  if (target == targets) {
    const Atom list[] = {targets, timestamp, png};
    XChangeProperty(d, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list), 3);
    return true;
  }
  if (target == timestamp) {
    const long at = long(owned_at);
    XChangeProperty(d, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&at), 1);
    return true;
  }
  if (target != png || !png_bytes() || png_bytes()->empty()) return false;
  const Bytes& bytes = png_bytes();
  if (bytes->size() <= chunk) {
    XChangeProperty(d, requestor, property, png, 8, PropModeReplace, bytes->data(),
                    int(bytes->size()));
    return true;
  }
  // Too large for one request: the size first, then a part each time the
  // reader deletes the property, and an empty part at the end.
  if (sends.size() >= MostSends) sends.erase(sends.begin());
  XSelectInput(d, requestor, PropertyChangeMask);
  const long size = long(bytes->size());
  XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  sends.push_back({requestor, property, bytes, 0});
  return true;
}

void DesktopClipboard::X::send_part(size_t k) {
  Send& s = sends[k];
  const size_t n = std::min(chunk, s.bytes->size() - s.at);
  Shielded shield(d);
  XChangeProperty(d, s.requestor, s.property, png, 8, PropModeReplace, s.bytes->data() + s.at,
                  int(n));
  s.at += n;
  if (n == 0) {
    const ::Window done = s.requestor;
    sends.erase(sends.begin() + long(k));
    if (std::none_of(sends.begin(), sends.end(),
                     [&](const Send& o) { return o.requestor == done; }))
      XSelectInput(d, done, NoEventMask);
  }
}

ClipboardFetch DesktopClipboard::fetch(RgbPicture& out, std::string* reason) {
  if (!x_ || x_->owned) return ClipboardFetch::Ours;
  X& x = *x_;
  const ::Window owner = XGetSelectionOwner(x.d, x.clipboard);
  if (owner == None) return ClipboardFetch::Empty;
  if (owner == x.w) return ClipboardFetch::Ours;
  const double deadline = NowMs() + TransferMs;
  std::vector<uint8_t> bytes;
  std::string why;
  // An owner without a list of what it offers offers nothing we read.
  if (!x.take(x.targets, bytes, deadline, why)) {
    if (reason != nullptr) *reason = why;
    return why.empty() ? ClipboardFetch::Empty : ClipboardFetch::Failed;
  }
  const Atom chosen = x.choose(bytes);
  if (chosen == None) return ClipboardFetch::Empty;  // text, or nothing we read
  const bool read = x.take(chosen, bytes, deadline, why) &&
                    (chosen == x.png ? png_decode(bytes.data(), bytes.size(), out, &why)
                                     : DecodeBmp(bytes, out, &why));
  if (read) return ClipboardFetch::Picture;
  if (reason != nullptr) *reason = why.empty() ? "it gave no picture" : why;
  return ClipboardFetch::Failed;
}

// The first image type the owner offers that we read, PNG before BMP.
Atom DesktopClipboard::X::choose(const std::vector<uint8_t>& list) const {
  const size_t n = list.size() / sizeof(Atom);
  const Atom* offered = reinterpret_cast<const Atom*>(list.data());
  const auto has = [&](Atom a) { return std::find(offered, offered + n, a) != offered + n; };
  if (has(png)) return png;
  for (Atom a : bmp)
    if (has(a)) return a;
  return None;
}

// Asks the owner for the selection as target and reads what it gives,
// in parts when it sends them so. False with an empty reason when the owner
// said it has no such thing; with a reason when it did not answer in time.
bool DesktopClipboard::X::take(Atom target, std::vector<uint8_t>& bytes, double deadline,
                               std::string& reason) {
  reason.clear();
  XDeleteProperty(d, w, into);
  XConvertSelection(d, clipboard, target, into, w, CurrentTime);
  XFlush(d);
  XEvent e;
  const bool answered = wait(e, std::min(deadline, NowMs() + StepMs), [this](const XEvent& ev) {
    return ev.type == SelectionNotify && ev.xselection.requestor == w &&
           ev.xselection.selection == clipboard;
  });
  if (!answered) return reason = "it did not answer", false;
  if (e.xselection.property == None) return false;
  Atom type;
  if (!read_property(type, bytes) || type == None)
    return reason = "what it gave could not be read", false;
  if (type != incr) return true;
  bytes.clear();
  for (;;) {
    const bool part = wait(e, std::min(deadline, NowMs() + StepMs), [this](const XEvent& ev) {
      return ev.type == PropertyNotify && ev.xproperty.window == w && ev.xproperty.atom == into &&
             ev.xproperty.state == PropertyNewValue;
    });
    if (!part) return reason = "it stopped sending", false;
    std::vector<uint8_t> piece;
    if (!read_property(type, piece)) return reason = "a part could not be read", false;
    if (type == None) continue;  // a change already read (the INCR itself)
    if (piece.empty()) return true;
    if (bytes.size() + piece.size() > TransferLimit) {
      XDeleteProperty(d, w, into);
      return reason = "too large", false;
    }
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
}

// Reads and deletes our property (the deletion asks an INCR sender for the
// next part); type None when there is none. Items of 32 bits come from
// Xlib as longs.
bool DesktopClipboard::X::read_property(Atom& type, std::vector<uint8_t>& bytes) {
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, into, 0, long(TransferLimit / 4), True, AnyPropertyType, &type,
                         &format, &items, &after, &data) != Success)
    return false;
  const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
  bytes.assign(data, data + items * unit);
  if (data != nullptr) XFree(data);
  return after == 0;
}

}  // namespace kit
