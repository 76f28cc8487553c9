// The page's logic in Node, without a browser: the engine (the project's
// C++ compiled to WebAssembly, QUEUE_ENGINE) behind the page's own
// controller, with timers that run when the test says, an idle time that
// comes when the test says, and an address that records what is written.
// The page's modules are imported from the source tree, so these tests
// always run the current sources.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createController } from '../../page/controller.js';
import { connectEngine } from '../../page/engine.js';
import { exercisesOf } from '../../page/exercises.js';
import { createTexts } from '../../page/texts.js';
import { setting } from '../native.mjs';
import { piecesOf, unpacked } from '../packed.mjs';

/** The page's catalogue of texts in English, the language its tests speak. */
export const texts = createTexts(JSON.parse(readFileSync(new URL('../../page/texts.en.json', import.meta.url), 'utf8')));
export const { say } = texts;

/**
 * What the built page (QUEUE_PAGE) holds of rules.json, as its build gave
 * it: each rule's motion and slips, print's slips, and the marks of put's
 * and get's code and account (RuleData); and the text of each line of
 * put's and get's code and of each piece of their account (its code in
 * backticks, as the README writes it), in the order of their marks.
 * @returns {{ ruleData: import('../../page/view.js').RuleData, codeTexts: Record<'put' | 'get', string[]>,
 *   accountTexts: Record<'put' | 'get', string[]> }}
 */
export function builtPage() {
    const { parts, page } = unpacked(readFileSync(setting('QUEUE_PAGE'), 'utf8'));
    const entities = { lt: '<', gt: '>', amp: '&', quot: '"' };
    /** @param {string} html */
    const plain = (html) => html.replace(/<\/?code>/g, '`').replace(/<[^>]*>/g, '').replace(/&(lt|gt|amp|quot);/g, (whole, name) => entities[name]);
    /** @param {string} line */
    const textOf = (line) => plain(/<span class="code-text">([^<]*)<\/span>/.exec(line)?.[1] ?? '');
    /** The text of each piece of put's and get's #put-ID and #get-ID. @param {string} id @param {string} className @param {(html: string) => string} text */
    const piecesText = (id, className, text) => ({ put: piecesOf(page, `put-${id}`, className).map(text), get: piecesOf(page, `get-${id}`, className).map(text) });
    return { ruleData: JSON.parse(parts.rules), codeTexts: piecesText('source', 'code-line', textOf), accountTexts: piecesText('account', 'account-part', plain) };
}

/** The rules' motions, as rules.json gives them and the page's sentences read them. */
export const { rules: ruleMotions } = JSON.parse(readFileSync(new URL('../../rules.json', import.meta.url), 'utf8'));

/** The page's exercises, as the page offers them. */
export const exercises = exercisesOf(say);

const require = createRequire(import.meta.url);

/**
 * A new engine of its own (each has its own session). The handlers for
 * uncaught errors that emscripten's start adds to the process for every
 * engine are taken away again: the test runner reports such errors itself.
 */
export async function startEngine() {
    const exceptions = process.listeners('uncaughtException');
    const rejections = process.listeners('unhandledRejection');
    const module = await require(setting('QUEUE_ENGINE'))();
    for (const listener of process.listeners('uncaughtException')) {
        if (!exceptions.includes(listener)) process.removeListener('uncaughtException', listener);
    }
    for (const listener of process.listeners('unhandledRejection')) {
        if (!rejections.includes(listener)) process.removeListener('unhandledRejection', listener);
    }
    return connectEngine(module);
}

/**
 * The page's controller over an engine of its own (or `engine`, as a page
 * reloaded over the engine of another), opened on `link` as the page opens
 * on its address.
 * - `timers`: Play's timers, run by runTimer (the earliest set first);
 * - `idle()`: the page becomes idle, and what waited for it runs;
 * - `address`: what the browser's address holds (the link opened, then
 *   what the page writes), `writes`: each write, with its mode;
 * - `entries`: the browser's history of addresses, `entry` the one in
 *   view, which a link typed, Back and Forward move as a browser does;
 * - `rendered`: the state the page was last given to draw.
 * @param {string} link
 * @param {import('../../page/engine.js').Engine} [engine]
 */
export async function openPage(link, engine = undefined, { entries = [link], entry = 0 } = {}) {
    engine ??= await startEngine();
    /** @type {Map<number, () => void>} */
    const pending = new Map();
    let timerCount = 0;
    /** @type {(() => void)[]} */
    let waiting = [];
    /** @type {{ mode: string, fragment: string }[]} */
    const writes = [];
    const page = {
        engine,
        address: link,
        writes,
        entries: [...entries],
        entry,
        /** @type {import('../../page/state.js').PageState | null} the state drawn last */
        rendered: null,
        timers: pending,
        /** Runs the earliest timer that is set; false when none is. */
        runTimer() {
            const [first] = pending.keys();
            if (first === undefined) return false;
            const run = /** @type {() => void} */ (pending.get(first));
            pending.delete(first);
            run();
            return true;
        },
        idle() {
            while (waiting.length > 0) {
                const runs = waiting;
                waiting = [];
                for (const run of runs) run();
            }
        },
        controller: createController({
            engine,
            language: 'en',
            render: (state) => { page.rendered = state; },
            timers: {
                set: (run) => {
                    timerCount += 1;
                    pending.set(timerCount, run);
                    return timerCount;
                },
                clear: (timer) => { pending.delete(timer); },
            },
            pace: () => 1000,
            writeAddress: (mode, fragment) => {
                writes.push({ mode, fragment });
                if (mode === 'back') {
                    // As a browser goes back: the entry before, followed once the page is idle.
                    waiting.push(() => page.go(-1));
                    return;
                }
                if (mode === 'push') page.pushEntry(fragment);
                else page.entries[page.entry] = fragment;
                page.address = fragment;
            },
            whenIdle: (run) => { waiting.push(run); },
        }),
        /** A new entry of the history after the one in view, which the entries after it give way to. @param {string} fragment */
        pushEntry(fragment) {
            page.entries = [...page.entries.slice(0, page.entry + 1), fragment];
            page.entry = page.entries.length - 1;
        },
        /** A link typed into the address: a new entry, which the page follows. @param {string} fragment */
        follow(fragment) {
            page.pushEntry(fragment);
            page.address = fragment;
            page.controller.follow(fragment);
        },
        /** The browser's Back (-1) or Forward (1): the entry that way, which the page follows. @param {number} by */
        go(by) {
            page.entry += by;
            page.address = page.entries[page.entry];
            page.controller.follow(page.address);
        },
    };
    page.controller.open(link);
    return page;
}

/** @typedef {Awaited<ReturnType<typeof openPage>>} NodePage */

/**
 * The learner's prediction as the page's form gives it: each field's text,
 * '' for one left empty.
 * @param {Record<string, number | string>} answers
 */
export const readerOf = (answers) => (/** @type {string} */ name) => (name in answers ? String(answers[name]) : '');
