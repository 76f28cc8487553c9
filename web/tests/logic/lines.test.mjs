// The lines planner (lines.js) on the cases the engine's own HeldLines meets
// in tests/engine/trace_test.cpp: the page's planner and applyLines follow
// every answer of the real engine, and the Trace they hold is queue-trace's
// text for the same command (its rows up to the step in view, the last
// heldRows of them), Program output the engine's own lines of those rows
// asked for anew. Then the planner's decisions alone, case by case.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { applyLines, earlierRows, fetchedRows, followLines, heldLines, heldRows, noLines, planLines, trimLines } from '../../page/lines.js';
import { commandWords, firstHeldRow, heldTraceText, randomSource, rowSizes, traceRows } from '../wandering.mjs';
import { startEngine } from './page.mjs';

/** @typedef {import('../../page/lines.js').HeldLines} HeldLines */
/** @typedef {import('../../page/engine.js').Engine} Engine */
/** @typedef {import('../../page/engine.js').Answer} Answer */

/**
 * The lines held once `target` is in view, after `reply` (an answer of the
 * engine) or after a step alone: the plan, and the lines it asks for from
 * the engine or takes from the answer.
 * @param {Engine} engine
 * @param {HeldLines} held
 * @param {number} target
 * @param {Answer} [reply]
 */
function follow(engine, held, target, reply) {
    const news = reply ? { rewrite: reply.rewrite, brought: reply.added ? reply.steps : -1, lines: reply } : {};
    return followLines(held, target, news, engine.lines);
}

/**
 * The lines held at `step` are queue-trace's for the session's command,
 * and the engine's output lines of the same rows.
 * @param {Engine} engine
 * @param {HeldLines} held
 * @param {number} step
 * @param {string} context
 */
function expectHeld(engine, held, step, context) {
    const capacity = engine.row(0).slots.length;
    const trace = traceRows(commandWords(capacity, engine.operations()));
    const text = [held.header, ...held.trace].map((line) => `${line?.text}\n`).join('');
    const from = firstHeldRow(rowSizes(trace, engine.lines(0, step).output, step), step, { heldRows, heldLines });
    assert.equal(text, heldTraceText(trace, from, step), `${context}: the Trace`);
    assert.deepEqual([held.from, held.to], [from, step], `${context}: the rows held`);
    assert.deepEqual(held.output, engine.lines(held.from, step).output, `${context}: Program output`);
}

/**
 * The engine's answer to an operation in its words.
 * @param {Engine} engine
 * @param {string} words
 */
const run = (engine, words) => engine.run(words);

// The same commands as trace_test.cpp's traceCases: wraps and drains, values
// that widen the cells (a refused put's too), the widest values, slot
// indices wider than the values, and no puts at all.
const traceCases = [
    { name: 'a queue that wraps and drains', capacity: 3, operations: 'put 1,put 2,put 3,put 4,get,put 5,print,get,get,get,get,put 6,print' },
    { name: 'a wider value', capacity: 4, operations: 'put 1,put 2,put -100000,get,print,put 3' },
    { name: 'the widest values', capacity: 2, operations: 'put 5,put -2147483648,put 2147483647,print,get,get,get' },
    { name: 'a refused put that widens the cells', capacity: 1, operations: 'put 1,put 123456,print' },
    { name: 'slot indices wider than the values', capacity: 64, operations: 'put 1,put 22,put 333,print,get' },
    { name: 'no puts', capacity: 5, operations: 'get,print,get' },
];

// The kind of history that reaches every rule (undo_test.cpp's
// RandomHistory): runs of puts that fill and wrap the ring, runs of gets
// that drain it, single operations, and now and then a wider value.
/** @param {(limit: number) => number} random */
function randomHistory(random) {
    let run = 0;
    let kind = 0;
    const value = () => (random(30) === 0 ? 100000 + random(900000) : random(100));
    return () => {
        if (run === 0) {
            run = 1 + random(8);
            kind = random(5);
        }
        run -= 1;
        if (kind < 2) return `put ${value()}`;
        if (kind === 2) return 'get';
        const pick = random(5);
        return pick < 2 ? `put ${value()}` : pick < 4 ? 'get' : 'print';
    };
}

describe('the lines the planner holds are queue-trace\'s', () => {
    for (const { name, capacity, operations } of traceCases) {
        test(`after every operation: ${name}`, async () => {
            const engine = await startEngine();
            let held = follow(engine, noLines, 0, engine.newQueue(String(capacity)));
            expectHeld(engine, held, 0, 'the new queue');
            for (const words of operations.split(',')) {
                const reply = run(engine, words);
                held = follow(engine, held, reply.steps, reply);
                expectHeld(engine, held, reply.steps, words);
            }
        });
    }

    test('after each Undo, step by step back to the fresh queue, after a long random history', async () => {
        const engine = await startEngine();
        const next = randomHistory(randomSource(2024));
        let held = follow(engine, noLines, 0, engine.newQueue('5'));
        for (let step = 1; step <= 600; ++step) {
            const reply = run(engine, next());
            held = follow(engine, held, reply.steps, reply);
            if (step % 50 === 0) expectHeld(engine, held, step, `operation ${step}`);
        }
        for (let steps = 599; steps >= 0; --steps) {
            const reply = engine.undo();
            assert.equal(reply.trace.length, 0, 'an Undo brings no lines');
            held = follow(engine, held, reply.steps, reply);
            expectHeld(engine, held, steps, `the Undo back to step ${steps}`);
        }
        assert.equal(engine.undo().changed, false);
    });

    test('while the user wanders: operations from the step in view, Undo, and steps near and far', async () => {
        const random = randomSource(99);
        const engine = await startEngine();
        const next = randomHistory(random);
        let held = follow(engine, noLines, 0, engine.newQueue('4'));
        // A history longer than the rows held, to wander in.
        for (let operation = 0; operation < heldRows + 50; ++operation) {
            const reply = run(engine, next());
            held = follow(engine, held, reply.steps, reply);
        }
        let step = heldRows + 50;
        for (let move = 0; move < 800; ++move) {
            const roll = random(20);
            const steps = engine.operations().length;
            let reply;
            if (roll < 11) {
                // As the page does, an operation continues from the step in
                // view, now and then an earlier one.
                if (step < steps) engine.continueFrom(step);
                reply = run(engine, next());
            } else if (roll < 13) {
                reply = engine.undo();
            }
            if (reply) {
                step = reply.steps;
                held = follow(engine, held, step, reply);
            } else {
                step = roll < 18 ? Math.max(0, Math.min(steps, step + random(7) - 4)) : random(steps + 1);
                held = follow(engine, held, step);
            }
            expectHeld(engine, held, step, `move ${move}`);
        }
    });
});

describe('the planner decides', () => {
    const far = heldRows + 50;
    const cases = [
        { name: 'a step back keeps the rows up to it', held: [0, 5], target: 3, plan: { replace: false, from: 0, to: 3, fetch: null, append: false } },
        { name: 'a step forward fetches the row after those held', held: [0, 3], target: 4, plan: { replace: false, from: 0, to: 4, fetch: [4, 4], append: false } },
        { name: 'a jump forward within sixteen rows fetches the rows between, and the oldest leave', held: [0, heldRows - 1], target: heldRows - 1 + fetchedRows,
            plan: { replace: false, from: fetchedRows, to: heldRows - 1 + fetchedRows, fetch: [heldRows, heldRows - 1 + fetchedRows], append: false } },
        { name: 'a jump forward further fetches the last sixteen rows anew', held: [0, 10], target: 11 + heldRows,
            plan: { replace: true, from: 11 + heldRows - fetchedRows + 1, to: 11 + heldRows, fetch: [11 + heldRows - fetchedRows + 1, 11 + heldRows], append: false } },
        { name: 'a jump back before the rows held fetches the last sixteen up to it anew', held: [far - heldRows + 1, far], target: 20,
            plan: { replace: true, from: 20 - fetchedRows + 1, to: 20, fetch: [20 - fetchedRows + 1, 20], append: false } },
        { name: 'a step back keeps the rows up to it, however far the window slid', held: [far - heldRows + 1, far], target: far - 1,
            plan: { replace: false, from: far - heldRows + 1, to: far - 1, fetch: null, append: false } },
        { name: 'an answer that brought the next row appends its lines', held: [0, 4], target: 5, answer: { brought: 5 },
            plan: { replace: false, from: 0, to: 5, fetch: null, append: true } },
        { name: 'an answer that brought a row past the next fetches the rows between', held: [0, 2], target: 5, answer: { brought: 5 },
            plan: { replace: false, from: 0, to: 5, fetch: [3, 5], append: false } },
        { name: 'an Undo\'s answer brings no row: the row in view is fetched', held: [0, 2], target: 3, answer: { brought: -1 },
            plan: { replace: false, from: 0, to: 3, fetch: [3, 3], append: false } },
        { name: 'an Undo to a row held keeps the rows up to it', held: [0, 4], target: 3, answer: { brought: -1 },
            plan: { replace: false, from: 0, to: 3, fetch: null, append: false } },
        { name: 'past heldRows the window slides: the oldest row leaves as the new one is appended', held: [0, heldRows - 1], target: heldRows,
            answer: { brought: heldRows }, plan: { replace: false, from: 1, to: heldRows, fetch: null, append: true } },
        { name: 'a rewrite fetches everything anew, whatever is held', held: [0, 4], target: 5, answer: { rewrite: true, brought: 5 },
            plan: { replace: true, from: 0, to: 5, fetch: [0, 5], append: false } },
        { name: 'with nothing held yet, the rows up to the target are fetched', held: [0, -1], target: 7,
            plan: { replace: true, from: 0, to: 7, fetch: [0, 7], append: false } },
    ];
    for (const { name, held, target, answer, plan } of cases) {
        test(name, () => assert.deepEqual(planLines({ from: held[0], to: held[1] }, target, answer), plan));
    }

    // The rows before those held, sixteen at a time, while the window has room.
    /** @param {number} from @param {number} to @param {number} lines */
    const window = (from, to, lines) => ({ ...noLines, from, to, trace: Array.from({ length: lines }, () => ({ row: to, kind: /** @type {'row'} */ ('row'), text: '' })) });
    const earlier = [
        { name: 'a window short of rows fetches the sixteen before it', held: window(60, 100, 50), rows: [44, 59] },
        { name: 'a window near the fresh queue fetches back to it', held: window(5, 100, 50), rows: [0, 4] },
        { name: 'a window near its most rows fetches only what fits', held: window(10, 200, 50), rows: [10 - 9, 9] },
        { name: 'a window from the fresh queue fetches nothing', held: window(0, 100, 50), rows: null },
        { name: 'a window of its most rows fetches nothing', held: window(1, 200, 50), rows: null },
        { name: 'a window of its most lines fetches nothing', held: window(60, 100, heldLines), rows: null },
    ];
    for (const { name, held, rows } of earlier) {
        test(name, () => assert.deepEqual(earlierRows(held), rows));
    }

    test('past its most lines the oldest rows leave, down to the fewest that still hold them, and the row in view stays', () => {
        /** @param {number} row @param {number} count */
        const linesOf = (row, count) => Array.from({ length: count }, () => ({ row, kind: /** @type {'row'} */ ('row'), text: '' }));
        const held = { ...noLines, from: 0, to: 3, trace: [...linesOf(0, 500), ...linesOf(1, 500), ...linesOf(2, 500), ...linesOf(3, 300)] };
        const trimmed = trimLines(held);
        assert.deepEqual([trimmed.from, trimmed.to, trimmed.trace.length], [1, 3, 1300]);
        const alone = trimLines({ ...noLines, from: 2, to: 3, trace: [...linesOf(2, 10), ...linesOf(3, 2000)] });
        assert.deepEqual([alone.from, alone.trace.length], [3, 2000]);
    });

    test('the lines held are a new generation when replaced as a whole, the same one when changed at their ends', () => {
        const held = { ...noLines, from: 2, to: 5, generation: 5 };
        const lines = { trace: [], output: [] };
        const cases = [
            { name: 'a step back', plan: planLines(held, 4), generation: 5 },
            { name: 'a step forward', plan: planLines(held, 6), generation: 5 },
            { name: 'an answer\'s row appended', plan: planLines(held, 6, { brought: 6 }), generation: 5 },
            { name: 'a rewrite', plan: planLines(held, 6, { rewrite: true, brought: 6 }), generation: 6 },
            { name: 'a jump back before the rows held', plan: planLines(held, 1), generation: 6 },
        ];
        for (const { name, plan, generation } of cases) {
            assert.equal(applyLines(held, plan, /** @type {any} */ (lines)).generation, generation, name);
        }
    });

    test('a plan that needs lines is not applied without them', () => {
        assert.throws(() => applyLines(noLines, planLines(noLines, 3), null), /needs lines/);
    });
});
