/*
 * Passes pictures between the program's RGB buffers and the browser's clipboard, using JavaScript
 * bodies that share their state through fields of Module. An offer marks the clipboard as ours,
 * and a fetch then answers Ours without reading until the page loses the focus. Otherwise a fetch
 * suspends the C++ caller through Asyncify while the browser works, then collects the outcome in
 * separate calls: the reason after a failure, or the size and then the pixels after a success.
 */
#include "kit/web_clipboard.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace kit {
namespace {

// One limit for the whole read, decoding included, not for each step.
constexpr int AnswerMs = 1000;

// The bodies below are JavaScript, which clang-format would break.
// clang-format off
// The browser encodes the PNG (the page has no libpng); the write needs the
// user's recent key or click, which the Copy that calls it follows.
EM_JS(void, page_clipboard_write, (const uint8_t* rgb, int w, int h), {
  Module.pcxClipboardOurs = true;
  if (!Module.pcxClipboardWatched) {
    // The listener is added once, at the first offer; later offers only set the flag again.
    Module.pcxClipboardWatched = true;
    window.addEventListener("blur", () => { Module.pcxClipboardOurs = false; });
  }
  if (!navigator.clipboard || !navigator.clipboard.write || !window.ClipboardItem) return;
  const canvas = document.createElement("canvas");
  canvas.width = w;
  canvas.height = h;
  const context = canvas.getContext("2d");
  const image = context.createImageData(w, h);
  for (let i = 0; i < w * h; ++i) {
    // RGB becomes RGBA: pixel 2 goes from bytes 6-8 of the source to bytes 8-10 of the image, with
    // its alpha at byte 11.
    image.data.set(HEAPU8.subarray(rgb + 3 * i, rgb + 3 * i + 3), 4 * i);
    image.data[4 * i + 3] = 255;
  }
  context.putImageData(image, 0, 0);
  const png = new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
  navigator.clipboard.write([new ClipboardItem({ "image/png": png })])
    .catch((e) => console.warn("pcxpaint: the clipboard took no picture: " + e));
});

// 0 ours (or no clipboard to read), 1 no image there, 2 an image (kept as
// RGBA in Module.pcxClipboardImage), 3 failed (Module.pcxClipboardWhy).
EM_JS(int, page_clipboard_read, (int answer_ms), {
  return Asyncify.handleSleep((wakeUp) => {
    if (Module.pcxClipboardOurs || !navigator.clipboard || !navigator.clipboard.read) {
      wakeUp(0);
      return;
    }
    let done = false;
    const finish = (result, why) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      Module.pcxClipboardWhy = why || "";
      runtimeKeepalivePop();
      callUserCallback(() => wakeUp(result));
    };
    runtimeKeepalivePush();
    const timer = setTimeout(() => finish(3, "it did not answer"), answer_ms);
    (async () => {
      for (const item of await navigator.clipboard.read()) {
        const type = item.types.find((t) => t.startsWith("image/"));
        // An item without an image type is passed over, so a picture in a later item is still
        // found.
        if (!type) continue;
        const bitmap = await createImageBitmap(await item.getType(type));
        const canvas = document.createElement("canvas");
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        Module.pcxClipboardImage = context.getImageData(0, 0, bitmap.width, bitmap.height);
        return 2;
      }
      return 1;
    })().then((result) => finish(result),
              (e) => finish(3, e && e.name === "NotAllowedError" ? "not allowed by the browser"
                                                                 : "its picture could not be read"));
  });
});

EM_JS(void, page_clipboard_why, (char* into, int size), {
  stringToUTF8(Module.pcxClipboardWhy || "", into, size);
});

// Valid only after a read that returned 2. The shift turns a byte address into an index of 32-bit
// cells: address 4096 is HEAP32[1024].
EM_JS(void, page_clipboard_size, (int* w, int* h), {
  HEAP32[w >> 2] = Module.pcxClipboardImage.width;
  HEAP32[h >> 2] = Module.pcxClipboardImage.height;
});

// The image's RGB, and the page lets go of it.
EM_JS(void, page_clipboard_take, (uint8_t* rgb), {
  const data = Module.pcxClipboardImage.data;
  for (let i = 0, j = rgb; i < data.length; i += 4, j += 3) HEAPU8.set(data.subarray(i, i + 3), j);
  Module.pcxClipboardImage = null;
});
// clang-format on

}  // namespace

// The pixels are copied into the canvas before this returns, so the PNG encoding that goes on
// afterwards doesn't need the picture's buffer.
void web_clipboard_offer(const RgbPicture& picture) {
  page_clipboard_write(picture.rgb.data(), picture.width, picture.height);
}

// Changes out only when it returns Picture, and sets reason only when it returns Failed.
ClipboardFetch web_clipboard_fetch(RgbPicture& out, std::string* reason) {
  switch (page_clipboard_read(AnswerMs)) {
    case 1: return ClipboardFetch::Empty;
    case 2: break;
    case 3: {
      char why[80];
      page_clipboard_why(why, sizeof why);
      if (reason != nullptr) *reason = why;
      return ClipboardFetch::Failed;
    }
    default: return ClipboardFetch::Ours;
  }
  int w = 0, h = 0;
  page_clipboard_size(&w, &h);
  // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (w <= 0 || h <= 0 || uint64_t(w) * h > PicturePixelLimit) {
    if (reason != nullptr) *reason = "too large a picture";
    return ClipboardFetch::Failed;
  }
  out.width = w, out.height = h;
  // Must come before the take, which writes three bytes for each pixel through the bare pointer
  // and checks no bound.
  out.rgb.resize(size_t(w) * h * 3);
  page_clipboard_take(out.rgb.data());
  return ClipboardFetch::Picture;
}

}  // namespace kit
