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

// A 24-bit PCX (three 8-bit planes a line, every byte a run of one), as
// other programs write them: the reference the page's decoded pictures
// are held against.
export function pcx24(width, height, rgb) {
  const line = width + (width & 1);
  const header = Buffer.alloc(128);
  header.set([10, 5, 1, 8]);
  header.writeUInt16LE(width - 1, 8);
  header.writeUInt16LE(height - 1, 10);
  header[65] = 3;
  header.writeUInt16LE(line, 66);
  header.writeUInt16LE(1, 68);
  const body = [];
  for (let y = 0; y < height; ++y)
    for (let c = 0; c < 3; ++c)
      for (let x = 0; x < line; ++x) {
        const v = x < width ? rgb[3 * (y * width + x) + c] : 0;
        if (v >= 0xc0) body.push(0xc1);
        body.push(v);
      }
  return Buffer.concat([header, Buffer.from(body)]);
}

// A 24-bit BMP, bottom-up, rows padded to four bytes.
export function bmp24(width, height, rgb) {
  const row = (3 * width + 3) & ~3;
  const b = Buffer.alloc(54 + row * height);
  b.write('BM', 0);
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = 3 * (y * width + x), at = 54 + (height - 1 - y) * row + 3 * x;
      b[at] = rgb[i + 2];
      b[at + 1] = rgb[i + 1];
      b[at + 2] = rgb[i];
    }
  return b;
}
