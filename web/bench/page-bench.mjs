// Measures the page in Chromium and reports; it never fails on speed.
//
//   node page-bench.mjs [RUNS]      (from build/web/web/tests, after the web build)
//
// The size of the one file (and gzipped, as a server would send it); the
// time to first interaction (navigation start to the engine ready and the
// controls enabled, the page's "ready" mark), from file:// and from a local
// server; and the time of one operation at capacity 64 (the click's handler:
// the engine replays the history and the page redraws, then a layout),
// after 64, 500 and 1000 operations of history, since every change replays
// the whole history.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { Harness, setting } from './support.mjs';

const runs = Number(process.argv[2] ?? 5);
const page = readFileSync(setting('QUEUE_PAGE'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;

console.log(`page: ${page.length} bytes (${(page.length / 1024).toFixed(1)} KiB), gzipped ${gzipSync(page, { level: 9 }).length} bytes`);

const harness = new Harness();
await harness.start();
try {
    for (const origin of ['file', 'http']) {
        const ready = [];
        for (let run = 0; run < runs; ++run) {
            const { page: tab, close } = await harness.open(origin);
            ready.push(await tab.evaluate(() => performance.getEntriesByName('ready')[0].startTime));
            await close();
        }
        console.log(`first interaction (${origin}): median ${median(ready).toFixed(1)} ms over ${runs} loads, ${range(ready)} ms`);
    }

    // Operations at capacity 64: a put or a get, alternating once the ring is
    // full, each timed in the page from the click to the layout after it.
    const { page: tab, close } = await harness.open('file', { fragment: '#capacity=64', reducedMotion: 'reduce' });
    const timings = await tab.evaluate((lengths) => {
        const value = document.getElementById('value');
        const put = document.getElementById('put');
        const get = document.getElementById('get');
        const results = {};
        let done = 0;
        for (const length of lengths) {
            const times = [];
            while (done < length + 50) {
                const start = performance.now();
                if (done < 64 || done % 2 === 0) {
                    value.value = String(done);
                    put.click();
                } else {
                    get.click();
                }
                void document.body.offsetHeight; // the layout of what was drawn
                const time = performance.now() - start;
                if (done >= length) times.push(time);
                done += 1;
            }
            results[length] = times;
        }
        return results;
    }, [64, 500, 1000]);
    await close();
    for (const [length, times] of Object.entries(timings)) {
        console.log(`one operation at capacity 64 after ${length} operations: median ${median(times).toFixed(2)} ms, ${range(times)} ms (${times.length} operations)`);
    }
} finally {
    await harness.stop();
}
