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
// engine's answers to it, after 10, 1000, 10 000 and 19 950 operations
// (the last 50 reach the history's limit), the longest of them being the
// longest the main thread was held; and the
// longest history (capacity 64, 64 puts of the widest value, then prints up
// to the history's limit): a Print continued from an earlier step, its
// Undo, and End from an earlier step, each from the click to the layout
// after it, with the time spent in the engine's calls and the bytes of
// their answers.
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

    // After a link of 10, 1000, 10 000 and 19 950 operations, 50 more of the same
    // mix, each timed in the page from the click to the layout after it; the
    // engine's answers are measured as the page reads them.
    for (const length of [10, 1000, 10000, 19950]) {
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

    // The longest history, as a link; the engine's calls timed by wrapping
    // the module the page gets from createQueueEngine.
    const limit = 20000;
    const longest = `#capacity=64&ops=${Array.from({ length: limit }, (_, step) => (step < 64 ? 'put+-2147483648' : 'print')).join(',')}`;
    const measured = { early: [], earlyUndo: [], late: [], lateUndo: [], end: [] };
    // The module the page gets, kept where the benchmark can reach it.
    const keepEngine = () => {
        Object.defineProperty(window, 'createQueueEngine', {
            configurable: true,
            set(create) {
                Object.defineProperty(window, 'createQueueEngine', {
                    configurable: true,
                    writable: true,
                    value: (...values) => create(...values).then((module) => {
                        window.queueBenchEngine = module;
                        return module;
                    }),
                });
            },
        });
    };
    for (let run = 0; run < runs; ++run) {
        const context = await harness.browser.newContext({ viewport: { width: 1280, height: 900 }, reducedMotion: 'reduce' });
        await context.addInitScript(keepEngine);
        const tab = await context.newPage();
        await tab.goto(`${harness.pageUrl('file')}${longest}`);
        await tab.locator('body[data-ready="true"]').waitFor({ timeout: 120000 });
        const close = () => context.close();
        const figures = await tab.evaluate(() => {
            // The time in the engine's calls, and in reading their answers
            // (the text out of the module's memory, then JSON.parse).
            const engine = window.queueBenchEngine;
            const spent = { engine: 0, reading: 0, bytes: 0, calls: {} };
            const timing = (call, add) => (...values) => {
                const start = performance.now();
                const result = call(...values);
                add(performance.now() - start, result);
                return result;
            };
            // A call's first use replaces it in the module by the bound
            // export, so the timing wraps whatever the module puts there.
            for (const name of Object.keys(engine).filter((key) => key.startsWith('_queue'))) {
                const timed = (call) => timing(call, (ms) => {
                    spent.engine += ms;
                    spent.calls[name] = (spent.calls[name] ?? 0) + ms;
                });
                let wrapped = timed(engine[name]);
                Object.defineProperty(engine, name, { get: () => wrapped, set: (call) => { wrapped = timed(call); } });
            }
            engine.UTF8ToString = timing(engine.UTF8ToString, (ms) => { spent.reading += ms; });
            JSON.parse = timing(JSON.parse.bind(JSON), (ms) => { spent.reading += ms; });
            const decode = engine.UTF8ToString;
            engine.UTF8ToString = (...values) => {
                const text = decode(...values);
                spent.bytes += text.length;
                return text;
            };
            const timed = (id) => {
                Object.assign(spent, { engine: 0, reading: 0, bytes: 0, calls: {} });
                const start = performance.now();
                document.getElementById(id).click();
                void document.body.offsetHeight;
                return { total: performance.now() - start, ...spent };
            };
            // Step `count` times from the first step forward, or from the
            // last back.
            const stepFrom = (end, count) => {
                document.getElementById(end).click();
                for (let step = 0; step < count; ++step) document.getElementById(end === 'first' ? 'forward' : 'back').click();
            };
            stepFrom('first', 100);
            const early = timed('print');
            const earlyUndo = timed('undo');
            stepFrom('last', 100);
            const late = timed('print');
            const lateUndo = timed('undo');
            stepFrom('first', 100);
            const end = timed('last');
            return { early, earlyUndo, late, lateUndo, end };
        });
        await close();
        for (const [what, figure] of Object.entries(figures)) measured[what].push(figure);
    }
    const report = (what, figures) => {
        const of = (name) => median(figures.map((figure) => figure[name])).toFixed(1);
        const totals = figures.map((figure) => figure.total);
        const calls = Object.keys(figures[0].calls)
            .map((name) => `${name.replace('_queue', 'queue')} ${median(figures.map((figure) => figure.calls[name])).toFixed(1)}`);
        console.log(`${what}: median ${of('total')} ms, ${range(totals)} ms; of it, in the engine's calls ${of('engine')} ms (${calls.join(', ')}), reading their answers ${of('reading')} ms; answers ${figures[0].bytes} characters`);
    };
    report(`a Print continued from step 100 of ${limit} at capacity 64`, measured.early);
    report('its Undo', measured.earlyUndo);
    report(`a Print continued from step ${limit - 100}`, measured.late);
    report('its Undo', measured.lateUndo);
    report(`End, from step 100 in view`, measured.end);
    // The longest tasks of the main thread at the history's limit: a link
    // of 20 000 operations, then every kind of action a learner takes
    // there, each given time for the address to be written once the page
    // is idle; the tasks of 50 ms or more, as Chromium reports them.
    {
        const { page: tab, close } = await harness.open('file', { fragment: longest, reducedMotion: 'reduce' });
        await tab.evaluate(() => {
            /** @type {any} */ (window).queueBenchTasks = [];
            new PerformanceObserver((list) => /** @type {any} */ (window).queueBenchTasks.push(...list.getEntries().map((entry) => entry.duration)))
                .observe({ type: 'longtask' });
        });
        const idle = () => tab.waitForFunction(() => document.body.dataset.address === 'written');
        /** @type {[string, () => Promise<unknown>][]} */
        const actions = [
            ['Undo', () => tab.locator('#undo').click()],
            ['Put', async () => {
                await tab.locator('#value').fill('7');
                await tab.locator('#put').click();
            }],
            ['Back', () => tab.locator('#back').click()],
            ['Last', () => tab.locator('#last').click()],
            ['the language', () => tab.locator('#languages a[data-language="cs"]').click()],
            ['the language back', () => tab.locator('#languages a[data-language="en"]').click()],
            ['the projector view', () => tab.locator('#projector').click()],
            ['the projector view off', () => tab.keyboard.press('Escape')],
            ['practice', () => tab.locator('#practise').click()],
            ['practice off', () => tab.locator('#practise').click()],
            ['Get', () => tab.locator('#get').click()],
        ];
        for (let round = 0; round < runs; ++round) {
            for (const [, act] of actions) {
                await act();
                await idle();
            }
        }
        /** @type {number[]} */
        const tasks = await tab.evaluate(() => /** @type {any} */ (window).queueBenchTasks);
        await close();
        const longestTask = tasks.length > 0 ? `, the longest ${Math.max(...tasks).toFixed(0)} ms` : '';
        console.log(`at ${limit} operations, ${actions.length * runs} actions (${actions.map(([name]) => name).join(', ')}): ${tasks.length} tasks of 50 ms or more${longestTask}`);
    }
} finally {
    await harness.stop();
}
