// The page used as people use it, in Chromium: the seeded random sequences
// of the Node tests (wandering.mjs, logic/wandering.test.mjs) taken through
// the page's controls (buttons, keys outside and inside the fields, the
// form's fields, Trace rows and the Trace's keys, the exercises' links, the
// address), with Play's timers run by the test's clock. After each action
// the Trace and Program output are queue-trace's for the command Copy
// command copies, up to the step in view; the step count, the caption and
// the address are that row's and that command's; Play, Undo, practice and
// the exercise show what the page's rules say. Then the paths that once went
// wrong, each through the controls.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { addressOf, forEachOrigin, nativeTrace, setting } from './support.mjs';
import {
    PageModel, actionKinds, answersOf, chooseAction, chooseExercise, predict, commandWords, demonstrationScript, firstHeldRow, heldTraceText, operationsOfCommand, predictionFor,
    randomSource, rowFacts, rowSizes, modelledAddress, traceRows, wordsOfCommand,
} from './wandering.mjs';

/** @typedef {import('./wandering.mjs').Action} Action */
/** @typedef {import('playwright-core').Page} Page */

// The page's own modules and the Node tests' helpers, from the source tree:
// the catalogue's texts, the rows the Trace holds, and a fresh engine for
// Program output.
/** @param {string} path */
const fromSource = (path) => import(pathToFileURL(join(setting('QUEUE_SOURCE'), path)).href);
const { heldLines, heldRows } = await fromSource('web/page/lines.js');
const { shownOperations } = await fromSource('web/page/present.js');
const { say } = await fromSource('web/tests/logic/page.mjs');
const { outputReference } = await fromSource('web/tests/logic/check.mjs');

/**
 * Takes `action` through the page's controls.
 * @param {Page} page
 * @param {ReturnType<typeof import('./support.mjs').controls>} ui
 * @param {Action} action
 * @param {{ exercises: { title: string }[], prediction: Record<string, number | string> }} given
 */
const act = (page, ui, action, { exercises, prediction }) => actionKinds[action.kind].browser({ page, ui, exercises, prediction }, action);

/** What the page shows, read at once. @param {Page} page */
const shownOn = (page) => page.evaluate(() => {
    /** @param {string} id */
    const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
    /** @param {string} id */
    const text = (id) => element(id).textContent;
    return {
        command: text('command'), trace: text('trace'), output: text('output'), stepCount: text('step-count'),
        caption: text('ring-caption'), play: text('play'), undo: !(/** @type {HTMLButtonElement} */ (element('undo')).disabled),
        question: element('prediction').hidden ? null : document.getElementById('prediction-legend')?.textContent ?? null, problem: text('prediction-problem'),
        verdict: element('verdict').hidden ? null : text('verdict-caption'), score: text('practice-score'),
        practice: element('practise').getAttribute('aria-pressed'), projector: document.body.classList.contains('projector'),
        zoom: element('zoom').getAttribute('aria-pressed'), zoomOffered: !element('zoom').hidden,
        message: text('message'),
    };
});

/** Program output's text: each line's Czech text on a line of its own. @param {{ text: string }[]} lines */
const outputText = (lines) => lines.map((line) => `${line.text}\n`).join('');

/**
 * After an action: the page shows queue-trace's for its command, and what
 * the model says.
 * @param {Page} page
 * @param {PageModel} model
 * @param {import('./logic/check.mjs').OutputReference} output
 * @param {string} context
 */
async function checkPage(page, model, output, context) {
    // The address is written when the page is idle, and at once when the
    // page is left: while Play's timers are not to run, the latter.
    if (model.playing) await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    else await page.clock.runFor(250);
    const hash = await addressOf(page);
    const shown = await shownOn(page);
    assert.ok(model.steps <= shownOperations, `${context}: the test keeps to commands the page shows whole`);
    const words = wordsOfCommand(shown.command);
    assert.deepEqual(words, commandWords(model.capacity, model.operations), `${context}: the command`);
    const trace = traceRows(words);
    const { step } = model;
    const [capacity, ...operations] = operationsOfCommand(words);
    const allOutput = output(Number(capacity), operations, 0, step);
    const from = firstHeldRow(rowSizes(trace, allOutput, step), step, { heldRows, heldLines });
    assert.equal(shown.trace, heldTraceText(trace, from, step), `${context}: the Trace`);
    assert.equal(shown.output, outputText(allOutput.filter((line) => line.row >= from)), `${context}: Program output`);
    assert.equal(shown.stepCount, say('stepper.step-count', { step, last: model.steps }), `${context}: the step count`);
    const facts = rowFacts(trace.rows[step][0]);
    assert.equal(shown.caption, say(step === 0 ? 'ring.caption-fresh' : 'ring.caption', { operation: facts.label, first: facts.first, last: facts.last, count: facts.count, capacity: facts.cells.length }),
        `${context}: the caption`);

    const { exercise, pending, verdict } = model.practice;
    const { score } = model;
    assert.deepEqual(modelledAddress(hash.slice(1)), model.address, `${context}: the address`);

    assert.equal(shown.play, say(model.playing ? 'stepper.pause' : 'stepper.play'), `${context}: Play`);
    assert.equal(shown.undo, model.canUndo, `${context}: whether Undo can be pressed`);
    assert.equal(shown.projector, model.projector, `${context}: the projector view`);
    assert.equal(shown.zoom, String(model.zoom && shown.zoomOffered), `${context}: the zoom`);
    assert.equal(shown.practice, String(model.practice.on), `${context}: practice`);
    let question = null;
    if (pending !== null) {
        question = exercise
            ? say('practice.question-in-exercise', { title: exercise.title || say('practice.from-link'), number: exercise.next + 1, total: exercise.practice.length, operation: pending })
            : say('practice.question', { operation: pending });
    }
    assert.equal(shown.question, question, `${context}: the question asked`);
    if (pending !== null) assert.equal(shown.problem !== '', model.practice.problem, `${context}: what the prediction left out`);
    const captionKey = verdict && (!verdict.said ? 'verdict.revealed' : verdict.right ? 'verdict.all-right' : 'verdict.not-all-right');
    const caption = verdict && say(captionKey, { operation: verdict.operation });
    assert.equal(shown.verdict, caption, `${context}: the verdict`);
    let scoreText = '';
    if (model.practice.on) {
        const values = { right: score.right, made: score.made, answers: score.answersRight, asked: score.answers };
        scoreText = say(score.made === 1 ? 'practice.score-one' : 'practice.score-many', values);
    }
    assert.equal(shown.score, scoreText, `${context}: the score`);
}

/**
 * Wanders `length` actions from `start` with `seed` through the page's
 * controls, checking the page after each.
 * @param {import('./support.mjs').Harness} harness
 * @param {string} origin
 * @param {number} seed
 * @param {number} length
 * @param {string} start
 */
async function wander(harness, origin, seed, length, start) {
    await harness.use(origin, { fragment: `#${start}`, clock: true }, async ({ page, ui }) => {
        // The page's exercises, those its list shows (a teacher's is listed only while it runs).
        const exercises = await page.locator('#exercise-list li:not([hidden]) a').evaluateAll((links) => links.map((link) => ({
            title: link.textContent ?? '', fragment: new URL(/** @type {HTMLAnchorElement} */ (link).href).hash.slice(1),
        })));
        const model = new PageModel({ exercises, fromLink: say('practice.from-link'), demonstration: demonstrationScript() });
        model.start(start);
        const output = await outputReference();
        const random = randomSource(seed);
        await checkPage(page, model, output, `seed ${seed}, opened on #${start}`);
        const taken = [];
        for (let index = 0; index < length; ++index) {
            const action = chooseAction(random, model, { heldRows });
            const prediction = action.kind === 'answer' ? predictionFor(model, action.how) : {};
            taken.push(JSON.stringify(action));
            const context = `seed ${seed}, action ${index} ${taken[index]} (the last before it: ${taken.slice(-6, -1).join(' ')})`;
            try {
                await act(page, ui, action, { exercises, prediction });
            } catch (error) {
                throw new Error(`${context}: ${error instanceof Error ? error.message : error}`, { cause: error });
            }
            model.apply(action);
            await checkPage(page, model, output, context);
        }
    });
}

const start = 'capacity=3&ops=put+1,put+2,get,put+3,print';
/** @type {Record<string, number[]>} */
const seeds = { file: [1, 4, 20261223], http: [2, 3, 5] };

forEachOrigin('the page wandered in Chromium', (harness, origin) => {
    for (const seed of seeds[origin]) {
        test(`seed ${seed}: 120 actions from #${start}`, async () => wander(harness, origin, seed, 120, start));
    }
});

// ---- Paths that once went wrong.

/** The native queue-trace's row of the last of `operations`, as practice's answers. @param {number} capacity @param {string[]} operations */
const rightAbout = (capacity, operations) => answersOf(traceRows(commandWords(capacity, operations)).rows[operations.length][0]);

forEachOrigin('paths that once went wrong', (harness, origin) => {
    test('Back twice and Undo: the Trace ends at the step Undo leaves, and Program output holds its line', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,put+3,get' }, async ({ page, ui }) => {
            await ui.back.click();
            await ui.back.click();
            await ui.undo.click();
            assert.equal(await ui.trace.textContent(), nativeTrace(['3', 'put', '1', 'put', '2', 'put', '3']).stdout);
            const output = await outputReference();
            const lines = output(3, ['put 1', 'put 2', 'put 3'], 0, 3);
            assert.equal(lines.at(-1)?.key, 'inserted', 'the case: the last line says the put of 3');
            assert.equal(await page.locator('#output').textContent(), outputText(lines));
        });
    });

    test('a Trace row chosen while Play runs pauses Play there', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,put+3,get,get', clock: true }, async ({ page, ui }) => {
            await ui.first.click();
            await ui.play.click();
            await page.clock.runFor(3 * Number(await ui.pace.inputValue()));
            assert.equal(await ui.stepCount.textContent(), say('stepper.step-count', { step: 3, last: 5 }));
            await page.locator('#trace-row-1').click();
            assert.equal(await ui.play.textContent(), say('stepper.play'));
            await page.clock.runFor(3 * Number(await ui.pace.inputValue()));
            assert.equal(await ui.stepCount.textContent(), say('stepper.step-count', { step: 1, last: 5 }));
        });
    });

    const wrap = say('exercises.wrap');
    const wrapBase = ['put 1', 'put 2', 'get'];

    test('in "The wrap", Next after stepping back runs from the exercise\'s own step', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            await chooseExercise(page, wrap);
            await predict(page, rightAbout(3, [...wrapBase, 'put 3']));
            assert.equal(await page.locator('#verdict-caption').textContent(), say('verdict.all-right', { operation: 'put 3' }));
            await ui.back.click();
            await ui.back.click();
            await page.locator('#next-prediction').click();
            const right = rightAbout(3, [...wrapBase, 'put 3', 'put 4']);
            assert.equal(right.slot, 0, 'the case: put 4 wraps to slot 0');
            await predict(page, right);
            assert.equal(await page.locator('#verdict-caption').textContent(), say('verdict.all-right', { operation: 'put 4' }));
            assert.equal(await ui.command.textContent(), `queue-trace ${commandWords(3, [...wrapBase, 'put 3', 'put 4']).join(' ')}`);
            assert.equal(await ui.trace.textContent(), nativeTrace(commandWords(3, [...wrapBase, 'put 3', 'put 4'])).stdout);
        });
    });

    test('in "The wrap", Undo after a verdict puts the verdict away and asks the question again', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            await chooseExercise(page, wrap);
            await predict(page, rightAbout(3, [...wrapBase, 'put 3']));
            assert.equal(await page.locator('#verdict').isHidden(), false, 'the case: a verdict');
            await ui.undo.click();
            assert.equal(await page.locator('#verdict').isHidden(), true, 'Undo puts the verdict away');
            assert.equal(await page.locator('#prediction-legend').textContent(),
                say('practice.question-in-exercise', { title: wrap, number: 1, total: 2, operation: 'put 3' }));
            assert.equal(await ui.trace.textContent(), nativeTrace(commandWords(3, wrapBase)).stdout);
        });
    });

    test('"first wraps too" opens under its own title', async () => {
        await harness.use(origin, {}, async ({ page }) => {
            const title = say('exercises.first-wraps');
            await chooseExercise(page, title);
            assert.equal(await page.locator('#prediction-legend').textContent(),
                say('practice.question-in-exercise', { title, number: 1, total: 2, operation: 'get' }));
        });
    });

    test('the exercise in progress, chosen again, starts again', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const title = say('exercises.first-wraps');
            await chooseExercise(page, title);
            const base = ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'];
            await predict(page, rightAbout(3, [...base, 'get']));
            assert.notEqual(await ui.command.textContent(), `queue-trace ${commandWords(3, base).join(' ')}`, 'the case: the answer ran');
            await chooseExercise(page, title);
            assert.equal(await page.locator('#verdict').isHidden(), true);
            assert.equal(await ui.command.textContent(), `queue-trace ${commandWords(3, base).join(' ')}`);
            assert.equal(await page.locator('#prediction-legend').textContent(),
                say('practice.question-in-exercise', { title, number: 1, total: 2, operation: 'get' }));
        });
    });

    test('in practice a Value the engine refuses is refused before anything is predicted', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            await page.locator('#practise').click();
            await ui.value.fill('x');
            await ui.put.click();
            assert.notEqual(await ui.alert.textContent(), '', 'the refusal is said');
            assert.equal(await page.locator('#prediction').isHidden(), true, 'no question of it');
        });
    });
});
