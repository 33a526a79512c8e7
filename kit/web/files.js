// Pictures between the user's computer and the program: Import puts a file
// into Pics, a file dropped on the page opens as the window's drop does,
// Download saves the picture's file as PCX or PNG. PNG, JPEG, GIF and BMP
// are decoded by the browser and handed to the program as a 24-bit PCX,
// which it maps to its palette as it maps any 24-bit PCX.
'use strict';
(function () {
  const { Kind, push, say } = window.Pcx;
  const fileInput = document.getElementById('import-file');
  // Files are bounded, so a huge one neither fills the browser's storage
  // nor stays in the page's memory.
  const Limit = 16 << 20;
  // The most of a decoded picture kept: the drawing area shows no more.
  const AreaWidth = 726, AreaHeight = 474;
  const Images = /\.(png|jpe?g|gif|bmp)$/i;
  let lastImport = null;  // the File, not its bytes, for the replace question

  // The file's bytes as a PCX: its own, or a decoded picture's as 24 bits.
  // Throws with the reason it cannot be read.
  async function pcxOf(file) {
    if (file.size > Limit) throw new Error(`larger than ${Limit >> 20} MB`);
    if (!Images.test(file.name) && !/^image\/(png|jpeg|gif|bmp)$/.test(file.type))
      return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    let bitmap;
    try {
      bitmap = await createImageBitmap(file);
    } catch (e) {
      throw new Error('the browser could not decode it');
    }
    const w = Math.min(bitmap.width, AreaWidth), h = Math.min(bitmap.height, AreaHeight);
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const g = c.getContext('2d');
    g.fillStyle = '#fff';  // a transparent picture on white, as the area is
    g.fillRect(0, 0, w, h);
    g.drawImage(bitmap, 0, 0);
    bitmap.close();
    return { name: file.name.replace(/\.[^.]*$/, '') + '.pcx',
             bytes: pcx24(g.getImageData(0, 0, w, h)) };
  }

  // RGBA pixels as a PCX of three 8-bit planes, run-length coded.
  function pcx24({ width, height, data }) {
    const line = width + (width & 1);
    const out = new Uint8Array(128 + height * 3 * line * 2);
    const header = new DataView(out.buffer);
    out.set([10, 5, 1, 8]);
    header.setUint16(8, width - 1, true);
    header.setUint16(10, height - 1, true);
    header.setUint16(12, 72, true);
    header.setUint16(14, 72, true);
    out[65] = 3;
    header.setUint16(66, line, true);
    header.setUint16(68, 1, true);
    let at = 128;
    const plane = new Uint8Array(line);
    for (let y = 0; y < height; ++y)
      for (let channel = 0; channel < 3; ++channel) {
        for (let x = 0; x < width; ++x) plane[x] = data[4 * (y * width + x) + channel];
        for (let x = 0; x < line;) {
          let run = 1;
          while (x + run < line && run < 63 && plane[x + run] === plane[x]) ++run;
          if (run > 1 || plane[x] >= 0xc0) out[at++] = 0xc0 | run;
          out[at++] = plane[x];
          x += run;
        }
      }
    return out.subarray(0, at);
  }

  async function importFile(file, replace) {
    try {
      const { name, bytes } = await pcxOf(file);
      lastImport = replace ? null : file;
      push(Kind.Import, [bytes.length, replace ? 1 : 0], name, '', bytes);
    } catch (e) {
      say(`Could not import ${file.name}: ${e.message}`);
    }
  }
  // The program found a picture of that name in Pics.
  window.Pcx.askReplace = (text) => {
    const again = lastImport;
    lastImport = null;
    if (!again || !window.confirm(text + '. Replace it?')) return false;
    importFile(again, true);
    return true;
  };

  document.getElementById('import').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    fileInput.value = '';
    window.Pcx.giveBackKeys();
    if (file) importFile(file, false);
  });
  fileInput.addEventListener('cancel', () => window.Pcx.giveBackKeys());

  // A dropped file opens as File, Open would, from a folder of its own
  // outside Pics, so it takes no name and Save asks for one.
  const Dropped = '/home/pcxpaint/Dropped';
  document.addEventListener('dragover', (e) => {
    if (!e.dataTransfer || !Array.from(e.dataTransfer.types).includes('Files')) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async (e) => {
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    window.Pcx.giveBackKeys();
    try {
      const { name, bytes } = await pcxOf(file);
      const FS = Module.FS;
      if (!FS.analyzePath(Dropped).exists) FS.mkdir(Dropped);
      for (const old of FS.readdir(Dropped)) {
        if (old !== '.' && old !== '..') FS.unlink(`${Dropped}/${old}`);  // one dropped file kept at a time
      }
      const path = `${Dropped}/${name.replace(/[/\\]/g, '_')}`;
      FS.writeFile(path, bytes);
      push(Kind.Drop, [], path);
    } catch (err) {
      say(`Could not open ${file.name}: ${err.message}`);
    }
  });

  document.getElementById('download').addEventListener('click', () => push(Kind.Download, [0]));
  document.getElementById('download-png').addEventListener('click', () => push(Kind.Download, [1]));
  // Record starts the page again recording (the program's run from its
  // start); then it offers the recording so far.
  const record = document.getElementById('record');
  if (Module.pcxRecording) record.textContent = 'Save recording';
  record.addEventListener('click', () => {
    if (Module.pcxRecording) {
      push(Kind.Recording, []);
    } else {
      location.hash = 'record';
      location.reload();
    }
  });

  function offer(name, blob) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  Module.pcxOfferDownload = (name, bytes) => offer(name, new Blob([bytes], { type: 'application/octet-stream' }));
  // The picture's pixels, RGBA, encoded as PNG by the browser.
  Module.pcxOfferImage = (name, rgba, width, height) => {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    c.toBlob((blob) => offer(name, blob), 'image/png');
  };
})();
