// Reads the PCX files our kit writes (8 bits, one plane, run-length, the
// palette after 0x0C at the end) as RGB, for comparing with the page.
import { readFileSync } from 'node:fs';

export function readPcxRgb(path) {
  const b = readFileSync(path);
  if (b[0] !== 0x0a || b[3] !== 8 || b[65] !== 1) throw new Error(`${path}: not an 8-bit PCX`);
  const w = b.readUInt16LE(8) - b.readUInt16LE(4) + 1;
  const h = b.readUInt16LE(10) - b.readUInt16LE(6) + 1;
  const stride = b.readUInt16LE(66);
  if (b[b.length - 769] !== 0x0c) throw new Error(`${path}: no palette`);
  const palette = b.subarray(b.length - 768);
  const rgb = new Uint8Array(w * h * 3);
  let at = 128;
  for (let y = 0; y < h; ++y) {
    let x = 0;
    while (x < stride) {
      let count = 1, value = b[at++];
      if (value >= 0xc0) {
        count = value & 0x3f;
        value = b[at++];
      }
      for (; count > 0 && x < stride; --count, ++x)
        if (x < w) rgb.set(palette.subarray(3 * value, 3 * value + 3), 3 * (y * w + x));
    }
  }
  return { width: w, height: h, rgb };
}
