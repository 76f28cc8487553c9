// Measures the page in Chromium and reports; it never fails on speed.
//
//   node page-bench.mjs [RUNS]      (from build/web/web/tests, after the web build)
//
// The size of the one file (and gzipped, as a server would send it); the
// time to first interaction (navigation start to the engine ready and the
// controls enabled, the page's "ready" mark), from file:// and from a local
// server, and for a link of 10 000 operations; and, at capacity 64, the time
// of one operation (the click's handler: the engine runs it and answers
// with what changed, the page draws it, then a layout) and the size of the
// engine's answers to it, after 10, 1000 and 10 000 operations.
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

    // A history at capacity 64 as a link: puts until the ring is full, then
    // a get and a put in turn.
    const wordAt = (step) => (step < 64 || step % 2 === 0 ? `put+${step % 10}` : 'get');
    const linkOf = (length) => `#capacity=64&ops=${Array.from({ length }, (_, step) => wordAt(step)).join(',')}`;

    const linkReady = [];
    for (let run = 0; run < runs; ++run) {
        const { page: tab, close } = await harness.open('file', { fragment: linkOf(10000) });
        linkReady.push(await tab.evaluate(() => performance.getEntriesByName('ready')[0].startTime));
        await close();
    }
    console.log(`a link of 10000 operations ready (file): median ${median(linkReady).toFixed(1)} ms over ${runs} loads, ${range(linkReady)} ms`);

    // After a link of 10, 1000 and 10 000 operations, 50 more of the same
    // mix, each timed in the page from the click to the layout after it; the
    // engine's answers are measured as the page reads them.
    for (const length of [10, 1000, 10000]) {
        const { page: tab, close } = await harness.open('file', { fragment: linkOf(length), reducedMotion: 'reduce' });
        const { times, sizes } = await tab.evaluate((from) => {
            const value = /** @type {HTMLInputElement} */ (document.getElementById('value'));
            const put = document.getElementById('put');
            const get = document.getElementById('get');
            const parse = JSON.parse;
            let answered = 0;
            JSON.parse = (text) => {
                answered += text.length;
                return parse(text);
            };
            const measured = { times: [], sizes: [] };
            for (let step = from; step < from + 50; ++step) {
                answered = 0;
                const start = performance.now();
                if (step < 64 || step % 2 === 0) {
                    value.value = String(step % 10);
                    put.click();
                } else {
                    get.click();
                }
                void document.body.offsetHeight; // the layout of what was drawn
                measured.times.push(performance.now() - start);
                measured.sizes.push(answered);
            }
            JSON.parse = parse;
            return measured;
        }, length);
        await close();
        console.log(`one operation at capacity 64 after ${length} operations: median ${median(times).toFixed(2)} ms, ${range(times)} ms (${times.length} operations); answers ${Math.min(...sizes)} to ${Math.max(...sizes)} bytes`);
    }
} finally {
    await harness.stop();
}
