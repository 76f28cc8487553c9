// What the Node tests check of the page's state after each action: the
// Trace, Program output, the step count, the caption and the address, all
// against the native queue-trace (or a fresh engine replaying the command,
// for Program output, which queue-trace does not print), and the page's
// decisions against the model (web/tests/wandering.mjs).
import assert from 'node:assert/strict';
import { heldLines, heldRows } from '../../page/lines.js';
import { address } from '../../page/link.js';
import * as present from '../../page/present.js';
import { slotText } from '../../page/ring.js';
import { canUndo, scoreOf } from '../../page/state.js';
import {
    answersOf, firstHeldRow, heldTraceText, commandWords, operationsOfCommand, rowFacts, rowSizes, modelledAddress, traceRows, wordsOfCommand,
} from '../wandering.mjs';
import { ruleMotions, say, startEngine, texts } from './page.mjs';

/** @typedef {import('../wandering.mjs').PageModel} PageModel */
/** @typedef {import('./page.mjs').NodePage} NodePage */
/** @typedef {import('../../page/state.js').PageState} PageState */

/**
 * Program output as a fresh engine gives it for a command: the engine's own
 * lines of the rows `from` to `to` after it replays the command's
 * operations from its link (queue-trace prints the Trace only).
 */
export async function outputReference() {
    const engine = await startEngine();
    let opened = '';
    /** @param {number} capacity @param {string[]} operations @param {number} from @param {number} to */
    return (capacity, operations, from, to) => {
        const link = `capacity=${capacity}&ops=${operations.map((words) => words.replace(/ /g, '+')).join(',')}`;
        if (link !== opened) {
            const reply = engine.openLink(link);
            assert.equal(reply.refusal, null, `the reference engine refused ${link}`);
            opened = link;
        }
        return engine.lines(from, to).output;
    };
}

/** @typedef {Awaited<ReturnType<typeof outputReference>>} OutputReference */

/** The Trace's text as the state holds it. @param {PageState} state */
export const heldText = (state) => [state.lines.header, ...state.lines.trace].map((line) => `${line?.text}\n`).join('');

/**
 * The Trace, Program output, the step count and the caption of `state`
 * are queue-trace's for the page's own command, up to `step`.
 * @param {PageState} state
 * @param {number} step
 * @param {OutputReference} output
 * @param {string} context
 */
export function checkShown(state, step, output, context) {
    const words = wordsOfCommand(present.command(state));
    const trace = traceRows(words);
    const steps = trace.rows.length - 1;
    assert.equal(state.step, step, `${context}: the step in view`);
    assert.equal(present.stepCount(texts, state), say('stepper.step-count', { step, last: steps }), `${context}: the step count`);
    const [capacity, ...operations] = operationsOfCommand(words);
    const allOutput = output(Number(capacity), operations, 0, step);
    const from = firstHeldRow(rowSizes(trace, allOutput, step), step, { heldRows, heldLines });
    assert.equal(heldText(state), heldTraceText(trace, from, step), `${context}: the Trace`);
    assert.deepEqual(state.lines.output, allOutput.filter((line) => line.row >= from), `${context}: Program output`);
    const facts = rowFacts(trace.rows[step][0]);
    assert.equal(present.caption(texts, state),
        say(step === 0 ? 'ring.caption-fresh' : 'ring.caption', { operation: facts.label, first: facts.first, last: facts.last, count: facts.count, capacity: facts.cells.length }),
        `${context}: the caption`);
    // The ring's slots, and the row before the step that its motion and
    // "Why it happened" start from (the same row at step 0), as queue-trace
    // prints them.
    const before = rowFacts(trace.rows[Math.max(0, step - 1)][0]);
    assert.deepEqual(present.rowInView(state).slots.map(slotText), facts.cells, `${context}: the ring's slots`);
    assert.deepEqual(state.before && { cells: state.before.slots.map(slotText), first: state.before.first, last: state.before.last, count: state.before.count },
        { cells: before.cells, first: before.first, last: before.last, count: before.count }, `${context}: the row before`);
    checkHeard(state, facts, before, steps, context);
    return trace;
}

/**
 * What a screen reader hears of the step in view: the step, the row, the
 * slot a done put wrote or a done get read (slot 0 too), as queue-trace's
 * rows give it, or none; the rule's explanation, and the count.
 * @param {PageState} state
 * @param {ReturnType<typeof rowFacts>} facts  queue-trace's row of the step
 * @param {ReturnType<typeof rowFacts>} before  and of the step before
 * @param {number} steps
 * @param {string} context
 */
function checkHeard(state, facts, before, steps, context) {
    const done = !facts.label.endsWith('refused');
    const into = done && facts.label.startsWith('put');
    const from = done && facts.label.startsWith('get');
    const values = { step: state.step, last: steps, operation: present.rowName(texts, present.rowInView(state)), slot: into ? facts.last : before.first,
        explanation: present.explanation(texts, state, ruleMotions), count: facts.count, capacity: facts.cells.length };
    let heard = say('stepper.heard', values);
    if (into) heard = say('stepper.heard-into', values);
    else if (from) heard = say('stepper.heard-from', values);
    assert.equal(present.heardStep(texts, state, ruleMotions), heard, `${context}: what a screen reader hears of the step`);
}

/**
 * After an action: what the page shows is queue-trace's for the command,
 * the command and the step are the model's, and so are the address, Play,
 * the views, practice and the exercise.
 * @param {NodePage} page
 * @param {PageModel} model
 * @param {{ mode: string, fragment: string }[]} written  the address's writes during the action
 * @param {OutputReference} output
 * @param {string} context
 */
export function checkPage(page, model, written, output, context) {
    const { state } = page.controller;
    assert.equal(page.rendered, state, `${context}: the state drawn is the one the controller holds`);
    assert.deepEqual(wordsOfCommand(present.command(state)), commandWords(model.capacity, model.operations), `${context}: the command`);
    const trace = checkShown(state, model.step, output, context);

    // The address holds the command's operations, or the exercise's link
    // and how many of its questions are answered, where the page stands,
    // and the page's language; it is written once, and only when it says
    // something new (or into a new entry, for a new scenario).
    const { exercise } = model.practice;
    assert.equal(page.address, address(state), `${context}: the address is the state's`);
    assert.ok(page.address.endsWith(`&lang=${state.language}`), `${context}: the address's language`);
    assert.deepEqual(written.map(({ mode }) => mode), model.wrote, `${context}: how the address was written`);
    assert.deepEqual(modelledAddress(page.address), model.address, `${context}: the address`);
    assert.equal(page.entries[page.entry], page.address, `${context}: the entry of the browser's history in view`);
    assert.deepEqual([page.entry, page.entries.length], [model.entry, model.entries.length], `${context}: the browser's history`);
    assert.equal(state.address.written, true, `${context}: the address once the page was idle`);

    assert.equal(state.playing, model.playing, `${context}: Play`);
    assert.equal(page.timers.size, model.playing ? 1 : 0, `${context}: Play's timers`);
    assert.equal(state.demonstration, model.demonstration, `${context}: the demonstration`);
    assert.equal(state.projector, model.projector, `${context}: the projector view`);
    assert.equal(state.zoom, model.zoom, `${context}: the zoom`);
    assert.deepEqual(state.note, model.note, `${context}: the note of steps set aside or brought back`);
    assert.equal(canUndo(state), model.canUndo, `${context}: whether Undo acts`);

    const { practice } = state;
    assert.equal(practice.on, model.practice.on, `${context}: practice`);
    assert.equal(practice.pending, model.practice.pending, `${context}: the question asked`);
    assert.equal(practice.problem !== null, model.practice.problem, `${context}: what the prediction left out`);
    assert.equal(practice.vote, model.practice.vote, `${context}: the class vote`);
    assert.deepEqual(scoreOf(practice), model.score, `${context}: the score`);
    assert.deepEqual(practice.said.map(({ step, verdict }) => ({ step, right: verdict.right })),
        model.practice.said.map(({ step, right }) => ({ step, right })), `${context}: the predictions made outside an exercise`);
    const verdict = practice.verdict && { right: practice.verdict.right, operation: practice.verdict.operation, said: practice.verdict.said };
    assert.deepEqual(verdict, model.practice.verdict, `${context}: the verdict`);
    if (exercise === null) {
        assert.equal(practice.exercise, null, `${context}: no exercise`);
    } else {
        assert.ok(practice.exercise, `${context}: the exercise`);
        const { title, fragment: link, practice: questions, next, answers, at } = practice.exercise;
        assert.deepEqual({ title, fragment: link, practice: questions, next,
            answers: answers.map((answer) => ({ right: answer.right, marks: answer.marks.length, said: answer.marks.filter((mark) => mark.you !== undefined).length })), at },
            { title: exercise.title, fragment: exercise.fragment, practice: exercise.practice, next: exercise.next, answers: exercise.answers, at: exercise.at },
            `${context}: the exercise`);
    }
    return trace;
}

/**
 * A verdict's answers are the engine's, and those are queue-trace's row of
 * the operation.
 * @param {PageState} state
 * @param {{ rows: string[][] }} trace  queue-trace's for the command
 * @param {string} context
 */
export function checkVerdict(state, trace, context) {
    const { verdict } = state.practice;
    assert.ok(verdict, `${context}: a verdict`);
    const answers = answersOf(trace.rows[state.step][0]);
    for (const mark of verdict.marks) assert.equal(mark.engine, answers[mark.name], `${context}: the engine's ${mark.name}`);
}

/**
 * A page reloaded from what `page`'s address holds stands where `page`
 * stood: the same scenario, language, view and step in view, practice and
 * the class vote, the same predictions made outside an exercise, the same
 * exercise at the same question (asked, set aside, or its last verdict
 * shown), its verdicts and the score. What the address does not keep
 * (Play, zoom, Undo and steps set aside, a question asked or a verdict
 * shown outside an exercise, what a prediction left out) starts afresh.
 * @param {NodePage} page
 * @param {NodePage} reloaded
 * @param {string} context
 */
export function checkReloaded(page, reloaded, context) {
    const { state } = page.controller;
    const again = reloaded.controller.state;
    const where = `${context}, reloaded from #${page.address}`;
    reloaded.idle();
    assert.equal(reloaded.address, page.address, `${where}: the address as it was`);
    assert.equal(present.command(again), present.command(state), `${where}: the command`);
    assert.deepEqual([again.language, again.projector, again.step], [state.language, state.projector, state.step], `${where}: the language, the view and the step`);
    assert.deepEqual([again.practice.on, again.practice.vote], [state.practice.on, state.practice.vote], `${where}: practice and the vote`);
    assert.deepEqual(scoreOf(again.practice), scoreOf(state.practice), `${where}: the score`);
    assert.deepEqual(again.practice.said, state.practice.said, `${where}: the predictions made outside an exercise`);
    const { exercise } = state.practice;
    if (exercise === null) {
        assert.equal(again.practice.exercise, null, `${where}: no exercise`);
        return;
    }
    assert.deepEqual(again.practice.exercise, exercise, `${where}: the exercise, its question and its verdicts`);
    assert.deepEqual([again.practice.verdict, again.practice.pending], [state.practice.verdict, state.practice.pending],
        `${where}: the verdict in view, or the question`);
}
