// The browser tests (node's test runner over tests/web/*.test.mjs), or one line saying why they
// cannot run here and exit code 77, which CTest counts as skipped.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { missing } from './harness.mjs';

const why = missing();
if (why) {
  console.log(`web tests skipped: ${why}`);
  process.exit(77);
}
const folder = dirname(fileURLToPath(import.meta.url));
const files = readdirSync(folder).filter((name) => name.endsWith('.test.mjs')).map((name) => join(folder, name));
const run = spawnSync(process.execPath, ['--test', ...files], { stdio: 'inherit' });
process.exit(run.status === null ? 1 : run.status);
