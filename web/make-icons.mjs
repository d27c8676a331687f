// Draws the page's icons (a small shop front) and writes them as PNG: node make-icons.mjs FOLDER
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(size, pixel) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0; // no filter
    for (let x = 0; x < size; x++) {
      const [r, g, b, a] = pixel((x + 0.5) / size, (y + 0.5) / size);
      rows.set([r, g, b, a], y * (size * 4 + 1) + 1 + x * 4);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const inside = (u, v, x0, y0, x1, y1) => u >= x0 && u < x1 && v >= y0 && v < y1;
// Everything that matters stays in the middle 80 %, the safe zone of a maskable icon.
function shopFront(u, v) {
  const green = [46, 125, 79, 255];
  if (inside(u, v, 0.18, 0.22, 0.82, 0.34)) {
    const stripe = Math.floor((u - 0.18) / 0.08) % 2 === 0;
    return stripe ? [220, 64, 52, 255] : [250, 247, 238, 255]; // the awning
  }
  if (inside(u, v, 0.22, 0.34, 0.78, 0.78)) {
    if (inside(u, v, 0.27, 0.56, 0.73, 0.59)) return [120, 86, 52, 255]; // the shelf
    const boxes = [[0.29, 0.43, [242, 178, 51, 255]], [0.44, 0.58, [86, 160, 220, 255]], [0.59, 0.71, [236, 110, 70, 255]]];
    for (const [x0, x1, colour] of boxes) if (inside(u, v, x0, 0.44, x1, 0.56)) return colour;
    if (inside(u, v, 0.44, 0.62, 0.56, 0.78)) return [120, 86, 52, 255]; // the door
    return [250, 247, 238, 255];
  }
  return green;
}

const folder = process.argv[2];
mkdirSync(folder, { recursive: true });
for (const size of [192, 512]) writeFileSync(join(folder, `icon-${size}.png`), png(size, shopFront));
