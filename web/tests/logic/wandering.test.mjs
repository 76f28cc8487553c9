// The page used as people use it, in Node: seeded random sequences of every
// action of the controller (operations, Undo, New queue, stepping, Trace
// rows and keys, Play with its timers stepped, the projector, zoom and
// practice, exercises answered right and wrong, Next, Cancel, links good and
// bad, the demonstration). After each one the Trace and Program output are
// queue-trace's for the page's own Copy command up to the step in view (at
// most the last rows the page holds), the step count and the caption are
// that row's, and the command, the step, the address, Play, practice and the
// exercise are what the page's rules say (the model, ../wandering.mjs); in
// an exercise a right prediction from queue-trace's row of the exercise's
// own step is judged right, wherever the step in view is; and a page
// reloaded from the address stands where the page stood.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { heldRows } from '../../page/lines.js';
import { presenterKey } from '../../page/presenter.js';
import { PageModel, actionKinds, chooseAction, demonstrationScript, predictionFor, randomOperations, randomSource } from '../wandering.mjs';
import { checkPage, checkReloaded, checkVerdict, outputReference } from './check.mjs';
import { exercises, openPage, readerOf, say, startEngine } from './page.mjs';

/** @typedef {import('../wandering.mjs').Action} Action */
/** @typedef {import('./page.mjs').NodePage} NodePage */

/**
 * Takes `action` on the Node page as the page's controls would.
 * @param {NodePage} page
 * @param {Action} action
 * @param {Record<string, number | string>} prediction  what the learner predicts, for an answer
 */
const act = (page, action, prediction) => actionKinds[action.kind].node({
    page, controller: page.controller, exercises, prediction, readerOf,
    press: (key) => presenterKey(page.controller, key, { inField: false, read: readerOf({}) }),
}, action);

/** What the wandering reached, over every seed: each is a situation it is meant to test. */
const reached = new Set();

/**
 * Notes what `action` met, from the model before and after it.
 * @param {Action} action
 * @param {{ step: number, steps: number, exercise: boolean, playing: boolean, asked: boolean, answered: number }} before
 * @param {PageModel} model
 */
function noteReached(action, before, model) {
    if (action.kind === 'answer' && action.how !== 'missing' && before.exercise && before.step < before.steps) reached.add('an exercise answered with an earlier step in view');
    if (action.kind === 'undo' && model.note?.restored) reached.add('Undo brought back steps set aside');
    if (action.kind === 'undo' && before.exercise) reached.add('Undo took back an exercise\'s answer');
    if (model.note?.dropped) reached.add('an operation continued from an earlier step');
    if (model.steps >= heldRows && model.step >= heldRows) reached.add('the Trace held its last rows only');
    if (action.kind === 'tick' && before.playing && !model.playing) reached.add('Play reached the last step');
    if (before.playing && !model.playing && action.kind === 'row') reached.add('a Trace row chosen while Play ran');
    if (action.kind === 'link' && action.bad) reached.add('a link that loads nothing');
    if (action.kind === 'exercise' && before.exercise) reached.add('an exercise opened while one ran');
    if (action.kind === 'answer' && model.practice.exercise?.next === model.practice.exercise?.practice.length) reached.add('an exercise answered to its end');
    if (action.kind === 'history-back' && model.wrote.length > 0) reached.add('Back to an entry the page wrote');
    if (action.kind === 'undo' && model.wrote.includes('back')) reached.add('Undo of a New queue went back to the entry before it');
    if (action.kind === 'history-forward') reached.add('Forward');
    if (action.kind === 'reload' && before.exercise) reached.add('a reload in an exercise');
    if (action.kind === 'reload' && model.practice.said.length > 0) reached.add('a reload keeping predictions made outside an exercise');
    if (action.kind === 'answer' && action.how === 'missing' && model.practice.verdict !== null) reached.add('a class vote revealed with nothing said');
    if (action.kind === 'presenter-next' && before.asked) reached.add('a presenter\'s Page Down checked a question');
    if (action.kind === 'presenter-back' && before.asked && before.answered > 0) reached.add('a presenter\'s Page Up showed the verdict before the question again');
}

/**
 * Wanders `length` actions from `start` with `seed`, checking the page
 * after each.
 * @param {number} seed
 * @param {number} length
 * @param {{ start: string, resets?: boolean }} options
 */
async function wander(seed, length, { start, resets = true }) {
    const random = randomSource(seed);
    const model = new PageModel({ exercises, fromLink: say('practice.from-link'), demonstration: demonstrationScript() });
    let page = await openPage(start);
    model.start(start);
    const output = await outputReference();
    // The engine of the page reloaded after each action.
    let reloading = await startEngine();
    page.idle();
    checkPage(page, model, page.writes.splice(0), output, `seed ${seed}, opened on #${start}`);
    /** @type {string[]} */
    const taken = [];
    for (let index = 0; index < length; ++index) {
        const action = chooseAction(random, model, { heldRows, resets });
        const prediction = action.kind === 'answer' ? predictionFor(model, action.how) : {};
        const before = { step: model.step, steps: model.steps, exercise: model.practice.exercise !== null, playing: model.playing,
            asked: model.practice.pending !== null, answered: model.practice.exercise?.answers.length ?? 0 };
        taken.push(JSON.stringify(action));
        const context = `seed ${seed}, action ${index} ${taken[index]} (the last before it: ${taken.slice(-6, -1).join(' ')})`;
        act(page, action, prediction);
        if (action.kind === 'reload') {
            // The page opened again on its address, over the other engine, in the same history.
            const reloaded = await openPage(page.address, reloading, page);
            reloading = page.engine;
            page = reloaded;
        }
        page.idle();
        model.apply(action);
        const trace = checkPage(page, model, page.writes.splice(0), output, context);
        if (action.kind === 'answer' && action.how !== 'missing') checkVerdict(page.controller.state, trace, context);
        checkReloaded(page, await openPage(page.address, reloading), context);
        noteReached(action, before, model);
        if (model.practice.exercise?.answers.length) reached.add('a reload in the middle of an exercise');
    }
}

describe('the page wandered in Node, checked against queue-trace after every action', () => {
    // Seeds of every kind of action, from a scenario in the middle of its
    // ring and from an exercise; one long one, without new scenarios, that
    // grows the history past the rows the Trace holds.
    const start = 'capacity=3&ops=put+1,put+2,get,put+3,print';
    for (const seed of [1, 2, 3, 20261223]) {
        test(`seed ${seed}: 300 actions from #${start}`, async () => wander(seed, 300, { start }));
    }
    for (const seed of [4, 5]) {
        test(`seed ${seed}: 300 actions from the exercise "${exercises[1].title}"`, async () => wander(seed, 300, { start: exercises[1].fragment }));
    }
    const long = `capacity=4&ops=${randomOperations(randomSource(6), heldRows - 10).map((words) => words.replace(' ', '+')).join(',')}`;
    test(`seed 6: 700 actions on one scenario of ${heldRows - 10} operations and more, past the rows the Trace holds`,
        async () => wander(6, 700, { start: long, resets: false }));

    test('together the seeds reach what they are meant to test', () => {
        assert.deepEqual([...reached].sort(), [
            'Back to an entry the page wrote',
            'Forward',
            'Play reached the last step',
            'Undo brought back steps set aside',
            'Undo of a New queue went back to the entry before it',
            'Undo took back an exercise\'s answer',
            'a Trace row chosen while Play ran',
            'a class vote revealed with nothing said',
            'a link that loads nothing',
            'a presenter\'s Page Down checked a question',
            'a presenter\'s Page Up showed the verdict before the question again',
            'a reload in an exercise',
            'a reload in the middle of an exercise',
            'a reload keeping predictions made outside an exercise',
            'an exercise answered to its end',
            'an exercise answered with an earlier step in view',
            'an exercise opened while one ran',
            'an operation continued from an earlier step',
            'the Trace held its last rows only',
        ]);
    });
});
